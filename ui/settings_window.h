#pragma once

#include "model/settings.h"
#include "platform/bit_btn.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/radio_group.h"
#include "platform/spin_edit.h"

namespace ui {

// The settings window: the eleven garrison settings in size-class lists, spin
// fields and the season group, and the button "Uložit" that applies and saves
// them. Modeless; closing it any other way applies and saves nothing.
class TfrmNastav : public platform::Form {
    Q_OBJECT
  public:
    // settings: the garrison settings of this run, owned by the caller and
    // outliving the window; the same ones the main window calculates with.
    explicit TfrmNastav(model::TNastaveni& settings);

    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::RadioGroup* rbtn1;
    platform::SpinEdit* spoV;
    platform::SpinEdit* spoK;
    platform::DropDownList* velV;
    platform::DropDownList* velK;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::BitBtn* btnOk;
    platform::SpinEdit* cep20;
    platform::SpinEdit* cep10;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Label* Label10;
    platform::GroupBox* GroupBox1;
    platform::SpinEdit* z10;
    platform::SpinEdit* z20;
    platform::SpinEdit* z30;
    platform::SpinEdit* z40;
    platform::Label* Label11;
    platform::Label* Label12;
    platform::Label* Label13;
    platform::Label* Label14;

    // Fills every control from the settings, in the order vel1 .. z4, and shows
    // the window modeless, brought to the front. Unsaved edits are replaced, also
    // while the window is open. A size class outside 0 to 2 leaves its list empty;
    // a season is clamped to -1 .. 1, and -1 selects no season.
    void ZobrazNastaveni();

    // Reads the controls into the settings (a list or the season group without a
    // selection reads -1, a field that is not an integer 0; no range check),
    // saves all eleven keys to the settings file and hides the window. When the
    // file refuses a write, EIniFileException leaves the handler: the settings
    // already hold the new values and the window stays open.
    void btnOkClick();

  private:
    model::TNastaveni& Nastaveni;
};

extern TfrmNastav* frmNastav;

}  // namespace ui
