#include "platform/focus_ring.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>

namespace platform {

namespace {

// The ring itself: a frame drawn round the control, outside it, so that it
// hides none of the control's own pixels and looks the same on every kind.
class Ring : public QFocusFrame {
  public:
    explicit Ring(QWidget* parent) : QFocusFrame(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QWidget* control = widget();
        if (control == nullptr) {
            return;
        }
        // The whole band between the frame's edge and the control: the style's
        // margin, at least one device pixel at every ratio.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(control->palette().color(QPalette::WindowText));
        QPainterPath ring;
        ring.addRect(rect());
        ring.addRect(QRect(control->mapTo(parentWidget(), QPoint(0, 0)) - pos(), control->size()));
        painter.drawPath(ring);
    }
};

class FocusRing : public QObject {
  public:
    explicit FocusRing(QWidget& window) : QObject(&window), window_(window) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { Follow(now); });
    }

  private:
    void Follow(QWidget* now) {
        // Focus that leaves for another window leaves this window's ring where
        // it was: the control keeps the focus within this window.
        if (now == nullptr || now->window() != &window_) {
            return;
        }
        if (!ring_) {
            ring_ = new Ring(&window_);
        }
        ring_->setWidget(now);
        ring_->show();
    }

    QWidget& window_;
    QPointer<Ring> ring_;
};

}  // namespace

void ShowFocusRing(QWidget& window) {
    new FocusRing(window);
}

}  // namespace platform
