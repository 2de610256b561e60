// The choice between the levels by black cells and the levels by technique.
#include "game/puzzle_game.h"

CPuzzleGame::CGradedChoice CPuzzleGame::GradedChoice() const {
    return static_cast<CGradedChoice>(m_preferences.Number(
        GradedLevelsKey, static_cast<int32_t>(CGradedChoice::Off),
        static_cast<int32_t>(CGradedChoice::Off), static_cast<int32_t>(CGradedChoice::Expert)));
}

bool CPuzzleGame::StoreGradedChoice(CGradedChoice choice) {
    m_preferences.SetNumber(GradedLevelsKey, static_cast<int32_t>(choice));
    return m_preferences.Save();
}

std::optional<TGradedLevel> CPuzzleGame::GradedLevelChosen() const {
    switch (GradedChoice()) {
    case CGradedChoice::Off:
        return std::nullopt;
    case CGradedChoice::Expert:
        return TGradedLevel::Expert;
    case CGradedChoice::AtDifficulty:
        break;
    }
    // As for the levels by black cells: any other difficulty is Medium.
    const int32_t difficulty = m_settings.m_difficulty;
    return difficulty == 0   ? TGradedLevel::Easy
           : difficulty == 2 ? TGradedLevel::Hard
                             : TGradedLevel::Medium;
}

void CPuzzleGame::OnGradedLevels() {
    StoreGradedChoice(GradedChoice() == CGradedChoice::Off ? CGradedChoice::AtDifficulty
                                                           : CGradedChoice::Off);
}
