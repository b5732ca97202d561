#include "platform/bit_btn.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "tests/support/qt_test_support.h"

#include <QAbstractItemView>

#include <climits>

namespace {

const QStringList kClasses{"A", "B", "C"};

// A window with a list and a default button, the way the settings window has them.
class ListForm : public platform::Form {
  public:
    ListForm() : Form(platform::FormDesign{.size = {300, 200}}) {
        list = new platform::DropDownList(kClasses, Client());
        Place(list, 16, 16, 73, 24);
        ok = new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), Client());
        Place(ok, 16, 96, 113, 49);
        connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    platform::DropDownList* list;
    platform::BitBtn* ok;
    int clicks = 0;
};

}  // namespace

class TestDropDownList : public QObject {
    Q_OBJECT
  private slots:
    // The index is handed over unchanged: the three items select, anything else
    // clears the field and reads back -1.
    void itemIndex_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("A") << 1 << 0 << 0 << "A";
        QTest::newRow("B from nothing") << -1 << 1 << 1 << "B";
        QTest::newRow("C") << 1 << 2 << 2 << "C";
        QTest::newRow("the same index again") << 2 << 2 << 2 << "C";
        QTest::newRow("3, the item count") << 1 << 3 << -1 << "";
        QTest::newRow("7") << 2 << 7 << -1 << "";
        QTest::newRow("-1") << 1 << -1 << -1 << "";
        QTest::newRow("-2") << 0 << -2 << -1 << "";
        QTest::newRow("largest integer") << 1 << INT_MAX << -1 << "";
        QTest::newRow("smallest integer") << 1 << INT_MIN << -1 << "";
    }
    void itemIndex() {
        QFETCH(int, before);
        QFETCH(int, index);
        QFETCH(int, after);
        QFETCH(QString, shown);
        platform::DropDownList list(kClasses);
        list.SetItemIndex(before);
        list.SetItemIndex(index);
        QCOMPARE(list.ItemIndex(), after);
        QCOMPARE(list.currentText(), shown);
        QCOMPARE(list.count(), 3);
    }

    // Only the items can stand in the field, in the order given, and a new list
    // shows nothing.
    void pickOnlyInGivenOrder() {
        platform::DropDownList list({"C", "A", "B"});
        QVERIFY(!list.isEditable());
        QCOMPARE(list.lineEdit(), nullptr);
        QCOMPARE(list.ItemIndex(), -1);
        QCOMPARE(list.itemText(0), QStringLiteral("C"));
        QCOMPARE(list.itemText(2), QStringLiteral("B"));
    }

    // On a closed list Enter presses the window's default button and Escape does
    // nothing; the arrow keys pick an item.
    void keysOnAClosedList_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("index");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 1 << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 1 << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 2;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 0;
    }
    void keysOnAClosedList() {
        QFETCH(int, key);
        QFETCH(int, clicks);
        QFETCH(int, index);
        ListForm form;
        form.list->SetItemIndex(1);
        testsupport::ShowFocused(form, form.list);
        QTest::keyClick(form.list, Qt::Key(key));
        QCOMPARE(form.clicks, clicks);
        QCOMPARE(form.list->ItemIndex(), index);
        QVERIFY(form.isVisible());
    }

    // The list opens below the field, not laid over it.
    void dropsDownBelowTheField() {
        ListForm form;
        form.list->SetItemIndex(2);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.list->showPopup();
        QWidget* popup = form.list->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QPoint fieldBottom = form.list->mapToGlobal(QPoint(0, form.list->height()));
        QVERIFY2(popup->geometry().top() >= fieldBottom.y() - 1,
                 qPrintable(QStringLiteral("popup top %1, field bottom %2")
                                .arg(popup->geometry().top())
                                .arg(fieldBottom.y())));
        form.list->hidePopup();
    }
};

TALVORAN_TEST_MAIN(TestDropDownList)
#include "tst_drop_down_list.moc"
