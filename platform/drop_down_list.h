#pragma once

#include <QComboBox>
#include <QStringList>

namespace platform {

// A pick-only drop-down list: the user can only choose one of its items, which
// keep the order they are given in. Its item index is -1 while nothing is
// selected, and the field then shows nothing. Enter and Escape on the closed
// list are left to the window (its default button, or nothing). The program's
// style (NewProgramStyle) makes the list drop down below the field.
class DropDownList : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownList(const QStringList& items, QWidget* parent = nullptr);

    // The index of the selected item; -1 when none is selected.
    int ItemIndex() const { return currentIndex(); }

    // Selects the item at index, handed over unchanged: an index outside the
    // items (negative, or the item count and above) selects nothing.
    // SetItemIndex(3) on "A", "B", "C" -> ItemIndex() == -1, the field empty.
    void SetItemIndex(int index);
};

}  // namespace platform
