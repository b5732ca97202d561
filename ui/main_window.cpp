/*
 * Runs the main window. The constructor builds the labels, fields and menus and connects their
 * handlers. FormCreate then captions the result rows and loads the settings, and holds back any
 * read failure until the window is on screen. Each calculation writes its figures into the result
 * labels in row order and keeps a copy in last_. The copy command turns that copy, not the labels,
 * into plain text and HTML for the clipboard. kRowLabels ties the figure order to the labels, and
 * both the calculation callback and ResultArea index through it.
 */
#include "ui/main_window.h"

#include "model/calculation.h"
#include "model/error_text.h"
#include "model/figures.h"
#include "model/file_messages.h"
#include "model/result_html.h"
#include "model/result_text.h"
#include "model/settings_file.h"
#include "platform/application.h"
#include "platform/context_menu_keys.h"
#include "platform/decimal_separator.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/settings_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <iterator>
#include <exception>
#include <string_view>
#include <utility>

namespace ui {

namespace {

constexpr int kLabelFont = 17;

// The result labels in row order, which is also the order in which the figures come.
constexpr platform::Label* TfrmHlavni::*kRowLabels[] = {
    &TfrmHlavni::lblSypka,     &TfrmHlavni::lblKuchyn,   &TfrmHlavni::lblDrevnik,
    &TfrmHlavni::lblCisterna,  &TfrmHlavni::lblStaj,     &TfrmHlavni::lblKasarna,
    &TfrmHlavni::lblZbrojnice, &TfrmHlavni::lblStrelivo, &TfrmHlavni::lblCelkem,
    &TfrmHlavni::lblHrad};
// Calculation callbacks index this array by figure number, so a missing label would be an
// out-of-range access instead of a compile error.
static_assert(std::size(kRowLabels) == model::kFigureCount, "each figure has its label");

// Uses the explicit length, so the view needs no terminating null, and a view into a longer string
// converts only its own part.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString ShareText(int position) {
    return Text(model::ShareText(position));
}

}  // namespace

// Order matters: Wire connects to widgets and actions that BuildControls and BuildMenus must
// already have created.
TfrmHlavni::TfrmHlavni(model::TNastaveni& settings, const MainWindowOpens& opens)
    : Form(platform::FormDesign{.size = {382, 427}}),
      Nastaveni(settings),
      AboutBox(opens.AboutBox),
      frmNastav(opens.frmNastav),
      frmNapoveda(opens.frmNapoveda) {
    // A design-time title; FormCreate replaces it with the program's name.
    setWindowTitle(QStringLiteral("frmHlavni"));
    BuildControls();
    BuildMenus();
    Wire();
}

void TfrmHlavni::BuildControls() {
    QWidget* client = Client();

    using platform::Named;
    auto label = [&](const char* name, const QString& caption, int left, int top, int width) {
        return platform::PlaceLabel(*this, client, name, caption, {left, top, width, 20},
                                    kLabelFont);
    };
    // A result row is sized by FormCreate, which gives it its caption: measuring
    // the design's placeholder text first would be wasted start-up time.
    auto row = [&](const char* name, const QString& caption, int left, int top, int width) {
        return platform::PlaceLabel(*this, client, name, caption, {left, top, width, 20},
                                    kLabelFont, false);
    };
    auto spin = [&](const char* name, int left, int top) {
        auto* control = Named(new platform::SpinEdit(client), name);
        Place(control, left, top, 121, 26);
        return control;
    };

    // Created in the order of the window definition: later labels paint over
    // earlier ones, and the entry controls lie above all labels.
    lbl1 = label("lbl1", Text(model::kLidiCaption), 56, 24, 73);
    lbl2 = label("lbl2", Text(model::kKoneCaption), 56, 56, 82);
    lbl3 = label("lbl3", Text(model::kDobaCaption), 56, 88, 101);
    // The captions "lblSypka" and "lbl4" are placeholders that FormCreate overwrites from the
    // model's rows before the window shows.
    lblSypka = row("lblSypka", "lblSypka", 24, 256, 62);
    lblKuchyn = row("lblKuchyn", "lbl4", 24, 280, 26);
    lblDrevnik = row("lblDrevnik", "lbl4", 24, 304, 26);
    lblCisterna = row("lblCisterna", "lbl4", 24, 328, 26);
    lblStaj = row("lblStaj", "lbl4", 24, 352, 26);
    lblKasarna = row("lblKasarna", "lbl4", 176, 256, 26);
    lblZbrojnice = row("lblZbrojnice", "lbl4", 176, 280, 26);
    lblCelkem = row("lblCelkem", "lbl4", 176, 328, 26);
    lblHrad = row("lblHrad", "lbl4", 176, 352, 26);
    // Starts with the caption for position 1, so the label agrees with the scroll bar before its
    // first change signal.
    lbl4 = label("lbl4", ShareText(1), 24, 176, 198);
    lblStrelivo = row("lblStrelivo", "lbl4", 176, 304, 26);

    edtLidi = spin("edtLidi", 176, 17);
    edtKone = spin("edtKone", 176, 52);
    edtDoba = spin("edtDoba", 176, 87);
    // Buddies let each label's mnemonic move the focus to its field and give the field its
    // accessible name.
    lbl1->setBuddy(edtLidi);
    lbl2->setBuddy(edtKone);
    lbl3->setBuddy(edtDoba);

    sbar1 = Named(new platform::ScrollBar(1, 100, 1, 1, 1, client), "sbar1");
    Place(sbar1, 64, 208, 217, 16);
    lbl4->setBuddy(sbar1);

    btnSpocitej =
        Named(new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Spočítej"), client),
              "btnSpocitej");
    Place(btnSpocitej, 144, 128, 89, 41);

    setTabOrder(edtLidi, edtKone);
    setTabOrder(edtKone, edtDoba);
    setTabOrder(edtDoba, sbar1);
    setTabOrder(sbar1, btnSpocitej);
}

void TfrmHlavni::BuildMenus() {
    using platform::Named;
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

    // Not in the main menu: Ctrl+C belongs to the whole window, and the command
    // also stands alone in the result lines' context menu.
    Koprovatvsledky1 =
        Named(new QAction(QStringLiteral("Kopírovat výsledky"), this), "Koprovatvsledky1");
    // The standard Copy sequence, with a window-wide context, fires whichever child has the focus.
    // The action stays disabled until btnSpocitejClick enables it.
    Koprovatvsledky1->setShortcut(QKeySequence::Copy);
    Koprovatvsledky1->setShortcutContext(Qt::WindowShortcut);
    Koprovatvsledky1->setEnabled(false);
    addAction(Koprovatvsledky1);
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    PopupMenu1->addAction(Koprovatvsledky1);
}

void TfrmHlavni::Wire() {
    platform::OpenFromKeyboard(*this, *PopupMenu1);
    QWidget* client = Client();
    // A label passes a right click on to the client beneath it.
    client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(client, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click on the client outside the result rows opens no menu. The point is in
        // client coordinates, as the label geometries are.
        if (ResultArea().contains(at)) {
            // popup takes global screen coordinates, so the client-relative point is mapped first.
            PopupMenu1->popup(Client()->mapToGlobal(at));
        }
    });

    using platform::Guarded;
    connect(btnSpocitej, &QPushButton::clicked, this, Guarded([this] { btnSpocitejClick(); }));
    connect(sbar1, &QScrollBar::valueChanged, this, Guarded([this] { sbar1Change(); }));
    connect(Konec1, &QAction::triggered, this, Guarded([this] { Konec1Click(); }));
    connect(Nastaven1, &QAction::triggered, this, Guarded([this] { Nastaven1Click(); }));
    connect(Npovda2, &QAction::triggered, this, Guarded([this] { Npovda2Click(); }));
    connect(OProgramu1, &QAction::triggered, this, Guarded([this] { OProgramu1Click(); }));
    connect(Koprovatvsledky1, &QAction::triggered, this,
            Guarded([this] { Koprovatvsledky1Click(); }));
}

void TfrmHlavni::FormCreate() {
    setWindowTitle(QStringLiteral("Talvoran"));
    btnSpocitej->setText(QStringLiteral("Spočítej"));
    // Figure(row) relies on the row index and the figure number being the same. The static_assert
    // above only checks the count.
    for (std::size_t row = 0; row < std::size(kRowLabels); ++row) {
        (this->*kRowLabels[row])->SetCaption(Text(model::RowOf(model::Figure(row)).caption));
    }
    const std::filesystem::path file = model::DefaultSettingsPath();
    const std::optional<model::FileReadError> unread =
        model::NactiNastaveni(Nastaveni, file, kStartLockWait);
    // The notice is only stored here, because no box can be shown over a window that is not yet
    // visible.
    unreadNotice_ = unread ? QString::fromStdString(model::UnreadSettingsNotice(file, *unread))
                           : QString();
}

void TfrmHlavni::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (!unreadNotice_.isEmpty()) {
        // Once the window is on screen, so that the box has a window to stand over.
        QTimer::singleShot(0, this, [this] {
            // Clearing before showing means that a second queued timer, or a show event arriving
            // while the box is open, finds an empty notice and shows nothing.
            const QString notice = std::exchange(unreadNotice_, QString());
            if (!notice.isEmpty()) {
                platform::Application::Instance()->ShowNoticeBox(notice);
            }
        });
    }
}

void TfrmHlavni::btnSpocitejClick() {
    const model::TZadani input{.Lidi = edtLidi->Value(),
                               .Kone = edtKone->Value(),
                               .Doba = edtDoba->Value(),
                               .Podil = sbar1->value()};
    // The figures and failure start empty. The separator is read once, so every label and the
    // copied text use the same one.
    Calculation calculation{input, {}, platform::DecimalSeparator(), {}};
    std::exception_ptr failed;
    try {
        // Figures come one at a time in row order. Each label is updated as soon as its figure
        // arrives, and figures grows to the count that was reached before any failure.
        model::Spocitej(Nastaveni, input, [&](model::Figure figure, double value) {
            (this->*kRowLabels[std::size_t(figure)])
                ->SetCaption(Text(model::ResultLine(figure, value, calculation.separator)));
            calculation.figures.push_back(value);
        });
    } catch (const model::ECalculationError& error) {
        calculation.failure = model::ErrorBoxText(error.what());
        // The exception is kept so that last_ and the copy command can be updated first. It is
        // then rethrown unchanged.
        failed = std::current_exception();
    }
    last_ = std::move(calculation);
    Koprovatvsledky1->setEnabled(true);
    if (failed) {
        std::rethrow_exception(failed);
    }
}

void TfrmHlavni::Koprovatvsledky1Click() {
    if (!last_) {
        return;
    }
    const Calculation& last = *last_;
    // Plain text for editors and terminals; an HTML table, which spreadsheets and
    // word processors paste as cells.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(
        model::ResultText(last.input, last.figures, last.separator, last.failure)));
    data->setHtml(QString::fromStdString(
        model::ResultHtml(last.input, last.figures, last.separator, last.failure)));
    QGuiApplication::clipboard()->setMimeData(data);
}

QRect TfrmHlavni::ResultArea() const {
    QRect area;
    // The rectangles are joined from an empty QRect, which adds nothing. With the design's rows at
    // tops 256 through 352, the area starts at y 256 and reaches below the last row. It spans from
    // x 24 to the right edge of the widest label in the column at 176.
    for (platform::Label* TfrmHlavni::*row : kRowLabels) {
        area |= (this->*row)->geometry();
    }
    return area;
}

void TfrmHlavni::sbar1Change() {
    // The caption is rebuilt from the value on every change, including changes made from the
    // keyboard.
    lbl4->SetCaption(ShareText(sbar1->value()));
}

void TfrmHlavni::Konec1Click() {
    close();
}

void TfrmHlavni::OProgramu1Click() {
    AboutBox.ShowModal();
}

void TfrmHlavni::Nastaven1Click() {
    frmNastav.ZobrazNastaveni();
}

void TfrmHlavni::Npovda2Click() {
    frmNapoveda.ShowModal();
}

}  // namespace ui
