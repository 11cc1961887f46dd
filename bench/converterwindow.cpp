// The start-up benchmark's second yardstick: a window like a converter's, built from stock Qt
// widgets with none of velq's own code: a menu bar, a picture, a caption, a line edit and two
// editable combo boxes. Given the folder that holds velq's pictures, it shows one of them.
//   velq_bench_converter_window [PICTURE_FOLDER]
#include "assets/shippedpictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setObjectName(QStringLiteral("converterWindow"));
    window.setWindowTitle(QStringLiteral("Converter window"));
    window.resize(537, 384);

    auto *menus = new QMenuBar(&window);
    menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    menus->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    menus->setGeometry(0, 0, 537, 22);

    auto *picture = new QLabel(&window);
    picture->setGeometry(16, 32, 120, 90);
    picture->setScaledContents(true);
    const std::string_view tile =
        velq::assets::shippedPicture(velq::assets::Picture::VelocityTile).file;
    if (argc > 1)
        picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1]) + '/' +
                                   QLatin1String(tile.data(), qsizetype(tile.size()))));

    auto *caption = new QLabel(QStringLiteral("Enter a number and choose both units"), &window);
    caption->setGeometry(160, 40, 340, 24);

    auto *input = new QLineEdit(&window);
    input->setGeometry(160, 80, 200, 24);

    const QStringList units = {QStringLiteral("(Choose One)"), QStringLiteral("Mile(s)/Hour"),
                               QStringLiteral("Kilometer(s)/Hour")};
    for (int row = 0; row < 2; ++row) {
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems(units);
        combo->setGeometry(160, 120 + row * 40, 200, 24);
    }

    window.show();
    return QApplication::exec();
}
