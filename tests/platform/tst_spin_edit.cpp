/*
 * Tests platform::SpinEdit, a field with up and down buttons that holds a 32-bit integer. It
 * covers which typed or composed characters the field takes or refuses with a beep, how Value
 * reads text and SetValue writes it, and stepping by keys, clicks and auto-repeat. It also covers
 * selection on entry and leaving the field. Mouse sends raw mouse events straight to a button.
 * FieldWindow gives a shown window with a second line edit, so that focus can move away and back.
 * Separator tests set LC_ALL and call ReadDecimalSeparator before creating the field.
 */
#include "platform/decimal_separator.h"
#include "platform/spin_edit.h"
#include "tests/support/qt_test_support.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMouseEvent>

namespace {

// Presses, moves over and releases a spin button as the mouse would.
void Mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    // Press and release name the left button as the event's button, a move names none, and buttons
    // carries the held state; the local point is also mapped to global.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // Sending directly delivers the event at once, without a real pointer.
    QApplication::sendEvent(widget, &event);
}

// A window with a spin field and, after it in the tab order, a second field to
// take the focus away.
struct FieldWindow {
    FieldWindow() {
        field->setGeometry(0, 0, 121, 26);
        other->move(0, 40);
    }
    // The caller must check that the window became active, since the focus assertions depend on
    // it.
    [[nodiscard]] bool Shown() {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    // Members are initialised in declaration order, so window exists before its two children are
    // created; both are deleted with it.
    platform::SpinEdit* field = new platform::SpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
};

}  // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
  private slots:
    // What typing takes and what it refuses with a beep.
    void keyFilter_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // Under en the decimal separator is expected to be a full stop, and under cs a comma, as
        // the rows show.
        const QByteArray en = "en_US.UTF-8";
        const QByteArray cs = "cs_CZ.UTF-8";
        // Each row starts from "12" with the caret at the end after setText, so an accepted key
        // appends and Backspace removes the 2.
        QTest::newRow("digit") << en << "7" << int(Qt::Key_7) << "127" << 0;
        QTest::newRow("plus") << en << "+" << int(Qt::Key_Plus) << "12+" << 0;
        QTest::newRow("minus") << en << "-" << int(Qt::Key_Minus) << "12-" << 0;
        QTest::newRow("full stop as separator") << en << "." << int(Qt::Key_Period) << "12." << 0;
        QTest::newRow("comma not the separator") << en << "," << int(Qt::Key_Comma) << "12" << 1;
        QTest::newRow("comma under Czech") << cs << "," << int(Qt::Key_Comma) << "12," << 0;
        QTest::newRow("full stop under Czech") << cs << "." << int(Qt::Key_Period) << "12" << 1;
        QTest::newRow("letter a") << en << "a" << int(Qt::Key_A) << "12" << 1;
        QTest::newRow("blank") << en << " " << int(Qt::Key_Space) << "12" << 1;
        QTest::newRow("dollar") << en << "$" << int(Qt::Key_Dollar) << "12" << 1;
        // This row gives no key code, only the text.
        QTest::newRow("accented letter") << en << "ř" << 0 << "12" << 1;
        QTest::newRow("Enter") << en << "\r" << int(Qt::Key_Return) << "12" << 1;
        QTest::newRow("backspace") << en << "\b" << int(Qt::Key_Backspace) << "1" << 0;
    }
    void keyFilter() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        // LC_ALL is set before ReadDecimalSeparator, and the field is created after both, so the
        // field sees the row's separator.
        testsupport::ScopedEnv lcAll("LC_ALL", locale);
        platform::ReadDecimalSeparator();
        platform::SpinEdit field;
        field.setText(QStringLiteral("12"));
        // The counter is created after setText, so only beeps caused by the typed key are counted.
        testsupport::BeepCounter beep;
        testsupport::Type(&field, typed, key);
        QCOMPARE(field.text(), text);
        QCOMPARE(beep.count, beeps);
    }

    // A character key held with Alt or Meta is a command, not typing: the text
    // stays as it was, whatever the character. Ctrl keys still edit.
    void commandKeysTypeNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // With Alt or Meta the rows expect "12" unchanged and no beep, whereas a plain letter
        // beeps.
        QTest::newRow("Alt+a") << "a" << int(Qt::Key_A) << int(Qt::AltModifier) << "12";
        QTest::newRow("Alt+5") << "5" << int(Qt::Key_5) << int(Qt::AltModifier) << "12";
        QTest::newRow("Alt+Space") << " " << int(Qt::Key_Space) << int(Qt::AltModifier) << "12";
        QTest::newRow("Alt+Shift+A")
            << "A" << int(Qt::Key_A) << int(Qt::AltModifier | Qt::ShiftModifier) << "12";
        QTest::newRow("Meta+a") << "a" << int(Qt::Key_A) << int(Qt::MetaModifier) << "12";
        // Ctrl+Backspace deletes the word before the caret, here the whole "12".
        QTest::newRow("Ctrl+Backspace")
            << "\b" << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "";
    }
    void commandKeysTypeNothing() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        platform::SpinEdit field;
        field.setText(QStringLiteral("12"));
        testsupport::BeepCounter beep;
        testsupport::Type(&field, typed, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field.text(), text);
        QCOMPARE(beep.count, 0);
    }

    // Text composed by an input method (dead keys, compose sequences) is filtered as
    // typed text is; a refused composition leaves nothing of itself on screen.
    void composedText_data() {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // The preedit is the dead key's mark shown while composing; the accented letter it commits
        // is refused.
        QTest::newRow("accented letter")
            << QString::fromUtf8("´") << QString::fromUtf8("á") << "12" << 1;
        QTest::newRow("digit") << ""
                               << "5"
                               << "125" << 0;
        // A commit mixing an allowed digit and a refused letter is refused whole: the text stays
        // "12" with one beep, not "125".
        QTest::newRow("digit and letter") << QString::fromUtf8("´") << "5e"
                                          << "12" << 1;
    }
    void composedText() {
        QFETCH(QString, preedit);
        QFETCH(QString, composed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        platform::SpinEdit field;
        // plain receives the expected text directly and serves as the pixel reference for how the
        // composed field should look.
        platform::SpinEdit plain;
        for (platform::SpinEdit* f : {&field, &plain}) {
            f->resize(121, 26);
            f->setText(QStringLiteral("12"));
        }
        testsupport::BeepCounter beep;
        // The first event shows the preedit without committing anything; the second commits the
        // composed text and ends composition with an empty preedit.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(&field, &composing);
        QInputMethodEvent done;
        done.setCommitString(composed);
        QApplication::sendEvent(&field, &done);
        QCOMPARE(field.text(), text);
        QCOMPARE(beep.count, beeps);
        plain.setText(text);
        // The image comparison catches a preedit still drawn even though the text is right.
        QCOMPARE(field.grab().toImage(), plain.grab().toImage());
    }

    // Pasting and cutting are not filtered; the value of a pasted text is 0.
    void pasteAndCut() {
        platform::SpinEdit field;
        field.setText(QStringLiteral("5"));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc $ x"));
        testsupport::BeepCounter beep;
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("abc $ x"));
        // Pasted text that is not a number is kept, and it reads as 0.
        QCOMPARE(field.Value(), 0);
        field.setText(QStringLiteral("321"));
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field.text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("321"));
        QCOMPARE(beep.count, 0);
    }

    void value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << 42;
        // Leading blanks are tolerated, but a trailing blank makes the text read as 0.
        QTest::newRow("leading blanks") << "  42" << 42;
        QTest::newRow("trailing blank") << "42 " << 0;
        // "$" marks hexadecimal; all 32 bits set reads as -1.
        QTest::newRow("hexadecimal") << "$FFFFFFFF" << -1;
        QTest::newRow("mixture") << "1-2" << 0;
        QTest::newRow("decimal comma") << "3,5" << 0;
        QTest::newRow("empty") << "" << 0;
        // Written as -2147483647 - 1 because 2147483648 does not fit in an int.
        QTest::newRow("lowest") << "-2147483648" << int(-2147483647 - 1);
    }
    void value() {
        QFETCH(QString, text);
        QFETCH(int, value);
        platform::SpinEdit field;
        field.setText(text);
        QCOMPARE(field.Value(), value);
        // Reading the value never rewrites the text.
        QCOMPARE(field.text(), text);
    }

    void setValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("7") << 7 << "7";
        QTest::newRow("-5") << -5 << "-5";
        QTest::newRow("4000") << 4000 << "4000";
        QTest::newRow("lowest") << int(-2147483647 - 1) << "-2147483648";
    }
    void setValue() {
        QFETCH(int, value);
        QFETCH(QString, text);
        platform::SpinEdit field;
        // A new field shows "0".
        QCOMPARE(field.text(), QStringLiteral("0"));
        field.SetValue(value);
        QCOMPARE(field.text(), text);
    }

    // Up and Down step from the value read, wrapping at the 32-bit limits.
    void stepping_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        // Stepping starts from Value, so unreadable text counts as 0: "abc" steps up to 1, an
        // empty field steps down to -1, and "007" reads 7 and is rewritten as "8".
        QTest::newRow("Up on a pasted text") << "abc" << int(Qt::Key_Up) << "1";
        QTest::newRow("Down on an empty field") << "" << int(Qt::Key_Down) << "-1";
        QTest::newRow("Up on 007") << "007" << int(Qt::Key_Up) << "8";
        // 2147483647 plus one wraps to -2147483648, and the reverse step wraps back, as in 32-bit
        // arithmetic.
        QTest::newRow("Up on the highest") << "2147483647" << int(Qt::Key_Up) << "-2147483648";
        QTest::newRow("Down on the lowest") << "-2147483648" << int(Qt::Key_Down) << "2147483647";
        QTest::newRow("Down through zero") << "0" << int(Qt::Key_Down) << "-1";
        // $1F is 31, so Up writes decimal 32.
        QTest::newRow("Up on hexadecimal") << "$1F" << int(Qt::Key_Up) << "32";
        QTest::newRow("no limits") << "4000" << int(Qt::Key_Up) << "4001";
    }
    void stepping() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        platform::SpinEdit field;
        field.setText(before);
        testsupport::BeepCounter beep;
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(field.text(), after);
        QCOMPARE(beep.count, 0);
    }

    // A click steps once on release over the button and puts the focus in the field.
    void spinButtonClick_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("releasedOver");
        QTest::addColumn<QString>("after");
        QTest::newRow("upper button") << true << true << "8";
        QTest::newRow("lower button") << false << true << "6";
        QTest::newRow("released elsewhere") << true << false << "7";
    }
    void spinButtonClick() {
        QFETCH(bool, up);
        QFETCH(bool, releasedOver);
        QFETCH(QString, after);
        FieldWindow w;
        platform::SpinEdit* field = w.field;
        // From 7, the upper button gives 8, the lower gives 6, and a release away from the button
        // leaves 7.
        field->SetValue(7);
        QVERIFY(w.Shown());
        // Focus goes to the other field first, so the test can see the press bring it back.
        w.other->setFocus();
        platform::SpinButton* button = up ? field->UpButton() : field->DownButton();
        const QPoint centre = button->rect().center();
        Mouse(button, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        // The press alone must not step.
        QCOMPARE(field->text(), QStringLiteral("7"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // (-20, -20) lies outside the button's own rectangle, so a release there must not step.
        const QPoint release = releasedOver ? centre : QPoint(-20, -20);
        Mouse(button, QEvent::MouseMove, release, Qt::LeftButton);
        // The release carries NoButton as the held state, since the left button has been let go.
        Mouse(button, QEvent::MouseButtonRelease, release, Qt::NoButton);
        QCOMPARE(field->text(), after);
    }

    // Held down: nothing before 400 ms, then a step every 100 ms while the pointer
    // stays over the button, none while it is away, one more on release over it.
    void autoRepeat() {
        platform::SpinEdit field;
        field.resize(121, 26);
        field.SetValue(0);
        platform::SpinButton* button = field.UpButton();
        const QPoint centre = button->rect().center();
        QElapsedTimer clock;
        clock.start();
        Mouse(button, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        // 250 ms is short of the 400 ms delay; the check is skipped if the run stalled to 390 ms,
        // so a slow machine cannot fail it wrongly.
        QTest::qWait(250);
        if (clock.elapsed() < 390) {
            QCOMPARE(field.Value(), 0);
        }
        // Three steps need the first repeat at 400 ms and two more 100 ms apart.
        QTRY_VERIFY_WITH_TIMEOUT(field.Value() >= 3, 3000);
        // Three steps take at least 400 + 2 * 100 ms.
        QVERIFY(clock.elapsed() >= 590);
        // Moving 30 px left of the button takes the pointer off it while the button is still held.
        Mouse(button, QEvent::MouseMove, QPoint(-30, centre.y()), Qt::LeftButton);
        const int away = field.Value();
        // At the 100 ms rate, 350 ms would allow three steps if repeating went on.
        QTest::qWait(350);
        QCOMPARE(field.Value(), away);
        Mouse(button, QEvent::MouseMove, centre, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(field.Value() > away, 3000);
        Mouse(button, QEvent::MouseButtonRelease, centre, Qt::NoButton);
        // A release over the button may add one step, so the value is read after it; the wait then
        // shows that repeating has stopped.
        const int released = field.Value();
        QTest::qWait(350);
        QCOMPARE(field.Value(), released);
    }

    // Editing keys edit and do not beep, though Delete comes with the DEL character
    // as its text.
    void editingKeys() {
        platform::SpinEdit field;
        field.setText(QStringLiteral("123"));
        testsupport::BeepCounter beep;
        QTest::keyClick(&field, Qt::Key_Home);
        // Delete arrives with the DEL character as its text, and must still delete the 1 at Home
        // without a beep.
        testsupport::Type(&field, QStringLiteral("\x7f"), Qt::Key_Delete);
        QCOMPARE(field.text(), QStringLiteral("23"));
        QTest::keyClick(&field, Qt::Key_End);
        testsupport::Type(&field, QStringLiteral("\b"), Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("2"));
        QCOMPARE(beep.count, 0);
    }

    // Entering by the keyboard selects the text, so that typing replaces it; a click
    // only places the caret.
    void entrySelectsText_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("label's access key") << int(Qt::ShortcutFocusReason) << true;
        // OtherFocusReason stands for the first control receiving focus when a window opens.
        QTest::newRow("window's first control") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
    }
    void entrySelectsText() {
        QFETCH(int, reason);
        QFETCH(bool, selected);
        FieldWindow w;
        platform::SpinEdit* field = w.field;
        QVERIFY(w.Shown());
        w.other->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.other);
        // The value is set while the field is unfocused, so any selection must come from entering,
        // not from setText.
        field->SetValue(40);
        field->setFocus(Qt::FocusReason(reason));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), selected ? QStringLiteral("40") : QString());
        // Typing replaces a selected text and is inserted into one that is not.
        QTest::keyClick(field, Qt::Key_5);
        // With "40" selected, typing 5 replaces it and gives one character; without a selection
        // the 5 is inserted, giving three.
        QCOMPARE(field->text().size(), selected ? 1 : 3);
    }

    // Leaving the field changes nothing, also when its text is not an integer.
    void leavingChangesNothing() {
        FieldWindow w;
        platform::SpinEdit* field = w.field;
        QVERIFY(w.Shown());
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // "1-2" is not an integer: Value reads it as 0, yet leaving the field must not rewrite it.
        field->setText(QStringLiteral("1-2"));
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w.other);
        QCOMPARE(field->text(), QStringLiteral("1-2"));
        QCOMPARE(field->Value(), 0);
    }
};

TALVORAN_TEST_MAIN(TestSpinEdit)
#include "tst_spin_edit.moc"
