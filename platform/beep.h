#pragma once

#include <functional>

namespace platform {

// Sounds the system's default beep, or calls the installed hook instead.
void Beep();

// Replaces what Beep does; an empty hook restores the system beep. Returns the
// previous hook so a test can put it back.
std::function<void()> SetBeepHook(std::function<void()> hook);

}  // namespace platform
