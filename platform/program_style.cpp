#include "platform/program_style.h"

#include <QProxyStyle>

namespace platform {

namespace {

class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // Drop-down lists drop below the field rather than opening as a menu laid
    // over it with the selected item under the pointer, as some styles do.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle* NewProgramStyle(const QString& baseKey) {
    return new ProgramStyle(baseKey);
}

}  // namespace platform
