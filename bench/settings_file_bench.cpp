#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/settings.h"
#include "model/settings_file.h"

namespace {

// A scratch folder under TMPDIR (or /tmp). The save figure depends on the file
// system under it: on a tmpfs, fsync costs nothing, so the label says which it is.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "talvoran-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    std::filesystem::path File() const { return path_ / "talvoran" / "Talvoran.ini"; }

    std::string Label() const {
        struct statfs info {};
        const bool tmpfs = ::statfs(path_.c_str(), &info) == 0 && info.f_type == 0x01021994;
        return path_.parent_path().string() + (tmpfs ? " (tmpfs)" : "");
    }

  private:
    std::filesystem::path path_;
};

void BM_NactiNastaveni(benchmark::State& state) {
    ScratchFolder folder;
    model::UlozNastaveni(model::TNastaveni{}, folder.File());
    for (auto _ : state) {
        model::TNastaveni settings{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        model::NactiNastaveni(settings, folder.File());
        benchmark::DoNotOptimize(settings);
    }
    state.SetLabel(folder.Label());
}
BENCHMARK(BM_NactiNastaveni)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A full save: eleven locked read-modify-writes, each with its fsync and rename.
// Saves alternate between two settings that differ in every key, so that every
// key is really rewritten.
void BM_UlozNastaveni(benchmark::State& state) {
    ScratchFolder folder;
    const model::TNastaveni settings[2] = {
        {2, 0, 14, 0, 7, 9, 1, -1, 2147483647, -2147483648, 4000},
        {1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4001},
    };
    model::UlozNastaveni(settings[1], folder.File());
    int turn = 0;
    for (auto _ : state) {
        model::UlozNastaveni(settings[turn], folder.File());
        turn ^= 1;
    }
    state.SetLabel(folder.Label());
}
BENCHMARK(BM_UlozNastaveni)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save that changes nothing: the usual case of pressing the save button after
// a look at the settings. Every key is still locked, read and checked.
void BM_UlozNastaveniUnchanged(benchmark::State& state) {
    ScratchFolder folder;
    const model::TNastaveni settings;
    model::UlozNastaveni(settings, folder.File());
    for (auto _ : state) {
        model::UlozNastaveni(settings, folder.File());
    }
    state.SetLabel(folder.Label());
}
BENCHMARK(BM_UlozNastaveniUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
