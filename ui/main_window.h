#pragma once

#include "model/calculation.h"
#include "model/settings.h"
#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"

#include <QAction>
#include <QMenu>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TAboutBox;
class TfrmNastav;
class TfrmNapoveda;

// The windows the main window opens, owned elsewhere and outliving it.
struct MainWindowOpens {
    TAboutBox& AboutBox;
    TfrmNastav& frmNastav;
    TfrmNapoveda& frmNapoveda;
};

// The main window: the garrison (people, horses, weeks), the castle share, the
// button "Spočítej" and the ten result lines, with the program's menu. Ctrl+C,
// and "Kopírovat výsledky" in the result lines' context menu, copy the last
// calculation as text.
class TfrmHlavni : public platform::Form {
    Q_OBJECT
  public:
    // settings: the garrison settings of this run, owned by the caller and
    // outliving the window. FormCreate loads them, every calculation reads
    // them, and the settings window changes and saves them. opens: the windows
    // its menu opens, used only by its handlers.
    TfrmHlavni(model::TNastaveni& settings, const MainWindowOpens& opens);

    platform::Label* lbl1;
    platform::Label* lbl2;
    platform::SpinEdit* edtLidi;
    platform::SpinEdit* edtKone;
    platform::Label* lbl3;
    platform::SpinEdit* edtDoba;
    platform::Label* lblSypka;
    platform::Label* lblKuchyn;
    platform::Label* lblDrevnik;
    platform::Label* lblCisterna;
    platform::Label* lblStaj;
    platform::Label* lblKasarna;
    platform::Label* lblZbrojnice;
    platform::Label* lblCelkem;
    platform::Label* lblHrad;
    platform::ScrollBar* sbar1;
    platform::Label* lbl4;
    platform::MainMenu* MainMenu1;
    QMenu* Hlavn1;
    QAction* Konec1;
    QAction* OProgramu1;
    QMenu* Npovda1;
    QAction* Npovda2;
    QAction* Nastaven1;
    platform::BitBtn* btnSpocitej;
    platform::Label* lblStrelivo;
    // The result lines' context menu and its one command, which also holds the
    // window's Ctrl+C; disabled until the first calculation.
    QMenu* PopupMenu1;
    QAction* Koprovatvsledky1;

    // Sets the captions, then loads the settings file into Nastaveni, waiting for
    // another writer's lock for at most kStartLockWait. A settings file that is
    // there but could not be read is named in a notice box once the window shows.
    void FormCreate() override;

    // How long the start waits for another program's lock on the settings file:
    // a moment, so that the window never waits for it.
    static constexpr std::chrono::milliseconds kStartLockWait{500};

    // Calculates from the fields, the share and Nastaveni, setting each result
    // line the moment its figure is known. On a failure the lines before the
    // failing figure are new and the rest keep their text; the error propagates.
    // Either way the calculation becomes the one that Koprovatvsledky1Click copies.
    void btnSpocitejClick();
    // Puts the last calculation on the clipboard as plain text: the inputs, then
    // one line per figure as the labels showed it. After a failed calculation the
    // lines it computed and the error box's message, not the older lines still
    // on screen. Does nothing before the first calculation.
    void Koprovatvsledky1Click();
    // The share label follows the scroll bar.
    void sbar1Change();
    // Closes the main window, which ends the program.
    void Konec1Click();
    // Shows AboutBox modally; returns when it is closed.
    void OProgramu1Click();
    // Opens the settings window filled from Nastaveni, or brings it to the front
    // refilled, replacing unsaved edits.
    void Nastaven1Click();
    // Shows frmNapoveda modally; returns when it is closed.
    void Npovda2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The labels, fields, scroll bar and button, created in the order of the
    // window definition.
    void BuildControls();
    // The main menu, and the copy command with its context menu.
    void BuildMenus();
    // The handlers of the controls and commands.
    void Wire();

    // What the last calculation produced, kept as figures rather than read back
    // from the labels.
    struct Calculation {
        model::TZadani input;
        std::vector<double> figures;  // in row order, as many as were computed
        char32_t separator;
        std::string failure;  // the error box's text, empty when all ten came
    };

    // The part of the client that the result lines cover.
    QRect ResultArea() const;

    model::TNastaveni& Nastaveni;
    TAboutBox& AboutBox;
    TfrmNastav& frmNastav;
    TfrmNapoveda& frmNapoveda;
    std::optional<Calculation> last_;
    // The notice about a settings file that could not be read, until it is shown.
    QString unreadNotice_;
};

}  // namespace ui
