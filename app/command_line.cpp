/*
 * Decides what to do with the command line before any window exists, and finds out whether the
 * display server Qt would use can be reached. HandleCommandLine looks for help first, then
 * version, then rejects the first other argument. DisplayProblem splits QT_QPA_PLATFORM with
 * PlatformNames and asks XProblem or WaylandProblem in turn. Each of those opens a connection and
 * drops it again, and returns either a Czech reason or an empty string. MissingDisplayLine wraps
 * such a reason for standard error.
 */
#include "app/command_line.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace app {

namespace {

// The status for a bad argument, as the help text's last line promises.
constexpr int kUsageError = 2;

constexpr std::string_view kProgram = "talvoran";

constexpr std::string_view kHelp =
    "Použití: talvoran [--help | --version]\n"
    "Otevře okno programu Talvoran: z počtu lidí, koní a týdnů pobytu posádky\n"
    "spočítá rozlohy užitkových budov hradu, cisterny a celého hradu.\n"
    "\n"
    "  --help     vypíše tuto nápovědu\n"
    "  --version  vypíše verzi\n"
    "\n"
    "Výpočet na příkazové řádce bez okna: talvoran-calc --help.\n"
    "Návratový kód: 0 program skončil, 1 chybí grafické prostředí,\n"
    "2 chybné argumenty.\n";

// Writes exactly size bytes, embedded NULs included, and flushes at once.
void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// An unset variable reads as empty, so every caller treats set-but-empty the same as unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string XProblem() {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) {
        return "není nastavena proměnná DISPLAY s displejem X11";
    }
    // A display that exists but refuses us (no authority, server gone) counts as
    // missing too.
    Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr) {
        return "nelze se připojit k displeji X11 " + Quoted(display);
    }
    XCloseDisplay(connection);
    return {};
}

std::string WaylandProblem() {
    if (!Environment("WAYLAND_SOCKET").empty()) {
        return {};  // a connection handed over by whoever started us
    }
    std::string name = Environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    std::string path = name;
    // A name starting with '/' is taken as a full socket path. Any other name is joined to the
    // runtime folder, e.g. "wayland-0" becomes "$XDG_RUNTIME_DIR/wayland-0".
    if (name.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "není nastavena proměnná XDG_RUNTIME_DIR se složkou compositoru Wayland";
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the terminating NUL copied by memcpy also fits in sun_path.
    const bool fits = path.size() < sizeof address.sun_path;
    if (fits) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    }
    // The socket is opened even when the path does not fit; connected is then false, and the
    // socket is closed either way.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fits && socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0) {
        ::close(socket);
    }
    if (!connected) {
        return "nelze se připojit ke compositoru Wayland " + Quoted(path);
    }
    return {};
}

// The platform names of QT_QPA_PLATFORM, a list separated by semicolons, each
// without its options after a colon.
std::vector<std::string> PlatformNames(const std::string& setting) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With <=, an empty setting or a trailing ';' still yields one empty piece, which is skipped.
    // For example, "wayland;xcb:foo" gives {"wayland", "xcb"} and "" gives {}.
    while (start <= setting.size()) {
        std::size_t end = setting.find(';', start);
        if (end == std::string::npos) {
            end = setting.size();
        }
        std::string name = setting.substr(start, end - start);
        // Without a ':', find gives npos and the whole piece is kept.
        name = name.substr(0, name.find(':'));
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

std::string DisplayProblem() {
    const std::vector<std::string> platforms = PlatformNames(Environment("QT_QPA_PLATFORM"));
    if (platforms.empty()) {
        // Qt picks X11, or Wayland in a Wayland session; either one that answers will do.
        const std::string x = XProblem();
        // X is enough when it answers, and its reason alone is reported when nothing points to a
        // Wayland session.
        if (x.empty() || (Environment("WAYLAND_DISPLAY").empty() &&
                          Environment("WAYLAND_SOCKET").empty())) {
            return x;
        }
        const std::string wayland = WaylandProblem();
        // When both fail, both reasons are joined by "; ".
        return wayland.empty() ? wayland : x + "; " + wayland;
    }
    // Qt tries the listed platforms in turn; the first that answers is used.
    std::string problem;
    for (const std::string& platform : platforms) {
        if (platform == "xcb") {
            // Only the last failed platform's reason survives to be returned.
            problem = XProblem();
        } else if (platform.starts_with("wayland")) {
            problem = WaylandProblem();
        } else {
            // Any platform name other than xcb or wayland* ends the search as reachable, even
            // after earlier ones failed.
            return {};  // offscreen and the like need no display server
        }
        if (problem.empty()) {
            return {};
        }
    }
    return problem;
}

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // argv[0], the program's own name, is skipped.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Help wins wherever it stands, so "--version --help" and "foo --help" both print help and
    // return 0.
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            Print(stdout, kHelp);
            return 0;
        }
    }
    for (const std::string_view argument : arguments) {
        if (argument == "--version") {
            Print(stdout, "Talvoran " TALVORAN_VERSION "\n");
            return 0;
        }
    }
    if (!arguments.empty()) {
        // Only the first argument is reported, even when several are unknown.
        const std::string what = arguments.front().starts_with("-") ? "neznámý přepínač "
                                                                    : "nečekaný argument ";
        Print(stderr, std::string(kProgram) + ": " + what + Quoted(arguments.front()) +
                          " (nápověda: talvoran --help)\n");
        return kUsageError;
    }
    // Reached only with no arguments at all.
    return std::nullopt;
}

std::string MissingDisplayLine(const std::string& problem) {
    return std::string(kProgram) + ": chybí grafické prostředí: " + problem + "\n";
}

}  // namespace app
