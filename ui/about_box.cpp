/*
 * The About dialog for the program. The constructor sets a fixed 367 by 212 client size with a
 * dialog frame, the title and the dialog role for accessibility, and reads the picture bytes from
 * the resources once. The widgets are made separately in BuildContents, with the design's
 * buildAtFirstShowing flag set. That method lays out a panel holding the picture and three labels,
 * plus an OK button on the client area.
 */
#include "ui/about_box.h"

#include "platform/accessibility.h"
#include "platform/application.h"

#include <QFile>

namespace ui {

namespace {

QByteArray AboutPicture() {
    QFile file(QStringLiteral(":/about_picture.jpg"));
    // If the resource cannot be opened, an empty array comes back and the icon gets that.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TAboutBox::TAboutBox()
    : Form(platform::FormDesign{.size = {367, 212},
                                .sizeIsClient = true,
                                .fontPixels = 14,
                                .resizable = false,
                                .minimizeButton = false,
                                .dialogFrame = true,
                                .buildAtFirstShowing = true}),
      picture_(AboutPicture()) {
    setWindowTitle(QStringLiteral("O Programu"));
    platform::ReportAsDialog(*this);
}

void TAboutBox::BuildContents() {
    using platform::Named;
    // Panel1 must exist before the icon and labels, which are created with it as their parent.
    Panel1 = Named(new platform::Panel(Client()), "Panel1");
    Place(Panel1, 10, 10, 346, 143);

    ProgramIcon = Named(new platform::Image(Panel1), "ProgramIcon");
    Place(ProgramIcon, 18, 18, 70, 81);
    ProgramIcon->SetPicture(picture_);
    ProgramIcon->setAccessibleName(QStringLiteral("Jednorožec na štítu"));
    ProgramIcon->setAccessibleDescription(
        QStringLiteral("Bílý jednorožec vzpínající se na černém poli, nad dolním okrajem štítu"));

    // Every label is parented to Panel1 and gets the same height of 16.
    auto label = [&](const char* name, const QString& caption, int left, int top, int width) {
        return platform::PlaceLabel(*this, Panel1, name, caption, {left, top, width, 16});
    };
    ProductName = label("ProductName", QStringLiteral("Talvoran"), 108, 20, 199);
    Version = label("Version", QStringLiteral("Verze 2.0"), 108, 49, 55);
    Copyright = label("Copyright", QStringLiteral("Autoři: tým Talvoran"), 18, 106, 120);

    OKButton = Named(new platform::Button(QStringLiteral("OK"), Client()), "OKButton");
    OKButton->setDefault(true);
    OKButton->SetModalResult(platform::ModalResult::Ok);
    Place(OKButton, 137, 166, 92, 30);
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButtonClick(); }));
}

// Only hides the window; the Ok modal result comes from the button's own setting.
void TAboutBox::OKButtonClick() {
    hide();
}

}  // namespace ui
