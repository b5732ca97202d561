#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// Joins at exit too, should a start ever go without its finish: a thread still
// joinable when destroyed would end the program.
struct JoinedThread {
    std::thread thread;
    ~JoinedThread() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

std::thread& Reader() {
    static JoinedThread reader;
    return reader.thread;
}

// Nothing may change the locale or the environment while fontconfig reads them
// on the other thread, yet the QApplication being built does both: it sets the
// locale from the environment, and it removes the startup notification's
// identifier, and removing an entry moves every later one, which a concurrent
// reader can then miss. Both are made harmless beforehand: the same locale is set
// now, so that Qt's call stores nothing new, and the identifier goes to the end
// of the environment, where removing it clears one entry and moves none.
void SettleWhatQtChanges() {
    std::setlocale(LC_ALL, "");
    constexpr const char* kStartupId = "DESKTOP_STARTUP_ID";
    if (const char* id = std::getenv(kStartupId)) {
        const std::string value = id;
        unsetenv(kStartupId);
        setenv(kStartupId, value.c_str(), 1);
    }
}

}  // namespace

void StartReadingFontConfiguration() {
    std::thread& reader = Reader();
    if (reader.joinable()) {
        return;
    }
    SettleWhatQtChanges();
    try {
        reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration at the first font, as usual.
    }
}

void FinishReadingFontConfiguration() {
    std::thread& reader = Reader();
    if (reader.joinable()) {
        reader.join();
    }
}

}  // namespace platform
