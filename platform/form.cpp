#include "platform/form.h"

#include "platform/focus_ring.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// The client scrolls only with its scroll bars and the wheel: keys belong to the
// controls and, past them, to the window (Enter, Escape).
class ClientScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

int TextHeight(int pixelSize) {
    return QFontMetrics(DesignFont(pixelSize)).height();
}

}  // namespace

int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t quotient = (std::llabs(product) + c / 2) / c;
    return int((product < 0) != (c < 0) ? -quotient : quotient);
}

bool ClassicFaceInstalled() {
    static const bool installed =
        QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive);
    return installed;
}

QFont DesignFont(int pixelSize) {
    // The stand-in is named directly rather than through the substitution, and
    // without a style hint of its own, like the system's other texts: each family
    // and hint that a font is asked for by costs a fontconfig fallback resolution.
    static const QString family =
        ClassicFaceInstalled() ? QStringLiteral("MS Sans Serif")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family);
    if (ClassicFaceInstalled()) {
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(std::max(pixelSize, 1));
    // The usual stand-ins are about a fifth wider than the classic face; narrowed,
    // texts keep the widths the windows were laid out for and do not run into
    // the controls beside them.
    if (!ClassicFaceInstalled()) {
        font.setStretch(kStandInStretch);
    }
    return font;
}

ScreenResolution ScreenResolution::Of(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {};
    }
    const qreal logicalDpi = screen->logicalDotsPerInchY();
    const qreal ratio = screen->devicePixelRatio();
    return {.ppi = qRound(logicalDpi * ratio), .ratio = ratio, .logicalDpi = logicalDpi};
}

QRect Scaling::operator()(const QRect& design) const {
    return {(*this)(design.left()), (*this)(design.top()), (*this)(design.width()),
            (*this)(design.height())};
}

QRect Scaling::Logical(const QRect& device) const {
    // Edges rather than sizes: a size divided on its own could put the right or
    // bottom edge a pixel further off than the rounding of either edge does.
    const auto logical = [&](int v) { return qRound(v / screen.ratio); };
    const int left = logical(device.left());
    const int top = logical(device.top());
    return {left, top, logical(device.left() + device.width()) - left,
            logical(device.top() + device.height()) - top};
}

QSize Scaling::Logical(const QSize& device) const {
    return Logical(QRect(QPoint(0, 0), device)).size();
}

QFont Scaling::Font(int devicePixels) const {
    QFont font = DesignFont(devicePixels);
    if (screen.ratio != 1) {
        // Qt renders a font at its logical pixel size times the ratio, and takes no
        // fractional pixel size but a point size.
        font.setPointSizeF(std::max(devicePixels, 1) / screen.ratio * 72 / screen.logicalDpi);
    }
    return font;
}

int Scaling::FontPixels(int designFontPixels, int screenPpi) {
    return MulDiv(designFontPixels, screenPpi, kDesignDpi);
}

Scaling Scaling::For(int designFontPixels, const ScreenResolution& screen) {
    // Text heights are measured at pixel sizes, which are device pixels here: the
    // font metrics of a pixel size do not depend on the screen.
    Scaling scaling;
    scaling.fontPixels = FontPixels(designFontPixels, screen.ppi);
    scaling.textHeight = TextHeight(scaling.fontPixels);
    scaling.designTextHeight = TextHeight(designFontPixels);
    scaling.screen = screen;
    return scaling;
}

QPoint CentredPosition(const QSize& screen, const QSize& outer) {
    return {std::max((screen.width() - outer.width()) / 2, 0),
            std::max((screen.height() - outer.height()) / 2, 0)};
}

Form::Form(const FormDesign& design)
    : QWidget(nullptr), design_(design), contentsBuilt_(!design.buildAtFirstShowing) {
    Qt::WindowFlags flags = (design.dialogFrame ? Qt::Dialog : Qt::Window) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.minimizeButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (design.maximizeButton) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    screen_ = ScreenResolution::Of(*this);
    // The window font costs no measuring, unlike the rest of the scaling.
    const Scaling unmeasured{.screen = screen_};
    setFont(unmeasured.Font(Scaling::FontPixels(design.fontPixels, screen_.ppi)));
    ShowFocusRing(*this);
    if (contentsBuilt_) {
        CreateClient();
        FitSize();
    }
}

void Form::CreateClient() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scrollArea_ = new ClientScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    client_ = new QWidget;
    client_->setBackgroundRole(QPalette::Window);
    scrollArea_->setWidget(client_);
    layout->addWidget(scrollArea_);
    // A client that scrolls shows the control with the focus, however it got it:
    // the scroll area itself follows only Tab, not the focus of a first showing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && client_->isAncestorOf(now)) {
            scrollArea_->ensureWidgetVisible(now);
        }
    });
}

const Scaling& Form::Scale() const {
    if (!scaling_) {
        scaling_ = Scaling::For(design_.fontPixels, screen_);
    }
    return *scaling_;
}

void Form::FitSize() {
    // The outer size is kept as designed; the window manager's frame and caption
    // come off it, and for a client-sized design the client is scaled instead.
    // Both are device pixels, given to Qt as logical ones.
    if (design_.sizeIsClient) {
        resize(Scale().Logical(
            QSize(Scale()(design_.size.width()), Scale()(design_.size.height()))));
    } else {
        resize(Scale().Logical(
            QSize(design_.size.width() - 2 * kDesignFrameWidth,
                  design_.size.height() - 2 * kDesignFrameWidth - kDesignCaptionHeight)));
    }
    if (!design_.resizable) {
        setFixedSize(size());
    }
}

void Form::EnsureContents() {
    if (contentsBuilt_) {
        return;
    }
    contentsBuilt_ = true;
    CreateClient();
    FitSize();
    BuildContents();
}

void Form::Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(Scale().Geometry(QRect(left, top, width, height)));
    control->installEventFilter(this);
    FitClient();
}

void Form::FitClient() {
    const QRect reach = client_->childrenRect();
    client_->setMinimumSize(std::max(reach.right() + 1, 0), std::max(reach.bottom() + 1, 0));
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // A control that grows or moves, such as a label taking a longer text, changes
    // how far the client reaches and so whether the window scrolls.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        watched->parent() == client_) {
        FitClient();
    }
    return QWidget::eventFilter(watched, event);
}

QFont Form::ScaledFont(int pixelSize) const {
    return Scale().Font(Scale()(pixelSize));
}

void Form::SetMenuBar(QMenuBar* menuBar) {
    layout()->setMenuBar(menuBar);
}

QSize Form::OuterSize() const {
    if (shownBefore_ || isVisible()) {
        return frameGeometry().size();
    }
    // Logical pixels, as the screen's geometry that it is centred in.
    if (design_.sizeIsClient) {
        return size() + Scale().Logical(QSize(2 * kDesignFrameWidth,
                                              2 * kDesignFrameWidth + kDesignCaptionHeight));
    }
    return Scale().Logical(design_.size);
}

void Form::Show() {
    EnsureContents();
    if (!shownBefore_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().topLeft() +
                 CentredPosition(screen->geometry().size(), OuterSize()));
        }
        shownBefore_ = true;
    }
    show();
    raise();
    activateWindow();
}

ModalResult Form::ShowModal() {
    QPointer<QWidget> previous = QApplication::activeWindow();
    modalResult_ = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (modalResult_ == ModalResult::None) {
        modalResult_ = ModalResult::Cancel;
    }
    if (previous) {
        previous->activateWindow();
    }
    return modalResult_;
}

void Form::SetModalResult(ModalResult result) {
    modalResult_ = result;
    if (modalLoop_ != nullptr && result != ModalResult::None) {
        modalLoop_->exit();
    }
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    if (modalLoop_ != nullptr && modalResult_ == ModalResult::None) {
        SetModalResult(ModalResult::Cancel);
    }
    emit Closed();
}

void Form::hideEvent(QHideEvent* event) {
    // Hiding a modal window by any means ends its wait (a handler's hide()).
    if (!event->spontaneous() && modalLoop_ != nullptr) {
        modalLoop_->exit();
    }
    QWidget::hideEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() & ~Qt::KeypadModifier) {
                break;
            }
            for (QPushButton* button : client_->findChildren<QPushButton*>()) {
                if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    event->accept();
                    return;
                }
            }
            break;
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
