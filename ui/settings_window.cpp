#include "ui/settings_window.h"

#include "model/settings_file.h"
#include "platform/application.h"
#include "platform/hint.h"

namespace ui {

namespace {

constexpr int kLargeFont = 17;
constexpr int kFieldFont = 13;

const QStringList kSizeClasses{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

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

const std::array<TfrmNastav::SettingControl, 11> TfrmNastav::kSettingControls{{
    {&model::TNastaveni::vel1, &TfrmNastav::velV},
    {&model::TNastaveni::vel2, &TfrmNastav::velK},
    {&model::TNastaveni::spo1, &TfrmNastav::spoV},
    {&model::TNastaveni::spo2, &TfrmNastav::spoK},
    {&model::TNastaveni::cep1, &TfrmNastav::cep10},
    {&model::TNastaveni::cep2, &TfrmNastav::cep20},
    {&model::TNastaveni::obd, &TfrmNastav::rbtn1},
    {&model::TNastaveni::z1, &TfrmNastav::z10},
    {&model::TNastaveni::z2, &TfrmNastav::z20},
    {&model::TNastaveni::z3, &TfrmNastav::z30},
    {&model::TNastaveni::z4, &TfrmNastav::z40},
}};

TfrmNastav::TfrmNastav(model::TNastaveni& settings)
    : Form(platform::FormDesign{.size = {434, 536}, .buildAtFirstShowing = true}),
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
    auto spin = [&](const char* name, QWidget* parent, int left, int top, int value) {
        auto* control = Named(new platform::SpinEdit(parent), name);
        control->SetValue(value);
        Place(control, left, top, 73, 26);
        return control;
    };
    auto list = [&](const char* name, int top, int index) {
        auto* control = Named(new platform::DropDownList(kSizeClasses, client), name);
        control->SetItemIndex(index);
        Place(control, 208, top, 73, 24);
        return control;
    };
    const QString foodHint = QStringLiteral("čen = množství jídla, které sní běžný člověka za den");
    const QString waterHint =
        QStringLiteral("čep = množství vody, kterou vypije běžný člověka za den");

    // Created in the order of the window definition, which is also the order in
    // which they lie above one another.
    Label1 = label("Label1", QStringLiteral("Velikost vojáků:"), client, 24, 16, 115);
    Label2 = label("Label2", QStringLiteral("Velikost koní:"), client, 24, 48, 98);
    Label3 = label("Label3", QStringLiteral("Spotřeba jídla vojáků:"), client, 24, 88, 158);
    Label4 = label("Label4", QStringLiteral("Spotřeba ovsa koní:"), client, 24, 120, 146);

    rbtn1 = Named(
        new platform::RadioGroup(QStringLiteral("Období"),
                                 {QStringLiteral("V létě"), QStringLiteral("V zimě")}, client),
        "rbtn1");
    rbtn1->setFont(ScaledFont(kLargeFont));
    rbtn1->SetItemIndex(0);
    platform::SetHint(rbtn1, QStringLiteral("Pokud začíná pobyt vojska v létě zaškrtněte první "
                                            "možnost, pokud v zimě pak druhou."));
    Place(rbtn1, 24, 416, 97, 73);

    spoV = spin("spoV", client, 208, 88, 7);
    spoK = spin("spoK", client, 208, 120, 7);
    velV = list("velV", 16, 1);
    velK = list("velK", 48, 2);
    Label5 = label("Label5", QStringLiteral("čenů/týden"), client, 296, 88, 81);
    platform::SetHint(Label5, foodHint);
    Label6 = label("Label6", QStringLiteral("čenů/týden"), client, 296, 120, 81);
    platform::SetHint(Label6, foodHint);

    btnOk =
        Named(new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), client),
              "btnOk");
    Place(btnOk, 232, 432, 113, 49);

    cep20 = spin("cep20", client, 208, 192, 7);
    cep10 = spin("cep10", client, 208, 160, 7);
    Label7 = label("Label7", QStringLiteral("Spotřeba vody vojáků:"), client, 24, 160, 162);
    Label8 = label("Label8", QStringLiteral("Spotřeba vody koní:"), client, 24, 192, 145);
    Label9 = label("Label9", QStringLiteral("čepů/týden"), client, 296, 160, 81);
    platform::SetHint(Label9, waterHint);
    Label10 = label("Label10", QStringLiteral("čepů/týden"), client, 296, 192, 81);
    platform::SetHint(Label10, waterHint);

    GroupBox1 = Named(new platform::GroupBox(QStringLiteral("Na deset vojáků připadá"), client),
                      "GroupBox1");
    GroupBox1->setFont(ScaledFont(kLargeFont));
    Place(GroupBox1, 24, 232, 369, 169);
    z10 = spin("z10", GroupBox1, 24, 32, 0);
    z20 = spin("z20", GroupBox1, 24, 64, 0);
    z30 = spin("z30", GroupBox1, 24, 96, 0);
    z40 = spin("z40", GroupBox1, 24, 128, 0);
    for (platform::SpinEdit* field : {z10, z20, z30, z40}) {
        field->setFont(ScaledFont(kFieldFont));
    }
    Label11 = label("Label11", QStringLiteral("nábojů do trebuchetu"), GroupBox1, 112, 32, 154);
    Label12 = label("Label12", QStringLiteral("dávek oleje nebo smůly"), GroupBox1, 112, 64, 170);
    Label13 = label("Label13", QStringLiteral("nábojů do malých zbraní"), GroupBox1, 112, 96, 178);
    Label14 = label("Label14", QStringLiteral("šípů"), GroupBox1, 112, 128, 31);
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

    connect(btnOk, &QPushButton::clicked, this, platform::Guarded([this] { btnOkClick(); }));
}

void TfrmNastav::ZobrazNastaveni() {
    EnsureContents();
    for (const SettingControl& pair : kSettingControls) {
        const std::int32_t value = Nastaveni.*pair.setting;
        std::visit([&](auto member) { ShowSetting(this->*member, value); }, pair.control);
    }
    // A minimised window would stay out of sight however far to the front it came.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    Show();
}

void TfrmNastav::btnOkClick() {
    for (const SettingControl& pair : kSettingControls) {
        Nastaveni.*pair.setting =
            std::visit([&](auto member) { return ReadSetting(this->*member); }, pair.control);
    }
    model::UlozNastaveni(Nastaveni, model::DefaultSettingsPath());
    hide();
}

}  // namespace ui
