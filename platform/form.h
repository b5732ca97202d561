#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

class QEventLoop;
class QMenuBar;
class QScrollArea;

namespace platform {

// Windows are designed at this many pixels per inch.
inline constexpr int kDesignDpi = 120;

// Window frame and caption that a designed outer size includes; the window
// manager draws its own, so a window's client gets the outer size minus these.
inline constexpr int kDesignFrameWidth = 4;
inline constexpr int kDesignCaptionHeight = 23;

// a * b / c rounded to the nearest integer, halves away from zero.
// MulDiv(13, 96, 120) -> 10, MulDiv(17, 12, 15) -> 14
int MulDiv(int a, int b, int c);

// Horizontal stretch, in percent, of a stand-in face for "MS Sans Serif".
inline constexpr int kStandInStretch = 83;

// Whether "MS Sans Serif" itself is installed. Looked up once in the list of
// installed families: asking the font database for one family by name runs a
// fontconfig alias resolution that costs a sizeable share of the start-up.
bool ClassicFaceInstalled();

// The font of a window or control: "MS Sans Serif" at a pixel height, with the
// system's sans serif, narrowed to the classic face's widths, standing in where
// that family is missing.
QFont DesignFont(int pixelSize);

// A screen as the scaling sees it. Qt scales windows by the screen's device pixel
// ratio and reports its resolution in logical pixels; the screen's own pixels
// per inch are the product of the two (120 at 125 %, 144 at 150 %).
struct ScreenResolution {
    int ppi = 96;           // device pixels per inch
    qreal ratio = 1;        // device pixels per logical pixel
    qreal logicalDpi = 96;  // by which Qt turns a point size into logical pixels

    // The screen that widget is on (the primary screen before it has one).
    static ScreenResolution Of(const QWidget& widget);
};

// How a window designed at 120 pixels per inch fits a screen, in the screen's
// device pixels: its font height scaled by the ratio of resolutions, then every
// position, size and own font by the ratio of the new font's text height to the
// design font's (16 pixels for the classic face; the stand-in's own height at
// the design size otherwise). Qt takes the results as logical pixels: Logical()
// and Font() divide by the screen's device pixel ratio.
struct Scaling {
    int fontPixels = 13;        // the window font's height in device pixels
    int textHeight = 16;        // the window font's text height on this screen, device pixels
    int designTextHeight = 16;  // the same face's text height at the design size
    ScreenResolution screen;

    // Design pixels to device pixels.
    int operator()(int design) const { return MulDiv(design, textHeight, designTextHeight); }
    QRect operator()(const QRect& design) const;

    // Device pixels to Qt's logical pixels: each edge divided by the ratio and
    // rounded, so that every edge lands within a pixel of where it belongs.
    // At ratio 1.25: Logical({56, 24, 73, 20}) -> {45, 19, 58, 16}
    QRect Logical(const QRect& device) const;
    QSize Logical(const QSize& device) const;
    // A design rectangle as the logical rectangle that Qt is given.
    QRect Geometry(const QRect& design) const { return Logical((*this)(design)); }

    // The design font whose text is devicePixels high on this screen: a pixel
    // size at ratio 1, else the point size that Qt turns into those device pixels.
    QFont Font(int devicePixels) const;

    static Scaling For(int designFontPixels, const ScreenResolution& screen);
    static Scaling For(int designFontPixels, int screenPpi) {
        return For(designFontPixels, ScreenResolution{.ppi = screenPpi});
    }
    // The window font's pixel height on a screen: the design height by the ratio
    // of resolutions. FontPixels(13, 96) -> 10
    static int FontPixels(int designFontPixels, int screenPpi);
};

// Top left corner that centres a window of outer size on a screen; each
// coordinate truncated toward zero and raised to 0 if negative.
QPoint CentredPosition(const QSize& screen, const QSize& outer);

// Gives a control or menu item its design name, by which tests and accessibility
// tools find it, and returns it: Named(new Label(...), "lbl1").
template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
}

// What a closed modal window reports.
enum class ModalResult { None, Ok, Cancel };

// How a window is designed.
struct FormDesign {
    QSize size;                 // in design pixels
    bool sizeIsClient = false;  // false: frame, caption and menu bar included
    int fontPixels = 13;        // the window font
    bool resizable = true;
    bool minimizeButton = true;
    bool maximizeButton = false;
    bool dialogFrame = false;  // a dialog's frame: to the window manager a dialog, without an icon
    // The controls are made by BuildContents at the first showing instead of by
    // the constructor, so that a window nobody opens costs the start-up nothing.
    bool buildAtFirstShowing = false;
};

// The base of every window: scaled from design pixels, centred at its first
// showing and reopened where it was, hidden (never destroyed) when closed,
// modal or modeless. Enter presses the default button wherever the focused
// control does not take Enter itself; Escape does nothing. Controls are placed
// on Client() and keep their places when the window is resized; contents that
// do not fit make the client scroll.
class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(const FormDesign& design);

    // The creation handler; the application runs it once, right after creating the window.
    virtual void FormCreate() {}

    // Where the controls go; made with the controls, so null before them in a
    // window that is built at its first showing.
    QWidget* Client() const { return client_; }
    // Worked out at the first use: it measures fonts, which takes a while.
    const Scaling& Scale() const;

    // Builds the controls of a window that waits for its first showing, now; does
    // nothing the second time or for a window that its constructor builds.
    void EnsureContents();

    // Puts a control on the client at a designed position and size. The client
    // scrolls whenever its controls, as they are sized at the moment, do not fit.
    void Place(QWidget* control, int left, int top, int width, int height);

    // A control's own font, designed at pixelSize, scaled like the controls.
    QFont ScaledFont(int pixelSize) const;

    // Puts a menu bar above the client.
    void SetMenuBar(QMenuBar* menuBar);

    // Shows the window modeless, brought to the front and activated: centred on the
    // primary screen the first time, afterwards where it was when it was hidden.
    void Show();

    // Shows the window modally: the program's other windows take no input until it
    // closes. Returns Ok when a button with modal result Ok (or SetModalResult)
    // ended it, Cancel when it was closed otherwise.
    ModalResult ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr; }

    // Ends the modal wait with result; the window hides when the wait ends.
    void SetModalResult(ModalResult result);
    ModalResult GetModalResult() const { return modalResult_; }

  signals:
    // The window has been closed by the user or by close().
    void Closed();

  protected:
    // Makes the controls of a window designed to be built at its first showing.
    virtual void BuildContents() {}

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QSize OuterSize() const;
    // The scrolling client that the controls are placed on.
    void CreateClient();
    // Gives the window its designed size, scaled where the design is of the client.
    void FitSize();
    // Makes the client as large as its controls reach, so that whatever lies past
    // the window's edge can be scrolled to.
    void FitClient();

    FormDesign design_;
    ScreenResolution screen_;
    mutable std::optional<Scaling> scaling_;
    bool contentsBuilt_ = false;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    ModalResult modalResult_ = ModalResult::None;
    bool shownBefore_ = false;
};

}  // namespace platform
