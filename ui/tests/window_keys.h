#pragma once

#include "game/puzzle_game.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Presses the key as the player does: on the widget with the focus, or on the
// window while none has it.
inline void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : window, static_cast<Qt::Key>(key), modifiers);
}

// Moves the game's cursor to the cell (column x, row y) by keys: Home, then up
// or down to the row, then right to the column.
inline void MoveCursorByKeys(QWidget* window, const CPuzzleGame& game, int x, int y) {
    PressKey(window, Qt::Key_Home);
    while (game.Cursor().y > y) {
        PressKey(window, Qt::Key_Up);
    }
    while (game.Cursor().y < y) {
        PressKey(window, Qt::Key_Down);
    }
    while (game.Cursor().x < x) {
        PressKey(window, Qt::Key_Right);
    }
    ASSERT_EQ(game.Cursor(), (CGridCell{x, y}));
}
