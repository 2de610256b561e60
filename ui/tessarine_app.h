#pragma once

#include <functional>

class CPuzzleGame;

// The application's start-up once the game object exists with its settings:
// the language question at the very first start, the language module, then
// the main window until it ends.
class CTessarineApp {
public:
    // runMainWindow creates the main window, runs it and returns when it ends.
    CTessarineApp(CPuzzleGame& game, std::function<void()> runMainWindow);

    // At the first start (m_language 666) runs the Language dialog without an
    // owner: OK stores and saves the choice, Abort writes nothing, so that the
    // question comes again next time. Then puts the module of m_language in
    // force and runs the main window. Always false: the program ends after it.
    bool InitInstance();

private:
    CPuzzleGame& m_game;
    std::function<void()> m_runMainWindow;
};
