#pragma once

#include "platform/form.h"
#include "tests/support/qt_test_support.h"

#include <functional>

namespace testsupport {

// Opens a window modally with open() and runs steps() while its modal wait
// runs; returns once open() has returned. Whatever the steps leave open is
// closed after them, so a failing step never leaves the test hanging.
// Returns whether the steps ran while the window was shown modally.
inline bool WhileModal(platform::Form* window, const std::function<void()>& open,
                       const std::function<void()>& steps) {
    ModalWatcher watcher;
    watcher.Expect(window);
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, window, [&] {
        if (!window->IsModal() || !window->isVisible()) {
            return;
        }
        poll.stop();
        ran = QApplication::activeModalWidget() == window;
        if (ran) {
            steps();
        }
        if (window->isVisible()) {
            window->close();
        }
    });
    poll.start();
    open();
    return ran;
}

// Sends a key as the window system does, to whichever control of the window has
// the focus; a window that a modal window blocks never sees it.
inline void KeyToWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

}  // namespace testsupport
