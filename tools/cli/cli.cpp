/*
 * Takes the command line apart and hands it to the right command, with the helpers the commands
 * share for options, numbers, input and messages. RunCli wraps the two output streams, lets
 * RunArguments answer help and version requests or find the command in the table, and finally
 * makes sure that the output got out. Commands call back into ReadCommandOptions with their own
 * callbacks, and report mistakes through ReportBadUsage. Status and message thus travel
 * separately: functions return the former and write the latter to the error stream.
 */
#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"
#include "tools/cli/escaping_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>

namespace {

// The one list of commands: lookup, both usage texts and CliCommands all read it, and help shows
// them in this order. It holds only addresses, so it does not matter whether the commands, defined
// in other source files, have been initialised yet.
const auto commands = std::to_array<const TCliCommand*>({
    &SolveCommand,
    &GenerateCommand,
    &NewCommand,
    &ShowCommand,
    &CheckCommand,
    &ExportCommand,
    &BookCommand,
    &GradeCommand,
    &ImportCommand,
});

// Sums up the statuses over all commands for the general help. The details of each command state
// their own, so a changed status has to be corrected in both places.
constexpr std::string_view ExitStatusTable =
    "Exit status:\n"
    "  0   success: one solution, or the puzzles, files and pages were made\n"
    "  1   no solution (solve, check, grade, export --solution); for generate and\n"
    "      book: the size ran out of puzzles\n"
    "  2   several solutions (solve, check, grade); for generate and book: a\n"
    "      generator call ran out of its --budget\n"
    "  3   an input cannot be read or is not what the command reads (the reason\n"
    "      is on standard error); for book, also a chosen puzzle refused for\n"
    "      having no solution or several\n"
    "  4   an output cannot be written, standard output included\n"
    "  6   no answer in time: the --timeout ran out (solve, check, grade, book)\n"
    "  64  bad usage: an unknown command or option, a missing or bad value\n"
    "  69  this tessarine-cli was built without Qt, which export and book need\n"
    "  70  not enough memory\n";

// Puts the blank lines between the three parts itself and adds nothing after the details, which
// must therefore end with their own line break.
void WriteCommandHelp(const TCliCommand& command, std::ostream& out) {
    out << "usage: " << command.usage << "\n\n" << command.summary << "\n\n" << command.details;
}

// The brief form shown after a mistake. Its callers send it to the error stream, which keeps
// standard output free for results.
void WriteShortUsage(std::ostream& out) {
    out << "usage: tessarine-cli COMMAND [ARGUMENTS]\n"
           "Commands:";
    for (const TCliCommand* command : commands) {
        out << ' ' << command->name;
    }
    out << "\n'tessarine-cli --help' describes them, 'tessarine-cli help COMMAND' one of them.\n";
}

void WriteHelp(std::ostream& out) {
    out << "usage: tessarine-cli COMMAND [ARGUMENTS]\n"
           "       tessarine-cli help [COMMAND]\n"
           "       tessarine-cli --version\n"
           "\n"
           "Tessarine's cross-sum puzzles without the window, for players, puzzle makers\n"
           "and scripts.\n"
           "\n"
           "Every command takes --help and --version. A value option takes the next\n"
           "argument or the text after \"=\" (--size=9); \"--\" ends the options; a FILE\n"
           "of \"-\" is standard input, and \"-o -\" writes a text output to standard\n"
           "output.\n"
           "\n"
           "Control characters and bytes that are not UTF-8, in anything printed, are\n"
           "written as \\xHH.\n"
           "\n"
           "Commands:\n";
    for (const TCliCommand* command : commands) {
        out << "  " << command->usage << "\n      " << command->summary << '\n';
    }
    out << '\n' << ExitStatusTable;
    for (const TCliCommand* command : commands) {
        out << "\n" << command->name << ":\n" << command->details;
    }
}

// TESSARINE_VERSION is joined to its neighbours by the compiler, so it has to be defined as a
// string literal.
void WriteVersion(std::ostream& out) {
    out << "tessarine-cli (Tessarine) " TESSARINE_VERSION "\n"
           "Copyright (c) 2026 The Tessarine developers\n"
           "License MIT: this is free software; you are free to change and redistribute it.\n";
}

// Looks for the exact name, with neither abbreviations nor other letter case, and returns null
// when there is none.
const TCliCommand* FindCommand(std::string_view name) {
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [name](const TCliCommand* command) { return command->name == name; });
    return found == commands.end() ? nullptr : *found;
}

int ReportUnknownCommand(const std::string& name, std::ostream& err) {
    err << "tessarine-cli: unknown command \"" << platform::EscapedText(name)
        << "\"; tessarine-cli --help lists the commands\n";
    return ExitBadUsage;
}

// What the command line asks before any command runs: help or the version.
enum class TAsked { Command, Help, Version };

// "--help" or "--version" anywhere among a command's options.
TAsked AskedOf(std::span<const std::string> arguments) {
    // The first match wins, so "--version --help" gives the version. The scan ends at "--", after
    // which words are operands: in "check -- --help" the last word is a file name.
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return TAsked::Help;
        }
        if (argument == "--version") {
            return TAsked::Version;
        }
    }
    return TAsked::Command;
}

int RunArguments(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    // Must come first, since the next step reads arguments[0].
    if (arguments.empty()) {
        WriteShortUsage(err);
        return ExitBadUsage;
    }
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        WriteHelp(out);
        return ExitSuccess;
    }
    if (first == "--version") {
        WriteVersion(out);
        return ExitSuccess;
    }
    // The name is looked up before surplus words are counted, so "help nonsense extra" complains
    // of the unknown command and not of the extra argument.
    if (first == "help") {
        if (arguments.size() == 1) {
            WriteHelp(out);
            return ExitSuccess;
        }
        const TCliCommand* command = FindCommand(arguments[1]);
        if (command == nullptr) {
            return ReportUnknownCommand(arguments[1], err);
        }
        if (arguments.size() > 2) {
            err << "tessarine-cli help: unexpected argument " << platform::EscapedText(arguments[2])
                << "\nusage: tessarine-cli help [COMMAND]\n";
            return ExitBadUsage;
        }
        WriteCommandHelp(*command, out);
        return ExitSuccess;
    }
    const TCliCommand* command = FindCommand(first);
    if (command == nullptr) {
        // A leading dash suggests a misplaced option and not a mistyped command, so the message
        // says so and adds the short usage.
        if (first.starts_with("-")) {
            err << "tessarine-cli: unknown option " << platform::EscapedText(first) << '\n';
            WriteShortUsage(err);
            return ExitBadUsage;
        }
        return ReportUnknownCommand(first, err);
    }
    const std::span<const std::string> rest = arguments.subspan(1);
    // Settled before the command sees its options, so help works even beside a mistake: "book
    // --size 99 --help" prints the help and succeeds.
    switch (AskedOf(rest)) {
    case TAsked::Help:
        WriteCommandHelp(*command, out);
        return ExitSuccess;
    case TAsked::Version:
        WriteVersion(out);
        return ExitSuccess;
    case TAsked::Command:
        break;
    }
    return command->run(rest, in, out, err);
}

} // namespace

// Reads a whole file, or standard input for "-", up to MaxInputTextBytes. On failure it writes the
// complete message, so callers only need to return their status.
bool ReadInputText(std::string_view command, const std::string& name, std::istream& in,
                   std::ostream& err, std::string& text) {
    const platform::ReadResult result = name == "-"
                                            ? platform::ReadStream(in, MaxInputTextBytes, text)
                                            : platform::ReadFile(name, MaxInputTextBytes, text);
    if (result == platform::ReadResult::Read) {
        return true;
    }
    err << "tessarine-cli " << command << ": ";
    if (name == "-") {
        err << (result == platform::ReadResult::TooLong ? "cannot read standard input"
                                                        : "standard input cannot be read");
    } else {
        err << "cannot read " << platform::EscapedText(name);
    }
    // For these two results "cannot read NAME" already says enough; any other, such as a text that
    // is too long, has its cause appended.
    if (result != platform::ReadResult::CannotOpen && result != platform::ReadResult::Missing) {
        err << ": " << platform::ReadFailureText(result, MaxInputTextBytes);
    }
    err << '\n';
    return false;
}

std::string FileNameInMessages(const std::string& name, bool output) {
    if (name == "-") {
        return output ? "standard output" : "standard input";
    }
    return platform::EscapedText(name);
}

// Accepts plain decimal digits only, within the given bounds, both included. The value is left
// untouched on failure, so a default survives a bad text.
bool ReadNumber(const std::string& text, uint32_t lowest, uint32_t highest, uint32_t& value) {
    uint32_t read = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    // The conversion stops at the first character it cannot use, so the end is compared too: "12x"
    // reads 12 but stops early and is refused. A number too large for 32 bits arrives as an error,
    // and signs and blanks are not accepted.
    if (text.empty() || error != std::errc() || stop != end || read < lowest || read > highest) {
        return false;
    }
    value = read;
    return true;
}

// Walks the arguments once, from left to right, and passes each to one of the three callbacks. It
// stops at the first problem with the reason filled in; what the callbacks took before that stays
// taken, so results count only when it returns true.
bool ReadCommandOptions(
    std::span<const std::string> arguments, std::initializer_list<std::string_view> flags,
    std::initializer_list<std::string_view> valueOptions,
    const std::function<void(std::string_view flag)>& takeFlag,
    const std::function<bool(std::string_view name, const std::string& value)>& takeValue,
    std::string& reason, const std::function<bool(const std::string& operand)>& takeOperand) {
    const auto among = [](std::initializer_list<std::string_view> names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" ends the options. A second one is an operand like any other.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is an operand, as it stands for a stream, and so is an empty argument. A
        // command that passes no takeOperand refuses every operand.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            if (!takeOperand || !takeOperand(argument)) {
                reason = "unexpected argument " + argument;
                return false;
            }
            continue;
        }
        // "--name=value" gives the value in the same argument.
        const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
        // Without an equals sign the position is npos and the whole argument is the name. Only
        // long options are split: "-o=x" stays in one piece and is reported as unknown.
        const std::string name = argument.substr(0, equals);
        if (among(flags, name)) {
            if (equals != std::string::npos) {
                reason = "option " + name + " takes no value";
                return false;
            }
            takeFlag(name);
            continue;
        }
        if (!among(valueOptions, name)) {
            reason = "unknown option " + name;
            return false;
        }
        // With neither "=" nor a following argument there is nothing to take; checking here keeps
        // the step to the next argument below within the span.
        if (equals == std::string::npos && i + 1 == arguments.size()) {
            reason = name + " needs a value";
            return false;
        }
        // Moving i on consumes the next argument as it stands, even if it begins with a dash.
        // "--size=" gives an empty value, which takeValue then has to judge.
        const std::string value =
            equals != std::string::npos ? argument.substr(equals + 1) : arguments[++i];
        if (!takeValue(name, value)) {
            reason = std::string("invalid value \"").append(value).append("\" for ").append(name);
            return false;
        }
    }
    return true;
}

// The returned function keeps a reference to operand, which must outlive it. It fills operand and
// returns true once; a second call returns false, which ReadCommandOptions reports as an
// unexpected argument.
std::function<bool(const std::string& operand)>
TakeOneOperand(std::optional<std::string>& operand) {
    return [&operand](const std::string& given) {
        const bool first = !operand;
        operand = given;
        return first;
    };
}

// Escapes the reason, since it can quote what the user typed, and returns the status so that
// callers can report and leave in one statement.
int ReportBadUsage(const TCliCommand& command, const std::string& reason, std::ostream& err) {
    err << "tessarine-cli " << command.name << ": " << platform::EscapedText(reason)
        << "\nusage: " << command.usage << "\n'tessarine-cli help " << command.name
        << "' tells more.\n";
    return ExitBadUsage;
}

std::span<const TCliCommand* const> CliCommands() {
    return commands;
}

// Runs one command line from start to end. The caller supplies the streams and may add outError to
// explain why output failed; the result is the exit status for the process.
int RunCli(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err, const std::function<std::string()>& outError) {
    // Declared outside the block because the wrappers and the redirect must be gone before out is
    // flushed and err is used directly.
    int status = ExitSuccess;
    {
        // Every line goes out escaped: an argument, a file's text or a reason
        // quoted in a message never drives the terminal.
        CEscapingStream safeOut(out);
        CEscapingStream safeErr(err);
        // What the layers beneath have to say goes where the command's own words go.
        const platform::DiagnosticsRedirect diagnostics(safeErr, safeOut);
        status = RunArguments(arguments, in, safeOut, safeErr);
    }
    // A full disk or a closed standard output is a failure, not a success
    // with the output lost.
    if (!out.flush()) {
        // The cause is optional: without the function, or when it returns nothing, the message
        // ends after "standard output" with no colon.
        const std::string why = outError ? outError() : std::string();
        err << "tessarine-cli: cannot write standard output" << (why.empty() ? "" : ": ") << why
            << '\n';
        // Replaces whatever the command returned, so that even a status of success or several
        // solutions becomes a failure when its output was lost.
        return ExitNotWritten;
    }
    return status;
}
