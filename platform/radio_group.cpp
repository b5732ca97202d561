#include "platform/radio_group.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <utility>

namespace platform {

namespace {

// A button of a group. The library gives the button last focused a place on the
// Tab chain whenever a button takes the focus; the group then sets its own rule
// again, which follows the selection instead. The arrow keys go to the group.
class GroupButton : public QRadioButton {
  public:
    GroupButton(const QString& caption, RadioGroup* group, std::function<void()> onFocus,
                std::function<bool(QRadioButton*, int)> onArrow)
        : QRadioButton(caption, group),
          onFocus_(std::move(onFocus)),
          onArrow_(std::move(onArrow)) {}

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        onFocus_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->modifiers() & ~Qt::KeypadModifier) == 0 && onArrow_(this, event->key())) {
            event->accept();
            return;
        }
        QRadioButton::keyPressEvent(event);
    }

  private:
    std::function<void()> onFocus_;
    std::function<bool(QRadioButton*, int)> onArrow_;
};

}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : GroupBox(caption, parent) {
    group_.setExclusive(true);
    for (const QString& item : items) {
        auto* button = new GroupButton(
            item, this, [this] { UpdateTabStops(); },
            [this](QRadioButton* from, int key) { return Arrow(from, key); });
        group_.addButton(button, int(buttons_.size()));
        buttons_ << button;
    }
    connect(&group_, &QButtonGroup::idToggled, this, [this] { UpdateTabStops(); });
    UpdateTabStops();
    Arrange();
}

int RadioGroup::ItemIndex() const {
    return group_.checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, Count() - 1);
    if (index < 0) {
        // An exclusive group keeps one button selected; clearing needs it let go.
        group_.setExclusive(false);
        for (QRadioButton* button : buttons_) {
            button->setChecked(false);
        }
        group_.setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    UpdateTabStops();
}

bool RadioGroup::Arrow(QRadioButton* button, int key) {
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) {
        step = 1;
    } else if (key == Qt::Key_Up || key == Qt::Key_Left) {
        step = -1;
    } else {
        return false;
    }
    const int from = int(buttons_.indexOf(button));
    QRadioButton* next = buttons_[(from + step + Count()) % Count()];
    next->setChecked(true);
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void RadioGroup::UpdateTabStops() {
    for (QRadioButton* button : buttons_) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    GroupBox::resizeEvent(event);
    Arrange();
}

void RadioGroup::changeEvent(QEvent* event) {
    GroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Arrange();
    }
}

void RadioGroup::Arrange() {
    if (buttons_.isEmpty()) {
        return;
    }
    // Below the caption the rows share the height evenly, the odd pixels split
    // above and below them; each button is indented like the caption.
    const int line = QFontMetrics(font()).height();
    const int indent = CaptionRect().left();
    const int room = std::max(height() - line - 4, 0);
    const int row = room / Count();
    const int top = line + (room % Count()) / 2;
    for (int i = 0; i < Count(); ++i) {
        buttons_[i]->setGeometry(indent, top + i * row, std::max(width() - 2 * indent, 0), row);
    }
}

}  // namespace platform
