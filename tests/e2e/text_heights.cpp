// Prints the text height, in pixels, of the windows' font at each pixel size on
// the command line, one "SIZE HEIGHT" line each: what the display scaling test
// needs to work out the windows' scaling on its own.
// Usage: text_heights SIZE...
#include "platform/form.h"

#include <QApplication>
#include <QFontMetrics>

#include <cstdio>

int main(int argc, char** argv) {
    // Font metrics need the font system, not a display.
    int qtArgc = 3;
    char platformArg[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platformArg, offscreen, nullptr};
    QApplication application(qtArgc, qtArgv);
    for (int i = 1; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        std::printf("%d %d\n", size, QFontMetrics(platform::DesignFont(size)).height());
    }
    return 0;
}
