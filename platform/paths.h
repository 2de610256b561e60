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

// True when the program in programFolder is an installed copy: the folder of
// the installed layout's data (share/games/tessarine beside games/, or as
// configured) lies beside it. A program run from its build folder is not.
bool IsInstalledProgram(const std::string& programFolder);

// Where the program's language modules and help pages are: the data folder of
// the installed layout for an installed program, else the program folder.
std::string DataFolder(const std::string& programFolder);

// Where tessarine-cli's drawing module is: the library folder of the installed
// layout for an installed program, else the program folder.
std::string LibraryFolder(const std::string& programFolder);

// Where the settings file is read and written. An installed program keeps it in
// the user's configuration folder, never beside itself; until the player's own
// file exists there, a config.ini that an older version left beside the program
// (or in the program folder of the older layout) is read. A program that is not
// installed keeps it beside itself whenever it can be saved there: the program
// folder can take a new file and an existing file there is writable.
struct SettingsLocation {
    std::string path;         // read and written
    std::string fallbackPath; // read only when path does not exist; may be empty
};
SettingsLocation ChooseSettingsLocation(const std::string& programFolder,
                                        const std::string& userConfigFolder);

// Copies the older settings file (fallbackPath) to where the settings now live,
// when only the older one exists, so that it is taken over once. True when a
// file was copied.
bool MoveInOldSettings(const SettingsLocation& location);

// Joins a folder and a file name with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace platform
