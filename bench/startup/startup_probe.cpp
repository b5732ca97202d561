// Starts a program on the current X display and measures the time from the
// process start to the first paint of its first top-level window, and the
// process's peak resident memory shortly afterwards.
//
// Usage: startup_probe SETTLE_MS PROGRAM [ARGS...]
// Prints: "<milliseconds> <peak kB>" on success, exits 1 on a time-out.
//
// The first paint is seen from outside, without any hook in the program: the
// window is mapped with no background (as Qt does), so it reads as black until
// the program paints its face colour; the probe samples a pixel of the window
// until it is no longer black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    Window mapped = 0;
    const auto deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !mapped && !event.xmap.override_redirect)
                mapped = event.xmap.window;
        }
        if (mapped && Painted(display, mapped)) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto painted = Clock::now();
    const bool ok = painted < deadline;

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = PeakKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!ok) {
        std::fprintf(stderr, "startup_probe: no window painted within 20 s\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(painted - start).count();
    std::printf("%.2f %ld\n", ms, peak);
    return 0;
}
