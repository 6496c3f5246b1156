// Save files written beside the old one and moved over it when complete, read
// with a size limit, and moved aside when damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/SafeFile.h"
#include "platform/testing/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test works in its own temporary directory and checks both what a call returns and what is
// then on disk. Files are read back through a helper with a limit of 1 << 20 (1048576) bytes; a
// failed read marks the test as failed but does not stop it, so the caller's comparison still
// runs.
std::string contents(const fs::path& p) {
    std::string out, error;
    EXPECT_TRUE(readFileLimited(p, 1 << 20, out, error)) << error;
    return out;
}

TEST(SafeFile, AWriteReplacesTheFileAndLeavesNothingBeside) {
    engine::testing::TempDir dir;
    const fs::path file = dir.path() / "save.bin";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "old", error)) << error;
    ASSERT_TRUE(writeFileAtomically(file, "new and longer", error)) << error;
    EXPECT_EQ(contents(file), "new and longer");
    // The directory must hold save.bin alone; a side file left over would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SafeFile, AWriteThatCannotCompleteLeavesTheOldFileWhole) {
    engine::testing::TempDir dir;
    const fs::path file = dir.path() / "save.bin";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "progress", error));
    // A directory now occupies the side file's name, so the write must fail before it touches
    // save.bin.
    fs::create_directory(file.string() + ".new");  // the new file cannot be made
    EXPECT_FALSE(writeFileAtomically(file, "lost", error));
    EXPECT_NE(error.find("save.bin.new"), std::string::npos) << error;
    EXPECT_EQ(contents(file), "progress");
    // A missing parent directory is an error; the write does not create it.
    EXPECT_FALSE(writeFileAtomically(dir.path() / "missing" / "x.bin", "x", error));
}

TEST(SafeFile, ReadingStopsAtTheLimitAndMovingAsideTakesTheFirstFreeNumber) {
    engine::testing::TempDir dir;
    const fs::path file = dir.path() / "save.xml";
    std::string error, out;
    ASSERT_TRUE(writeFileAtomically(file, std::string(100, 'x'), error));
    // The limit is inclusive: 100 bytes fail against 99 and pass against 100.
    EXPECT_FALSE(readFileLimited(file, 99, out, error));
    EXPECT_TRUE(readFileLimited(file, 100, out, error));
    EXPECT_FALSE(readFileLimited(dir.path() / "none.xml", 100, out, error));

    // With number 1 taken, the damaged file must become .corrupt-2.
    std::ofstream(file.string() + ".corrupt-1") << "older damage";
    EXPECT_EQ(moveAside(file), fs::path(file.string() + ".corrupt-2"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(contents(file.string() + ".corrupt-2"), std::string(100, 'x'));
    EXPECT_TRUE(moveAside(file).empty()) << "nothing there to move";
}

}  // namespace
