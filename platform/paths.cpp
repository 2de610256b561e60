/*
 * Works out where the program finds its data and where its settings live. One test, whether a data
 * folder lies at a configured place relative to the program, steers the data folder, the library
 * folder and the settings choice. That choice gives a pair of paths, from which an older settings
 * file can then be copied to the new place.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
const char* SettingsFileName = "config.ini";

// The program's folder under a base directory of the XDG rules: the variable
// when it holds an absolute path, else the default below $HOME.
std::string UserFolder(const char* variable, const char* homeDefault) {
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] == '/') {
        return JoinPath(base, "tessarine");
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return JoinPath(JoinPath(home, homeDefault), "tessarine");
    }
    return {};
}

bool Exists(const std::string& path) {
    std::error_code error;
    // An error, such as a folder that may not be searched, counts as not existing.
    return std::filesystem::exists(path, error);
}

bool CanWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// The settings are saved by writing a new file beside the old one and
// renaming it: the folder must take a new entry, and an existing file must not
// be write-protected.
bool CanSaveIn(const std::string& folder, const std::string& file) {
    // Making an entry in a folder takes search permission as well as write permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 && (!Exists(file) || CanWrite(file));
}

std::string Normal(const std::string& path) {
    // Works on the text alone, without following links: /usr/games/../share becomes /usr/share.
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) {
        return "/";
    }
    std::string folder = executable.parent_path().string();
    return folder.empty() ? "/" : folder;
}

std::string UserConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

bool IsInstalledProgram(const std::string& programFolder) {
    std::error_code error;
    return std::filesystem::is_directory(JoinPath(programFolder, TESSARINE_DATA_FROM_PROGRAM),
                                         error);
}

std::string DataFolder(const std::string& programFolder) {
    if (!IsInstalledProgram(programFolder)) {
        return programFolder;
    }
    return Normal(JoinPath(programFolder, TESSARINE_DATA_FROM_PROGRAM));
}

std::string LibraryFolder(const std::string& programFolder) {
    if (!IsInstalledProgram(programFolder)) {
        return programFolder;
    }
    return Normal(JoinPath(programFolder, TESSARINE_LIBRARY_FROM_PROGRAM));
}

SettingsLocation ChooseSettingsLocation(const std::string& programFolder,
                                        const std::string& userConfigFolder) {
    const std::string beside = JoinPath(programFolder, SettingsFileName);
    // Without a user folder the program's own is the only place left, installed or not.
    if (userConfigFolder.empty()) {
        return {beside, {}};
    }
    const std::string user = JoinPath(userConfigFolder, SettingsFileName);
    if (IsInstalledProgram(programFolder)) {
        const std::string old = Normal(
            JoinPath(JoinPath(programFolder, TESSARINE_OLD_FOLDER_FROM_PROGRAM), SettingsFileName));
        // The file beside the program wins over the older layout's. It is also named when neither
        // exists, so fallbackPath may lead to nothing.
        return {user, Exists(beside) || !Exists(old) ? beside : old};
    }
    if (CanSaveIn(programFolder, beside)) {
        return {beside, {}};
    }
    return {user, beside};
}

bool MoveInOldSettings(const SettingsLocation& location) {
    // A file already at the new place is never replaced, and after a successful copy a second call
    // stops here.
    if (location.fallbackPath.empty() || Exists(location.path) || !Exists(location.fallbackPath)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(location.path).parent_path(), error);
    // The error is tested because create_directories also returns false when the folder is already
    // there. copy_file, given no options, refuses to overwrite a file that has appeared meanwhile.
    return !error && std::filesystem::copy_file(location.fallbackPath, location.path, error);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Keeps "/" and "config.ini" from becoming "//config.ini". An empty folder also gives
    // "/config.ini", an absolute path.
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

} // namespace platform
