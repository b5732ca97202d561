#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/number_text.h"
#include "model/profile_file.h"
#include "model/settings.h"
#include "model/settings_file.h"
#include "tests/support/temp_folder.h"

namespace {

// The save figure depends on the file system under TMPDIR (or /tmp): on a tmpfs,
// fsync costs nothing, so the label says which it is.
std::string Label(const testsupport::TempFolder& folder) {
    struct statfs info {};
    const bool tmpfs = ::statfs(folder.path().c_str(), &info) == 0 && info.f_type == 0x01021994;
    return folder.path().parent_path().string() + (tmpfs ? " (tmpfs)" : "");
}

std::filesystem::path SettingsFile(const testsupport::TempFolder& folder) {
    return folder / "talvoran" / "Talvoran.ini";
}

void BM_NactiNastaveni(benchmark::State& state) {
    testsupport::TempFolder folder;
    model::UlozNastaveni(model::TNastaveni{}, SettingsFile(folder));
    for (auto _ : state) {
        model::TNastaveni settings{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        model::NactiNastaveni(settings, SettingsFile(folder));
        benchmark::DoNotOptimize(settings);
    }
    state.SetLabel(Label(folder));
}
BENCHMARK(BM_NactiNastaveni)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The yardstick of a save: each key on its own locked read-modify-write, with its
// own temporary file, fsyncs and rename, as saves were once written.
void SaveKeyByKey(const model::TNastaveni& settings, const std::filesystem::path& file) {
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        if (!model::WriteProfileString(file, "Data", key.name,
                                       model::FormatInteger(settings.*key.field))) {
            std::abort();
        }
    }
}

// A full save: one locked read-modify-write with its fsyncs and rename, or, into a
// file with a second hard link, written in place; beside it the key-by-key yardstick.
// Saves alternate between two settings that differ in every key, so that every key
// is really rewritten.
void BM_UlozNastaveni(benchmark::State& state, bool hard_linked, bool key_by_key) {
    testsupport::TempFolder folder;
    const model::TNastaveni settings[2] = {
        {2, 0, 14, 0, 7, 9, 1, -1, 2147483647, -2147483648, 4000},
        {1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4001},
    };
    model::UlozNastaveni(settings[1], SettingsFile(folder));
    if (hard_linked) {
        std::filesystem::create_hard_link(SettingsFile(folder), folder / "backup.ini");
    }
    int turn = 0;
    for (auto _ : state) {
        if (key_by_key) {
            SaveKeyByKey(settings[turn], SettingsFile(folder));
        } else {
            model::UlozNastaveni(settings[turn], SettingsFile(folder));
        }
        turn ^= 1;
    }
    state.SetLabel(Label(folder));
}
BENCHMARK_CAPTURE(BM_UlozNastaveni, renamed, false, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UlozNastaveni, renamed_key_by_key, false, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UlozNastaveni, hard_linked, true, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UlozNastaveni, hard_linked_key_by_key, true, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A save that changes nothing: the usual case of pressing the save button after
// a look at the settings. Every key is still locked, read and checked.
void BM_UlozNastaveniUnchanged(benchmark::State& state) {
    testsupport::TempFolder folder;
    const model::TNastaveni settings;
    model::UlozNastaveni(settings, SettingsFile(folder));
    for (auto _ : state) {
        model::UlozNastaveni(settings, SettingsFile(folder));
    }
    state.SetLabel(Label(folder));
}
BENCHMARK(BM_UlozNastaveniUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
