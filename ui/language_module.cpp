#include "ui/language_module.h"

#include "platform/paths.h"
#include "platform/string_table.h"
#include "ui/qt_translations.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <cstdio>

// The English module is compiled into the program as rcc source; its
// registration has to be called for by name from a static library.
static void RegisterEnglishModule() {
    Q_INIT_RESOURCE(english_module);
}

namespace {
const QString LanguageRoot = QStringLiteral(":/language/");

bool ReadResourceText(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

QString& LibraryFolder() {
    static QString folder = QString::fromStdString(platform::ProgramFolder());
    return folder;
}

// Bundles read so far this run, by file path; nullptr for one that failed.
std::map<QString, std::unique_ptr<CLanguageModule>>& LoadedLibraries() {
    static std::map<QString, std::unique_ptr<CLanguageModule>> libraries;
    return libraries;
}

const CLanguageModule*& ModuleInForce() {
    static const CLanguageModule* module = &ProgramModule();
    return module;
}

const CLanguageModule* OpenLibrary(const QString& file) {
    const QString path = QDir(LibraryFolder()).filePath(file);
    auto& libraries = LoadedLibraries();
    if (const auto found = libraries.find(path); found != libraries.end()) {
        return found->second.get();
    }
    const QString name = QFileInfo(file).completeBaseName();
    const QString mountPoint = QStringLiteral("/language/") + name;
    std::unique_ptr<CLanguageModule> module;
    QString error;
    if (!QResource::registerResource(path, mountPoint)) {
        error = QStringLiteral("cannot be read");
    } else {
        module = CLanguageModule::Read(name, LanguageRoot + name, error);
        if (module == nullptr) {
            QResource::unregisterResource(path, mountPoint);
        }
    }
    if (module == nullptr) {
        std::fprintf(stderr, "tessarine: %s: %s; the texts stay English\n", qUtf8Printable(path),
                     qUtf8Printable(error));
    }
    return (libraries[path] = std::move(module)).get();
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
    QString text;
    std::string parseError;
    if (!ReadResourceText(root + QStringLiteral("/strings.txt"), text)) {
        error = QStringLiteral("no strings.txt");
        return nullptr;
    }
    if (!platform::ParseStringTable(text.toStdString(), module->m_strings, parseError)) {
        error = QStringLiteral("strings.txt, ") + QString::fromStdString(parseError);
        return nullptr;
    }
    if (!ReadResourceText(root + QStringLiteral("/menu.txt"), text)) {
        error = QStringLiteral("no menu.txt");
        return nullptr;
    }
    if (!ParseMenuTemplate(text, module->m_menu, error)) {
        error.prepend(QStringLiteral("menu.txt, "));
        return nullptr;
    }
    if (!ReadResourceText(root + QStringLiteral("/dialogs.txt"), text)) {
        error = QStringLiteral("no dialogs.txt");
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
    return QImage(m_root + QStringLiteral("/picture-%1.png").arg(id));
}

QIcon CLanguageModule::Icon() const {
    return QIcon(m_root + QStringLiteral("/icon-%1.png").arg(IconId));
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
