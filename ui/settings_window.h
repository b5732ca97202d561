#pragma once

#include "model/settings.h"
#include "model/settings_text.h"
#include "platform/bit_btn.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/radio_group.h"
#include "platform/spin_edit.h"

#include <cstdint>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

// The settings window: the garrison settings in size-class lists, spin
// fields and the season group, and the button "Uložit" that applies and saves
// them. Modeless; closing it any other way applies and saves nothing. Its
// controls are built at its first showing (EnsureContents).
class TfrmNastav : public platform::Form {
    Q_OBJECT
  public:
    // settings: the garrison settings of this run, owned by the caller and
    // outliving the window; the same ones the main window calculates with.
    explicit TfrmNastav(model::TNastaveni& settings);

    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
    platform::Label* Label4 = nullptr;
    platform::RadioGroup* rbtn1 = nullptr;
    platform::SpinEdit* spoV = nullptr;
    platform::SpinEdit* spoK = nullptr;
    platform::DropDownList* velV = nullptr;
    platform::DropDownList* velK = nullptr;
    platform::Label* Label5 = nullptr;
    platform::Label* Label6 = nullptr;
    platform::BitBtn* btnOk = nullptr;
    platform::SpinEdit* cep20 = nullptr;
    platform::SpinEdit* cep10 = nullptr;
    platform::Label* Label7 = nullptr;
    platform::Label* Label8 = nullptr;
    platform::Label* Label9 = nullptr;
    platform::Label* Label10 = nullptr;
    platform::GroupBox* GroupBox1 = nullptr;
    platform::SpinEdit* z10 = nullptr;
    platform::SpinEdit* z20 = nullptr;
    platform::SpinEdit* z30 = nullptr;
    platform::SpinEdit* z40 = nullptr;
    platform::Label* Label11 = nullptr;
    platform::Label* Label12 = nullptr;
    platform::Label* Label13 = nullptr;
    platform::Label* Label14 = nullptr;

    // Fills every control from the settings, in the order vel1 .. z4, and shows
    // the window modeless, brought to the front. Unsaved edits are replaced, also
    // while the window is open. A size class outside 0 to 2 leaves its list empty;
    // a season is clamped to -1 .. 1, and -1 selects no season.
    void ZobrazNastaveni();

    // Reads the controls (a list or the season group without a selection reads -1,
    // a field that is not an integer 0; no range check), and saves the settings
    // whose controls now differ from what ZobrazNastaveni showed, keeping every
    // other key as the settings file holds it at that moment; the settings become
    // what the file then holds, and the window hides. When the file refuses the
    // save, the error box says "Unable to write to Talvoran.ini." and why: the
    // settings already hold the changed values, the file is as it was and the
    // window stays open.
    void btnOkClick();

    // A setting and the control that shows it.
    struct SettingControl {
        std::int32_t model::TNastaveni::*setting;
        std::variant<platform::DropDownList * TfrmNastav::*, platform::SpinEdit * TfrmNastav::*,
                     platform::RadioGroup * TfrmNastav::*>
            control;
    };
    // The settings the window's design places and their controls, in the order of
    // model::kSettingsKeys, in which the window shows and reads them; each control is
    // of the kind its row names. A setting of the table that the design lacks is laid
    // out by its row: in its group's frame below the frame's last row (the frame
    // grows, and what lies below it moves down), or without a group below the design.
    static const std::span<const SettingControl> kSettingControls;

  protected:
    void BuildContents() override;

  private:
    // The controls, created in the order of the window definition.
    void BuildControls();
    // A row for each setting of the table that the design lacks (see kSettingControls).
    void BuildExtras();
    // Names for the screen reader, the tab order and the button's handler.
    void Wire();

    model::TNastaveni& Nastaveni;
    // What the controls showed when ZobrazNastaveni last filled them: a save
    // writes what differs from it.
    model::TNastaveni shown_;
    // The rows the design lacks: each setting that kSettingControls lacks.
    struct ExtraControl {
        std::int32_t model::TNastaveni::*setting;
        std::variant<platform::DropDownList*, platform::SpinEdit*, platform::RadioGroup*> control;
    };
    std::vector<ExtraControl> extras_;
    // The frames of groups that the design has none for, with their tops.
    std::vector<std::pair<platform::GroupBox*, int>> extraFrames_;
};

}  // namespace ui
