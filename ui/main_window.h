#pragma once

#include "model/settings.h"
#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"

#include <QAction>
#include <QMenu>

namespace ui {

// The main window: the garrison (people, horses, weeks), the castle share, the
// button "Spočítej" and the ten result lines, with the program's menu.
class TfrmHlavni : public platform::Form {
    Q_OBJECT
  public:
    // settings: the garrison settings of this run, owned by the caller and
    // outliving the window. FormCreate loads them, every calculation reads
    // them, and the settings window changes and saves them.
    explicit TfrmHlavni(model::TNastaveni& settings);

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

    // Sets the captions, then loads the settings file into Nastaveni.
    void FormCreate() override;

    // Calculates from the fields, the share and Nastaveni, setting each result
    // line the moment its figure is known. On a failure the lines before the
    // failing figure are new and the rest keep their text; the error propagates.
    void btnSpocitejClick();
    // The share label follows the scroll bar.
    void sbar1Change();
    // Closes the main window, which ends the program.
    void Konec1Click();
    void OProgramu1Click();
    void Nastaven1Click();
    void Npovda2Click();

  private:
    model::TNastaveni& Nastaveni;
};

extern TfrmHlavni* frmHlavni;

}  // namespace ui
