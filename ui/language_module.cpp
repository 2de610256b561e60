#include "ui/language_module.h"

#include "platform/escaped_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/string_table.h"
#include "ui/qt_translations.h"
#include "ui/resource_bundle.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <cstdio>

// The English module is compiled into the program as rcc source; its
// registration has to be called for by name from a static library.
static void RegisterEnglishModule() {
    Q_INIT_RESOURCE(english_module);
}

namespace {
const QString LanguageRoot = QStringLiteral(":/language/");

// The text files of a module are a few kilobytes; a bundle may expand a file
// to far more.
constexpr qint64 MaxResourceFileBytes = 1024 * 1024;
// The pictures are 243 x 270 pixels, the icon 64 x 64.
constexpr int MaxPictureSide = 2048;

bool ReadResourceBytes(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxResourceFileBytes) {
        return false;
    }
    bytes = file.read(MaxResourceFileBytes);
    return true;
}

// A picture of the module, or a null one when its header promises more
// pixels than a picture of the program can need.
QImage ReadPicture(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        return {};
    }
    return reader.read();
}

bool ReadResourceText(const QString& path, QString& text) {
    QByteArray bytes;
    if (!ReadResourceBytes(path, bytes)) {
        return false;
    }
    text = QString::fromUtf8(bytes);
    return true;
}

QString& LibraryFolder() {
    static QString folder = QString::fromStdString(platform::DataFolder(platform::ProgramFolder()));
    return folder;
}

// A bundle read this run: its bytes, which Qt reads in place for as long as
// they are registered, and the module read from them (nullptr when it failed).
struct CLoadedLibrary {
    std::string bytes;
    std::unique_ptr<CLanguageModule> module;
};

// Bundles read so far this run, by file path.
std::map<QString, CLoadedLibrary>& LoadedLibraries() {
    static std::map<QString, CLoadedLibrary> libraries;
    return libraries;
}

const CLanguageModule*& ModuleInForce() {
    static const CLanguageModule* module = &ProgramModule();
    return module;
}

// Reads the bundle with the program's bounded reader (a FIFO or a device in
// its place is refused, not waited on) and checks it before Qt sees it.
std::unique_ptr<CLanguageModule> ReadLibrary(const QString& path, const QString& name,
                                             std::string& bytes, QString& error) {
    const platform::ReadResult read =
        platform::ReadFile(QFile::encodeName(path).toStdString(), MaxResourceBundleBytes, bytes);
    std::string reason = platform::ReadFailureText(read, MaxResourceBundleBytes);
    if (read != platform::ReadResult::Read || !CheckResourceBundle(bytes, reason)) {
        error = QString::fromStdString(reason);
        return nullptr;
    }
    // Each bundle gets a folder of its own: a second german.rcc from another
    // folder must not be found under the first one's files.
    static int loads = 0;
    const QString mountPoint = QStringLiteral("/language/%1-%2").arg(name).arg(++loads);
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    if (!QResource::registerResource(data, mountPoint)) {
        error = QStringLiteral("cannot be read");
        return nullptr;
    }
    std::unique_ptr<CLanguageModule> module = CLanguageModule::Read(name, u':' + mountPoint, error);
    if (module == nullptr) {
        QResource::unregisterResource(data, mountPoint);
    }
    return module;
}

const CLanguageModule* OpenLibrary(const QString& file) {
    const QString path = QDir(LibraryFolder()).filePath(file);
    auto& libraries = LoadedLibraries();
    if (const auto found = libraries.find(path); found != libraries.end()) {
        return found->second.module.get();
    }
    CLoadedLibrary& library = libraries[path];
    QString error;
    library.module = ReadLibrary(path, QFileInfo(file).completeBaseName(), library.bytes, error);
    if (library.module == nullptr) {
        library.bytes.clear();
        std::fprintf(stderr, "tessarine: %s: %s; the texts stay English\n",
                     platform::EscapedText(qUtf8Printable(path)).c_str(),
                     platform::EscapedText(qUtf8Printable(error)).c_str());
    }
    return library.module.get();
}

// The "key<tab>value" lines of the maker's file.
QString MakerValue(const QString& key) {
    RegisterEnglishModule();
    QString text;
    if (!ReadResourceText(QStringLiteral(":/maker.txt"), text)) {
        return {};
    }
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(key + u'\t')) {
            return line.mid(key.size() + 1).trimmed();
        }
    }
    return {};
}
} // namespace

std::unique_ptr<CLanguageModule> CLanguageModule::Read(const QString& name, const QString& root,
                                                       QString& error) {
    auto module = std::make_unique<CLanguageModule>();
    module->m_name = name;
    module->m_root = root;
    // The table's bytes go to its reader as they are, so that its UTF-8 check
    // sees them before any decoding could replace a bad byte.
    QByteArray table;
    std::string parseError;
    if (!ReadResourceBytes(root + QStringLiteral("/strings.txt"), table)) {
        error = QStringLiteral("strings.txt is missing or longer than 1048576 bytes");
        return nullptr;
    }
    if (!platform::ParseStringTable(table.toStdString(), module->m_strings, parseError)) {
        error = QStringLiteral("strings.txt, ") + QString::fromStdString(parseError);
        return nullptr;
    }
    QString text;
    if (!ReadResourceText(root + QStringLiteral("/menu.txt"), text)) {
        error = QStringLiteral("menu.txt is missing or longer than 1048576 bytes");
        return nullptr;
    }
    if (!ParseMenuTemplate(text, module->m_menu, error)) {
        error.prepend(QStringLiteral("menu.txt, "));
        return nullptr;
    }
    if (!ReadResourceText(root + QStringLiteral("/dialogs.txt"), text)) {
        error = QStringLiteral("dialogs.txt is missing or longer than 1048576 bytes");
        return nullptr;
    }
    if (!ParseDialogTemplates(text, module->m_dialogs, error)) {
        error.prepend(QStringLiteral("dialogs.txt, "));
        return nullptr;
    }
    if (ReadResourceText(root + QStringLiteral("/qt.txt"), text) &&
        !ParseQtTexts(text, module->m_qtTexts, error)) {
        error.prepend(QStringLiteral("qt.txt, "));
        return nullptr;
    }
    return module;
}

QString CLanguageModule::LoadString(int id) const {
    if (const auto found = m_strings.find(id); found != m_strings.end()) {
        return QString::fromStdString(found->second);
    }
    if (this != &ProgramModule()) {
        return ProgramModule().LoadString(id);
    }
    return {};
}

const CDialogTemplate* CLanguageModule::Dialog(int id) const {
    for (const CDialogTemplate& dialog : m_dialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return this != &ProgramModule() ? ProgramModule().Dialog(id) : nullptr;
}

QImage CLanguageModule::Picture(int id) const {
    if (id != StartPictureId && id != WaitPictureId) {
        return {};
    }
    return ReadPicture(m_root + QStringLiteral("/picture-%1.png").arg(id));
}

QIcon CLanguageModule::Icon() const {
    const QImage icon = ReadPicture(m_root + QStringLiteral("/icon-%1.png").arg(IconId));
    return icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon));
}

const CLanguageModule& ProgramModule() {
    static const std::unique_ptr<CLanguageModule> english = [] {
        RegisterEnglishModule();
        QString error;
        auto module = CLanguageModule::Read(QStringLiteral("english"),
                                            LanguageRoot + QStringLiteral("english"), error);
        // The program's own module is built from checked files; an empty one
        // keeps the program running should it ever be broken.
        if (module == nullptr) {
            std::fprintf(stderr, "tessarine: the English resources: %s\n", qUtf8Printable(error));
            module = std::make_unique<CLanguageModule>();
        }
        return module;
    }();
    return *english;
}

const CLanguageModule& LanguageModule() {
    return *ModuleInForce();
}

QString LanguageLibraryFile(int language) {
    switch (language) {
    case 1:
        return QStringLiteral("german.rcc");
    case 2:
        return QStringLiteral("norwegian.rcc");
    case 3:
        return QStringLiteral("french.rcc");
    default:
        return {};
    }
}

void LoadLanguageLibrary(int language) {
    const QString file = LanguageLibraryFile(language);
    const CLanguageModule* library = file.isEmpty() ? nullptr : OpenLibrary(file);
    ModuleInForce() = library != nullptr ? library : &ProgramModule();
    InstallQtTranslations(LanguageModule());
}

void SetLanguageLibraryFolder(const QString& folder) {
    LibraryFolder() = folder;
}

QString MakerSiteLabel() {
    return MakerValue(QStringLiteral("site-label"));
}

QString MakerMailAddress() {
    return MakerValue(QStringLiteral("mail"));
}
