#pragma once

#include "platform/files.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Exit statuses, one table for every command; tessarine-cli --help lists it.
inline constexpr int ExitSuccess = 0;
// No solution (solve, check, grade, export --solution); for generate and book:
// the size ran out of puzzles.
inline constexpr int ExitNoSolution = 1;
inline constexpr int ExitSeveralSolutions = 2;
// generate and book: a generator call ran out of its --budget.
inline constexpr int ExitBudgetRanOut = 2;
inline constexpr int ExitUnreadable = 3; // an input cannot be read or is refused
inline constexpr int ExitNotWritten = 4; // an output, standard output included, cannot be written
// solve, check and grade: the time given with --timeout ran out before the answer.
inline constexpr int ExitTimedOut = 6;
inline constexpr int ExitBadUsage = 64;
inline constexpr int ExitUnavailable = 69; // a command this build cannot carry out
inline constexpr int ExitOutOfMemory = 70;

// The most a board text or a grid text may hold, far above the largest board.
inline constexpr size_t MaxInputTextBytes = 1024 * 1024;

// Reads a file named on the command line ("-" in place of a file: the stream
// in), at most MaxInputTextBytes of it. False after writing the refusal to err
// as one line: "tessarine-cli COMMAND: cannot read NAME[: REASON]".
bool ReadInputText(std::string_view command, const std::string& name, std::istream& in,
                   std::ostream& err, std::string& text);

// How a file named on the command line is called in messages: "standard input"
// or "standard output" for "-", the escaped name otherwise.
std::string FileNameInMessages(const std::string& name, bool output = false);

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

// Reads a command's arguments as GNU tools do. A flag stands alone; a value
// option takes the argument after it, or the text after "=" ("--size=9").
// "--" ends the options; "-" and every argument that does not start with "-"
// is an operand, handed to takeOperand, which returns false when it takes no
// more (without takeOperand a command takes none). takeFlag and takeValue
// store what they are given; takeValue returns false for a value it cannot
// use. False, with the reason in the words every command uses, at the first
// argument that does not fit.
bool ReadCommandOptions(
    std::span<const std::string> arguments, std::initializer_list<std::string_view> flags,
    std::initializer_list<std::string_view> valueOptions,
    const std::function<void(std::string_view flag)>& takeFlag,
    const std::function<bool(std::string_view name, const std::string& value)>& takeValue,
    std::string& reason, const std::function<bool(const std::string& operand)>& takeOperand = {});

// A takeOperand for ReadCommandOptions that stores the one operand a command
// takes in operand and refuses a second.
std::function<bool(const std::string& operand)> TakeOneOperand(std::optional<std::string>& operand);

// Writes "tessarine-cli NAME: REASON", the usage line and where the help is,
// to err; returns ExitBadUsage.
int ReportBadUsage(const TCliCommand& command, const std::string& reason, std::ostream& err);

// Every command, in the order --help lists them.
std::span<const TCliCommand* const> CliCommands();

// The whole program: picks the command named by the first argument (or shows the
// help) and returns the exit status. The diagnostics of the layers beneath go to
// err, their dumps to out, unless the command sends them elsewhere. Output that
// could not be written ends with a line on err and ExitNotWritten, whatever
// the command did; outError, when given, tells why.
int RunCli(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err, const std::function<std::string()>& outError = {});
