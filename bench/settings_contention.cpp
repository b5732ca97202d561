// Writers of one settings file in separate processes, and readers beside them:
// how many saves are refused, how long a save takes, and how many reads see a file
// that is neither one save's text nor another's (a torn read).
// Usage: settings_contention WRITERS SAVES READERS [hard-linked] — in a scratch folder
// under TMPDIR (or /tmp). Prints one line of figures.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_text.h"
#include "model/safe_replace.h"
#include "model/settings.h"
#include "model/settings_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Two settings that differ in every key, so that every save rewrites every key.
const model::TNastaveni kSettings[2] = {
    {2, 0, 14, 0, 7, 9, 1, -1, 2147483647, -2147483648, 4000},
    {1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4001},
};

// The lines a whole file may hold: the header and each key with either value.
std::set<std::string> WholeLines() {
    std::set<std::string> lines{"[Data]"};
    for (const model::TNastaveni& settings : kSettings) {
        for (const model::SettingsKey& key : model::kSettingsKeys) {
            lines.insert(std::string(key.name) + "=" + model::FormatInteger(settings.*key.field));
        }
    }
    return lines;
}

// Whole: every line one of those, each ending in CR LF, no NUL, eleven keys and
// the header.
bool IsWhole(std::string_view text, const std::set<std::string>& lines) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos || lines.count(std::string(text.substr(0, end))) == 0) {
            return false;
        }
        text.remove_prefix(end + 2);
        ++count;
    }
    return count == 1 + std::size(model::kSettingsKeys);
}

struct Shared {
    std::atomic<long> refused;
    std::atomic<long> save_nanoseconds;
    std::atomic<long> reads;
    std::atomic<long> torn;
    std::atomic<int> writers_left;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: settings_contention WRITERS SAVES READERS [hard-linked]\n");
        return 2;
    }
    const int writers = std::atoi(argv[1]);
    const int saves = std::atoi(argv[2]);
    const int readers = std::atoi(argv[3]);
    const bool hard_linked = argc > 4 && std::string_view(argv[4]) == "hard-linked";
    testsupport::TempFolder folder;
    const auto file = folder / "talvoran" / "Talvoran.ini";
    model::UlozNastaveni(kSettings[0], file);
    if (hard_linked) {
        std::filesystem::create_hard_link(file, folder / "backup.ini");
    }
    auto* shared = static_cast<Shared*>(::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE,
                                               MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (shared) Shared{};
    shared->writers_left = writers;
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        children.push_back(testsupport::StartChild([&, w] {
            for (int i = 0; i < saves; ++i) {
                const auto begin = std::chrono::steady_clock::now();
                try {
                    model::UlozNastaveni(kSettings[(i + w) % 2], file);
                } catch (const model::EIniFileException&) {
                    ++shared->refused;
                }
                shared->save_nanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::steady_clock::now() - begin)
                                                .count();
            }
            --shared->writers_left;
            return 0;
        }));
    }
    for (int r = 0; r < readers; ++r) {
        children.push_back(testsupport::StartChild([&] {
            const std::set<std::string> lines = WholeLines();
            while (shared->writers_left > 0) {
                const std::optional<std::string> text = model::ReadFileText(file);
                ++shared->reads;
                shared->torn += !text || !IsWhole(*text, lines);
            }
            return 0;
        }));
    }
    for (const pid_t child : children) {
        testsupport::WaitForChild(child);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long total = static_cast<long>(writers) * saves;
    std::printf("%d writers x %d saves%s, %d readers: %ld refused of %ld, %.2f ms per save "
                "(%.2f s in all); %ld reads, %ld torn\n",
                writers, saves, hard_linked ? " (hard-linked, in place)" : "", readers,
                shared->refused.load(), total, shared->save_nanoseconds / 1e6 / total, seconds,
                shared->reads.load(), shared->torn.load());
    return shared->refused > 0 || shared->torn > 0 ? 1 : 0;
}
