/*
 * Builds a fixed, non-editable list with nothing selected; SetItemIndex turns any out-of-range
 * index into -1.
 */
#include "platform/drop_down_list.h"

namespace platform {

DropDownList::DropDownList(const QStringList& items, QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    setCurrentIndex(-1);
}

void DropDownList::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

}  // namespace platform
