#include "ui/settings_window.h"

#include "model/settings_file.h"
#include "platform/application.h"
#include "platform/hint.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr int kLargeFont = 17;
constexpr int kFieldFont = 13;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const model::SettingsKey& Row(std::int32_t model::TNastaveni::*field) {
    return model::RowOf(field);
}

QStringList Choices(const model::SettingsKey& key) {
    QStringList choices;
    for (const std::string_view choice : key.choices) {
        choices << Text(choice);
    }
    return choices;
}

// A setting into its control and back, for each kind of control.
void ShowSetting(platform::DropDownList* list, std::int32_t value) {
    list->SetItemIndex(value);
}
void ShowSetting(platform::SpinEdit* field, std::int32_t value) {
    field->SetValue(value);
}
void ShowSetting(platform::RadioGroup* group, std::int32_t value) {
    group->SetItemIndex(value);
}
std::int32_t ReadSetting(const platform::DropDownList* list) {
    return list->ItemIndex();
}
std::int32_t ReadSetting(const platform::SpinEdit* field) {
    return field->Value();
}
std::int32_t ReadSetting(const platform::RadioGroup* group) {
    return group->ItemIndex();
}

}  // namespace

namespace {

constexpr TfrmNastav::SettingControl kDesigned[] = {
    {&model::TNastaveni::vel1, &TfrmNastav::velV},  {&model::TNastaveni::vel2, &TfrmNastav::velK},
    {&model::TNastaveni::spo1, &TfrmNastav::spoV},  {&model::TNastaveni::spo2, &TfrmNastav::spoK},
    {&model::TNastaveni::cep1, &TfrmNastav::cep10}, {&model::TNastaveni::cep2, &TfrmNastav::cep20},
    {&model::TNastaveni::obd, &TfrmNastav::rbtn1},  {&model::TNastaveni::z1, &TfrmNastav::z10},
    {&model::TNastaveni::z2, &TfrmNastav::z20},     {&model::TNastaveni::z3, &TfrmNastav::z30},
    {&model::TNastaveni::z4, &TfrmNastav::z40},
};

constexpr bool Designed(std::int32_t model::TNastaveni::*field) {
    for (const TfrmNastav::SettingControl& pair : kDesigned) {
        if (pair.setting == field) {
            return true;
        }
    }
    return false;
}

// The design's controls are of the kinds their rows name (a list, a spin field, a
// radio group, in the order of SettingControl's alternatives).
constexpr bool DesignedAsTheRowsSay() {
    for (const TfrmNastav::SettingControl& pair : kDesigned) {
        if (pair.control.index() != std::size_t(model::RowOf(pair.setting).control)) {
            return false;
        }
    }
    return true;
}
static_assert(DesignedAsTheRowsSay(), "each designed control is of its row's kind");

// Where the rows go that the design lacks, each laid out by its row alone (its group
// and its kind of control): a row of the design's frame below the frame's last row,
// the frame growing by a row and what lies below it moving down as far; a row
// without a group below the design, one after another; a row of another group in a
// frame of its own below those.
constexpr int kRowStep = 32;
constexpr int kExtraTop = 504;       // the first row below the design
constexpr int kFrameRowsTop = 32;    // a frame's first row, below its caption
constexpr int kFrameBottom = 41;     // below a frame's last row
constexpr int kFrameGap = 16;        // between frames below the design
constexpr int kDesignedFrameRows = 4;
// What a new frame adds to its rows' heights: its caption, its bottom and the gap after it.
constexpr int kNewFrameSpace = kFrameRowsTop - kRowStep + kFrameBottom + kFrameGap;

// The frame that GroupBox1 is: the group of the design's rows in it.
constexpr std::string_view DesignedGroup() {
    return model::RowOf(&model::TNastaveni::z1).group;
}

// How far below its top a row reaches: a radio group is as tall as its buttons.
constexpr int RowHeight(const model::SettingsKey& key) {
    return key.control == model::ControlKind::Radio ? 33 + 20 * int(key.choices.size()) + 8
                                                    : kRowStep;
}

// How many rows of the design's frame the design lacks.
constexpr int FrameGrowth() {
    int growth = 0;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        if (!Designed(key.field) && !key.group.empty() && key.group == DesignedGroup()) {
            growth += RowHeight(key);
        }
    }
    return growth;
}

// Whether key is the first row of a group that the design has no frame for.
constexpr bool OpensNewFrame(const model::SettingsKey& key) {
    if (key.group.empty() || key.group == DesignedGroup()) {
        return false;
    }
    for (const model::SettingsKey& other : model::kSettingsKeys) {
        if (&other == &key) {
            return true;
        }
        if (other.group == key.group) {
            return false;
        }
    }
    return false;
}

// How much taller the window is than the design: the frame's growth, the rows below
// the design and the new frames with their rows.
constexpr int ExtraHeight() {
    int height = FrameGrowth();
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        if (Designed(key.field) || (!key.group.empty() && key.group == DesignedGroup())) {
            continue;
        }
        height += RowHeight(key) + (OpensNewFrame(key) ? kNewFrameSpace : 0);
    }
    return height;
}

}  // namespace

const std::span<const TfrmNastav::SettingControl> TfrmNastav::kSettingControls(kDesigned);

TfrmNastav::TfrmNastav(model::TNastaveni& settings)
    : Form(platform::FormDesign{.size = {434, 536 + ExtraHeight()},
                                .buildAtFirstShowing = true}),
      Nastaveni(settings) {
    setWindowTitle(QStringLiteral("Nastavení"));
}

void TfrmNastav::BuildContents() {
    BuildControls();
    Wire();
}

void TfrmNastav::BuildControls() {
    QWidget* client = Client();

    using platform::Named;
    auto label = [&](const char* name, const QString& caption, QWidget* parent, int left, int top,
                     int width) {
        return platform::PlaceLabel(*this, parent, name, caption, {left, top, width, 20},
                                    kLargeFont);
    };
    // The design's values: a setting's default, or the field's own 0 in the frame.
    auto spin = [&](const char* name, QWidget* parent, int left, int top) {
        auto* control = Named(new platform::SpinEdit(parent), name);
        Place(control, left, top, 73, 26);
        return control;
    };
    auto spinAtDefault = [&](const char* name, std::int32_t model::TNastaveni::*field, int top) {
        platform::SpinEdit* control = spin(name, client, 208, top);
        control->SetValue(Row(field).initial);
        return control;
    };
    auto list = [&](const char* name, std::int32_t model::TNastaveni::*field, int top) {
        auto* control = Named(new platform::DropDownList(Choices(Row(field)), client), name);
        control->SetItemIndex(Row(field).initial);
        Place(control, 208, top, 73, 24);
        return control;
    };
    // A setting's caption, or the unit after its field with the unit's hint.
    auto caption = [&](const char* name, std::int32_t model::TNastaveni::*field, QWidget* parent,
                       int left, int top, int width) {
        return label(name, Text(Row(field).caption), parent, left, top, width);
    };
    auto unit = [&](const char* name, std::int32_t model::TNastaveni::*field, int top) {
        platform::Label* control = label(name, Text(Row(field).unit), client, 296, top, 81);
        platform::SetHint(control, Text(Row(field).hint));
        return control;
    };
    using model::TNastaveni;

    // Created in the order of the window definition, which is also the order in
    // which they lie above one another.
    Label1 = caption("Label1", &TNastaveni::vel1, client, 24, 16, 115);
    Label2 = caption("Label2", &TNastaveni::vel2, client, 24, 48, 98);
    Label3 = caption("Label3", &TNastaveni::spo1, client, 24, 88, 158);
    Label4 = caption("Label4", &TNastaveni::spo2, client, 24, 120, 146);

    const model::SettingsKey& season = Row(&TNastaveni::obd);
    rbtn1 = Named(new platform::RadioGroup(Text(season.caption), Choices(season), client), "rbtn1");
    rbtn1->setFont(ScaledFont(kLargeFont));
    rbtn1->SetItemIndex(season.initial);
    platform::SetHint(rbtn1, Text(season.hint));
    // Below the frame: down as far as the frame grows by rows the design lacks.
    Place(rbtn1, 24, 416 + FrameGrowth(), 97, 73);

    spoV = spinAtDefault("spoV", &TNastaveni::spo1, 88);
    spoK = spinAtDefault("spoK", &TNastaveni::spo2, 120);
    velV = list("velV", &TNastaveni::vel1, 16);
    velK = list("velK", &TNastaveni::vel2, 48);
    Label5 = unit("Label5", &TNastaveni::spo1, 88);
    Label6 = unit("Label6", &TNastaveni::spo2, 120);

    btnOk =
        Named(new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), client),
              "btnOk");
    Place(btnOk, 232, 432 + FrameGrowth(), 113, 49);

    cep20 = spinAtDefault("cep20", &TNastaveni::cep2, 192);
    cep10 = spinAtDefault("cep10", &TNastaveni::cep1, 160);
    Label7 = caption("Label7", &TNastaveni::cep1, client, 24, 160, 162);
    Label8 = caption("Label8", &TNastaveni::cep2, client, 24, 192, 145);
    Label9 = unit("Label9", &TNastaveni::cep1, 160);
    Label10 = unit("Label10", &TNastaveni::cep2, 192);

    GroupBox1 =
        Named(new platform::GroupBox(Text(Row(&TNastaveni::z1).group), client), "GroupBox1");
    GroupBox1->setFont(ScaledFont(kLargeFont));
    Place(GroupBox1, 24, 232, 369, 169 + FrameGrowth());
    z10 = spin("z10", GroupBox1, 24, 32);
    z20 = spin("z20", GroupBox1, 24, 64);
    z30 = spin("z30", GroupBox1, 24, 96);
    z40 = spin("z40", GroupBox1, 24, 128);
    for (platform::SpinEdit* field : {z10, z20, z30, z40}) {
        field->setFont(ScaledFont(kFieldFont));
    }
    Label11 = caption("Label11", &TNastaveni::z1, GroupBox1, 112, 32, 154);
    Label12 = caption("Label12", &TNastaveni::z2, GroupBox1, 112, 64, 170);
    Label13 = caption("Label13", &TNastaveni::z3, GroupBox1, 112, 96, 178);
    Label14 = caption("Label14", &TNastaveni::z4, GroupBox1, 112, 128, 31);

    BuildExtras();
}

void TfrmNastav::BuildExtras() {
    const int kLeft = 24, kControlLeft = 208, kUnitLeft = 296;
    // The next row of each frame, by its group; the design's continues below z40.
    std::vector<std::pair<std::string_view, std::pair<platform::GroupBox*, int>>> frames{
        {DesignedGroup(), {GroupBox1, kFrameRowsTop + kDesignedFrameRows * kRowStep}}};
    int below = kExtraTop + FrameGrowth();
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        if (Designed(key.field)) {
            continue;
        }
        const QByteArray name = QByteArray("extra_") + key.name;
        QWidget* parent = Client();
        int top = 0;
        platform::GroupBox* frame = nullptr;
        if (!key.group.empty()) {
            auto found = std::find_if(frames.begin(), frames.end(),
                                      [&](const auto& entry) { return entry.first == key.group; });
            if (found == frames.end()) {
                // A frame of its own below what lies below the design, as wide as the design's.
                auto* box = platform::Named(new platform::GroupBox(Text(key.group), Client()),
                                            (name + "_group").constData());
                box->setFont(ScaledFont(kLargeFont));
                extraFrames_.push_back({box, below});
                frames.push_back({key.group, {box, kFrameRowsTop}});
                found = std::prev(frames.end());
                below += kNewFrameSpace;
            }
            frame = found->second.first;
            parent = frame;
            top = found->second.second;
            found->second.second += RowHeight(key);
        } else {
            top = below;
        }
        if (frame == nullptr || frame != GroupBox1) {
            below += RowHeight(key);
        }
        // In a frame the control comes first and its caption after it, as the
        // design's frame has them; elsewhere the caption, then the control.
        const bool framed = frame != nullptr;
        const int controlLeft = framed ? kLeft : kControlLeft;
        QWidget* control = nullptr;
        platform::Label* caption = nullptr;
        switch (key.control) {
            case model::ControlKind::Radio: {
                auto* group = platform::Named(
                    new platform::RadioGroup(Text(key.caption), Choices(key), parent),
                    name.constData());
                group->setFont(ScaledFont(kLargeFont));
                Place(group, kLeft, top, 97, RowHeight(key) - 8);
                extras_.push_back({key.field, group});
                control = group;
                break;
            }
            case model::ControlKind::List: {
                auto* list =
                    platform::Named(new platform::DropDownList(Choices(key), parent), name.constData());
                Place(list, controlLeft, top, 73, 24);
                extras_.push_back({key.field, list});
                control = list;
                break;
            }
            case model::ControlKind::Spin: {
                auto* field = platform::Named(new platform::SpinEdit(parent), name.constData());
                Place(field, controlLeft, top, 73, 26);
                if (framed) {
                    field->setFont(ScaledFont(kFieldFont));
                }
                extras_.push_back({key.field, field});
                control = field;
                break;
            }
        }
        platform::SetHint(control, Text(key.hint));
        if (key.control != model::ControlKind::Radio) {
            caption = platform::PlaceLabel(*this, parent, (name + "_caption").constData(),
                                           Text(key.caption),
                                           {framed ? 112 : kLeft, top, 170, 20}, kLargeFont);
            caption->setBuddy(control);
            if (framed) {
                control->setAccessibleName(frame->title() + QStringLiteral(": ") +
                                           Text(key.caption));
            }
        }
        if (!key.unit.empty()) {
            platform::Label* unit = platform::PlaceLabel(
                *this, parent, (name + "_unit").constData(), Text(key.unit),
                {framed ? 290 : kUnitLeft, top, 81, 20}, kLargeFont);
            platform::SetHint(unit, Text(key.hint));
        }
    }
    // The new frames, now that their rows are known.
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& extra : extraFrames_) {
        platform::GroupBox* box = extra.first;
        const auto found = std::find_if(frames.begin(), frames.end(),
                                        [&](const auto& entry) { return entry.second.first == box; });
        Place(box, kLeft, extra.second, 369, found->second.second - kRowStep + kFrameBottom);
    }
}

void TfrmNastav::Wire() {
    // Each field is announced with what names it: the label before it, and in the
    // group the group's caption with the label after the field.
    Label1->setBuddy(velV);
    Label2->setBuddy(velK);
    Label3->setBuddy(spoV);
    Label4->setBuddy(spoK);
    Label7->setBuddy(cep10);
    Label8->setBuddy(cep20);
    const std::pair<platform::SpinEdit*, platform::Label*> grouped[]{
        {z10, Label11}, {z20, Label12}, {z30, Label13}, {z40, Label14}};
    for (const auto& [field, name] : grouped) {
        name->setBuddy(field);
        field->setAccessibleName(GroupBox1->title() + QStringLiteral(": ") + name->text());
    }

    // The season group comes first and the soldiers' water after the horses'.
    const QList<QWidget*> tabOrder{rbtn1->Button(0),
                                   rbtn1->Button(1),
                                   spoV,
                                   spoK,
                                   velV,
                                   velK,
                                   btnOk,
                                   cep20,
                                   cep10,
                                   z10,
                                   z20,
                                   z30,
                                   z40};
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    QWidget* previous = tabOrder.back();
    const auto next = [&](QWidget* control) {
        setTabOrder(previous, control);
        previous = control;
    };
    for (const ExtraControl& extra : extras_) {
        if (const auto* group = std::get_if<platform::RadioGroup*>(&extra.control)) {
            for (int i = 0; i < (*group)->Count(); ++i) {
                next((*group)->Button(i));
            }
        } else {
            next(std::visit([](auto* widget) -> QWidget* { return widget; }, extra.control));
        }
    }

    connect(btnOk, &QPushButton::clicked, this, platform::Guarded([this] { btnOkClick(); }));
}

void TfrmNastav::ZobrazNastaveni() {
    EnsureContents();
    shown_ = Nastaveni;
    for (const SettingControl& pair : kSettingControls) {
        const std::int32_t value = Nastaveni.*pair.setting;
        std::visit([&](auto member) { ShowSetting(this->*member, value); }, pair.control);
    }
    for (const ExtraControl& extra : extras_) {
        const std::int32_t value = Nastaveni.*extra.setting;
        std::visit([&](auto* control) { ShowSetting(control, value); }, extra.control);
    }
    // A minimised window would stay out of sight however far to the front it came.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    Show();
}

void TfrmNastav::btnOkClick() {
    model::TNastaveni edited = shown_;
    for (const SettingControl& pair : kSettingControls) {
        edited.*pair.setting =
            std::visit([&](auto member) { return ReadSetting(this->*member); }, pair.control);
    }
    for (const ExtraControl& extra : extras_) {
        edited.*extra.setting =
            std::visit([](auto* control) { return ReadSetting(control); }, extra.control);
    }
    // Only what the user changed here is saved: every other key keeps what the file
    // holds now, which another copy of the program may have saved meanwhile, or
    // which this one could not read at its start.
    const model::SettingsMask changed = model::ChangedSettings(shown_, edited);
    for (std::size_t i = 0; i < model::kSettingCount; ++i) {
        if (changed[i]) {
            const auto field = model::kSettingsKeys[i].field;
            Nastaveni.*field = edited.*field;
        }
    }
    try {
        Nastaveni = model::UlozNastaveni(Nastaveni, model::DefaultSettingsPath(), changed);
    } catch (const model::EIniFileException& refused) {
        // The box says why under its first sentence; the window stays open.
        platform::Application::Instance()->ShowErrorBox(
            QString::fromStdString(refused.BoxText()));
        return;
    }
    hide();
}

}  // namespace ui
