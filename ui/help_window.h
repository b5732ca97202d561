#pragma once

#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/memo.h"

#include <QStringList>

namespace ui {

// The program's help text, one entry per line (51 lines), from the text
// compiled into the program.
QStringList HelpText();

// The help window: the help text in a read-only memo and an OK button. Shown
// modally from the main window (menu "Nápověda" or F1); OK or the title bar's
// close button hide it, and it reopens with its place, size and scroll position.
// Its controls are built at its first showing (EnsureContents).
class TfrmNapoveda : public platform::Form {
    Q_OBJECT
  public:
    TfrmNapoveda();

    platform::Memo* napov = nullptr;
    platform::BitBtn* BitBtn1 = nullptr;

    // Hides the window.
    void BitBtn1Click();

  protected:
    void BuildContents() override;
};

}  // namespace ui
