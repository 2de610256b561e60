#pragma once

#include "game/puzzle_game.h"
#include "platform/desktop.h"
#include "platform/string_table.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// A desktop that records what the game shows and answers as the test says.
class CTestDesktop : public platform::Desktop {
public:
    struct CMessage {
        std::string text;
        std::string caption;
        platform::MessageIcon icon;
        platform::MessageButtons buttons;
    };

    platform::MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                                        platform::MessageIcon icon,
                                        platform::MessageButtons buttons) override {
        messages.push_back({std::string(text), std::string(caption), icon, buttons});
        if (buttons == platform::MessageButtons::Ok) {
            return platform::MessageAnswer::Ok;
        }
        // A question the test did not expect fails it and is declined.
        EXPECT_FALSE(answers.empty()) << "unexpected question: " << text;
        if (answers.empty()) {
            return platform::MessageAnswer::No;
        }
        const platform::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> AskSavePath(const platform::FileDialogSpec& dialog) override {
        dialogs.push_back(dialog);
        return savePath;
    }
    std::optional<std::string> AskOpenPath(const platform::FileDialogSpec& dialog) override {
        dialogs.push_back(dialog);
        return openPath;
    }
    void LetPendingMessagesThrough(int count) override { messagesLetThrough += count; }
    std::string LoadString(int id) override {
        return platform::StringOf(platform::EnglishStrings(), id);
    }
    void ShowPad(platform::PadLayout layout) override { pads.push_back(layout); }
    void SetPenLabel(std::string_view text) override { penLabel = text; }
    void SetStatusText(std::string_view text) override { statusText = text; }
    std::optional<platform::CrossSums> AskCrossSums() override {
        ++crossSumQuestions;
        return crossSums;
    }
    void InvalidateMainWindow() override { ++invalidations; }
    void RedrawMainWindow() override { ++redraws; }

    std::vector<CMessage> messages;
    std::deque<platform::MessageAnswer> answers; // for Yes/No questions, in order
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    std::vector<platform::FileDialogSpec> dialogs;
    std::vector<platform::PadLayout> pads;
    std::string penLabel;
    std::string statusText;
    int redraws = 0;
    int invalidations = 0;
    std::optional<platform::CrossSums> crossSums; // the Cross Sums dialog's answer
    int crossSumQuestions = 0;
    int messagesLetThrough = 0;
};

// A fresh folder for one test, removed afterwards.
class CTempFolder {
public:
    CTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessarine-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(path.empty());
    }
    ~CTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// UTF-16LE without byte-order mark, as the game's files are written.
inline std::string Utf16(const std::string& text) {
    std::string bytes;
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A game object in a temporary program folder, with a recording desktop.
class GameTest : public ::testing::Test {
protected:
    CTestDesktop desktop;
    CTempFolder folder;
    std::unique_ptr<CPuzzleGame> game = std::make_unique<CPuzzleGame>(desktop, folder.path);

    // Rows of the solved grid as text: '#' black, digits 1 to 9.
    void Install(const std::vector<std::string>& rows) {
        std::vector<int32_t> values;
        for (const std::string& row : rows) {
            for (const char c : row) {
                if (c == '#') {
                    values.push_back(-1);
                } else if (c >= '1' && c <= '9') {
                    values.push_back(c - '0');
                }
            }
        }
        const int side = static_cast<int>(rows.size());
        game->InstallSolvedGrid(side, side, values);
        game->m_handEntry = false;
        game->m_viewState = ViewPlaying;
    }

    // Writes the solution into the grid, as taps with the pad would.
    void FillWithSolution() {
        for (int x = 0; x < game->m_width; ++x) {
            for (int y = 0; y < game->m_height; ++y) {
                game->m_cells[x][y] = game->m_solution[x][y];
            }
        }
    }
};

// The 8 x 8 example puzzle of the encyclopedia's article, solved.
inline const std::vector<std::string> EncyclopediaSolution = {
    "########", "#97##879", "#89#8957", "#68597##", "##61#26#", "###46132", "#8931#14", "#312##21",
};
