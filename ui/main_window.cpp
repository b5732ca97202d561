#include "ui/main_window.h"

#include "model/calculation.h"
#include "model/number_text.h"
#include "model/settings_file.h"
#include "platform/application.h"
#include "platform/decimal_separator.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace ui {

model::TNastaveni Nastaveni;
TfrmHlavni* frmHlavni = nullptr;

namespace {

constexpr int kLabelFont = 17;

struct ResultRow {
    platform::Label* TfrmHlavni::*label;
    const char* caption;
    const char* unit;
};

// In row order, which is also the order in which the figures come.
constexpr std::array<ResultRow, 10> kRows{{
    {&TfrmHlavni::lblSypka, "Sýpka:", " hex"},
    {&TfrmHlavni::lblKuchyn, "Kuchyň:", " hex"},
    {&TfrmHlavni::lblDrevnik, "Dřevník:", " hex"},
    {&TfrmHlavni::lblCisterna, "Cisterna:", " sáh"},
    {&TfrmHlavni::lblStaj, "Stáj:", " hex"},
    {&TfrmHlavni::lblKasarna, "Kasárna:", " hex"},
    {&TfrmHlavni::lblZbrojnice, "Zbrojnice:", " hex"},
    {&TfrmHlavni::lblStrelivo, "Střelivo:", " hex"},
    {&TfrmHlavni::lblCelkem, "Celkem:", " hex"},
    {&TfrmHlavni::lblHrad, "Hrad:", " hex"},
}};

QString ShareText(int position) {
    return QStringLiteral("Zabírá z plochy hradu:   ") +
           QString::fromStdString(model::FormatInteger(position)) + u'%';
}

}  // namespace

TfrmHlavni::TfrmHlavni() : Form(platform::FormDesign{.size = {382, 427}}) {
    setWindowTitle(QStringLiteral("frmHlavni"));
    QWidget* client = Client();

    auto label = [&](const QString& caption, int left, int top, int width) {
        auto* control = new platform::Label(caption, client);
        control->setFont(ScaledFont(kLabelFont));
        Place(control, left, top, width, 20);
        control->adjustSize();
        return control;
    };
    auto spin = [&](int left, int top) {
        auto* control = new platform::SpinEdit(client);
        Place(control, left, top, 121, 26);
        return control;
    };

    // Created in the order of the window definition: later labels paint over
    // earlier ones, and the entry controls lie above all labels.
    lbl1 = label("Počet lidí:", 56, 24, 73);
    lbl2 = label("Počet koní:", 56, 56, 82);
    lbl3 = label("Doba (týdnů):", 56, 88, 101);
    lblSypka = label("lblSypka", 24, 256, 62);
    lblKuchyn = label("lbl4", 24, 280, 26);
    lblDrevnik = label("lbl4", 24, 304, 26);
    lblCisterna = label("lbl4", 24, 328, 26);
    lblStaj = label("lbl4", 24, 352, 26);
    lblKasarna = label("lbl4", 176, 256, 26);
    lblZbrojnice = label("lbl4", 176, 280, 26);
    lblCelkem = label("lbl4", 176, 328, 26);
    lblHrad = label("lbl4", 176, 352, 26);
    lbl4 = label(ShareText(1), 24, 176, 198);
    lblStrelivo = label("lbl4", 176, 304, 26);

    edtLidi = spin(176, 17);
    edtKone = spin(176, 52);
    edtDoba = spin(176, 87);
    lbl1->setBuddy(edtLidi);
    lbl2->setBuddy(edtKone);
    lbl3->setBuddy(edtDoba);

    sbar1 = new platform::ScrollBar(1, 100, 1, 1, 1, client);
    Place(sbar1, 64, 208, 217, 16);

    btnSpocitej =
        new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Spočítej"), client);
    Place(btnSpocitej, 144, 128, 89, 41);

    setTabOrder(edtLidi, edtKone);
    setTabOrder(edtKone, edtDoba);
    setTabOrder(edtDoba, sbar1);
    setTabOrder(sbar1, btnSpocitej);

    MainMenu1 = new platform::MainMenu(this);
    Hlavn1 = MainMenu1->AddMenu(QStringLiteral("Hlavní"));
    Nastaven1 = MainMenu1->AddItem(Hlavn1, QStringLiteral("Nastavení"));
    Konec1 =
        MainMenu1->AddItem(Hlavn1, QStringLiteral("Konec"), QKeySequence(Qt::CTRL | Qt::Key_K));
    Npovda1 = MainMenu1->AddMenu(QStringLiteral("Nápověda"));
    Npovda2 = MainMenu1->AddItem(Npovda1, QStringLiteral("Nápověda"), QKeySequence(Qt::Key_F1));
    OProgramu1 = MainMenu1->AddItem(Npovda1, QStringLiteral("O Programu"));
    SetMenuBar(MainMenu1);
    // The settings, help and About windows do not exist yet; their commands stay off until they do.
    Nastaven1->setEnabled(false);
    Npovda2->setEnabled(false);
    OProgramu1->setEnabled(false);

    // The design names, for finding a control by name and for accessibility tools.
    for (const auto& [object, name] : std::initializer_list<std::pair<QObject*, const char*>>{
             {lbl1, "lbl1"},
             {lbl2, "lbl2"},
             {edtLidi, "edtLidi"},
             {edtKone, "edtKone"},
             {lbl3, "lbl3"},
             {edtDoba, "edtDoba"},
             {lblSypka, "lblSypka"},
             {lblKuchyn, "lblKuchyn"},
             {lblDrevnik, "lblDrevnik"},
             {lblCisterna, "lblCisterna"},
             {lblStaj, "lblStaj"},
             {lblKasarna, "lblKasarna"},
             {lblZbrojnice, "lblZbrojnice"},
             {lblCelkem, "lblCelkem"},
             {lblHrad, "lblHrad"},
             {sbar1, "sbar1"},
             {lbl4, "lbl4"},
             {MainMenu1, "MainMenu1"},
             {Hlavn1, "Hlavn1"},
             {Konec1, "Konec1"},
             {OProgramu1, "OProgramu1"},
             {Npovda1, "Npovda1"},
             {Npovda2, "Npovda2"},
             {Nastaven1, "Nastaven1"},
             {btnSpocitej, "btnSpocitej"},
             {lblStrelivo, "lblStrelivo"},
         }) {
        object->setObjectName(QLatin1String(name));
    }

    using platform::Guarded;
    connect(btnSpocitej, &QPushButton::clicked, this, Guarded([this] { btnSpocitejClick(); }));
    connect(sbar1, &QScrollBar::valueChanged, this, Guarded([this] { sbar1Change(); }));
    connect(Konec1, &QAction::triggered, this, Guarded([this] { Konec1Click(); }));
    connect(Nastaven1, &QAction::triggered, this, Guarded([this] { Nastaven1Click(); }));
    connect(Npovda2, &QAction::triggered, this, Guarded([this] { Npovda2Click(); }));
    connect(OProgramu1, &QAction::triggered, this, Guarded([this] { OProgramu1Click(); }));
}

void TfrmHlavni::FormCreate() {
    setWindowTitle(QStringLiteral("Talvoran"));
    btnSpocitej->setText(QStringLiteral("Spočítej"));
    for (const ResultRow& row : kRows) {
        (this->*row.label)->SetCaption(QString::fromUtf8(row.caption));
    }
    model::NactiNastaveni(Nastaveni, model::DefaultSettingsPath());
}

double TfrmHlavni::Zaokrouhli(double x) {
    return model::Zaokrouhli(x);
}

void TfrmHlavni::btnSpocitejClick() {
    const model::TZadani input{.Lidi = edtLidi->Value(),
                               .Kone = edtKone->Value(),
                               .Doba = edtDoba->Value(),
                               .Podil = sbar1->value()};
    const char32_t separator = platform::DecimalSeparator();
    model::Spocitej(Nastaveni, input, [&](model::Figure figure, double value) {
        const ResultRow& row = kRows[std::size_t(figure)];
        (this->*row.label)
            ->SetCaption(QString::fromUtf8(row.caption) + QStringLiteral("   ") +
                         QString::fromStdString(model::FormatFigure(value, separator)) +
                         QString::fromUtf8(row.unit));
    });
}

void TfrmHlavni::sbar1Change() {
    lbl4->SetCaption(ShareText(sbar1->value()));
}

void TfrmHlavni::Konec1Click() {
    close();
}

void TfrmHlavni::OProgramu1Click() {}

void TfrmHlavni::Nastaven1Click() {}

void TfrmHlavni::Npovda2Click() {}

}  // namespace ui
