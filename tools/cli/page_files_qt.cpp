#include "page/page_output.h"
#include "platform/escaped_text.h"
#include "tools/cli/page_files.h"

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

TPageFileResult WritePageFile(const std::string& path, const std::vector<TPage>& pages,
                              std::string& reason) {
    EnsureApplication();
    const QString name = QString::fromStdString(path);
    const std::optional<TPageFormat> format = PageFormatOf(name);
    if (!format) {
        reason = "neither .pdf nor .svg";
        return TPageFileResult::Failed;
    }
    if (!::WritePageFile(name, *format, pages, &reason)) {
        return TPageFileResult::Failed;
    }
    return TPageFileResult::Written;
}
