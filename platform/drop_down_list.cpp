#include "platform/drop_down_list.h"

#include <QApplication>
#include <QProxyStyle>

namespace platform {

namespace {

// The list drops down below the field rather than opening as a menu laid over it
// with the selected item under the pointer, which is what some styles do.
class BelowFieldStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* ListStyle() {
    // One for every list of the program; it lives as long as the application's style.
    static QStyle* const style = [] {
        auto* created = new BelowFieldStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

}  // namespace

DropDownList::DropDownList(const QStringList& items, QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    setCurrentIndex(-1);
}

void DropDownList::showPopup() {
    // Taken on at the first opening rather than at creation: the style object
    // costs a noticeable share of a window's construction, and nothing of the
    // closed field looks different with it.
    if (style() != ListStyle()) {
        setStyle(ListStyle());
    }
    QComboBox::showPopup();
}

void DropDownList::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

}  // namespace platform
