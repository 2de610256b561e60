#pragma once

#include "platform/files.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// Exit statuses shared by every command.
inline constexpr int ExitBadUsage = 64;
inline constexpr int ExitOutOfMemory = 70;

// The most a board text or a grid text may hold, far above the largest board.
inline constexpr size_t MaxInputTextBytes = 1024 * 1024;

// Reads a file named on the command line ("-" in place of a file: the stream
// in), at most MaxInputTextBytes of it. False after writing the refusal to err
// as one line: "tessarine-cli COMMAND: cannot read NAME[: REASON]".
bool ReadInputText(std::string_view command, const std::string& name, std::istream& in,
                   std::ostream& err, std::string& text);
inline constexpr int ExitUnavailable = 69; // a command this build cannot carry out

// One command of tessarine-cli. Each is defined in a source file of its own and
// listed once in the table of cli.cpp.
struct TCliCommand {
    std::string_view name;
    std::string_view summary; // one line for the command list
    std::string_view usage;   // "tessarine-cli NAME ARGUMENTS"
    std::string_view details; // formats and exit statuses, shown by NAME --help
    // Runs the command with the arguments after its name; returns the exit status.
    int (*run)(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err);
};

extern const TCliCommand SolveCommand;
extern const TCliCommand GenerateCommand;
extern const TCliCommand NewCommand;
extern const TCliCommand ShowCommand;
extern const TCliCommand CheckCommand;
extern const TCliCommand ExportCommand;
extern const TCliCommand BookCommand;
extern const TCliCommand GradeCommand;
extern const TCliCommand ImportCommand;

enum class TInputFormat;

// export --address: prints the address of the puzzle in a .kpz file, or of a
// grid text or address read as format says; returns the exit status.
int ExportAddress(const std::string& source, TInputFormat format, std::istream& in,
                  std::ostream& out, std::ostream& err);

// The value of a decimal number from lowest to highest; false, with value
// unchanged, for any other text.
bool ReadNumber(const std::string& text, uint32_t lowest, uint32_t highest, uint32_t& value);

// Reads a command's options: each flag stands alone, each value option takes
// the argument after it. takeFlag and takeValue store what they are given;
// takeValue returns false for a value it cannot use. False, with the reason in
// the words every command uses, at the first argument that does not fit.
bool ReadCommandOptions(
    std::span<const std::string> arguments, std::initializer_list<std::string_view> flags,
    std::initializer_list<std::string_view> valueOptions,
    const std::function<void(std::string_view flag)>& takeFlag,
    const std::function<bool(std::string_view name, const std::string& value)>& takeValue,
    std::string& reason);

// Every command, in the order --help lists them.
std::span<const TCliCommand* const> CliCommands();

// The whole program: picks the command named by the first argument (or shows the
// help) and returns the exit status. The diagnostics of the layers beneath go to
// err, their dumps to out, unless the command sends them elsewhere.
int RunCli(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err);
