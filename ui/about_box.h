#pragma once

#include "platform/button.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel.h"

namespace ui {

// The About box: the program's picture, name, version and authors on a
// bevelled panel, and an OK button, the only control that takes the focus.
// Shown modally from the main window's menu "O Programu"; OK or the title
// bar's close button hide it, and it reopens where it was. Its controls are
// built at its first showing (EnsureContents).
class TAboutBox : public platform::Form {
    Q_OBJECT
  public:
    // Reads the picture's header; its pixels are decoded when first painted.
    TAboutBox();

    platform::Panel* Panel1 = nullptr;
    platform::Image* ProgramIcon = nullptr;
    platform::Label* ProductName = nullptr;
    platform::Label* Version = nullptr;
    platform::Label* Copyright = nullptr;
    platform::Button* OKButton = nullptr;

    // Hides the box.
    void OKButtonClick();

  protected:
    void BuildContents() override;

  private:
    platform::JpegPicture picture_;
};

}  // namespace ui
