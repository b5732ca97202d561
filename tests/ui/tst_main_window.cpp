/*
 * Drives the main window through its controls and checks the result labels, the share label, the
 * clipboard and message boxes. Each test gets fresh program windows built on the settings member,
 * which it may change between clicks, and a ModalWatcher whose boxes record each message box's
 * text, title and icon. init pins LC_ALL to en_US.UTF-8 and rereads the decimal separator before
 * the windows are built, so expected lines can use a full stop. Expected text comes from the
 * model's figure table and the testsupport example, made into QStrings by the Q helpers; Lines
 * reads each row's label by the name RowLabelName gives.
 */
#include "model/number_text.h"
#include "platform/decimal_separator.h"
#include "model/figures.h"
#include "model/result_text.h"
#include "ui/main_window.h"
#include "tests/ui/program_windows.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/tables.h"

#include <QAccessible>
#include <QClipboard>
#include <QMimeData>
#include <QContextMenuEvent>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Converts by explicit length, so a string_view that does not end in a null terminator is read
// only up to its size.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
QStringList Q(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) {
        list << Q(line);
    }
    return list;
}

// The result rows' captions, as they stand before the first calculation.
QStringList Captions() {
    QStringList captions;
    // One caption per row of model::kFigures, in table order, which is also the order Lines reads
    // the labels in, so the two lists compare row for row.
    for (const model::FigureRow& row : model::kFigures) {
        captions << Q(row.caption);
    }
    return captions;
}

// The example garrison's lines with the default settings and a full stop.
QStringList ExampleLines() {
    return Q(testsupport::ExampleLines());
}
const model::TZadani& Example() {
    return testsupport::TheExample().input;
}
QString ExampleLine(model::Figure figure) {
    // QStringList::value gives an empty string when the figure's index lies past the list, so a
    // missing line makes the comparison fail instead of reading out of range.
    return ExampleLines().value(int(figure));
}
QString InputsLine(const model::TZadani& input) {
    return Q(testsupport::InputLineOf(input));
}

// Every row with a zero figure.
QStringList Zeros() {
    // Builds one "0" per figure row and lets LinesOf turn them into lines, so the expected zeros
    // are laid out by the same helper as the other expected lines.
    return Q(testsupport::LinesOf(std::vector<std::string>(std::size(model::kFigures), "0")));
}

// The share label at a position: its caption, three spaces, the share and "%".
QString Share(int position) {
    return Q(model::kPodilCaption) + QStringLiteral("   %1%").arg(position);
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    model::TNastaveni settings;
    // Reset in cleanup before the next init reassigns settings, since the windows were built on
    // that object.
    std::unique_ptr<testui::ProgramWindows> windows;
    ui::TfrmHlavni* form = nullptr;
    std::unique_ptr<testsupport::ModalWatcher> watcher;

    // The result lines, a row for each row of the figures' table.
    QStringList Lines() const {
        QStringList lines;
        for (const model::FigureRow& row : model::kFigures) {
            // A row whose label is not found yields "(no label)" instead of a null dereference,
            // and the comparison then shows which row it was.
            const auto* label =
                form->findChild<platform::Label*>(QString::fromStdString(testsupport::RowLabelName(row)));
            lines << (label != nullptr ? label->text() : QStringLiteral("(no label)"));
        }
        return lines;
    }
    // Sets the three spin fields and the scroll bar without pressing the button, so the result
    // lines keep whatever they held until a click.
    void Enter(const model::TZadani& input) {
        Enter(input.Lidi, input.Kone, input.Doba, input.Podil);
    }
    void Enter(int people, int horses, int weeks, int share) {
        form->edtLidi->SetValue(people);
        form->edtKone->SetValue(horses);
        form->edtDoba->SetValue(weeks);
        form->sbar1->setValue(share);
    }
    // Shows and activates the window first so that QApplication::focusWidget, which reports only
    // the widget that actually has keyboard focus, can reach the control; QTRY_COMPARE then waits
    // for the change to arrive through the event loop.
    void Focus(QWidget* control) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }
    // Sends Ctrl+C to whichever widget holds the focus, so the test takes the same route as a
    // keyboard user instead of calling the copy action.
    void PressCopy() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    }
    // A right click on a control, as the window system delivers it.
    void RightClick(QWidget* control) {
        // Sends the context-menu event straight to the control instead of simulating a mouse
        // press, with the local point at its centre and the matching global point.
        const QPoint at = control->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &event);
    }

  private slots:
    void init() {
        settings = model::TNastaveni{};
        // Clears the narrower locale variables and sets LC_ALL, then rereads the separator before
        // the windows exist, so every test starts from a full stop whatever the environment held.
        qunsetenv("LC_NUMERIC");
        qunsetenv("LANG");
        qputenv("LC_ALL", "en_US.UTF-8");
        platform::ReadDecimalSeparator();
        windows = std::make_unique<testui::ProgramWindows>(settings);
        form = windows->main;
        watcher = std::make_unique<testsupport::ModalWatcher>();
    }
    void cleanup() {
        // The watcher goes first, then the windows; form is cleared so no later code can read a
        // pointer into destroyed windows.
        watcher.reset();
        windows.reset();
        form = nullptr;
    }

    void beforeFirstCalculation() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Talvoran"));
        QCOMPARE(form->btnSpocitej->text(), QStringLiteral("Spočítej"));
        QCOMPARE(Lines(), Captions());
        QCOMPARE(form->lbl4->text(), Share(1));
        QCOMPARE(form->lbl1->text(), Q(model::kLidiCaption));
        QCOMPARE(form->lbl2->text(), Q(model::kKoneCaption));
        QCOMPARE(form->lbl3->text(), Q(model::kDobaCaption));
        for (const platform::SpinEdit* field : {form->edtLidi, form->edtKone, form->edtDoba}) {
            QCOMPARE(field->text(), QStringLiteral("0"));
        }
        QCOMPARE(form->sbar1->minimum(), 1);
        QCOMPARE(form->sbar1->maximum(), 100);
        QCOMPARE(form->sbar1->value(), 1);
        QCOMPARE(watcher->boxes.size(), 0);
    }

    // The example's lines; Ctrl+C then copies them from wherever the focus is, a
    // spin field without a selection included, in the separator they were shown with.
    void exampleGarrison_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("copyFrom");
        // Each row pairs a locale with the separator the lines should carry and the control to
        // copy from; the C locale gives a full stop.
        QTest::newRow("full stop") << QByteArray("en_US.UTF-8") << "."
                                   << "btnSpocitej";
        QTest::newRow("Czech comma") << QByteArray("cs_CZ.UTF-8") << ","
                                     << "sbar1";
        QTest::newRow("C locale") << QByteArray("C") << "."
                                  << "edtDoba";
    }
    void exampleGarrison() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, separator);
        QFETCH(QString, copyFrom);
        // Set and reread before the click, since the lines are compared against this row's
        // separator right after the calculation.
        qputenv("LC_ALL", locale);
        platform::ReadDecimalSeparator();
        Enter(Example());
        form->btnSpocitej->click();
        QStringList expected = ExampleLines();
        // The example lines are written with full stops, so swapping each one for the row's
        // separator gives the expected text, e.g. "12.5" becomes "12,5" in the Czech row.
        expected.replaceInStrings(QStringLiteral("."), separator);
        QCOMPARE(Lines(), expected);
        QCOMPARE(form->lbl4->text(), Share(Example().Podil));
        // The inputs stay as they were, and a second calculation writes the same lines.
        QCOMPARE(form->edtLidi->text(), QStringLiteral("100"));
        QCOMPARE(form->sbar1->value(), 15);
        form->btnSpocitej->click();
        QCOMPARE(Lines(), expected);
        QCOMPARE(watcher->boxes.size(), 0);

        // A later change of the locale changes neither the lines nor their copy.
        qputenv("LC_ALL", separator == "," ? "C" : "cs_CZ.UTF-8");
        platform::ReadDecimalSeparator();
        auto* target = form->findChild<QWidget*>(copyFrom);
        Focus(target);
        // A spin field may hold a selection after taking the focus; clearing it makes Ctrl+C copy
        // the results instead of the selected text.
        if (auto* field = qobject_cast<QLineEdit*>(target)) {
            field->deselect();
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        PressCopy();
        // The copy starts with a line of the inputs, then the result lines, each ended by a
        // newline; mid(1) drops that inputs line again to compare with the labels.
        expected.prepend(InputsLine(Example()));
        QCOMPARE(Clipboard(), expected.join(u'\n') + u'\n');
        QCOMPARE(Lines(), expected.mid(1));
    }

    // Zeros and texts that are not integers give zero figures for any share and settings.
    void zerosAndNonIntegers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("share");
        QTest::newRow("zeros, share 1") << "0" << 1;
        QTest::newRow("zeros, share 100") << "0" << 100;
        QTest::newRow("mixture of taken characters") << "1-2" << 15;
        QTest::newRow("decimal comma") << "3,5" << 37;
        QTest::newRow("pasted letters") << "abc" << 15;
        QTest::newRow("empty") << "" << 15;
        QTest::newRow("trailing blank") << "42 " << 15;
    }
    void zerosAndNonIntegers() {
        QFETCH(QString, text);
        QFETCH(int, share);
        // Large settings show the zeros do not come from the settings: even a z4 of 9999 and a
        // spo1 of 21 leave every row at zero when the fields hold no integer.
        settings.z4 = 9999;
        settings.spo1 = 21;
        for (platform::SpinEdit* field : {form->edtLidi, form->edtKone, form->edtDoba}) {
            // setText puts the text in as it stands, as a paste would, so texts like "abc" or "42
            // " reach the calculation.
            field->setText(text);
        }
        form->sbar1->setValue(share);
        form->btnSpocitej->click();
        QCOMPARE(Lines(), Zeros());
        QCOMPARE(form->edtLidi->text(), text);
    }

    // The share label follows the scroll bar at once; the lines wait for the button.
    void shareLabel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        // Home and End rows are absolute; Right and Page Up rows are relative to the example's
        // share, which Enter sets before the key.
        const int example = Example().Podil;
        QTest::newRow("Home") << int(Qt::Key_Home) << 1;
        QTest::newRow("End") << int(Qt::Key_End) << 100;
        QTest::newRow("Right") << int(Qt::Key_Right) << example + 1;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << example - 1;
    }
    void shareLabel() {
        QFETCH(int, key);
        QFETCH(int, position);
        Enter(Example());
        form->btnSpocitej->click();
        QTest::keyClick(form->sbar1, Qt::Key(key));
        QCOMPARE(form->lbl4->text(), Share(position));
        // The castle line still holds the value from the click, as moving the scroll bar alone
        // runs no calculation.
        QCOMPARE(form->lblHrad->text(), ExampleLine(model::Figure::Hrad));
    }

    void shareNeverLeavesItsRange() {
        form->sbar1->setValue(1);
        // Keys past either end leave the value at its limit, so the label still reads 1% or 100%.
        QTest::keyClick(form->sbar1, Qt::Key_Left);
        QCOMPARE(form->lbl4->text(), Share(1));
        form->sbar1->setValue(100);
        QTest::keyClick(form->sbar1, Qt::Key_Right);
        QCOMPARE(form->lbl4->text(), Share(100));
    }

    // Enter calculates on the scroll bar and on the button; a spin field refuses it.
    void enterKey_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("calculates");
        QTest::addColumn<int>("beeps");
        // beeps counts the beeps a refused key gives; the keypad Enter on edtDoba is refused like
        // Return.
        QTest::newRow("people field") << "edtLidi" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("horses field") << "edtKone" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("weeks field, keypad") << "edtDoba" << int(Qt::Key_Enter) << false << 1;
        QTest::newRow("scroll bar") << "sbar1" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("button") << "btnSpocitej" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Space on the button") << "btnSpocitej" << int(Qt::Key_Space) << true << 0;
        QTest::newRow("Escape on the button") << "btnSpocitej" << int(Qt::Key_Escape) << false << 0;
    }
    void enterKey() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, calculates);
        QFETCH(int, beeps);
        auto* target = form->findChild<QWidget*>(control);
        QVERIFY(target != nullptr);
        Enter(Example());
        Focus(target);
        testsupport::BeepCounter beep;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Without a calculation the labels still show their captions, since this test never
        // clicked the button itself.
        QCOMPARE(Lines(), calculates ? ExampleLines() : Captions());
        QCOMPARE(beep.count, beeps);
        QVERIFY(form->isVisible());
    }

    // Rows 1 to 9 show the new figures, row 10 keeps its text, and the error box
    // shows the error; the window works on afterwards.
    void castleFailure() {
        watcher->ExpectBoxes();
        Enter(Example());
        form->btnSpocitej->click();
        const QStringList before = Lines();
        QCOMPARE(before, ExampleLines());

        // With 2147483647 in every input and z setting the figures grow to around 10^16, and at a
        // share of 1 the castle figure fails with a floating point error.
        settings.spo1 = settings.spo2 = settings.cep1 = settings.cep2 = 1;
        settings.z1 = settings.z2 = settings.z3 = settings.z4 = 2147483647;
        Enter(2147483647, 2147483647, 2147483647, 1);
        form->btnSpocitej->click();

        QCOMPARE(watcher->boxes.size(), 1);
        QCOMPARE(watcher->boxes[0].text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(watcher->boxes[0].title, QStringLiteral("Talvoran"));
        QCOMPARE(watcher->boxes[0].icon, QMessageBox::Critical);
        const QStringList after = Lines();
        // Rows 1 to 9, indexes 0 to 8, must each change while keeping the caption and the
        // three-space gap.
        for (int row = 0; row < 9; ++row) {
            QVERIFY2(after[row] != before[row], qPrintable(after[row]));
            QVERIFY(after[row].startsWith(Captions()[row] + "   "));
        }
        // The total is about 1.0498 × 10^16.
        const QString hex = QStringLiteral(" ") + Q(model::RowOf(model::Figure::Celkem).unit);
        // The total, index 8, is checked by its leading digits and its exponent only; hex is a
        // space followed by the total row's unit.
        QVERIFY2(after[8].startsWith(Captions()[8] + QStringLiteral("   1.0498")) &&
                     after[8].endsWith(QStringLiteral("E16") + hex),
                 qPrintable(after[8]));
        QCOMPARE(after[9], before[9]);

        // At a share of 2 % the castle is about 5.249 × 10^17 and nothing fails.
        form->sbar1->setValue(2);
        form->btnSpocitej->click();
        QCOMPARE(watcher->boxes.size(), 1);
        QVERIFY2(form->lblHrad->text().startsWith(Captions()[9] + QStringLiteral("   5.249")) &&
                     form->lblHrad->text().endsWith(QStringLiteral("E17") + hex),
                 qPrintable(form->lblHrad->text()));
    }

    // Before the first calculation there is nothing to copy; in a spin field with
    // a selection Ctrl+C copies the selection.
    void copyNothingOrSelection() {
        Enter(Example());
        Focus(form->btnSpocitej);
        // The copy command stays disabled until the first calculation, and Ctrl+C then leaves the
        // clipboard as it was.
        QVERIFY(!form->Koprovatvsledky1->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        PressCopy();
        QCOMPARE(Clipboard(), QStringLiteral("before"));

        form->btnSpocitej->click();
        QVERIFY(form->Koprovatvsledky1->isEnabled());
        form->edtKone->setText(QStringLiteral("$14"));
        Focus(form->edtKone);
        form->edtKone->selectAll();
        PressCopy();
        QCOMPARE(Clipboard(), QStringLiteral("$14"));
        // setSelection(1, 1) selects the one character after the "$", so only "1" is copied.
        form->edtKone->setSelection(1, 1);
        PressCopy();
        QCOMPARE(Clipboard(), QStringLiteral("1"));
        form->edtKone->deselect();
        PressCopy();
        // With no selection the field copies the results, which start with the inputs line.
        QVERIFY2(Clipboard().startsWith(InputsLine(Example()) + u'\n'), qPrintable(Clipboard()));
    }

    // After a failed castle figure the copy holds what that calculation gave: nine
    // lines and the error box's message, not the castle line of the one before.
    void copyAfterFailure() {
        watcher->ExpectBoxes();
        Enter(Example());
        form->btnSpocitej->click();
        settings.spo1 = settings.spo2 = settings.cep1 = settings.cep2 = 1;
        settings.z1 = settings.z2 = settings.z3 = settings.z4 = 2147483647;
        Enter(2147483647, 2147483647, 2147483647, 1);
        form->btnSpocitej->click();
        QCOMPARE(watcher->boxes.size(), 1);
        form->Koprovatvsledky1->trigger();
        // Only the nine rows of the failed calculation go into the copy; its tenth line is the
        // box's message, not the castle label, which still shows the earlier text.
        QStringList expected = Lines().mid(0, 9);
        expected.prepend(InputsLine({2147483647, 2147483647, 2147483647, 1}));
        expected.append(watcher->boxes[0].text);
        QCOMPARE(Clipboard(), expected.join(u'\n') + u'\n');
        QCOMPARE(form->lblHrad->text(), ExampleLine(model::Figure::Hrad));
    }

    // The copy also offers an HTML table, which spreadsheets paste as cells: the
    // inputs as its caption, then caption and figure with unit of each line, the
    // text beside it as it was. From the menu command and from Ctrl+C alike.
    void copyOffersAnHtmlTable() {
        Enter(Example());
        form->btnSpocitej->click();
        const QString inputs = InputsLine(Example());
        QString rows;
        for (const QString& line : ExampleLines()) {
            // Each expected line splits at the three spaces into caption and figure with unit,
            // giving one table row of two cells.
            const QStringList cells = line.split(QStringLiteral("   "));
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(cells[0], cells[1]);
        }
        // The first pass uses the menu command, the second Ctrl+C on the button; clearing the
        // clipboard first keeps the earlier copy from passing the check.
        for (const bool key : {false, true}) {
            QGuiApplication::clipboard()->clear();
            if (key) {
                Focus(form->btnSpocitej);
                PressCopy();
            } else {
                form->Koprovatvsledky1->trigger();
            }
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data != nullptr);
            QVERIFY(data->hasText() && data->hasHtml());
            QCOMPARE(data->text(), inputs + u'\n' + ExampleLines().join(u'\n') + u'\n');
            const QString html = data->html();
            // The html must declare utf-8 and hold the table with the inputs as its caption and
            // the rows in order.
            QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(html));
            QVERIFY2(html.contains(QStringLiteral("<table>\n<caption>") + inputs +
                                   QStringLiteral("</caption>\n") + rows +
                                   QStringLiteral("</table>")),
                     qPrintable(html));
        }
    }

    // A right click on the result lines offers the copy command alone; elsewhere
    // in the window it offers nothing.
    void contextMenu() {
        Focus(form->edtLidi);
        RightClick(form->lblHrad);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QCOMPARE(form->PopupMenu1->actions(), QList<QAction*>{form->Koprovatvsledky1});
        QCOMPARE(form->Koprovatvsledky1->text(), QStringLiteral("Kopírovat výsledky"));
        QVERIFY(!form->Koprovatvsledky1->isEnabled());
        form->PopupMenu1->hide();

        Enter(Example());
        form->btnSpocitej->click();
        RightClick(form->lblSypka);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QGuiApplication::clipboard()->clear();
        // Down moves onto the menu's only item and Return triggers it, copying the results.
        QTest::keyClick(form->PopupMenu1, Qt::Key_Down);
        QTest::keyClick(form->PopupMenu1, Qt::Key_Return);
        QTRY_VERIFY(!form->PopupMenu1->isVisible());
        // The castle line is the last of the copy, so the clipboard ends with it and a newline.
        QVERIFY2(Clipboard().endsWith(ExampleLine(model::Figure::Hrad) + u'\n'),
                 qPrintable(Clipboard()));

        for (QWidget* elsewhere :
             {static_cast<QWidget*>(form->lbl1), static_cast<QWidget*>(form->lbl4)}) {
            RightClick(elsewhere);
            QTest::qWait(20);
            QVERIFY(!form->PopupMenu1->isVisible());
        }
    }

    // Settings changed between two calculations apply to the second only.
    void settingsReadAtEachClick() {
        Enter(Example());
        form->btnSpocitej->click();
        // Changing the settings alone leaves the lines as they were; only the next click reads the
        // new value.
        settings.spo1 = 14;
        QCOMPARE(form->lblSypka->text(), ExampleLine(model::Figure::Sypka));
        form->btnSpocitej->click();
        QVERIFY(form->lblSypka->text() != ExampleLine(model::Figure::Sypka));
    }

    void tabOrder() {
        Focus(form->edtLidi);
        // Tab cycles edtLidi, edtKone, edtDoba, sbar1, btnSpocitej and back to edtLidi; Shift+Tab
        // walks the same ring backwards.
        const QList<QWidget*> order{form->edtKone, form->edtDoba, form->sbar1, form->btnSpocitej,
                                    form->edtLidi};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        const QList<QWidget*> reverse{form->btnSpocitej, form->sbar1, form->edtDoba, form->edtKone,
                                      form->edtLidi};
        for (QWidget* previous : reverse) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(QApplication::focusWidget(), previous);
        }
        // No label takes the focus, not even by a click.
        for (const platform::Label* label : form->findChildren<platform::Label*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // A screen reader names each spin field by its label.
    void fieldsNamedByTheirLabels() {
        const std::array<std::pair<platform::SpinEdit*, std::string_view>, 3> fields{
            {{form->edtLidi, model::kLidiCaption},
             {form->edtKone, model::kKoneCaption},
             {form->edtDoba, model::kDobaCaption}}};
        for (const auto& [field, name] : fields) {
            // The accessible name of each field must equal its label's caption from the model.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            QVERIFY(accessible != nullptr);
            QCOMPARE(accessible->text(QAccessible::Name), Q(name));
        }
    }

    void geometry() {
        const platform::Scaling& s = form->Scale();
        // Positions are given in the design's logical pixels and compared through LogicalRect with
        // the form's Scaling.
        QCOMPARE(form->edtLidi->geometry(), testsupport::LogicalRect(s, 176, 17, 121, 26));
        QCOMPARE(form->edtDoba->geometry(), testsupport::LogicalRect(s, 176, 87, 121, 26));
        QCOMPARE(form->sbar1->geometry(), testsupport::LogicalRect(s, 64, 208, 217, 16));
        QCOMPARE(form->btnSpocitej->geometry(), testsupport::LogicalRect(s, 144, 128, 89, 41));
        QCOMPARE(form->lblHrad->pos(), testsupport::LogicalPoint(s, 176, 352));
        QCOMPARE(form->lblStaj->pos(), testsupport::LogicalPoint(s, 24, 352));
        QCOMPARE(form->lbl4->pos(), testsupport::LogicalPoint(s, 24, 176));
        // The result labels' font is s(17) device pixels high, while the spin fields use the
        // scaling's fontPixels.
        QCOMPARE(testsupport::DevicePixelHeight(form->lblSypka->font()), double(s(17)));
        QCOMPARE(testsupport::DevicePixelHeight(form->edtLidi->font()), double(s.fontPixels));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void menu() {
        QCOMPARE(form->Hlavn1->menuAction()->text(), QStringLiteral("&Hlavní"));
        QCOMPARE(form->Npovda1->menuAction()->text(), QStringLiteral("&Nápověda"));
        QCOMPARE(form->Nastaven1->text(), QStringLiteral("&Nastavení"));
        QCOMPARE(form->Konec1->text(), QStringLiteral("&Konec"));
        QCOMPARE(form->Npovda2->text(), QStringLiteral("&Nápověda"));
        QCOMPARE(form->OProgramu1->text(), QStringLiteral("&O Programu"));
        QCOMPARE(form->Konec1->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("Ctrl+K"));
        QCOMPARE(form->Npovda2->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("F1"));
        QCOMPARE(form->Hlavn1->actions(), (QList<QAction*>{form->Nastaven1, form->Konec1}));
        QCOMPARE(form->Npovda1->actions(), (QList<QAction*>{form->Npovda2, form->OProgramu1}));
    }

    // Konec closes the main window (ending the program is the application's part).
    void konecClosesWindow() {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Exactly one Closed signal must be emitted and the window must end up hidden.
        QSignalSpy closed(form, &platform::Form::Closed);
        form->Konec1->trigger();
        QCOMPARE(closed.size(), 1);
        QVERIFY(form->isHidden());
    }
};

TALVORAN_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
