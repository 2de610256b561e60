/*
 * Tests saving, reading and locking of files against a real file system, with links, FIFOs,
 * devices, file modes and owners. Tests that need files work in the fresh folder of the TempFolder
 * fixture, and many end by counting its entries, so that a leftover temporary file shows as one
 * too many. Conditions that would change the whole process, such as another user id or a file size
 * limit, are set in a forked child, which reports through its exit code. Checks that need a file
 * of another user run only as root.
 */
#include "platform/file_lock.h"
#include "platform/files.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder, removed again afterwards. The test's name in the path keeps
// tests that run side by side apart. The same seed gives the same path, so SetUp first removes
// what an interrupted run may have left.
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
    // Counts the direct entries of any kind, names with a leading dot included, but not what lies
    // in subfolders.
    size_t EntryCount() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(TempFolder, ReplaceFileWritesAndReplacesLeavingNothingBeside) {
    const std::string path = (folder / "a.kpz").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "first"));
    // The length is given because a plain literal would end at the NUL; the check below shows that
    // all 7 bytes reach the file.
    ASSERT_TRUE(platform::ReplaceFile(path, std::string("se\0cond", 7)));
    EXPECT_EQ(Contents(path), std::string("se\0cond", 7));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TempFolder, ReplaceFileFailureLeavesTheTargetAndNoTemporaryFile) {
    // A folder in the target's place cannot be replaced by a file.
    const fs::path occupied = folder / "taken.kpz";
    // The inner folder shows afterwards that the failed save did not empty the folder in its way.
    fs::create_directories(occupied / "inside");
    EXPECT_FALSE(platform::ReplaceFile(occupied.string(), "new"));
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
    EXPECT_EQ(EntryCount(), 1u);

    // The two calls differ in the last argument: a missing parent folder is an error by default
    // and is made when it is true.
    EXPECT_FALSE(platform::ReplaceFile((folder / "missing" / "a.kpz").string(), "new"));
    EXPECT_TRUE(platform::ReplaceFile((folder / "made" / "a.kpz").string(), "new", true));
    EXPECT_EQ(Contents(folder / "made" / "a.kpz"), "new");
}

TEST_F(TempFolder, ReplaceFileUpdatesTheFileALinkLeadsToAndKeepsItsRights) {
    const fs::path real = folder / "real.kpz";
    ASSERT_TRUE(platform::ReplaceFile(real.string(), "old"));
    fs::permissions(real, fs::perms(0600));
    // Only root may give a file away, so the owner is checked only then; the mode is checked for
    // every user.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
    }
    // The targets are relative and so count from the folder of the link, not from the working
    // directory. The save has to follow two steps: link-to-link.kpz, link.kpz, real.kpz.
    fs::create_symlink("real.kpz", folder / "link.kpz");
    fs::create_symlink("link.kpz", folder / "link-to-link.kpz");

    ASSERT_TRUE(platform::ReplaceFile((folder / "link-to-link.kpz").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.kpz"));
    EXPECT_TRUE(fs::is_symlink(folder / "link-to-link.kpz"));
    EXPECT_EQ(Contents(real), "new");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    // A link that leads nowhere yet makes the file where it leads.
    fs::create_symlink("later.kpz", folder / "dangling.kpz");
    ASSERT_TRUE(platform::ReplaceFile((folder / "dangling.kpz").string(), "made"));
    EXPECT_EQ(Contents(folder / "later.kpz"), "made");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.kpz"));
    // A new file takes its mode from the umask.
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(platform::ReplaceFile((folder / "fresh.kpz").string(), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat((folder / "fresh.kpz").c_str(), &info), 0);
    // 0666 without the bits of 027 leaves 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The six are real.kpz, the three links, later.kpz and fresh.kpz.
    EXPECT_EQ(EntryCount(), 6u);
}

TEST_F(TempFolder, ReplaceFileRefusesWhatIsNoRegularFileAndSavesAnyValidName) {
    const fs::path fifo = folder / "fifo.kpz";
    // Nobody reads this FIFO, so a save that simply opened it for writing would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("fifo.kpz", folder / "link.kpz");
    for (const fs::path& path : {fifo, folder / "link.kpz"}) {
        std::string reason;
        EXPECT_FALSE(platform::ReplaceFile(path.string(), "new", false, &reason));
        EXPECT_EQ(reason, "not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(EntryCount(), 2u);

    // The longest name a folder can hold.
    const fs::path longest = folder / (std::string(251, 'n') + ".kpz");
    // 251 letters and ".kpz" make 255 bytes, the usual limit for one name. A temporary name made
    // by adding to the target's full name would not fit.
    ASSERT_TRUE(platform::ReplaceFile(longest.string(), "saved"));
    EXPECT_EQ(Contents(longest), "saved");
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(TempFolder, TemporaryNamesCannotBeForeseenAndLeftoversOfKilledSavesGo) {
    const std::string path = (folder / "a.kpz").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "old"));
    const std::string prefix = platform::SaveTemporaryPrefix(path);
    EXPECT_EQ(fs::path(prefix).parent_path(), folder);
    // Files planted under every name a fixed rule could give do not block a
    // save: its name has a random part.
    std::ofstream(prefix) << "planted";
    std::ofstream(prefix + "XXXXXX") << "planted";
    // The endings killed, runnin and others have six characters, as many as XXXXXX. The names
    // alone thus do not tell a leftover from a file to be kept; the lock and the owner must.
    const std::string killed = prefix + "killed";
    std::ofstream(killed) << "half of a killed save";
    // A save in progress holds a lock on its temporary file.
    const std::string running = prefix + "runnin";
    const int descriptor = ::open(running.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    // A flock lock belongs to the open file, not to the process, so it also stands against a
    // second open made by this same test. It ends when the descriptor is closed, which therefore
    // comes after the last check.
    ASSERT_EQ(::flock(descriptor, LOCK_EX), 0);
    const bool root = ::geteuid() == 0;
    const std::string foreign = prefix + "others";
    if (root) {
        std::ofstream(foreign) << "another user's";
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }

    ASSERT_TRUE(platform::ReplaceFile(path, "new"));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(prefix)); // not a name a save makes
    EXPECT_FALSE(fs::exists(prefix + "XXXXXX"));
    // Without root the foreign file was never made, so it must be absent; with root it must have
    // survived.
    EXPECT_EQ(root, fs::exists(foreign));
    // What stays is a.kpz, the file named by the bare prefix and the locked one, plus the foreign
    // file for root.
    EXPECT_EQ(EntryCount(), root ? 4u : 3u);
    ::close(descriptor);
}

TEST_F(TempFolder, WriteProtectedFilesAndFilesOfOtherUsersAreNotReplaced) {
    const std::string path = (folder / "a.kpz").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "old"));
    // Renaming over a file needs rights to the folder, not to the file, so the system would let
    // mode 0444 be replaced. The refusal has to come from ReplaceFile itself, and it is expected
    // for root too.
    fs::permissions(path, fs::perms(0444));
    std::string reason;
    EXPECT_FALSE(platform::ReplaceFile(path, "new", false, &reason));
    EXPECT_EQ(reason, "the file is write-protected");
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(EntryCount(), 1u);
    fs::permissions(path, fs::perms(0644));

    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file of another user needs root to be made";
    }
    // root's file, writable by all, in a folder another user may write: that
    // user's save would leave the file his own.
    fs::permissions(path, fs::perms(0666));
    fs::permissions(folder, fs::perms(0777));
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Exit code 2 means that the rights could not be dropped, 1 a wrong outcome, 0 the
        // expected refusal. The child leaves by _exit, so it never reaches TearDown, which would
        // remove the folder under the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        std::string why;
        const bool saved = platform::ReplaceFile(path, "new", false, &why);
        ::_exit(!saved && why == "the file belongs to another user" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Contents(path), "old");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(TempFolder, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = (folder / "a.kpz").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "old"));
    // A child process whose files may not grow past 16 bytes: the write fails
    // as on a full disk.
    const pid_t child = ::fork();
    // SIGXFSZ would kill the child at the limit; ignored, it lets the write fail with EFBIG, whose
    // text is the expected reason.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With 100 bytes to write, a first write may take 16 and only the next one fail, so a
        // short write must not pass for a finished one.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        const bool saved = platform::ReplaceFile(path, std::string(100, 'x'), false, &reason);
        ::_exit(!saved && reason == std::strerror(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(EntryCount(), 1u);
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
    // The limit counts the line without its line feed: "1234" fits into 4 even when a longer
    // second line follows. A line that is too long still gives its first maxBytes bytes.
    const Case cases[] = {
        {"12345", 5, platform::ReadResult::Read, "12345"},
        {"12345", 4, platform::ReadResult::TooLong, "1234"},
        {"1234\nlonger second line", 4, platform::ReadResult::Read, "1234"},
        {"12345\n", 4, platform::ReadResult::TooLong, "1234"},
        {"", 4, platform::ReadResult::Read, ""},
    };
    // bytes is carried from case to case, so the empty file at the end also shows that the "1234"
    // before it is cleared.
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::ReplaceFile(path, c.content));
        EXPECT_EQ(platform::ReadFirstLine(path, c.maxBytes, bytes), c.result) << c.content;
        EXPECT_EQ(bytes, c.line) << c.content;
    }
    EXPECT_EQ(platform::ReadFirstLine((folder / "none").string(), 4, bytes),
              platform::ReadResult::Missing);
}

TEST_F(TempFolder, ReadersRefuseWhatIsNoRegularFileWithoutWaitingOrReadingOn) {
    // A FIFO without a writer would block an ordinary open for ever; /dev/zero
    // never ends.
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes;
    for (const std::string& path : {fifo, folder.string(), std::string("/dev/zero")}) {
        EXPECT_EQ(platform::ReadFile(path, 4, bytes), platform::ReadResult::NotAFile) << path;
        EXPECT_EQ(platform::ReadFirstLine(path, 4, bytes), platform::ReadResult::NotAFile) << path;
        EXPECT_EQ(bytes, "");
    }
    // A link to one is refused as well, a link to a file read.
    fs::create_symlink("/dev/zero", folder / "zero");
    EXPECT_EQ(platform::ReadFile((folder / "zero").string(), 4, bytes),
              platform::ReadResult::NotAFile);

    const std::string path = (folder / "f").string();
    ASSERT_TRUE(platform::ReplaceFile(path, "12345"));
    fs::create_symlink(path, folder / "link");
    EXPECT_EQ(platform::ReadFile((folder / "link").string(), 5, bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes, "12345");
    // Unlike ReadFirstLine, ReadFile hands back nothing of a file that is too long.
    EXPECT_EQ(platform::ReadFile(path, 4, bytes), platform::ReadResult::TooLong);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(platform::ReadFile((folder / "none").string(), 4, bytes),
              platform::ReadResult::Missing);
    // Something that is there but cannot be read is told from nothing there.
    fs::create_symlink("loop", folder / "loop");
    fs::create_symlink("none", folder / "dangling");
    // A link to itself fails to open with ELOOP and is CannotOpen. A link to nothing (ENOENT) and
    // a path that runs through a regular file (ENOTDIR) both count as Missing.
    EXPECT_EQ(platform::ReadFile((folder / "loop").string(), 4, bytes),
              platform::ReadResult::CannotOpen);
    EXPECT_EQ(platform::ReadFile((folder / "dangling").string(), 4, bytes),
              platform::ReadResult::Missing);
    EXPECT_EQ(platform::ReadFile((folder / "f/none").string(), 4, bytes),
              platform::ReadResult::Missing);
}

TEST_F(TempFolder, AFileLockIsHeldByOneHolderAndEndsWithIt) {
    const std::string path = (folder / "data.lock").string();
    // Held by pointer so that the first holder can be destroyed in the middle of the test.
    auto first = std::make_unique<platform::FileLock>();
    EXPECT_EQ(first->TryLock(path), platform::FileLock::Result::Locked);
    platform::FileLock second;
    EXPECT_EQ(second.TryLock(path), platform::FileLock::Result::Taken);
    // Whatever a holder that has gone left in the file, or beside it, is no lock.
    first.reset();
    std::ofstream(path) << "4194303\nold\n";
    std::ofstream(path + ".rmlock") << "";
    // The object that was refused before can try again, and gets the lock once the first holder is
    // gone.
    EXPECT_EQ(second.TryLock(path), platform::FileLock::Result::Locked);
    platform::FileLock third;
    EXPECT_EQ(third.TryLock(path), platform::FileLock::Result::Taken);
    // A lock file that cannot be made, here for want of its folder, is told apart from a lock that
    // another holds.
    EXPECT_EQ(platform::FileLock().TryLock((folder / "none" / "x.lock").string()),
              platform::FileLock::Result::Unavailable);
}

TEST(ReadStream, ReadsUpToTheLimitAndNoFurther) {
    std::string bytes;
    std::istringstream fits("12345");
    EXPECT_EQ(platform::ReadStream(fits, 5, bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes, "12345");
    std::istringstream tooLong(std::string(200000, 'x') + "tail");
    EXPECT_EQ(platform::ReadStream(tooLong, 200000, bytes), platform::ReadResult::TooLong);
    EXPECT_EQ(bytes.size(), 200000u);
    EXPECT_EQ(tooLong.tellg(), 200001); // one byte past the limit read, the rest left
}

TEST_F(TempFolder, ReadFileTakesEveryLineUpToItsLimit) {
    const std::string path = (folder / "f").string();
    std::string bytes;
    ASSERT_TRUE(platform::ReplaceFile(path, "one\ntwo\n"));
    // Line feeds count here: the two lines are 8 bytes, so a limit of 8 fits and 7 does not.
    EXPECT_EQ(platform::ReadFile(path, 8, bytes), platform::ReadResult::Read);
    EXPECT_EQ(bytes, "one\ntwo\n");
    EXPECT_EQ(platform::ReadFile(path, 7, bytes), platform::ReadResult::TooLong);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(platform::ReadFile((folder / "none").string(), 8, bytes),
              platform::ReadResult::Missing);
    EXPECT_EQ(platform::ReadFile(folder.string(), 8, bytes), platform::ReadResult::NotAFile);
}

TEST(Utf16Line, EncodesAndDecodesTheProgramsLines) {
    // Each character becomes two bytes, the low one first, so 4 characters give 8. The expected
    // literal is split because "\0" directly before "1" would be read as the one octal escape \01.
    EXPECT_EQ(platform::AsciiToUtf16Le("0 1\n"), std::string("0\0 \0"
                                                             "1\0\n\0",
                                                             8));
    struct Case {
        std::string bytes;
        std::string line;
    };
    // The same function takes UTF-16LE and plain 8-bit text, and drops the line end and the blanks
    // before it.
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
