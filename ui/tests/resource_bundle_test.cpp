/*
 * Feeds CheckResourceBundle and the language loader with real bundles, cut or altered copies of
 * german.rcc, and small folder trees built by hand. The broken copies go two ways: the check must
 * refuse each with a message, and LoadLanguageLibrary must leave the program's own module in
 * force. The byte helpers follow Qt's .rcc layout, whose numbers are big-endian. The loader keeps
 * global state, which the BrokenBundleTest fixture puts back.
 */
#include "ui/language_module.h"
#include "ui/resource_bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::string ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

std::string GermanBundle() {
    return ReadBytes(QCoreApplication::applicationDirPath() + QStringLiteral("/german.rcc"));
}

// Writes the low width bytes of value, most significant first, by filling from the last byte back:
// 0x04 at width 2 becomes 00 04. The bytes must exist already, as the string is not grown.
void PutNumber(std::string& bytes, size_t offset, uint32_t value, int width = 4) {
    for (int i = width - 1; i >= 0; --i, value >>= 8) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
    }
}

uint32_t Number(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Without the cast a byte of 0x80 or more could be sign-extended and set all the higher
        // bits.
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

// Bundles cut or forged so that Qt, given them, would read outside the bytes.
std::vector<std::pair<std::string, std::string>> BrokenBundles() {
    const std::string good = GermanBundle();
    const size_t tree = Number(good, 8);
    const size_t firstChild = tree + 22; // the root's first entry; nodes are 22 bytes
    std::vector<std::pair<std::string, std::string>> cases;
    auto forge = [&](const std::string& what, auto change) {
        std::string bytes = good;
        change(bytes);
        cases.emplace_back(what, bytes);
    };
    cases.emplace_back("20-byte header only", good.substr(0, 20));
    cases.emplace_back("cut in the middle", good.substr(0, good.size() / 2));
    cases.emplace_back("cut by one byte", good.substr(0, good.size() - 1));
    forge("tree past the end", [&](std::string& b) { PutNumber(b, 8, 0xFFFFFF00); });
    forge("data past the end", [&](std::string& b) { PutNumber(b, 12, 0x7FFFFFFF); });
    forge("names past the end", [&](std::string& b) { PutNumber(b, 16, 0xFFFFFFF0); });
    forge("version 9", [&](std::string& b) { PutNumber(b, 4, 9); });
    // A folder's entry count is at offset 6 of its node and the index of its first entry at 10.
    // Index 0 is the root, so following it would never end.
    forge("root is its own entry", [&](std::string& b) { PutNumber(b, tree + 10, 0); });
    forge("entries past the end", [&](std::string& b) { PutNumber(b, tree + 6, 1 << 30); });
    forge("a file's data past the end",
          [&](std::string& b) { PutNumber(b, firstChild + 10, 0xFFFFFF00); });
    forge("a file's name past the end",
          [&](std::string& b) { PutNumber(b, firstChild, 0xFFFFFF00); });
    // A name's offset counts from the start of the names, and the first two bytes there give its
    // length.
    forge("a file without a name",
          [&](std::string& b) { PutNumber(b, Number(b, 16) + Number(b, firstChild), 0, 2); });
    forge("compressions Qt lacks", [&](std::string& b) { PutNumber(b, 20, 0xFF); });
    forge("zstd data", [&](std::string& b) { PutNumber(b, firstChild + 4, 0x04, 2); });
    forge("zlib data that expands to 4 GB", [&](std::string& b) {
        PutNumber(b, firstChild + 4, 0x01, 2);
        // zlib data in a bundle starts with its stored length in four bytes, then the size it
        // expands to, which is what this overwrites.
        PutNumber(b, Number(b, 12) + Number(b, firstChild + 10) + 4, 0xFFFFFFFF);
    });
    return cases;
}

// A bundle of format version 1 whose folders are laid out by children: the
// folders that each node holds, in node order, all named "a".
std::string FolderBundle(const std::vector<uint32_t>& children) {
    constexpr size_t Header = 20;
    constexpr size_t NodeBytes = 14;
    const size_t tree = Header;
    const size_t names = tree + children.size() * NodeBytes;
    // One name of 8 bytes serves the whole tree, so the name offsets stay 0. For {3, 0, 0, 0} the
    // tree is at 20, the names at 20 + 4 * 14 = 76, and the bundle has 84 bytes.
    std::string bytes(names + 8, '\0');
    bytes.replace(0, 4, "qres");
    PutNumber(bytes, 4, 1);
    PutNumber(bytes, 8, static_cast<uint32_t>(tree));
    PutNumber(bytes, 12, static_cast<uint32_t>(names)); // no file holds data
    PutNumber(bytes, 16, static_cast<uint32_t>(names));
    PutNumber(bytes, names, 1, 2); // "a": one character, a hash, the UTF-16
    PutNumber(bytes, names + 6, 'a', 2);
    // Node 0 is the root, so the first free index is 1. A folder's entries take consecutive nodes:
    // with {3, 0, 0, 0} the root's are 1 to 3.
    uint32_t next = 1;
    for (size_t node = 0; node < children.size(); ++node) {
        const size_t at = tree + node * NodeBytes;
        PutNumber(bytes, at + 4, 2, 2); // a folder
        PutNumber(bytes, at + 6, children[node]);
        PutNumber(bytes, at + 10, children[node] != 0 ? next : 0);
        next += children[node];
    }
    return bytes;
}

TEST(ResourceBundle, RefusesMoreEntriesOrDeeperFoldersThanAModuleCanNeed) {
    std::string error;
    EXPECT_TRUE(CheckResourceBundle(FolderBundle({3, 0, 0, 0}), error)) << error;
    std::vector<uint32_t> wide(2001, 0);
    wide[0] = 2000;
    EXPECT_FALSE(CheckResourceBundle(FolderBundle(wide), error));
    EXPECT_EQ(error, "more than 1024 resource entries");
    // A chain: each node but the last holds the next. Node 16 is refused because it holds another
    // folder; in the chain cut to 17 nodes below, it is the empty last one and passes.
    std::vector<uint32_t> deep(100, 1);
    deep.back() = 0;
    EXPECT_FALSE(CheckResourceBundle(FolderBundle(deep), error));
    EXPECT_EQ(error, "resource node 16: folders nested more than 16 deep");
    deep.resize(17);
    deep.back() = 0;
    EXPECT_TRUE(CheckResourceBundle(FolderBundle(deep), error)) << error;
}

TEST(ResourceBundle, TheProgramsBundlesPassAndCutOrForgedOnesAreRefused) {
    std::string error;
    for (const char* name : {"german.rcc", "norwegian.rcc", "french.rcc"}) {
        EXPECT_TRUE(CheckResourceBundle(
            ReadBytes(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name)), error))
            << name << ": " << error;
    }
    for (const auto& [what, bytes] : BrokenBundles()) {
        // Cleared so that the message of the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(CheckResourceBundle(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

class BrokenBundleTest : public testing::Test {
protected:
    void TearDown() override {
        SetLanguageLibraryFolder(QCoreApplication::applicationDirPath());
        LoadLanguageLibrary(0);
    }

    // A folder of its own holding german.rcc with these bytes.
    QString FolderWithGerman(const std::string& bytes) {
        // Kept in the fixture, since a QTemporaryDir deletes its folder when destroyed; these last
        // until TearDown has moved the loader off them.
        folders.push_back(std::make_unique<QTemporaryDir>());
        QFile file(folders.back()->filePath(QStringLiteral("german.rcc")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return folders.back()->path();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> folders;
};

TEST_F(BrokenBundleTest, LeavesEnglishInForceWithoutCrashingOrWaiting) {
    for (const auto& [what, bytes] : BrokenBundles()) {
        SetLanguageLibraryFolder(FolderWithGerman(bytes));
        LoadLanguageLibrary(1);
        EXPECT_EQ(&LanguageModule(), &ProgramModule()) << what;
    }
    // A FIFO would block the open; a folder cannot be read.
    QTemporaryDir special;
    ASSERT_EQ(::mkfifo(QFile::encodeName(special.filePath(QStringLiteral("german.rcc"))), 0600), 0);
    ASSERT_TRUE(QDir(special.path()).mkdir(QStringLiteral("french.rcc")));
    SetLanguageLibraryFolder(special.path());
    // 1 asks for german.rcc, here the FIFO, and 3 for french.rcc, here the folder.
    for (const int language : {1, 3}) {
        LoadLanguageLibrary(language);
        EXPECT_EQ(&LanguageModule(), &ProgramModule()) << language;
    }
    // A whole bundle copied in loads.
    SetLanguageLibraryFolder(FolderWithGerman(GermanBundle()));
    LoadLanguageLibrary(1);
    EXPECT_EQ(LanguageModule().Name(), u"german");
}

TEST_F(BrokenBundleTest, AStringTableThatIsNotUtf8IsRefusedBeforeDecoding) {
    std::string bytes = GermanBundle();
    const std::string table =
        ReadBytes(QStringLiteral(TESSARINE_SOURCE_DIR "/resources/german/strings.txt"));
    const size_t at = bytes.find(table.substr(0, 200));
    ASSERT_NE(at, std::string::npos) << "strings.txt is stored uncompressed";
    // 0xC3 leads the two-byte UTF-8 form of letters such as ü, and 0xFF occurs nowhere in UTF-8.
    // Swapping one byte moves nothing, so the bundle's lengths and offsets still hold.
    const size_t umlaut = bytes.find('\xC3', at);
    ASSERT_LT(umlaut, at + table.size());
    bytes[umlaut] = '\xFF';
    SetLanguageLibraryFolder(FolderWithGerman(bytes));
    LoadLanguageLibrary(1);
    EXPECT_EQ(&LanguageModule(), &ProgramModule());
}

} // namespace
