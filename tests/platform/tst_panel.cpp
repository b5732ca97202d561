/*
 * Paints a platform::Panel with a known palette into an image and checks single pixels. It probes
 * the outer and inner one-pixel bevels on each side, the face just inside them and in the middle,
 * and checks that the panel takes no focus.
 */
#include "platform/panel.h"
#include "tests/support/qt_test_support.h"

#include <QImage>

class TestPanel : public QObject {
    Q_OBJECT
  private slots:
    // Outer bevel lowered (shadow above and left, light below and right), inner
    // bevel raised (the other way round), the face in the window colour.
    void bevels() {
        QPalette palette;
        // Face, shadow and light are distinct colours, so each probe can tell which palette role
        // painted its pixel.
        const QColor face(212, 208, 200), shadow(128, 128, 128), light(255, 255, 255);
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::Dark, shadow);
        palette.setColor(QPalette::Light, light);
        platform::Panel panel;
        panel.setPalette(palette);
        panel.resize(346, 143);
        const QImage image = panel.grab().toImage();
        // r and b are the last column and row: for 346 by 143 they are 345 and 142, so the inner
        // bevel lies at 344 and 141.
        const int r = panel.width() - 1, b = panel.height() - 1;
        struct Probe {
            QPoint at;
            QColor colour;
            const char* where;
        };
        const Probe probes[] = {
            {{100, 0}, shadow, "outer top"},
            {{0, 70}, shadow, "outer left"},
            {{100, b}, light, "outer bottom"},
            {{r, 70}, light, "outer right"},
            {{100, 1}, light, "inner top"},
            {{1, 70}, light, "inner left"},
            {{100, b - 1}, shadow, "inner bottom"},
            {{r - 1, 70}, shadow, "inner right"},
            {{2, 2}, face, "face"},
            {{173, 71}, face, "middle"},
            {{r - 2, b - 2}, face, "face, bottom right"},
        };
        for (const Probe& probe : probes) {
            QVERIFY2(image.pixelColor(probe.at) == probe.colour, probe.where);
        }
        QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    }
};

TALVORAN_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
