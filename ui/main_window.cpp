#include "ui/main_window.h"

#include "model/calculation.h"
#include "model/number_text.h"
#include "model/settings_file.h"
#include "platform/application.h"
#include "platform/decimal_separator.h"

#include <array>

namespace ui {

TfrmHlavni* frmHlavni = nullptr;

namespace {

constexpr int kLabelFont = 17;

struct ResultRow {
    platform::Label* TfrmHlavni::*label;
    const char* caption;
    const char* unit;
};

// In row order, which is also the order in which the figures come.
constexpr std::array<ResultRow, model::kFigureCount> kRows{{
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

TfrmHlavni::TfrmHlavni(model::TNastaveni& settings)
    : Form(platform::FormDesign{.size = {382, 427}}), Nastaveni(settings) {
    setWindowTitle(QStringLiteral("frmHlavni"));
    QWidget* client = Client();

    using platform::Named;
    auto label = [&](const char* name, const QString& caption, int left, int top, int width) {
        auto* control = Named(new platform::Label(caption, client), name);
        control->setFont(ScaledFont(kLabelFont));
        Place(control, left, top, width, 20);
        control->adjustSize();
        return control;
    };
    auto spin = [&](const char* name, int left, int top) {
        auto* control = Named(new platform::SpinEdit(client), name);
        Place(control, left, top, 121, 26);
        return control;
    };

    // Created in the order of the window definition: later labels paint over
    // earlier ones, and the entry controls lie above all labels.
    lbl1 = label("lbl1", "Počet lidí:", 56, 24, 73);
    lbl2 = label("lbl2", "Počet koní:", 56, 56, 82);
    lbl3 = label("lbl3", "Doba (týdnů):", 56, 88, 101);
    lblSypka = label("lblSypka", "lblSypka", 24, 256, 62);
    lblKuchyn = label("lblKuchyn", "lbl4", 24, 280, 26);
    lblDrevnik = label("lblDrevnik", "lbl4", 24, 304, 26);
    lblCisterna = label("lblCisterna", "lbl4", 24, 328, 26);
    lblStaj = label("lblStaj", "lbl4", 24, 352, 26);
    lblKasarna = label("lblKasarna", "lbl4", 176, 256, 26);
    lblZbrojnice = label("lblZbrojnice", "lbl4", 176, 280, 26);
    lblCelkem = label("lblCelkem", "lbl4", 176, 328, 26);
    lblHrad = label("lblHrad", "lbl4", 176, 352, 26);
    lbl4 = label("lbl4", ShareText(1), 24, 176, 198);
    lblStrelivo = label("lblStrelivo", "lbl4", 176, 304, 26);

    edtLidi = spin("edtLidi", 176, 17);
    edtKone = spin("edtKone", 176, 52);
    edtDoba = spin("edtDoba", 176, 87);
    lbl1->setBuddy(edtLidi);
    lbl2->setBuddy(edtKone);
    lbl3->setBuddy(edtDoba);

    sbar1 = Named(new platform::ScrollBar(1, 100, 1, 1, 1, client), "sbar1");
    Place(sbar1, 64, 208, 217, 16);

    btnSpocitej =
        Named(new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Spočítej"), client),
              "btnSpocitej");
    Place(btnSpocitej, 144, 128, 89, 41);

    setTabOrder(edtLidi, edtKone);
    setTabOrder(edtKone, edtDoba);
    setTabOrder(edtDoba, sbar1);
    setTabOrder(sbar1, btnSpocitej);

    MainMenu1 = Named(new platform::MainMenu(this), "MainMenu1");
    Hlavn1 = Named(MainMenu1->AddMenu(QStringLiteral("Hlavní")), "Hlavn1");
    Nastaven1 = Named(MainMenu1->AddItem(Hlavn1, QStringLiteral("Nastavení")), "Nastaven1");
    Konec1 = Named(
        MainMenu1->AddItem(Hlavn1, QStringLiteral("Konec"), QKeySequence(Qt::CTRL | Qt::Key_K)),
        "Konec1");
    Npovda1 = Named(MainMenu1->AddMenu(QStringLiteral("Nápověda")), "Npovda1");
    Npovda2 =
        Named(MainMenu1->AddItem(Npovda1, QStringLiteral("Nápověda"), QKeySequence(Qt::Key_F1)),
              "Npovda2");
    OProgramu1 = Named(MainMenu1->AddItem(Npovda1, QStringLiteral("O Programu")), "OProgramu1");
    SetMenuBar(MainMenu1);
    // No window stands behind these commands, so they are greyed out rather
    // than doing nothing.
    Nastaven1->setEnabled(false);
    Npovda2->setEnabled(false);
    OProgramu1->setEnabled(false);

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
