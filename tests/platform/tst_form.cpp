#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "platform/spin_edit.h"
#include "tests/support/qt_test_support.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

class TestForm : public platform::Form {
  public:
    explicit TestForm(QSize size = {300, 240}) : Form(platform::FormDesign{.size = size}) {
        edit = new QLineEdit(Client());
        Place(edit, 16, 16, 120, 26);
        spin = new platform::SpinEdit(Client());
        Place(spin, 16, 56, 120, 26);
        ok = new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), Client());
        Place(ok, 16, 96, 89, 41);
        connect(ok, &QPushButton::clicked, this, [this] {
            ++clicks;
            resultAtClick = GetModalResult();
        });
    }
    QLineEdit* edit;
    platform::SpinEdit* spin;
    platform::BitBtn* ok;
    int clicks = 0;
    platform::ModalResult resultAtClick = platform::ModalResult::None;
};

// A main window with the two application-wide shortcuts.
class MenuForm : public TestForm {
  public:
    MenuForm() {
        menu = new platform::MainMenu(this);
        QMenu* main = menu->AddMenu(QStringLiteral("Hlavní"));
        end = menu->AddItem(main, QStringLiteral("Konec"), QKeySequence(Qt::CTRL | Qt::Key_K));
        QMenu* help = menu->AddMenu(QStringLiteral("Nápověda"));
        helpItem = menu->AddItem(help, QStringLiteral("Nápověda"), QKeySequence(Qt::Key_F1));
        SetMenuBar(menu);
        connect(end, &QAction::triggered, this, [this] { ++ends; });
        connect(helpItem, &QAction::triggered, this, [this] { ++helps; });
    }
    platform::MainMenu* menu;
    QAction* end;
    QAction* helpItem;
    int ends = 0;
    int helps = 0;
};

// A window whose controls wait for its first showing; counts the builds.
class LaterForm : public platform::Form {
  public:
    LaterForm()
        : Form(platform::FormDesign{.size = {367, 212},
                                    .sizeIsClient = true,
                                    .fontPixels = 14,
                                    .buildAtFirstShowing = true}) {}
    QLineEdit* edit = nullptr;
    int builds = 0;

  protected:
    void BuildContents() override {
        ++builds;
        edit = new QLineEdit(Client());
        Place(edit, 16, 16, 120, 26);
    }
};

void Activate(QWidget* window, QWidget* focus) {
    QVERIFY(QTest::qWaitForWindowActive(window));
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}

}  // namespace

class TestFormBase : public QObject {
    Q_OBJECT
  private slots:
    void mulDiv_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        QTest::newRow("13 at 96 dpi") << 13 << 96 << 120 << 10;    // 10.4
        QTest::newRow("13 at 144 dpi") << 13 << 144 << 120 << 16;  // 15.6
        QTest::newRow("half rounds away from zero") << 5 << 1 << 2 << 3;
        QTest::newRow("negative half") << -5 << 1 << 2 << -3;
        QTest::newRow("exact") << 176 << 16 << 16 << 176;
        QTest::newRow("no overflow") << 2000000000 << 3 << 4 << 1500000000;
    }
    void mulDiv() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        QCOMPARE(platform::MulDiv(a, b, c), result);
    }

    // At the design resolution nothing changes; elsewhere the font follows the
    // resolution and the controls follow the font's text height.
    void scaling() {
        const platform::Scaling design = platform::Scaling::For(13, 120);
        QCOMPARE(design.fontPixels, 13);
        for (int v : {0, 1, 17, 176, 382}) {
            QCOMPARE(design(v), v);
        }
        const platform::Scaling low = platform::Scaling::For(13, 96);
        QCOMPARE(low.fontPixels, 10);
        QCOMPARE(low.textHeight, QFontMetrics(platform::DesignFont(10)).height());
        // The design height is taken from the font loaded for the window, resized;
        // it must be what the font at the design size measures.
        for (int dpi : {72, 96, 144, 192}) {
            const platform::Scaling scaling = platform::Scaling::For(13, dpi);
            QCOMPARE(scaling.designTextHeight, QFontMetrics(platform::DesignFont(13)).height());
            QCOMPARE(scaling.textHeight,
                     QFontMetrics(platform::DesignFont(scaling.fontPixels)).height());
        }
        QVERIFY(low(176) < 176);
        QCOMPARE(low(16 * 11), 11 * low.textHeight * 16 / low.designTextHeight);
        const platform::Scaling high = platform::Scaling::For(13, 240);
        QCOMPARE(high.fontPixels, 26);
        QVERIFY(high(176) > 300);
    }

    // On a screen that Qt scales by a device pixel ratio, the rule works in the
    // screen's device pixels (its logical resolution times the ratio) and hands Qt
    // logical pixels: every edge within half a logical pixel of its device place,
    // and fonts whose device-pixel height is the rule's.
    void devicePixels_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("ppi");
        QTest::newRow("100 %") << 1.0 << 96;
        QTest::newRow("125 %") << 1.25 << 120;
        QTest::newRow("150 %") << 1.5 << 144;
        QTest::newRow("175 %") << 1.75 << 168;
    }
    void devicePixels() {
        QFETCH(double, ratio);
        QFETCH(int, ppi);
        const platform::ScreenResolution screen{.ppi = ppi, .ratio = ratio, .logicalDpi = 96};
        const platform::Scaling s = platform::Scaling::For(13, screen);
        const platform::Scaling plain = platform::Scaling::For(13, ppi);
        // The device pixels are those of a screen of that resolution at ratio 1.
        QCOMPARE(s.fontPixels, plain.fontPixels);
        QCOMPARE(s.textHeight, plain.textHeight);
        QCOMPARE(s(176), plain(176));
        for (const QRect design : {QRect(56, 24, 73, 20), QRect(176, 17, 121, 26),
                                   QRect(64, 208, 217, 16), QRect(137, 166, 92, 30),
                                   QRect(0, 0, 1, 1)}) {
            const QRect device = s(design);
            const QRect logical = s.Geometry(design);
            const auto near = [&](int logicalEdge, int deviceEdge) {
                return std::abs(logicalEdge * ratio - deviceEdge) <= ratio / 2 + 1e-9;
            };
            QVERIFY(near(logical.left(), device.left()));
            QVERIFY(near(logical.top(), device.top()));
            QVERIFY(near(logical.left() + logical.width(), device.left() + device.width()));
            QVERIFY(near(logical.top() + logical.height(), device.top() + device.height()));
        }
        if (ratio == 1.25) {
            // At 125 % the design's pixels are the screen's: 56 / 1.25 = 44.8.
            QCOMPARE(s(QRect(56, 24, 73, 20)), QRect(56, 24, 73, 20));
            QCOMPARE(s.Geometry(QRect(56, 24, 73, 20)), QRect(45, 19, 58, 16));
        }
        for (const int devicePixels : {10, 13, 16, 17, 21}) {
            const QFont font = s.Font(devicePixels);
            const double logicalPixels =
                font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
            QCOMPARE(logicalPixels * ratio, double(devicePixels));
        }
        // At ratio 1 nothing changes from a plain pixel-sized font.
        if (ratio == 1) {
            QCOMPARE(s.Font(13), platform::DesignFont(13));
        }
    }

    // The classic face where it exists, the system's sans serif where it does not.
    void fontStandIn() {
        const QFontInfo info(platform::DesignFont(13));
        QVERIFY(!info.family().isEmpty());
        QCOMPARE(info.pixelSize(), 13);
    }

    void centredPosition_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("fits") << QSize(1280, 1024) << QSize(382, 427) << QPoint(449, 298);
        QTest::newRow("odd remainders truncate")
            << QSize(1281, 1025) << QSize(382, 426) << QPoint(449, 299);
        QTest::newRow("too wide and too high")
            << QSize(300, 200) << QSize(382, 427) << QPoint(0, 0);
        QTest::newRow("too high only") << QSize(800, 400) << QSize(382, 427) << QPoint(209, 0);
    }
    void centredPosition() {
        QFETCH(QSize, screen);
        QFETCH(QSize, outer);
        QFETCH(QPoint, position);
        QCOMPARE(platform::CentredPosition(screen, outer), position);
    }

    // Centred at the first showing, hidden (not destroyed) when closed, and
    // reopened where it was.
    void showingHidingReopening() {
        TestForm form({382, 427});
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pos(),
                 screen.topLeft() + platform::CentredPosition(screen.size(), {382, 427}));
        form.move(form.pos() + QPoint(31, 17));
        const QPoint moved = form.pos();
        QVERIFY(form.close());
        QVERIFY(form.isHidden());
        form.Show();
        QCOMPARE(form.pos(), moved);
    }

    // A window built at its first showing has no controls before it, gets them
    // once, and is sized and centred from them as if built at once.
    void buildAtFirstShowing() {
        LaterForm form;
        QCOMPARE(form.builds, 0);
        QCOMPARE(form.Client(), nullptr);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.builds, 1);
        QVERIFY(form.edit != nullptr && form.edit->isVisible());
        const platform::Scaling& s = form.Scale();
        QCOMPARE(form.size(), QSize(s(367), s(212)));
        QCOMPARE(form.edit->geometry(), QRect(s(16), s(16), s(120), s(26)));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred by its outer size: the client with the designed frame and caption.
        const QSize outer(
            s(367) + 2 * platform::kDesignFrameWidth,
            s(212) + 2 * platform::kDesignFrameWidth + platform::kDesignCaptionHeight);
        QCOMPARE(form.pos(), screen.topLeft() + platform::CentredPosition(screen.size(), outer));
        form.hide();
        form.Show();
        form.EnsureContents();
        QCOMPARE(form.builds, 1);
    }

    // Resizing by hand moves no control.
    void resizingMovesNoControl() {
        TestForm form;
        form.Show();
        const QRect edit = form.edit->geometry();
        const QRect ok = form.ok->geometry();
        form.resize(form.size() + QSize(120, 90));
        QCOMPARE(form.edit->geometry(), edit);
        QCOMPARE(form.ok->geometry(), ok);
        form.resize(QSize(80, 60));
        QCOMPARE(form.ok->geometry(), ok);
    }

    // A label that grows past the window's edge makes the window scroll to it, and
    // the scrolling goes again when the label shrinks back.
    void growingContentsScroll() {
        TestForm form;
        auto* label = new platform::Label(QStringLiteral("Součet:"), form.Client());
        form.Place(label, 176, 16, 26, 20);
        label->adjustSize();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QScrollBar* across = form.findChild<QScrollArea*>()->horizontalScrollBar();
        QCOMPARE(across->maximum(), 0);
        label->SetCaption(QStringLiteral("Součet:   1.04981744815318E16 m² ") + QString(40, u'8'));
        QVERIFY(label->geometry().right() >= form.width());
        QTRY_VERIFY(across->maximum() > 0);
        QVERIFY(form.Client()->width() > label->geometry().right());
        label->SetCaption(QStringLiteral("Součet:"));
        QTRY_COMPARE(across->maximum(), 0);
    }

    // Enter presses the default button unless the focused control takes Enter
    // itself (the spin field refuses it with a beep); Escape does nothing.
    void enterAndEscape_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Enter in a plain edit") << "edit" << int(Qt::Key_Return) << 1 << 0;
        QTest::newRow("keypad Enter in a plain edit") << "edit" << int(Qt::Key_Enter) << 1 << 0;
        QTest::newRow("Enter on the button") << "ok" << int(Qt::Key_Return) << 1 << 0;
        QTest::newRow("Space on the button") << "ok" << int(Qt::Key_Space) << 1 << 0;
        QTest::newRow("Enter in a spin field") << "spin" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("Escape in a plain edit") << "edit" << int(Qt::Key_Escape) << 0 << 0;
        QTest::newRow("Escape on the button") << "ok" << int(Qt::Key_Escape) << 0 << 0;
    }
    void enterAndEscape() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, clicks);
        QFETCH(int, beeps);
        TestForm form;
        form.Show();
        QWidget* target = focus == u"edit"   ? static_cast<QWidget*>(form.edit)
                          : focus == u"spin" ? static_cast<QWidget*>(form.spin)
                                             : static_cast<QWidget*>(form.ok);
        Activate(&form, target);
        testsupport::BeepCounter beep;
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(form.clicks, clicks);
        QCOMPARE(beep.count, beeps);
        QVERIFY(form.isVisible());
    }

    // Modal showing: the OK kind sets the result before its handler runs, closing
    // otherwise gives Cancel, and the window is hidden afterwards.
    void modalResult_data() {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << true << int(platform::ModalResult::Ok);
        QTest::newRow("closed") << false << int(platform::ModalResult::Cancel);
    }
    void modalResult() {
        QFETCH(bool, byButton);
        QFETCH(int, result);
        TestForm owner;
        owner.Show();
        TestForm modal;
        testsupport::ModalWatcher watcher;
        watcher.Expect(&modal);
        bool wasModal = false;
        QTimer::singleShot(30, &modal, [&] {
            wasModal = QApplication::activeModalWidget() == &modal && modal.IsModal();
            byButton ? modal.ok->click() : (void)modal.close();
        });
        QCOMPARE(int(modal.ShowModal()), result);
        QVERIFY(wasModal);
        QVERIFY(modal.isHidden());
        QCOMPARE(modal.clicks, byButton ? 1 : 0);
        if (byButton) {
            QCOMPARE(modal.resultAtClick, platform::ModalResult::Ok);
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The shortcuts of the main window's menu work in every window of the
    // program while the main window takes input, and in none while a modal
    // window is open.
    void shortcutsInEveryWindow() {
        MenuForm main;
        TestForm modeless;
        main.Show();
        Activate(&main, main.edit);
        QTest::keyClick(main.edit, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(main.edit, Qt::Key_F1);
        QCOMPARE(main.ends, 1);
        QCOMPARE(main.helps, 1);

        modeless.Show();
        Activate(&modeless, modeless.edit);
        QTest::keyClick(modeless.edit, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(modeless.edit, Qt::Key_F1);
        QCOMPARE(main.ends, 2);
        QCOMPARE(main.helps, 2);

        TestForm modal;
        testsupport::ModalWatcher watcher;
        watcher.Expect(&modal);
        QTimer::singleShot(30, &modal, [&] {
            QTest::keyClick(modal.edit, Qt::Key_K, Qt::ControlModifier);
            QTest::keyClick(modal.edit, Qt::Key_F1);
            QTest::keyClick(modeless.edit, Qt::Key_F1);
            QTest::keyClick(main.edit, Qt::Key_K, Qt::ControlModifier);
            modal.close();
        });
        modal.ShowModal();
        QCOMPARE(main.ends, 2);
        QCOMPARE(main.helps, 2);

        // After the modal window the shortcuts work again.
        main.Show();
        Activate(&main, main.edit);
        QTest::keyClick(main.edit, Qt::Key_F1);
        QCOMPARE(main.helps, 3);
    }

    void accessKeys_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("menu bar") << QStringList{"Hlavní", "Nápověda"}
                                  << QStringList{"&Hlavní", "&Nápověda"};
        QTest::newRow("under Hlavní")
            << QStringList{"Nastavení", "Konec"} << QStringList{"&Nastavení", "&Konec"};
        QTest::newRow("under Nápověda")
            << QStringList{"Nápověda", "O Programu"} << QStringList{"&Nápověda", "&O Programu"};
        QTest::newRow("taken letter passes on")
            << QStringList{"Ano", "ano", "Nic"} << QStringList{"&Ano", "a&no", "N&ic"};
        QTest::newRow("accented letters are skipped")
            << QStringList{"Úžas", "Čas"} << QStringList{"Úž&as", "Ča&s"};
        QTest::newRow("digits count")
            << QStringList{"1. volba", "Á1"} << QStringList{"&1. volba", "Á1"};
        QTest::newRow("own ampersand doubled") << QStringList{"R&D"} << QStringList{"&R&&D"};
        QTest::newRow("nothing left") << QStringList{"Ů"} << QStringList{"Ů"};
    }
    void accessKeys() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(platform::WithAccessKeys(captions), marked);
    }

    // The menu marks its captions as it is built and shows the shortcuts beside them.
    // Any menu bar a window gets, ours or Qt's own, stays inside the window: the
    // desktop is never asked to show it elsewhere.
    void menuBarStaysInsideTheWindow() {
        TestForm form;
        auto* bar = new QMenuBar;
        bar->addMenu(QStringLiteral("Hlavní"));
        form.SetMenuBar(bar);
        QVERIFY(!bar->isNativeMenuBar());
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->window(), &form);
        QVERIFY(bar->height() > 0);
    }

    void menuCaptionsAndShortcutTexts() {
        MenuForm form;
        const QList<QAction*> bar = form.menu->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("&Hlavní"));
        QCOMPARE(bar[1]->text(), QStringLiteral("&Nápověda"));
        QCOMPARE(platform::MainMenu::Caption(form.end), QStringLiteral("Konec"));
        QCOMPARE(form.end->text(), QStringLiteral("&Konec"));
        QCOMPARE(form.end->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+K"));
        QCOMPARE(form.helpItem->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("F1"));
    }
};

TALVORAN_TEST_MAIN(TestFormBase)
#include "tst_form.moc"
