// The module that draws page files with Qt, loaded by tessarine-cli's export
// and book.
#include "tools/cli/page_plugin.h"

#include "page/page_output.h"
#include "platform/escaped_text.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

// Fonts need a QGuiApplication; the offscreen platform gives one without a
// display. Qt's own notes (a missing runtime folder and the like) would only
// clutter the command's error stream.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            fprintf(stderr, "%s\n", platform::EscapedText(qUtf8Printable(message)).c_str());
        }
    });
    static int argc = 1;
    static char name[] = "tessarine-cli";
    static char* argv[] = {name, nullptr};
    static const auto application = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
TessarineWritePages(const std::string& path, const std::vector<TPage>& pages, std::string& reason) {
    // The entry's type is the one the program calls it by.
    static_assert(std::is_same_v<decltype(&TessarineWritePages), TWritePagesFunction>);
    EnsureApplication();
    const QString name = QString::fromStdString(path);
    const std::optional<TPageFormat> format = PageFormatOf(name);
    if (!format) {
        reason = "neither .pdf nor .svg";
        return false;
    }
    return ::WritePageFile(name, *format, pages, &reason);
}
