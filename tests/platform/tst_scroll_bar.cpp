/*
 * Drives a platform::ScrollBar with keys, mouse clicks on its style parts and a thumb drag, and
 * checks its value and every value reported through valueChanged. Each test makes its own Fixture,
 * which holds a bar 217 by 16 pixels and records each change. Part asks the bar's style where a
 * sub-control lies, so clicks land on the arrows, track or thumb under whatever style is active.
 */
#include "platform/scroll_bar.h"
#include "tests/support/qt_test_support.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {

struct Fixture {
    Fixture() {
        bar.setGeometry(0, 0, 217, 16);
        // Every emitted value is appended, so the list holds the exact sequence of notifications.
        QObject::connect(&bar, &QScrollBar::valueChanged, &bar, [this](int v) { changes << v; });
    }
    // The style option is built by hand from the bar's current range, position and steps, because
    // the style computes part rectangles from these. The result follows the current value, so call
    // Part after setValue.
    QRect Part(QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = false;
        option.state |= QStyle::State_Horizontal;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    }
    // A press and a release at the same point, with no move in between.
    void Click(QPoint at) {
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The tests expect these arguments to give a range of 1 to 100 and single and page steps of
    // one.
    platform::ScrollBar bar{1, 100, 1, 1, 1};
    QList<int> changes;
};

}  // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
  private slots:
    // Keys move by one, Home and End go to the ends, every position stays within
    // 1 to 100, and only an actual change is notified.
    void keys_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("Right") << 15 << int(Qt::Key_Right) << 16;
        QTest::newRow("Down") << 15 << int(Qt::Key_Down) << 16;
        QTest::newRow("Left") << 15 << int(Qt::Key_Left) << 14;
        QTest::newRow("Up") << 15 << int(Qt::Key_Up) << 14;
        QTest::newRow("Page Down") << 15 << int(Qt::Key_PageDown) << 16;
        QTest::newRow("Page Up") << 15 << int(Qt::Key_PageUp) << 14;
        QTest::newRow("Home") << 15 << int(Qt::Key_Home) << 1;
        QTest::newRow("End") << 15 << int(Qt::Key_End) << 100;
        QTest::newRow("Left at 1") << 1 << int(Qt::Key_Left) << 1;
        QTest::newRow("Page Up at 1") << 1 << int(Qt::Key_PageUp) << 1;
        QTest::newRow("Home at 1") << 1 << int(Qt::Key_Home) << 1;
        QTest::newRow("Right at 100") << 100 << int(Qt::Key_Right) << 100;
        QTest::newRow("Page Down at 100") << 100 << int(Qt::Key_PageDown) << 100;
        QTest::newRow("End at 100") << 100 << int(Qt::Key_End) << 100;
    }
    void keys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, position);
        Fixture f;
        f.bar.setValue(start);
        // The setValue above may itself notify; clearing the list keeps only what the key causes.
        f.changes.clear();
        QTest::keyClick(&f.bar, Qt::Key(key));
        QCOMPARE(f.bar.value(), position);
        // A key that leaves the value unchanged, such as Home at 1, must notify nothing; any other
        // key must notify exactly once, with the new value.
        QCOMPARE(f.changes, position == start ? QList<int>{} : QList<int>{position});
    }

    // Enter is not the scroll bar's: it goes on to the window.
    void enterPassesOn() {
        Fixture f;
        // The event is built and sent directly so that its accepted flag can be read afterwards;
        // an unaccepted key event is passed on to the parent.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&f.bar, &enter);
        QVERIFY(!enter.isAccepted());
    }

    void takesFocus() {
        Fixture f;
        QCOMPARE(f.bar.focusPolicy(), Qt::StrongFocus);
    }

    // The arrow buttons and a click in the track on either side of the thumb move by one.
    void mouseClicks() {
        Fixture f;
        f.bar.show();
        f.bar.setValue(50);
        f.changes.clear();
        // Parts are looked up again before each click because the thumb moves with the value,
        // which shifts the page areas on either side. From 50, the four clicks give 51, 50, 51,
        // 50.
        f.Click(f.Part(QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(f.bar.value(), 51);
        f.Click(f.Part(QStyle::SC_ScrollBarSubLine).center());
        QCOMPARE(f.bar.value(), 50);
        f.Click(f.Part(QStyle::SC_ScrollBarAddPage).center());
        QCOMPARE(f.bar.value(), 51);
        f.Click(f.Part(QStyle::SC_ScrollBarSubPage).center());
        QCOMPARE(f.bar.value(), 50);
        QCOMPARE(f.changes, (QList<int>{51, 50, 51, 50}));
    }

    // Dragging the thumb follows the pointer, one notification per new position,
    // and stops at the end.
    void dragging() {
        Fixture f;
        f.bar.show();
        // No value is set, so the thumb starts at the minimum, 1; each recorded value must
        // therefore exceed 1 or the value before it.
        const QPoint grip = f.Part(QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, grip);
        // Forty moves of 10 px reach 400 px to the right, past the end of the 217 px bar, so the
        // value must stop at 100.
        for (int dx = 10; dx <= 400; dx += 10) {
            // A move carries no button of its own, and the held left button goes in buttons, as in
            // a real drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(dx, 0)),
                             QPointF(f.bar.mapToGlobal(grip + QPoint(dx, 0))), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.bar, &move);
        }
        QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(400, 0));
        QCOMPARE(f.bar.value(), 100);
        QVERIFY(f.changes.size() > 5);
        for (qsizetype i = 0; i < f.changes.size(); ++i) {
            QVERIFY(f.changes[i] >= 1 && f.changes[i] <= 100);
            // Strictly increasing values mean that no position is notified twice and the thumb
            // never moves back.
            QVERIFY(f.changes[i] > (i == 0 ? 1 : f.changes[i - 1]));
        }
    }
};

TALVORAN_TEST_MAIN(TestScrollBar)
#include "tst_scroll_bar.moc"
