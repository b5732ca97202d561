#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/radio_group.h"
#include "tests/support/qt_test_support.h"

#include <QLineEdit>

#include <climits>

namespace {

const QStringList kSeasons{"Na jaře", "Na podzim"};

// A field, the group and a field after it, with a default button last.
class GroupForm : public platform::Form {
  public:
    GroupForm() : Form(platform::FormDesign{.size = {300, 260}}) {
        before = new QLineEdit(Client());
        Place(before, 16, 16, 120, 26);
        group = new platform::RadioGroup(QStringLiteral("Roční doba"), kSeasons, Client());
        Place(group, 16, 56, 97, 73);
        after = new QLineEdit(Client());
        Place(after, 16, 140, 120, 26);
        ok = new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), Client());
        Place(ok, 150, 140, 113, 49);
        connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
        setTabOrder(before, group->Button(0));
        setTabOrder(group->Button(0), group->Button(1));
        setTabOrder(group->Button(1), after);
        setTabOrder(after, ok);
    }
    QLineEdit* before;
    platform::RadioGroup* group;
    QLineEdit* after;
    platform::BitBtn* ok;
    int clicks = 0;
};

}  // namespace

class TestRadioGroup : public QObject {
    Q_OBJECT
  private slots:
    // The index is clamped to -1 .. 1 with two buttons; -1 clears both.
    void itemIndex_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("after");
        QTest::newRow("0") << 1 << 0 << 0;
        QTest::newRow("1") << 0 << 1 << 1;
        QTest::newRow("2 clamps to 1") << 0 << 2 << 1;
        QTest::newRow("5 clamps to 1") << -1 << 5 << 1;
        QTest::newRow("largest integer") << 0 << INT_MAX << 1;
        QTest::newRow("-1 clears") << 1 << -1 << -1;
        QTest::newRow("-2 clamps to -1") << 0 << -2 << -1;
        QTest::newRow("smallest integer") << 1 << INT_MIN << -1;
        QTest::newRow("from none to 0") << -1 << 0 << 0;
    }
    void itemIndex() {
        QFETCH(int, before);
        QFETCH(int, index);
        QFETCH(int, after);
        platform::RadioGroup group(QStringLiteral("Roční doba"), kSeasons);
        group.SetItemIndex(before);
        group.SetItemIndex(index);
        QCOMPARE(group.ItemIndex(), after);
        QCOMPARE(group.Button(0)->isChecked(), after == 0);
        QCOMPARE(group.Button(1)->isChecked(), after == 1);
    }

    // Tab lands on the selected button and goes on from it; with none selected it
    // passes over the group, both ways.
    void tabStops_data() {
        QTest::addColumn<int>("selected");
        QTest::newRow("first selected") << 0;
        QTest::newRow("second selected") << 1;
        QTest::newRow("none selected") << -1;
    }
    void tabStops() {
        QFETCH(int, selected);
        GroupForm form;
        form.group->SetItemIndex(selected);
        testsupport::ShowFocused(form, form.before);
        QWidget* stop =
            selected < 0 ? static_cast<QWidget*>(form.after) : form.group->Button(selected);
        QTest::keyClick(form.before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), stop);
        if (selected >= 0) {
            QTest::keyClick(stop, Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.after));
        }
        QTest::keyClick(form.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), selected < 0 ? form.before : stop);
    }

    // A click selects a button and makes it the group's tab stop; a click on the
    // selected one keeps it selected.
    void clicks() {
        GroupForm form;
        form.group->SetItemIndex(-1);
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.group->Button(1), Qt::LeftButton);
        QCOMPARE(form.group->ItemIndex(), 1);
        QTest::mouseClick(form.group->Button(1), Qt::LeftButton);
        QCOMPARE(form.group->ItemIndex(), 1);
        testsupport::ShowFocused(form, form.before);
        QTest::keyClick(form.before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.group->Button(1)));
    }

    // The arrow keys move the selection along the column, round from one end to
    // the other; Enter on a button presses the default button, Escape and the
    // arrow keys do not.
    void keysOnAButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Down") << int(Qt::Key_Down) << 1 << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 1 << 0;
        QTest::newRow("Up from the top wraps round") << int(Qt::Key_Up) << 1 << 0;
        QTest::newRow("Left from the top wraps round") << int(Qt::Key_Left) << 1 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0 << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 0;
    }
    void keysOnAButton() {
        QFETCH(int, key);
        QFETCH(int, index);
        QFETCH(int, clicks);
        GroupForm form;
        form.group->SetItemIndex(0);
        testsupport::ShowFocused(form, form.group->Button(0));
        QTest::keyClick(form.group->Button(0), Qt::Key(key));
        QCOMPARE(form.group->ItemIndex(), index);
        QCOMPARE(form.clicks, clicks);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.group->Button(index)));
    }

    // One column below the caption: the buttons share the room evenly, lie inside
    // the group, are at least a line high and show the group's font.
    void layout() {
        QWidget window;
        QFont font = window.font();
        font.setPixelSize(17);
        auto* group = new platform::RadioGroup(QStringLiteral("Roční doba"), kSeasons, &window);
        group->setFont(font);
        group->setGeometry(24, 416, 97, 73);
        window.show();
        const QRect first = group->Button(0)->geometry();
        const QRect second = group->Button(1)->geometry();
        const int line = QFontMetrics(font).height();
        QVERIFY(first.top() >= line);
        QCOMPARE(first.left(), second.left());
        QCOMPARE(first.height(), second.height());
        QCOMPARE(second.top(), first.bottom() + 1);
        QVERIFY(group->rect().contains(first) && group->rect().contains(second));
        QVERIFY(first.height() >= line);
        QCOMPARE(group->Button(0)->font().pixelSize(), 17);
        // A change of the group's font lays the buttons out again.
        font.setPixelSize(10);
        group->setFont(font);
        QCOMPARE(group->Button(1)->font().pixelSize(), 10);
        QVERIFY(group->Button(0)->geometry().top() < first.top());
    }
};

TALVORAN_TEST_MAIN(TestRadioGroup)
#include "tst_radio_group.moc"
