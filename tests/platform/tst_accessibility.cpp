/*
 * Checks what the platform's controls report to assistive technology through Qt's accessibility
 * interfaces: roles, names taken from buddy labels, values, text reading and editing, images,
 * window roles and modality, and the keyboard context menu. Most slots build a fresh Window and
 * query its widgets through Accessible, so no state carries from one test or data row to the next.
 * Each slot ending in _data fills columns that the slot of the same name without the suffix reads
 * with QFETCH, once per row. The last two slots call the LabelledName and TextBetween helpers
 * directly. The class is handed to TALVORAN_TEST_MAIN, and the moc include supplies the
 * meta-object code that Q_OBJECT needs in a source file.
 */
#include "platform/accessibility.h"
#include "platform/context_menu_keys.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"
#include "tests/support/jpeg_test_support.h"
#include "tests/support/modal_test_support.h"
#include "tests/support/qt_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QMenu>

#include <cstdint>
#include <limits>

namespace {

// Qt owns the returned interface, so the tests never delete it; asking again for the same live
// widget is how they read its current state.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Form of 300 by 240 with three labelled controls and a one-action menu; each label is set as the
// buddy of the control it names, and that link is where the controls' accessible names come from.
class Window : public platform::Form {
  public:
    Window() : Form(platform::FormDesign{.size = {300, 240}}) {
        caption = new platform::Label(QStringLiteral("Počet &psů:"), Client());
        edit = new platform::SpinEdit(Client());
        // Makes spinFieldValue expect the name "Počet psů:", the label's text without the
        // access-key mark.
        caption->setBuddy(edit);
        Place(edit, 100, 10, 121, 26);
        share = new platform::Label(QStringLiteral("Podíl plochy:   1%"), Client());
        // scrollBarNamedByLabel expects this bar to report a minimum of 1 and a maximum of 100.
        bar = new platform::ScrollBar(1, 100, 1, 1, 1, Client());
        share->setBuddy(bar);
        Place(bar, 10, 60, 217, 16);
        sizeCaption = new platform::Label(QStringLiteral("Velikost stanů:"), Client());
        list = new platform::DropDownList({QStringLiteral("A"), QStringLiteral("B"),
                                           QStringLiteral("C")},
                                          Client());
        sizeCaption->setBuddy(list);
        Place(list, 100, 100, 73, 24);
        // Parented to the window, the menu is expected to appear as one extra accessible child of
        // the frame only while it is shown.
        menu = new QMenu(this);
        menu->addAction(QStringLiteral("Kopírovat výsledky"));
    }

    // The tests reach into these pointers directly; every widget has Client() or the window as its
    // Qt parent, so it is deleted along with the form.
    platform::Label* caption;
    platform::SpinEdit* edit;
    platform::Label* share;
    platform::ScrollBar* bar;
    platform::Label* sizeCaption;
    platform::DropDownList* list;
    QMenu* menu;
};

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    // A spin field is a spin button named by its label, without children of its
    // own; its value is the integer it reads (0 for a text that is none), with
    // no bounds but the 32-bit range and step 1.
    void spinFieldValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Text that is not a whole integer, such as "12a", "-" or the empty string, reads as 0
        // rather than failing; the largest row checks that the 32-bit maximum still parses.
        QTest::newRow("integer") << "120" << 120;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("largest") << "2147483647" << std::numeric_limits<std::int32_t>::max();
        QTest::newRow("not an integer") << "12a" << 0;
        QTest::newRow("minus alone") << "-" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void spinFieldValue() {
        QFETCH(QString, text);
        QFETCH(int, value);
        Window window;
        // The text is set before the interface is queried, because the accessible value is derived
        // from the field's current text.
        window.edit->setText(text);
        QAccessibleInterface* field = Accessible(window.edit);
        QVERIFY(field != nullptr);
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Počet psů:"));
        QCOMPARE(field->childCount(), 0);
        QAccessibleValueInterface* number = field->valueInterface();
        QVERIFY(number != nullptr);
        QCOMPARE(number->currentValue().toInt(), value);
        // Read as long long so the 32-bit minimum compares without narrowing.
        QCOMPARE(number->minimumValue().toLongLong(), std::numeric_limits<std::int32_t>::min());
        QCOMPARE(number->maximumValue().toLongLong(), std::numeric_limits<std::int32_t>::max());
        QCOMPARE(number->minimumStepSize().toInt(), 1);
        QAccessibleTextInterface* typed = field->textInterface();
        QVERIFY(typed != nullptr);
        QCOMPARE(typed->characterCount(), int(text.size()));
        QCOMPARE(typed->text(0, typed->characterCount()), text);
        QVERIFY(field->editableTextInterface() != nullptr);
    }

    // What a screen reader writes reaches the field as its text: a value as
    // FormatInteger text, edits unfiltered like pasting.
    void spinFieldEdits() {
        Window window;
        QAccessibleInterface* field = Accessible(window.edit);
        // Traced: writing -5 sets "-5", inserting "0" at 2 gives "-50", replacing the first
        // character gives "q50" whose value reads 0, and deleting "q" leaves 50.
        field->valueInterface()->setCurrentValue(-5);
        QCOMPARE(window.edit->text(), QStringLiteral("-5"));
        field->editableTextInterface()->insertText(2, QStringLiteral("0"));
        QCOMPARE(window.edit->text(), QStringLiteral("-50"));
        field->editableTextInterface()->replaceText(0, 1, QStringLiteral("q"));
        QCOMPARE(window.edit->text(), QStringLiteral("q50"));
        QCOMPARE(field->valueInterface()->currentValue().toInt(), 0);
        field->editableTextInterface()->deleteText(0, 1);
        QCOMPARE(window.edit->Value(), 50);
        // A value beyond 32 bits is none the field can hold: the text stays.
        field->valueInterface()->setCurrentValue(qlonglong(1) << 40);
        QCOMPARE(window.edit->text(), QStringLiteral("50"));
        // Selecting one character from position 1 of "50" must come back as the range 1 to 2 from
        // the first selection.
        window.edit->setSelection(1, 1);
        int start = -1;
        int end = -1;
        field->textInterface()->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 2));
    }

    // The share scroll bar takes its name from the share label as it reads now,
    // and keeps its value.
    void scrollBarNamedByLabel() {
        Window window;
        QAccessibleInterface* bar = Accessible(window.bar);
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Podíl plochy:   1%"));
        window.bar->setValue(15);
        // The name is not cached: changing only the label's caption is enough to change what the
        // bar reports.
        window.share->SetCaption(QStringLiteral("Podíl plochy:   15%"));
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Podíl plochy:   15%"));
        QAccessibleValueInterface* value = bar->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), 15);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 100);
        // Writing through the interface must move the widget itself.
        value->setCurrentValue(40);
        QCOMPARE(window.bar->value(), 40);
    }

    // A drop-down list is named by its label; its value, also as text, is the
    // selected item, and nothing when none is selected.
    void dropDownList_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::newRow("A") << 0 << "A";
        QTest::newRow("C") << 2 << "C";
        // Both -1 and 3 fall outside items 0 to 2, so the value and its text are empty.
        QTest::newRow("none") << -1 << "";
        QTest::newRow("past the items") << 3 << "";
    }
    void dropDownList() {
        QFETCH(int, index);
        QFETCH(QString, value);
        Window window;
        window.list->SetItemIndex(index);
        QAccessibleInterface* list = Accessible(window.list);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Velikost stanů:"));
        QCOMPARE(list->text(QAccessible::Value), value);
        QAccessibleTextInterface* text = list->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), value);
        // The single child is the list's popup view, found again at index 0.
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->object(), window.list->view());
        QCOMPARE(list->indexOfChild(list->child(0)), 0);
    }

    // A picture is an image of the picture's own size, named and described by
    // the window that shows it.
    void image() {
        platform::Image picture;
        // Encodes a 70 by 81 JPEG, so the size reported later must come from the picture itself.
        picture.SetPicture(platform::JpegPicture(testsupport::EncodeJpeg(70, 81)));
        picture.setAccessibleName(QStringLiteral("Jednorožec na štítu"));
        picture.setAccessibleDescription(QStringLiteral("Bílý jednorožec na černém poli"));
        QAccessibleInterface* image = Accessible(&picture);
        QCOMPARE(image->role(), QAccessible::Graphic);
        QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Jednorožec na štítu"));
        QCOMPARE(image->text(QAccessible::Description), QStringLiteral("Bílý jednorožec na černém poli"));
        QAccessibleImageInterface* pixels = image->imageInterface();
        QVERIFY(pixels != nullptr);
        QCOMPARE(pixels->imageSize(), QSize(70, 81));
        QCOMPARE(pixels->imageDescription(), QStringLiteral("Bílý jednorožec na černém poli"));
    }

    // A window is a frame unless marked as a dialog; a dialog shown modally is
    // modal, and the window under it is not sensitive until it closes.
    void windowsAndModality() {
        Window main;
        Window box;
        // Without this mark the box would report the frame role like main.
        platform::ReportAsDialog(box);
        QCOMPARE(Accessible(&main)->role(), QAccessible::Window);
        QCOMPARE(Accessible(&box)->role(), QAccessible::Dialog);
        main.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(!Accessible(&main)->state().disabled);
        QVERIFY(!Accessible(&box)->state().modal);
        bool modal = false;
        bool mainDisabled = false;
        // Starts true so that, if the probe never runs, the check on boxDisabled fails.
        bool boxDisabled = true;
        // The probe runs while ShowModal is still blocking, which is the only time the modal and
        // disabled states can be observed; the results are copied out for checking afterwards.
        QVERIFY(testsupport::WhileModal(&box, [&] { box.ShowModal(); }, [&] {
            modal = Accessible(&box)->state().modal;
            mainDisabled = Accessible(&main)->state().disabled;
            boxDisabled = Accessible(&box)->state().disabled;
        }));
        QVERIFY(modal);
        QVERIFY(mainDisabled);
        QVERIFY(!boxDisabled);
        QVERIFY(!Accessible(&box)->state().modal);
        QVERIFY(!Accessible(&main)->state().disabled);
    }

    // The Menu key and Shift+F10 open the window's context menu below the
    // focused control, and the open menu is among the window's children; in a
    // spin field they open the field's own editing menu instead.
    void contextMenuFromKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void contextMenuFromKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window window;
        // Binds the Menu key and Shift+F10 on this window to the menu.
        platform::OpenFromKeyboard(window, *window.menu);
        // With focus on the bar, the menu must open at the bar's bottom-left corner, the local
        // point (0, bar height) mapped to the screen.
        testsupport::ShowFocused(window, window.bar);
        QAccessibleInterface* frame = Accessible(&window);
        // Taken before the key so the open menu's index is known to be exactly this count.
        const int closedChildren = frame->childCount();
        testsupport::KeyToWindow(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(window.menu->isVisible());
        QCOMPARE(window.menu->pos(), window.bar->mapToGlobal(QPoint(0, window.bar->height())));
        QCOMPARE(window.menu->activeAction(), window.menu->actions().first());
        QCOMPARE(frame->childCount(), closedChildren + 1);
        QAccessibleInterface* menu = frame->child(closedChildren);
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->object(), window.menu);
        QCOMPARE(frame->indexOfChild(menu), closedChildren);
        QCOMPARE(menu->child(0)->text(QAccessible::Name), QStringLiteral("Kopírovat výsledky"));
        window.menu->hide();
        // Hiding the menu has to drop it from the frame's children again.
        QCOMPARE(frame->childCount(), closedChildren);

        // Second half: the same keys inside an entry field must bring up Qt's editing menu and
        // leave the window menu closed.
        window.edit->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window.edit);
        testsupport::KeyToWindow(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Qt's editing menu of an entry field, which the field makes as its child.
        QMenu* editing = nullptr;
        // The assignment inside the condition keeps the popup found once polling succeeds.
        QTRY_VERIFY((editing = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QVERIFY(!window.menu->isVisible());
        QCOMPARE(editing->parentWidget(), window.edit);
        QVERIFY(editing->actions().size() > 1);
        editing->close();
        // Waiting for the popup to close ensures the next data row starts with no popup open.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // A control's name from its label drops the access-key mark as QLabel does.
    void labelledName_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Velikost vozů:" << "Velikost vozů:";
        QTest::newRow("access key") << "&Velikost vozů:" << "Velikost vozů:";
        QTest::newRow("ampersand") << "Jídlo && voda" << "Jídlo & voda";
        QTest::newRow("trailing ampersand") << "Voda &" << "Voda &";
    }
    void labelledName() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // The parent on the stack deletes the label and both widgets when the row ends.
        QWidget parent;
        auto* label = new platform::Label(caption, &parent);
        auto* control = new QWidget(&parent);
        auto* other = new QWidget(&parent);
        label->setBuddy(control);
        QCOMPARE(platform::LabelledName(*control), name);
        // A widget that no label names, and the parent itself, both get an empty name.
        QCOMPARE(platform::LabelledName(*other), QString());
        QCOMPARE(platform::LabelledName(parent), QString());
    }

    // Traced on "120": an end of -1 reads to the end ("20"), an end past 3 stops at the end ("0"),
    // a negative start counts from 0 ("1"), and a start after the end gives "".
    void textBetween_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << 0 << 3 << "120";
        QTest::newRow("to the end") << 1 << -1 << "20";
        QTest::newRow("past the end") << 2 << 10 << "0";
        QTest::newRow("before the start") << -4 << 1 << "1";
        QTest::newRow("reversed") << 2 << 1 << "";
    }
    void textBetween() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QCOMPARE(platform::TextBetween(QStringLiteral("120"), start, end), text);
    }
};

TALVORAN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
