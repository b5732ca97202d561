#include "platform/label.h"
#include "tests/support/qt_test_support.h"

#include <QImage>

class TestLabel : public QObject {
    Q_OBJECT
  private slots:
    // A label sizes itself to its whole text, however long, and never wraps.
    void sizesToItsText() {
        QWidget window;
        auto* label = new platform::Label(QString(), &window);
        label->SetCaption(QStringLiteral("Celkem:"));
        const int height = label->height();
        label->SetCaption(QStringLiteral("Celkem:   1.04981744815318E16 hex"));
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->Caption()) +
                                     2 * (label->margin() + label->frameWidth()));
        QCOMPARE(label->height(), height);
        QCOMPARE(label->pos(), QPoint(0, 0));
    }

    // Where two labels overlap, the later one paints over the earlier one: nothing
    // of the earlier text shows through the later label.
    void laterLabelPaintsOver() {
        QWidget window;
        window.resize(300, 40);
        auto* earlier =
            new platform::Label(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMM"), &window);
        auto* later = new platform::Label(QStringLiteral("          "), &window);
        later->move(40, 0);
        QVERIFY(earlier->geometry().intersects(later->geometry()));
        const QImage image = window.grab().toImage();
        const QRgb background = window.palette().color(QPalette::Window).rgb();
        int showingThrough = 0;
        const QRect covered = later->geometry();
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            for (int x = covered.left(); x <= covered.right(); ++x) {
                showingThrough += image.pixel(x, y) != background;
            }
        }
        QCOMPARE(showingThrough, 0);
    }
};

TALVORAN_TEST_MAIN(TestLabel)
#include "tst_label.moc"
