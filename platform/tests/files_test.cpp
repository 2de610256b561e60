#include "platform/files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tessarine-files-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t EntryCount() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(TempFolder, ReplaceFileWritesAndReplacesLeavingNothingBeside) {
    const std::string path = (folder / "a.kpz").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "first"));
    ASSERT_TRUE(platform::ReplaceFile(path, std::string("se\0cond", 7)));
    EXPECT_EQ(Contents(path), std::string("se\0cond", 7));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TempFolder, ReplaceFileFailureLeavesTheTargetAndNoTemporaryFile) {
    // A folder in the target's place cannot be replaced by a file.
    const fs::path occupied = folder / "taken.kpz";
    fs::create_directories(occupied / "inside");
    EXPECT_FALSE(platform::ReplaceFile(occupied.string(), "new"));
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
    EXPECT_EQ(EntryCount(), 1u);

    EXPECT_FALSE(platform::ReplaceFile((folder / "missing" / "a.kpz").string(), "new"));
    EXPECT_TRUE(platform::ReplaceFile((folder / "made" / "a.kpz").string(), "new", true));
    EXPECT_EQ(Contents(folder / "made" / "a.kpz"), "new");
}

TEST_F(TempFolder, ReadFirstLineTellsShortLongAndMissingFiles) {
    const std::string path = (folder / "f").string();
    std::string bytes;
    struct Case {
        std::string content;
        size_t maxBytes;
        platform::ReadResult result;
        std::string line;
    };
    const Case cases[] = {
        {"12345", 5, platform::ReadResult::Read, "12345"},
        {"12345", 4, platform::ReadResult::TooLong, "1234"},
        {"1234\nlonger second line", 4, platform::ReadResult::Read, "1234"},
        {"12345\n", 4, platform::ReadResult::TooLong, "1234"},
        {"", 4, platform::ReadResult::Read, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::ReplaceFile(path, c.content));
        EXPECT_EQ(platform::ReadFirstLine(path, c.maxBytes, bytes), c.result) << c.content;
        EXPECT_EQ(bytes, c.line) << c.content;
    }
    EXPECT_EQ(platform::ReadFirstLine((folder / "none").string(), 4, bytes),
              platform::ReadResult::CannotOpen);
    EXPECT_EQ(platform::ReadFirstLine(folder.string(), 4, bytes), platform::ReadResult::CannotOpen);
}

TEST_F(TempFolder, ReadFileTakesEveryLineUpToItsLimit) {
    const std::string path = (folder / "f").string();
    std::string bytes;
    ASSERT_TRUE(platform::ReplaceFile(path, "one\ntwo\n"));
    EXPECT_EQ(platform::ReadFile(path, 8, bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes, "one\ntwo\n");
    EXPECT_EQ(platform::ReadFile(path, 7, bytes), platform::ReadResult::TooLong);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(platform::ReadFile((folder / "none").string(), 8, bytes),
              platform::ReadResult::CannotOpen);
    EXPECT_EQ(platform::ReadFile(folder.string(), 8, bytes), platform::ReadResult::CannotOpen);
}

TEST(Utf16Line, EncodesAndDecodesTheProgramsLines) {
    EXPECT_EQ(platform::AsciiToUtf16Le("0 1\n"), std::string("0\0 \0"
                                                             "1\0\n\0",
                                                             8));
    struct Case {
        std::string bytes;
        std::string line;
    };
    const Case cases[] = {
        {platform::AsciiToUtf16Le("wksf 1 6 \n"), "wksf 1 6"},
        {platform::AsciiToUtf16Le("a b\r\nsecond line\n"), "a b"},
        {std::string("a\0b\0\0\0c\0", 8), "ab"}, // a NUL code unit ends the text
        {"plain 8-bit  \n", "plain 8-bit"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FirstLineAsAscii(c.bytes), c.line);
    }
}

} // namespace
