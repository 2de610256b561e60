// tessarine-cli's page files, drawn by the module that carries Qt.
#include "platform/paths.h"
#include "tools/cli/page_files.h"
#include "tools/cli/page_plugin.h"

#include <dlfcn.h>

TPageFileResult WritePageFile(const std::string& path, const std::vector<TPage>& pages,
                              std::string& why) {
    // Loaded once, kept to the end: Qt cannot be unloaded.
    static void* const module = ::dlopen(
        platform::JoinPath(platform::LibraryFolder(platform::ProgramFolder()), PagePluginFileName)
            .c_str(),
        RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = ::dlerror();
        why = error != nullptr ? error : "the drawing module cannot be loaded";
        return TPageFileResult::Unavailable;
    }
    const auto write = reinterpret_cast<TWritePagesFunction>(::dlsym(module, PagePluginEntry));
    if (write == nullptr) {
        why = std::string("the drawing module has no ") + PagePluginEntry;
        return TPageFileResult::Unavailable;
    }
    return write(path, pages, why) ? TPageFileResult::Written : TPageFileResult::Failed;
}
