#include "tools/cli/commands.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return RunCli(arguments, std::cin, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "tessarine-cli: not enough memory\n";
        return ExitOutOfMemory;
    }
}
