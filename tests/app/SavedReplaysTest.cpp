// F9's replay files: in the player's state folder, each under a name of its own, and written
// whole or not at all: on a full disk the save fails with its reason and leaves no file behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SavedReplays.h"
#include "support/ScratchMounts.h"
#include "support/TempDirectory.h"

namespace {
std::string ReadText(const std::string& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}
}  // namespace

TEST(SavedReplays, TheFolderIsUnderXdgStateHomeOrTheHomeStateFolder) {
    // After the variable changes only the null check of this pointer is used, because setenv may
    // invalidate the text it points at; the text itself is copied into keep first.
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keep = savedState ? savedState : "";
    setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(SavedReplays::Folder(), "/tmp/state/mitosis/replays");
    setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
    // HOME has to be set when this runs, as a std::string cannot be built from a null pointer.
    EXPECT_EQ(SavedReplays::Folder(), std::string(std::getenv("HOME")) + "/.local/state/mitosis/replays");
    if (savedState)
        setenv("XDG_STATE_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST(SavedReplays, TwoSavesInOneSecondAreTwoWholeFiles) {
    TempDirectory dir;
    // Nothing in the test creates this nested folder beforehand, so Save has to make each missing
    // level.
    const std::string folder = dir.File("made/on/the/way");
    std::string error;
    // One fixed time for both saves makes their names collide, which forces the numbered suffix.
    const std::time_t when = 1700000000;
    const std::string first = SavedReplays::Save(folder, "0 seed 1\n", when, error);
    const std::string second = SavedReplays::Save(folder, "0 seed 2\n", when, error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    // Taking four characters off drops ".txt", so a first name of X.txt makes the second X-2.txt.
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.txt");
    EXPECT_EQ(ReadText(first), "0 seed 1\n");
    EXPECT_EQ(ReadText(second), "0 seed 2\n");
    // Counting the entries also catches a temporary left beside the two replays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST(SavedReplays, AFullDiskFailsWithItsReasonAndLeavesNoFile) {
    TempDirectory dir;
    ScratchMounts mounts;
    std::filesystem::create_directories(dir.File("disk"));
    // The text is 256 KiB against a 16 KiB disk, so it cannot fit. Where the mount cannot be made
    // the test is skipped, not failed.
    if (!mounts.Tmpfs(dir.File("disk"), 16 * 1024)) GTEST_SKIP() << mounts.error();
    std::string error;
    const std::string path = SavedReplays::Save(dir.File("disk"), std::string(256 * 1024, 'x'), 1700000000, error);
    EXPECT_TRUE(path.empty());
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("disk"))) << "no half file, no temporary";
}
