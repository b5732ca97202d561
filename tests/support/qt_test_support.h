#pragma once

#include "platform/application.h"
#include "platform/beep.h"
#include "platform/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <utility>

namespace testsupport {

// What a modal message box showed before the watcher closed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    bool okButton = false;
};

// Watches for modal windows while it lives, so that a test never hangs on one.
// Every message box is recorded in `boxes` and answered with OK. A box fails the
// running test unless the test said it expects boxes (ExpectBoxes); any other
// modal window fails it unless the test drives that window itself (Expect), and
// is closed. Watchers nest: the newest one acts, and the test main keeps one
// for the whole run, so a box in a test without a watcher of its own fails too.
class ModalWatcher : public QObject {
  public:
    ModalWatcher() : outer_(Current()) {
        Current() = this;
        connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_.start(5);
    }
    ~ModalWatcher() override { Current() = outer_; }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    // The test expects message boxes and looks at `boxes` itself.
    void ExpectBoxes() { boxesExpected_ = true; }
    // A modal window that the test itself deals with.
    void Expect(QWidget* window) { expected_ = window; }

    QList<SeenBox> boxes;

  private:
    static ModalWatcher*& Current() {
        static ModalWatcher* current = nullptr;
        return current;
    }

    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (Current() != this || modal == nullptr || modal == expected_) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            SeenBox seen{box->windowTitle(),
                         box->text(),
                         box->icon(),
                         box->textFormat(),
                         int(box->buttons().size()),
                         box->button(QMessageBox::Ok) != nullptr};
            boxes << seen;
            box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click()
                                                    : box->reject();
            if (!boxesExpected_) {
                QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + seen.text),
                             __FILE__, __LINE__);
            }
            return;
        }
        const QString name = modal->objectName();
        modal->close();
        modal->hide();
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal window: ") + name), __FILE__,
                     __LINE__);
    }

    ModalWatcher* outer_;
    QTimer timer_;
    QPointer<QWidget> expected_;
    bool boxesExpected_ = false;
};

// Counts system beeps while it lives.
class BeepCounter {
  public:
    BeepCounter() : previous_(platform::SetBeepHook([this] { ++count; })) {}
    ~BeepCounter() { platform::SetBeepHook(std::move(previous_)); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count = 0;

  private:
    std::function<void()> previous_;
};

// Sends one key with its text, as the keyboard would, to a widget.
inline void Type(QWidget* widget, const QString& text, int key = 0,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// How long a wait for the window system may take: generous, as a busy machine
// can hold a test back for seconds.
constexpr int kPatienceMs = 60000;

// Shows a window, waits until it is active and puts the focus on control, as a
// click or Tab would leave it. A failure fails the running test.
inline void ShowFocused(platform::Form& window, QWidget* control) {
    window.Show();
    QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
    control->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control, kPatienceMs);
}

// Runs the application's event loop as the program does; a watchdog ends it
// with 99 should the test's own ending never come.
inline int RunWithWatchdog(platform::Application* app) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, app, [] { QApplication::exit(99); });
    watchdog.start(kPatienceMs);
    return app->Run();
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? (void)qputenv(name_, old_) : (void)qunsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The height in device pixels at which Qt renders font on the primary screen:
// a pixel size, or a point size at the screen's logical resolution, times the
// screen's device pixel ratio.
inline double DevicePixelHeight(const QFont& font) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double logical = font.pixelSize() > 0
                               ? font.pixelSize()
                               : font.pointSizeF() * screen->logicalDotsPerInchY() / 72;
    return logical * screen->devicePixelRatio();
}

// Where Qt is told to put a design rectangle: s's device pixels, each edge
// divided by the screen's device pixel ratio and rounded.
inline QRect LogicalRect(const platform::Scaling& s, int left, int top, int width, int height) {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const auto logical = [&](int device) { return qRound(device / ratio); };
    const int x = logical(s(left)), y = logical(s(top));
    return {x, y, logical(s(left) + s(width)) - x, logical(s(top) + s(height)) - y};
}
inline QPoint LogicalPoint(const platform::Scaling& s, int left, int top) {
    return LogicalRect(s, left, top, 0, 0).topLeft();
}
// A size in device pixels as Qt is given it.
inline QSize LogicalSize(const QSize& device) {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return {qRound(device.width() / ratio), qRound(device.height() / ratio)};
}

}  // namespace testsupport

// A test main on the program's own application object, without a display and
// with a settings folder of its own, so the user's settings are never touched.
#define TALVORAN_TEST_MAIN(TestClass)                             \
    int main(int argc, char** argv) {                             \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {      \
            qputenv("QT_QPA_PLATFORM", "offscreen");              \
        }                                                         \
        QTemporaryDir settingsHome;                               \
        qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8()); \
        platform::Application application(argc, argv);            \
        application.SetTitle(QStringLiteral("Talvoran"));         \
        testsupport::ModalWatcher modalWatcher;                   \
        TestClass test;                                           \
        return QTest::qExec(&test, argc, argv);                   \
    }
