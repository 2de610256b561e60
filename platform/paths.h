#pragma once

#include <string>

// Where the program's own files are.
namespace platform {

// The folder holding the running executable, without a trailing separator;
// "/" when the executable's path cannot be read.
std::string ProgramFolder();

// The user's configuration folder for this program: $XDG_CONFIG_HOME/tessarine
// when that variable holds an absolute path, else $HOME/.config/tessarine;
// empty when neither variable helps.
std::string UserConfigFolder();

// The user's data folder for this program, where the game in progress and the
// statistics are kept: $XDG_DATA_HOME/tessarine when that variable holds an
// absolute path, else $HOME/.local/share/tessarine; empty when neither helps.
std::string UserDataFolder();

// Where the settings file is read and written. The file beside the program is
// used whenever it can be saved there: the program folder can take a new file
// and an existing file there is writable. Otherwise, as for an installed copy,
// the file goes into the user's configuration folder, and until the player's
// own file exists there the one beside the program is still read.
struct SettingsLocation {
    std::string path;         // read and written
    std::string fallbackPath; // read only when path does not exist; may be empty
};
SettingsLocation ChooseSettingsLocation(const std::string& programFolder,
                                        const std::string& userConfigFolder);

// Joins a folder and a file name with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace platform
