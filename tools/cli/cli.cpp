#include "platform/diagnostics.h"
#include "platform/escaped_text.h"
#include "tools/cli/commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>

namespace {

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

void WriteCommandHelp(const TCliCommand& command, std::ostream& out) {
    out << "usage: " << command.usage << "\n\n" << command.summary << "\n\n" << command.details;
}

void WriteHelp(std::ostream& out) {
    out << "usage: tessarine-cli COMMAND [ARGUMENTS]\n"
           "       tessarine-cli COMMAND --help\n"
           "\n"
           "Tessarine's cross-sum puzzles without the window, for players, puzzle makers\n"
           "and scripts.\n"
           "\n"
           "Commands:\n";
    for (const TCliCommand* command : commands) {
        out << "  " << command->usage << "\n      " << command->summary << '\n';
    }
    out << "\nExit status " << ExitBadUsage << ": an unknown command or bad usage; "
        << ExitOutOfMemory << ": not enough memory.\n";
    for (const TCliCommand* command : commands) {
        out << "\n" << command->name << ":\n" << command->details;
    }
}

} // namespace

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
        err << (result == platform::ReadResult::CannotOpen ? "standard input cannot be read"
                                                           : "cannot read standard input");
    } else {
        err << "cannot read " << platform::EscapedText(name);
    }
    if (result != platform::ReadResult::CannotOpen) {
        err << ": " << platform::ReadFailureText(result, MaxInputTextBytes);
    }
    err << '\n';
    return false;
}

bool ReadNumber(const std::string& text, uint32_t lowest, uint32_t highest, uint32_t& value) {
    uint32_t read = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    if (text.empty() || error != std::errc() || stop != end || read < lowest || read > highest) {
        return false;
    }
    value = read;
    return true;
}

bool ReadCommandOptions(
    std::span<const std::string> arguments, std::initializer_list<std::string_view> flags,
    std::initializer_list<std::string_view> valueOptions,
    const std::function<void(std::string_view flag)>& takeFlag,
    const std::function<bool(std::string_view name, const std::string& value)>& takeValue,
    std::string& reason) {
    const auto among = [](std::initializer_list<std::string_view> names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (among(flags, name)) {
            takeFlag(name);
            continue;
        }
        if (!among(valueOptions, name)) {
            reason = "unknown argument " + name;
            return false;
        }
        if (i + 1 == arguments.size()) {
            reason = name + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        if (!takeValue(name, value)) {
            reason = "invalid value \"" + value + "\" for " + name;
            return false;
        }
    }
    return true;
}

std::span<const TCliCommand* const> CliCommands() {
    return commands;
}

int RunCli(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err) {
    // What the layers beneath have to say goes where the command's own words go.
    const platform::DiagnosticsRedirect diagnostics(err, out);
    if (arguments.empty()) {
        WriteHelp(err);
        return ExitBadUsage;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        WriteHelp(out);
        return 0;
    }
    for (const TCliCommand* command : commands) {
        if (arguments[0] != command->name) {
            continue;
        }
        const std::span<const std::string> rest = arguments.subspan(1);
        if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
            WriteCommandHelp(*command, out);
            return 0;
        }
        return command->run(rest, in, out, err);
    }
    err << "tessarine-cli: unknown command \"" << arguments[0]
        << "\"; tessarine-cli --help lists the commands\n";
    return ExitBadUsage;
}
