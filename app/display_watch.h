#pragma once

namespace app {

// Watches the application object's construction, where Qt connects to its display
// server, so that the program needs no connection of its own to learn beforehand
// whether a display is there: a second connection made and dropped just before
// Qt's costs start-up time, and on a display server that resets when its last
// client leaves it can take Qt's connection down with it.
// While a watch lives, Qt's messages are held back. A fatal one, which is how Qt
// says it could start no platform before it aborts, ends the program with status
// 1 and the one Czech line of DisplayProblem when that names a missing display;
// otherwise Qt's messages go out and Qt aborts as it would have. When the watch
// goes, the held messages are passed on as they came.
// One watch at a time.
class DisplayWatch {
  public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
};

}  // namespace app
