#include "platform/hint.h"
#include "platform/label.h"
#include "platform/radio_group.h"
#include "tests/support/qt_test_support.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// Rests the mouse on a control: the help event the library sends after the pause.
void Rest(QWidget* control) {
    const QPoint pos = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, pos, control->mapToGlobal(pos));
    QApplication::sendEvent(control, &event);
}

// The tip on screen; null when none is shown.
QWidget* ShownTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// A window with a hinted label, a label without a hint and a hinted group.
struct HintWindow {
    HintWindow() {
        window.resize(400, 300);
        hinted = new platform::Label(QStringLiteral("litrů/den"), &window);
        hinted->move(10, 10);
        plain = new platform::Label(QStringLiteral("Velikost vozů:"), &window);
        plain->move(10, 40);
        group = new platform::RadioGroup(QStringLiteral("Roční doba"), {"Na jaře", "Na podzim"}, &window);
        group->setGeometry(10, 80, 120, 90);
        window.show();
    }
    QWidget window;
    platform::Label* hinted;
    platform::Label* plain;
    platform::RadioGroup* group;
};

}  // namespace

class TestHint : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        QToolTip::hideText();
        QTRY_COMPARE(ShownTip(), nullptr);
    }

    // The whole hint shows on one line, a long one and one that looks like markup
    // alike, and is the control's accessible description.
    void shownWhole_data() {
        QTest::addColumn<QString>("hint");
        QTest::newRow("unit") << QStringLiteral(
            "čen = množství jídla, které sní běžný člověka za den");
        QTest::newRow("season, long") << QStringLiteral(
            "Pokud začíná pobyt vojska v létě zaškrtněte první možnost, "
            "pokud v zimě pak druhou.");
        QTest::newRow("looks like markup") << QStringLiteral("<b>tučně</b> &amp;  dvě mezery");
    }
    void shownWhole() {
        QFETCH(QString, hint);
        HintWindow w;
        platform::SetHint(w.hinted, hint);
        QCOMPARE(platform::Hint(w.hinted), hint);
        Rest(w.hinted);
        QWidget* tip = ShownTip();
        QVERIFY(tip != nullptr);
        const QFontMetrics metrics(tip->font());
        QVERIFY2(tip->width() >= metrics.horizontalAdvance(hint),
                 qPrintable(QStringLiteral("tip %1 wide, text %2")
                                .arg(tip->width())
                                .arg(metrics.horizontalAdvance(hint))));
        QVERIFY(tip->height() < 2 * metrics.height());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.hinted);
        QCOMPARE(accessible->text(QAccessible::Description), hint);
    }

    // Only a control that has a hint shows one; the group's hint shows over its
    // buttons, which have none of their own.
    void whichControlsShowAHint() {
        HintWindow w;
        const QString unit = QStringLiteral("čen = množství jídla");
        const QString season = QStringLiteral("Pokud začíná pobyt vojska v létě");
        platform::SetHint(w.hinted, unit);
        platform::SetHint(w.group, season);

        Rest(w.plain);
        QCOMPARE(ShownTip(), nullptr);
        for (QWidget* control :
             {static_cast<QWidget*>(w.group), static_cast<QWidget*>(w.group->Button(0)),
              static_cast<QWidget*>(w.group->Button(1))}) {
            Rest(control);
            QVERIFY(ShownTip() != nullptr);
            QCOMPARE(QToolTip::text(), season);
            QToolTip::hideText();
        }
        Rest(w.hinted);
        QCOMPARE(QToolTip::text(), unit);
        QCOMPARE(platform::Hint(w.plain), QString());
    }

    // An empty hint switches the display off again.
    void emptyHintShowsNothing() {
        HintWindow w;
        platform::SetHint(w.hinted, QStringLiteral("čen"));
        platform::SetHint(w.hinted, QString());
        Rest(w.hinted);
        QCOMPARE(ShownTip(), nullptr);
    }
};

TALVORAN_TEST_MAIN(TestHint)
#include "tst_hint.moc"
