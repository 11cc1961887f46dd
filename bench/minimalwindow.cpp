// The start-up benchmark's baseline: the least a Qt Widgets program can show, one captioned
// window of about the main menu's size. With --first-paint it reports its first paint and ends.
#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string_view>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    std::unique_ptr<velq::bench::FirstPaintWatch> watch;
    if (argc > 1 && std::string_view(argv[1]) == "--first-paint")
        watch = std::make_unique<velq::bench::FirstPaintWatch>(
            std::initializer_list<const char *>{"minimalWindow"});

    QWidget window;
    window.setObjectName(QStringLiteral("minimalWindow"));
    window.setWindowTitle(QStringLiteral("Minimal window"));
    // The main menu's client area and about a menu bar's height.
    window.resize(537, 384);
    window.show();
    return QApplication::exec();
}
