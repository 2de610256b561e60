// The settings file (config.ini) read as the game starts. Whatever it holds,
// the game must start, paint and play, and the settings must save and load
// again to the same values.
#include "fuzz/fuzz_game.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr const char* Solved[] = {"###", "#12", "#34"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    WriteInput(folder + "/config.ini", data, size);
    platform::HeadlessDesktop desktop;
    desktop.crossSums = platform::CrossSums{}; // the Cross Sums dialog answers at once
    CPuzzleGame game(desktop, folder);
    if (game.ConfigPath() != folder + "/config.ini") {
        __builtin_trap(); // the fuzzer's folder must be the one read
    }
    const CSettings loaded = game.Settings();
    if (!game.SaveSettings() || !game.LoadSettings() || !(game.Settings() == loaded)) {
        __builtin_trap();
    }

    std::vector<int32_t> values;
    for (const char* row : Solved) {
        for (const char* c = row; *c != '\0'; ++c) {
            values.push_back(*c == '#' ? -1 : *c - '0');
        }
    }
    game.PlaySolvedGrid(3, 3, values);
    game.OnSecondTick();
    PlayARound(game);
    return 0;
}
