#pragma once

#include <QButtonGroup>
#include <QList>
#include <QRadioButton>
#include <QStringList>

#include "platform/group_box.h"

namespace platform {

// A group of radio buttons in one column under a caption, at most one of them
// selected. The buttons share the room below the caption evenly and show the
// group's font. Tab lands on the selected button and passes over the group when
// none is selected. On a button, Down and Right select and focus the next one,
// Up and Left the one before, round from one end to the other; Enter and Escape
// are left to the window.
class RadioGroup : public GroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The index of the selected button; -1 when none is selected.
    int ItemIndex() const;

    // Selects the button at index clamped to -1 .. the button count - 1; -1
    // leaves none selected. With two buttons: SetItemIndex(5) selects the
    // second, SetItemIndex(-2) clears both, and ItemIndex() reads 1 and -1.
    void SetItemIndex(int index);

    QRadioButton* Button(int index) const { return buttons_.at(index); }
    int Count() const { return int(buttons_.size()); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Arrange();
    // Moves the selection and the focus from button one button on for an arrow
    // key; false for any other key.
    bool Arrow(QRadioButton* button, int key);
    // Only the selected button is on the Tab chain; every button still takes a click.
    void UpdateTabStops();

    QButtonGroup group_;
    QList<QRadioButton*> buttons_;
};

}  // namespace platform
