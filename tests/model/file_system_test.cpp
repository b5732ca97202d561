/*
 * Exercises two filesystem helpers against real files in a temporary folder. FinalLinkTarget is
 * expected to follow a chain of symbolic links the way the kernel would and return the path the
 * chain ends at. It should give nothing for a loop, a path through a regular file or a chain
 * longer than model::kMaxLinkHops. MakeFolders is expected to create each missing folder with
 * owner-only permissions and flush every folder it created one in, which
 * testsupport::RecordedFsyncs captures as a list of paths.
 */
#include "model/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/recorded_fsyncs.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;
using testsupport::WriteText;

// Where a path leads with every folder on the way resolved by the kernel; the
// last part may be missing.
fs::path Resolved(const fs::path& path) {
    // fs::canonical throws when its argument does not exist, so only the parent is resolved, and
    // callers use this only when that parent exists.
    return fs::canonical(path.parent_path()) / path.filename();
}

TEST(FinalLinkTarget, FollowsTheChainAsTheKernelDoes) {
    TempFolder folder;
    const fs::path f = folder.path();
    fs::create_directories(f / "real" / "deep");
    fs::create_directory(f / "links");
    WriteText(f / "plain.ini", "[Data]\r\n");
    fs::create_symlink("plain.ini", f / "to_plain.ini");
    fs::create_symlink("real/new.ini", f / "relative.ini");
    fs::create_symlink(f / "real" / "absolute.ini", f / "absolute.ini");
    fs::create_symlink("links/hop.ini", f / "chain.ini");
    // This link's relative target is read from links/, so ".." climbs back to f and chain.ini ends
    // at real/end.ini after two hops.
    fs::create_symlink("../real/end.ini", f / "links" / "hop.ini");
    // ".." after a folder link goes up from the folder the link leads to, not
    // back to where the link is.
    fs::create_symlink("real/deep", f / "deep_link");
    fs::create_symlink("deep_link/../up.ini", f / "through_folder_link.ini");

    struct Case {
        const char* name;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"plain.ini", f / "plain.ini"},
        {"missing.ini", f / "missing.ini"},
        {"to_plain.ini", f / "plain.ini"},
        {"relative.ini", f / "real" / "new.ini"},
        {"absolute.ini", f / "real" / "absolute.ini"},
        {"chain.ini", f / "real" / "end.ini"},
        {"through_folder_link.ini", f / "real" / "up.ini"},
        // A missing folder on the way is for the writer to refuse.
        {"none/a.ini", f / "none" / "a.ini"},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> target = model::FinalLinkTarget(f / c.name);
        ASSERT_TRUE(target) << c.name;
        // Canonicalizing needs an existing folder, so a target like none/a.ini is compared
        // lexically instead; lexically_normal drops "." and ".." without asking the disk.
        if (fs::exists(target->parent_path())) {
            EXPECT_EQ(Resolved(*target), Resolved(c.expected)) << c.name;
        } else {
            EXPECT_EQ(target->lexically_normal(), c.expected) << c.name;
        }
    }
}

TEST(FinalLinkTarget, GivesNothingForALoopOrAPathThroughAFile) {
    TempFolder folder;
    const fs::path f = folder.path();
    fs::create_symlink("loop_b.ini", f / "loop_a.ini");
    fs::create_symlink("loop_a.ini", f / "loop_b.ini");
    fs::create_symlink("self.ini", f / "self.ini");
    WriteText(f / "plain.ini", "");
    fs::create_symlink("plain.ini/a.ini", f / "through_file.ini");
    for (const char* name : {"loop_a.ini", "self.ini", "through_file.ini"}) {
        EXPECT_FALSE(model::FinalLinkTarget(f / name)) << name;
    }
    // The longest chain the kernel follows is still followed.
    fs::path first = f / "end.ini";
    // hop0 points at end.ini and each hopN at hop(N-1), so reaching end.ini from the last link
    // takes exactly kMaxLinkHops hops; end.ini itself is never created.
    for (int i = 0; i < model::kMaxLinkHops; ++i) {
        const fs::path link = f / ("hop" + std::to_string(i));
        fs::create_symlink(first.filename(), link);
        first = link;
    }
    const std::optional<fs::path> target = model::FinalLinkTarget(first);
    ASSERT_TRUE(target);
    EXPECT_EQ(Resolved(*target), Resolved(f / "end.ini"));
    fs::create_symlink(first.filename(), f / "one_too_many");
    EXPECT_FALSE(model::FinalLinkTarget(f / "one_too_many"));
}

TEST(MakeFolders, FlushesTheFolderEachNewFolderWasMadeIn) {
    TempFolder folder;
    const fs::path f = fs::canonical(folder.path());
    fs::create_directory(f / "a");
    testsupport::RecordedFsyncs recorded;
    const std::vector<fs::path>& flushed = recorded.Paths();
    ASSERT_TRUE(model::MakeFolders(f / "a" / "b" / "c" / "talvoran"));
    // Only a existed, so making b, c and talvoran flushes their parents a, a/b and a/b/c in that
    // order, and f is never flushed.
    EXPECT_EQ(flushed, (std::vector<fs::path>{f / "a", f / "a" / "b", f / "a" / "b" / "c"}));
    for (const fs::path& made :
         {f / "a" / "b", f / "a" / "b" / "c", f / "a" / "b" / "c" / "talvoran"}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        // Masking with 07777 also keeps the setuid, setgid and sticky bits, so any of them being
        // set would fail the 0700 check too.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
    // Folders that exist already are neither made nor flushed again.
    recorded.Paths().clear();
    ASSERT_TRUE(model::MakeFolders(f / "a" / "b" / "c" / "talvoran"));
    EXPECT_TRUE(flushed.empty());
}

}  // namespace
