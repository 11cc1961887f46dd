// Saves a part of the X screen as a PNG file, or as a PPM file that the end-to-end checks read
// pixel by pixel, so they and the screenshots need no image tool beyond Qt itself.
//   velq_screengrab OUT.png|OUT.ppm [X Y WIDTH HEIGHT]   (the whole screen without a rectangle)
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 && args.size() != 6) {
        std::fprintf(stderr, "usage: velq_screengrab OUT.png|OUT.ppm [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    int rect[4] = {0, 0, -1, -1};
    for (int i = 0; args.size() == 6 && i < 4; ++i) {
        bool ok = false;
        rect[i] = args[2 + i].toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "velq_screengrab: not a whole number: %s\n",
                         qPrintable(args[2 + i]));
            return 2;
        }
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "velq_screengrab: no screen\n");
        return 1;
    }
    // Window 0 is the root window: what the X server shows, decorations and popups included.
    const QPixmap shot = screen->grabWindow(0, rect[0], rect[1], rect[2], rect[3]);
    // The format follows the file name's ending. Quality 0 is the strongest PNG compression: the
    // pictures are committed.
    if (shot.isNull() || !shot.save(args[1], nullptr, 0)) {
        std::fprintf(stderr, "velq_screengrab: could not save %s\n", qPrintable(args[1]));
        return 1;
    }
    return EXIT_SUCCESS;
}
