/*
 * Beep calls the stored hook if one is set, else the system beep; SetBeepHook swaps hooks.
 */
#include "platform/beep.h"

#include <QApplication>

#include <utility>

namespace platform {

namespace {
// A function-local static, built at its first use whatever the order of initialisation.
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Beep() {
    if (Hook()) {
        Hook()();
    } else {
        QApplication::beep();
    }
}

std::function<void()> SetBeepHook(std::function<void()> hook) {
    return std::exchange(Hook(), std::move(hook));
}

}  // namespace platform
