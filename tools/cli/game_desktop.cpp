/*
 * Runs the game without a window for one command: file names are placed in the headless desktop,
 * the game's own open and save operations pick them up there, and its messages come back through
 * OnMessage to be reworded. As the game works on paths, standard input and output pass through a
 * temporary file, while the remembered names keep "-" so that messages never show the temporary
 * path. The functions at the end turn the game's column-first arrays into rows of cells or text.
 */
#include "tools/cli/game_desktop.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "resources/resource_ids.h"
#include "tools/cli/commands.h"
#include "tools/cli/escaping_stream.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

// A file of its own in the temporary folder, removed at the end, through which
// the game reads from standard input and writes to standard output.
class CTemporaryFile {
public:
    CTemporaryFile() {
        const char* folder = std::getenv("TMPDIR");
        // A TMPDIR that is unset, empty or relative gives way to /tmp. mkstemp then overwrites the
        // six X's in pattern with the name it chose.
        std::string pattern = platform::JoinPath(
            folder != nullptr && folder[0] == '/' ? folder : "/tmp", "tessarine-cli-XXXXXX");
        const int descriptor = ::mkstemp(pattern.data());
        // Only the name is kept, because the game opens the file by path. On failure m_path stays
        // empty, which callers must check and which leaves the destructor nothing to remove.
        if (descriptor >= 0) {
            ::close(descriptor);
            m_path = pattern;
        }
    }
    ~CTemporaryFile() {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }
    // A copy would hold the same path, and the first of the two destroyed would remove the file
    // under the other.
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    const std::string& Path() const { return m_path; } // empty when none could be made

private:
    std::string m_path;
};

} // namespace

CCliGame::CCliGame(std::string_view command, std::ostream& out, std::ostream& err)
    : m_command(command), m_out(out), m_err(err) {
    // Set before the game is created, so a message raised during its construction is handled too.
    // The handler keeps this pointer, so the object has to stay where it is.
    m_desktop.onMessage = [this](const platform::ShownMessage& message) { OnMessage(message); };
    m_game = std::make_unique<CPuzzleGame>(m_desktop, platform::ProgramFolder());
}

void CCliGame::OnMessage(const platform::ShownMessage& message) {
    // Messages are recognised by comparing their text with the loaded resource strings; one that
    // matches none is passed on in the game's own words.
    const auto is = [&](int id) { return message.text == m_desktop.LoadString(id); };
    const std::string prefix = "tessarine-cli " + m_command + ": ";
    if (is(StringSolvable)) {
        return; // the exit status and the solution say it
    }
    if (is(StringCannotOpen)) {
        m_err << prefix << "cannot open " << FileNameInMessages(m_puzzleName) << OpenFailureReason()
              << '\n';
    } else if (is(StringNotPuzzleFile)) {
        m_err << prefix << FileNameInMessages(m_puzzleName) << " is not a valid puzzle file\n";
    } else if (is(StringCannotSave)) {
        m_err << prefix << "cannot write " << FileNameInMessages(m_savedName, true) << '\n';
    } else if (is(StringNotSolvable)) {
        m_err << prefix << FileNameInMessages(m_puzzleName) << ": the puzzle has no solution\n";
    } else if (is(StringSeveralSolutions)) {
        m_err << prefix << FileNameInMessages(m_puzzleName)
              << ": the puzzle has more than one solution\n";
    } else {
        (message.icon == platform::MessageIcon::Error ? m_err : m_out) << message.text << '\n';
    }
}

std::string CCliGame::OpenFailureReason() const {
    // Standard input has no path that could be read a second time.
    if (m_puzzleName == "-") {
        return {};
    }
    // The game's message says neither which file nor why: read it again to tell.
    std::string bytes;
    // The outcome of this second read supplies the reason; if it succeeds, the line on err ends
    // after the file name.
    const platform::ReadResult read =
        platform::ReadFirstLine(m_puzzleName, MaxInputTextBytes, bytes);
    return read == platform::ReadResult::Read
               ? std::string()
               : ": " + platform::ReadFailureText(read, MaxInputTextBytes);
}

bool CCliGame::Open(const std::string& name, std::istream& in) {
    m_puzzleName = name;
    if (name != "-") {
        m_desktop.openPath = name;
        return m_game->OpenPuzzle();
    }
    std::string bytes;
    // Only the first line counts, and the game bounds it: a longer input is cut.
    if (platform::ReadStream(in, MaxInputTextBytes, bytes) == platform::ReadResult::CannotOpen) {
        m_err << "tessarine-cli " << m_command << ": cannot read standard input\n";
        return false;
    }
    return OpenRead(name, bytes);
}

bool CCliGame::OpenRead(const std::string& name, const std::string& bytes) {
    m_puzzleName = name;
    // Lives until the function returns, so the file still exists while OpenPuzzle reads it.
    const CTemporaryFile copy;
    // The unnamed ofstream is destroyed at the end of this condition, which flushes and closes the
    // file before the game opens it.
    if (copy.Path().empty() || !(std::ofstream(copy.Path(), std::ios::binary) << bytes)) {
        m_err << "tessarine-cli " << m_command
              << ": cannot keep standard input in the temporary folder\n";
        return false;
    }
    m_desktop.openPath = copy.Path();
    return m_game->OpenPuzzle();
}

bool CCliGame::Save(const std::string& name, std::ostream& out) {
    m_savedName = name;
    if (name != "-") {
        m_desktop.savePath = name;
        return m_game->SavePuzzle();
    }
    const CTemporaryFile copy;
    m_desktop.savePath = copy.Path();
    std::string bytes;
    // The order matters: without a temporary path the game isn't asked to save, and the file is
    // read back only after a successful save.
    if (copy.Path().empty() || !m_game->SavePuzzle() ||
        platform::ReadFile(copy.Path(), MaxInputTextBytes, bytes) != platform::ReadResult::Read) {
        if (copy.Path().empty()) {
            m_err << "tessarine-cli " << m_command << ": cannot write standard output\n";
        }
        return false;
    }
    WriteUnescaped(out, bytes); // a puzzle file, not text
    return true;
}

TGridText PlayedGrid(const CPuzzleGame& game) {
    TGridText grid;
    grid.rows = static_cast<uint32_t>(game.Height());
    grid.columns = static_cast<uint32_t>(game.Width());
    // The game's arrays are indexed [x][y], but cells are appended row by row: in a grid 3 wide, x
    // = 1, y = 2 becomes element 7.
    for (int y = 0; y < game.Height(); ++y) {
        for (int x = 0; x < game.Width(); ++x) {
            TGridCell cell;
            if (game.Cells()[x][y] == CellBlack) {
                cell.black = true;
                cell.downSum = game.DownSums()[x][y];
                cell.acrossSum = game.AcrossSums()[x][y];
            } else {
                cell.digit = game.Cells()[x][y];
            }
            grid.cells.push_back(cell);
        }
    }
    return grid;
}

std::string SolutionText(const CPuzzleGame& game) {
    std::string text;
    for (int y = 0; y < game.Height(); ++y) {
        for (int x = 0; x < game.Width(); ++x) {
            const int value = game.Solution()[x][y];
            text += value == CellBlack ? "#" : std::to_string(value);
            // The last cell of a row gets a line feed in place of the space, so black, 7, 9 gives
            // "# 7 9\n".
            text += x + 1 < game.Width() ? ' ' : '\n';
        }
    }
    return text;
}
