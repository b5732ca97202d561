#include "model/figures.h"
#include "tests/support/modal_test_support.h"
#include "tests/ui/program_windows.h"
#include "tests/support/qt_test_support.h"

#include <QScrollBar>

#include <array>
#include <memory>

namespace {

// The help text's first 50 lines as the design gives them; the 51st, the
// author line, is the program's own choice.
constexpr std::array<const char*, 50> kHelpLines{
    "Nápověda",
    "",
    "     O programu",
    "Program Talvoran počítá rozlohy ",
    "všech budov, které na hradě najdete. ",
    "",
    "     Zadávání",
    "Pokud chcete spočítat velikosti hradních budov, stačí zadat do ",
    "hlavního okna počet vojáků, koní a týdnů, které tam mají strávit. ",
    "Pokud vojáci nejsou lidé, nepoužívají koně, nebo se např. zdržují na ",
    "hradě přes zimu, je potřeba tyto položky upřesnit v menu Hlavní -> ",
    "Nastavení.",
    "Zabírá z plochy hradu udává, kolik % hradu zabírají užitné budovy. ",
    "Většinou se tento údaj pohybuje kolem 15%.",
    "",
    "     Nastavení",
    "     Velikost vojáků: Velikost vojáků podle pravidel Kavor. Závisí na ",
    "rase, např. Trpaslíci mají velikost A, zatímco elfové B.",
    "     Velikost koní: Nebo i jiných jezdeckých nestvůr. Platí, že postava ",
    "se může vézt jenom na nestvůře alespoň o jednu třídu velikosti větší. ",
    "Koně mají velikost C, oslové B, obří koně D.",
    "     Spotřeba jídla vojáků: Kolik jídla sní jeden voják za týden. Udává ",
    "se v čenech, což je množství, které sní běžný člověk za den. ",
    "Normální spotřeba vojáka na týden je tedy 7 čenů. Pokud ovšem ",
    "vojáci hladoví, aby ušetřili potraviny, mohou sníst menší množství. ",
    "Naopak, pokud se na hradě usídlila tlupa obrů, z nihž každý sní ",
    "dvakrát více než běžný člověk, stačí změnit spotřebu vojáka na 14 a ",
    "je to. Všechny rasy z pravidel sní stejné množství jídla.",
    "     Spotřeba ovsa koní: V podstatě to samé jako spotřeba vojáků, ",
    "jen koně se živí ovsem. Pokud mají koně možnost se pást, můžete ",
    "nastavit tento parametr na 0. Nebudou pak potřeba žádné zásoby ",
    "ovsa. Pokud se mohou pást pouze v létě, je vhodné snížit spotřebu ",
    "pro celé období na 3 nebo na 4.",
    "     Spotřeba vody vojáků: Jaké množství vypije jeden voják za ",
    "týden. Udává se v čepech, jeden čep je množství vody, které vypije ",
    "běžný člověk za den. Běžně tedy za týden vypije 7 čepů vody.",
    "     Spotřeba vody koní: To samé co výše, ale koně mohou mít vyšší ",
    "spotřebu vody.",
    "     Na deset vojáků připadá: Jaké množství střeliva připadá na 10 ",
    "vojáků. Malými zbraněmi rozumíme balistu, palintonon a monakgon. ",
    "Množství střeliva bylo voleno pokudmožno s rozmyslem, pokud se ",
    "vám ale nelíbí, je jednoduché ho změnit.",
    "",
    "Po klepnutí na tlačítko Uložit se všechny změny v nastavení uloží a ",
    "při příštím ",
    "spuštění se znovu načtou.",
    "",
    "Přeji mnoho zdaru při používání.",
    "",
    "",
};

}  // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testui::ProgramWindows> windows;
    ui::TfrmHlavni* main = nullptr;
    ui::TAboutBox* about = nullptr;
    ui::TfrmNapoveda* help = nullptr;

    // Opens the help window by F1 in the main window and runs steps while it is open.
    bool WithHelpOpen(const std::function<void()>& steps) {
        return testsupport::WhileModal(
            help, [&] { testsupport::KeyToWindow(main, Qt::Key_F1); }, steps);
    }

  private slots:
    void init() {
        windows = std::make_unique<testui::ProgramWindows>();
        main = windows->main;
        about = windows->about;
        help = windows->help;
        QVERIFY(windows->ShowMain());
        main->edtLidi->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), main->edtLidi);
    }
    void cleanup() { windows.reset(); }

    // The memo holds the help text line by line, spaces included.
    void helpText_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        for (int i = 0; i < int(kHelpLines.size()); ++i) {
            QTest::addRow("line %d", i + 1) << i << QString::fromUtf8(kHelpLines[std::size_t(i)]);
        }
    }
    void helpText() {
        QFETCH(int, line);
        QFETCH(QString, text);
        help->EnsureContents();
        const QStringList lines = help->napov->Lines();
        QCOMPARE(lines.size(), 51);
        QCOMPARE(lines[line], text);
        QCOMPARE(ui::HelpText(), lines);
    }
    void authorLine() {
        help->EnsureContents();
        const QString author = help->napov->Lines().value(50);
        QVERIFY(!author.trimmed().isEmpty());
        QCOMPARE(author, author.trimmed());
    }

    void design() {
        QCOMPARE(help->windowTitle(), QStringLiteral("Nápověda"));
        help->EnsureContents();
        const platform::Scaling& s = help->Scale();
        QCOMPARE(help->napov->geometry(), testsupport::LogicalRect(s, 16, 16, 425, 385));
        QCOMPARE(help->BitBtn1->geometry(), testsupport::LogicalRect(s, 192, 424, 89, 41));
        QCOMPARE(help->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(help->BitBtn1->isDefault());
        QVERIFY(!help->BitBtn1->icon().isNull());
        QCOMPARE(help->BitBtn1->GetModalResult(), platform::ModalResult::Ok);
        QVERIFY(help->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(help->minimumSize() != help->maximumSize());
    }

    // F1 opens the help window modally with the memo in focus: the main window
    // takes no keys and no clicks, and neither Ctrl+K nor F1 does anything;
    // Enter in the memo changes nothing and Escape closes nothing; Tab then
    // Enter presses OK, which closes the window and gives the main window back.
    void f1OpensModalHelp() {
        bool closedByOk = false;
        const bool ran = WithHelpOpen([&] {
            QTRY_COMPARE(QApplication::focusWidget(), help->napov);
            testsupport::KeyToWindow(main, Qt::Key_5);
            QCOMPARE(main->edtLidi->text(), QStringLiteral("0"));
            QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                              main->btnSpocitej->mapTo(main, main->btnSpocitej->rect().center()));
            // No calculation: the first row keeps its caption.
            const std::string_view caption = model::RowOf(model::Figure::Sypka).caption;
            QCOMPARE(main->lblSypka->text(), QString::fromUtf8(caption.data(), qsizetype(caption.size())));
            testsupport::KeyToWindow(main, Qt::Key_K, Qt::ControlModifier);
            testsupport::KeyToWindow(help, Qt::Key_K, Qt::ControlModifier);
            testsupport::KeyToWindow(help, Qt::Key_F1);
            QVERIFY(main->isVisible());

            testsupport::KeyToWindow(help, Qt::Key_Return);
            testsupport::KeyToWindow(help, Qt::Key_Escape);
            QVERIFY(help->isVisible());
            QCOMPARE(help->napov->Lines(), ui::HelpText());

            testsupport::KeyToWindow(help, Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), help->BitBtn1);
            testsupport::KeyToWindow(help, Qt::Key_Return);
            closedByOk = help->isHidden() && help->GetModalResult() == platform::ModalResult::Ok;
        });
        QVERIFY(ran);
        QVERIFY(closedByOk);
        QVERIFY(help->isHidden());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), main);
        // The main window takes keys again, in the field that had the focus
        // (which selects its text on entering).
        testsupport::KeyToWindow(main, Qt::Key_5);
        QCOMPARE(main->edtLidi->text(), QStringLiteral("5"));
    }

    // F1 works in the settings window too, and the help window then blocks both
    // other windows until it closes; the settings window gets its focus back.
    void f1FromTheSettingsWindow() {
        ui::TfrmNastav* settingsWindow = windows->settingsWindow;
        main->Nastaven1->trigger();
        QVERIFY(QTest::qWaitForWindowActive(settingsWindow));
        settingsWindow->spoV->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), settingsWindow->spoV);
        const bool ran = testsupport::WhileModal(
            help, [&] { testsupport::KeyToWindow(settingsWindow, Qt::Key_F1); },
            [&] {
                testsupport::KeyToWindow(settingsWindow, Qt::Key_5);
                QCOMPARE(settingsWindow->spoV->text(), QStringLiteral("7"));
                testsupport::KeyToWindow(main, Qt::Key_5);
                QCOMPARE(main->edtLidi->text(), QStringLiteral("0"));
                testsupport::KeyToWindow(settingsWindow, Qt::Key_K, Qt::ControlModifier);
                QVERIFY(main->isVisible() && settingsWindow->isVisible());
                help->BitBtn1->click();
            });
        QVERIFY(ran);
        QVERIFY(help->isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), settingsWindow);
        testsupport::KeyToWindow(settingsWindow, Qt::Key_5);
        QCOMPARE(settingsWindow->spoV->text(), QStringLiteral("5"));
    }

    // The title bar's close button closes it as OK does; opened again, it shows
    // where it was moved to, with the size it was given and the text scrolled
    // as it was left, the controls where they were.
    void reopensAsLeft() {
        QPoint moved;
        QSize larger;
        int scrolled = -1;
        QRect memo, button;
        QVERIFY(WithHelpOpen([&] {
            help->move(help->pos() + QPoint(37, -21));
            moved = help->pos();
            help->resize(help->size() + QSize(150, 80));
            larger = help->size();
            QScrollBar* bar = help->napov->verticalScrollBar();
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            scrolled = bar->value();
            memo = help->napov->geometry();
            button = help->BitBtn1->geometry();
            QVERIFY(help->close());
            QVERIFY(help->isHidden());
        }));
        QCOMPARE(help->GetModalResult(), platform::ModalResult::Cancel);
        QVERIFY(scrolled > 0);
        const platform::Scaling& s = help->Scale();
        QCOMPARE(memo, testsupport::LogicalRect(s, 16, 16, 425, 385));
        QCOMPARE(button, testsupport::LogicalRect(s, 192, 424, 89, 41));

        QVERIFY(WithHelpOpen([&] {
            QCOMPARE(help->pos(), moved);
            QCOMPARE(help->size(), larger);
            QCOMPARE(help->napov->verticalScrollBar()->value(), scrolled);
            help->BitBtn1->click();
        }));
        QVERIFY(help->isHidden());
    }
};

TALVORAN_TEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
