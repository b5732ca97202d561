/*
 * Builds the help window's memo from help text compiled in as a resource and hides the window when
 * its OK button is clicked. The controls are created only at the window's first showing, through
 * BuildContents.
 */
#include "ui/help_window.h"

#include "platform/accessibility.h"
#include "platform/application.h"

#include <QFile>

namespace ui {

QStringList HelpText() {
    QFile file(QStringLiteral(":/help_text.txt"));
    // A resource that cannot be opened yields an empty list rather than an error, and the window
    // then opens with an empty memo.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The file ends its last line with a line break, which starts no line of its own.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

TfrmNapoveda::TfrmNapoveda()
    : Form(platform::FormDesign{.size = {469, 509}, .buildAtFirstShowing = true}) {
    setWindowTitle(QStringLiteral("Nápověda"));
    platform::ReportAsDialog(*this);
}

void TfrmNapoveda::BuildContents() {
    using platform::Named;
    napov = Named(new platform::Memo(Client()), "napov");
    napov->SetLines(HelpText());
    napov->setAccessibleName(QStringLiteral("Nápověda"));
    Place(napov, 16, 16, 425, 385);
    BitBtn1 =
        Named(new platform::BitBtn(platform::BitBtn::Kind::Ok, QString(), Client()), "BitBtn1");
    Place(BitBtn1, 192, 424, 89, 41);
    // Tab moves from the memo to OK, so the text can be scrolled from the keyboard before the
    // window is closed.
    setTabOrder(napov, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, platform::Guarded([this] { BitBtn1Click(); }));
}

void TfrmNapoveda::BitBtn1Click() {
    hide();
}

}  // namespace ui
