#include "app/display_watch.h"

#include "app/command_line.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace app {

namespace {

struct HeldMessage {
    QtMsgType type;
    // The context's texts are Qt's own string literals, which live as long as
    // the program.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Qt's threads may log while the application object is being built.
std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;
bool watching = false;

// Puts the handler that was there back and logs the held messages again through it.
void PassOnHeld() {
    watching = false;
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held) {
        const QMessageLogger logger(message.file, message.line, message.function,
                                    message.category);
        const QByteArray text = message.text.toUtf8();
        switch (message.type) {
            case QtDebugMsg:
                logger.debug("%s", text.constData());
                break;
            case QtInfoMsg:
                logger.info("%s", text.constData());
                break;
            case QtWarningMsg:
                logger.warning("%s", text.constData());
                break;
            default:
                logger.critical("%s", text.constData());
                break;
        }
    }
    held.clear();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.file, context.line, context.function, context.category, text});
    if (!watching) {
        PassOnHeld();  // a thread of Qt's that logged as the watch went
        return;
    }
    if (type != QtFatalMsg) {
        return;
    }
    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        const std::string line = MissingDisplayLine(problem);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        // Qt is half built: nothing of it is to be torn down.
        _exit(kNoDisplayStatus);
    }
    // Something else stopped Qt: its own words say what, and it aborts on return.
    PassOnHeld();
}

}  // namespace

DisplayWatch::DisplayWatch() {
    const std::lock_guard lock(heldLock);
    watching = true;
    previous = qInstallMessageHandler(Hold);
}

DisplayWatch::~DisplayWatch() {
    const std::lock_guard lock(heldLock);
    PassOnHeld();
}

}  // namespace app
