#pragma once

#include <QGroupBox>
#include <QString>

namespace platform {

// A framed group with a caption on its top edge, drawn in the group's own font.
// Controls placed in it are positioned from its top left corner; a control
// given a font of its own keeps it whatever font the group has, and one without
// shows the group's.
class GroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit GroupBox(const QString& caption, QWidget* parent = nullptr);

    // Where the caption is drawn: indented from the left edge, as high as a line
    // of the group's font.
    QRect CaptionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
