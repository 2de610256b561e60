#include "tools/cli/commands.h"
#include "tools/cli/output_stream.h"

#include <fcntl.h>
#include <iostream>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// A standard stream closed by the caller is given /dev/null, so that no file
// the command opens takes its number; standard output then fails each write.
bool ReserveIfClosed(int descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1) {
        return false;
    }
    const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened != descriptor && opened >= 0) {
        ::dup2(opened, descriptor);
        ::close(opened);
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    ReserveIfClosed(0);
    const bool outputClosed = ReserveIfClosed(1);
    ReserveIfClosed(2);
    COutputStream out(1);
    if (outputClosed) {
        out.Buffer().MarkClosed();
    }
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return RunCli(arguments, std::cin, out, std::cerr,
                      [&out] { return out.Buffer().ErrorText(); });
    } catch (const std::bad_alloc&) {
        std::cerr << "tessarine-cli: not enough memory\n";
        return ExitOutOfMemory;
    }
}
