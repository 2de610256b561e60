// Draws the start and wait pictures of every language and the program's icon
// from the texts in resources/<language>/pictures.txt. The output depends only
// on those texts and the Liberation fonts, so running it again gives the same
// pixels; the pictures it wrote are kept in the repository.
//
// Usage: tessarine-draw-pictures <resources folder>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {
constexpr int PictureWidth = 243;
constexpr int PictureHeight = 270;
// Both sides must be multiples of this, since DrawGrid divides by it to get its loop bounds: 243 /
// 27 = 9 columns and 270 / 27 = 10 rows.
constexpr int Cell = 27; // 9 x 10 cells

const QColor WhiteCell(122, 161, 230);
// DrawTitle repeats these three values, with an alpha, for its band; change both together.
const QColor BlackCell(27, 86, 197);
const QColor Ink(20, 40, 90);

// The backdrop: a cross-sum grid, '#' a clue cell, a digit a filled white cell,
// '.' an empty one.
const char* const StartGrid[] = {
    "#########", "##..#...#", "#.3.#1..#", "#..##.7..", "##9.#..#.",
    "#..4...##", "#.#..8..#", "#..2.#..#", "##...#.6.", "#########",
};
// Like StartGrid this needs ten rows of nine characters, because DrawGrid indexes them without
// checking.
const char* const WaitGrid[] = {
    "#########", "#..##...#", "#.5.#..2#", "##..#.8..", "#1..##..#",
    "#..#...##", "##.7..#.#", "#...#.3.#", "#.9..#..#", "#########",
};

// Reads lines of key, tab and text. A file that cannot be opened gives an empty map, which
// DrawLanguage then reports as missing texts; a repeated key keeps its last text.
std::map<QString, QString> ReadTexts(const QString& path) {
    std::map<QString, QString> texts;
    QFile file(path);
    // Text mode turns CR LF into LF, so no carriage return stays at the end of a text.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return texts;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines without a tab (-1) and lines with an empty key (0).
        if (tab > 0) {
            texts[line.left(tab)] =
                line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        }
    }
    return texts;
}

QFont Font(const char* family, int pixels, int weight) {
    QFont font(QString::fromLatin1(family));
    // Pixels rather than points, so that the size does not depend on the screen's resolution.
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawGrid(QPainter& painter, const char* const grid[]) {
    painter.setFont(Font("Liberation Serif", 18, QFont::Bold));
    for (int row = 0; row < PictureHeight / Cell; ++row) {
        for (int column = 0; column < PictureWidth / Cell; ++column) {
            const QRect cell(column * Cell, row * Cell, Cell, Cell);
            const char c = grid[row][column];
            painter.fillRect(cell, c == '#' ? BlackCell : WhiteCell);
            painter.setPen(Qt::white);
            if (c == '#') {
                painter.drawLine(cell.topLeft(), cell.bottomRight());
            } else if (c != '.') {
                painter.drawText(cell, Qt::AlignCenter, QString(QChar::fromLatin1(c)));
            }
            // A stroked rectangle is larger than its size by the pen width, so it is shrunk by one
            // to stay in its cell. The painter has no brush set, so the digit is not covered.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    // Lighten the backdrop so that the texts stand out.
    painter.fillRect(QRect(0, 0, PictureWidth, PictureHeight), QColor(255, 255, 255, 120));
}

// A white panel with rounded corners holding text, centred at y.
void DrawPanel(QPainter& painter, const QString& text, const QFont& font, int y) {
    const QFontMetrics metrics(font);
    // Text wraps at 243 - 60 = 183 pixels. Only the width and height of the result are used, as
    // the panel is placed anew.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, PictureWidth - 60, 400),
                                              Qt::AlignCenter | Qt::TextWordWrap, text);
    // Adds 14 pixels at each side and 8 above and below. A text of 150 x 40 at y = 188 gives left
    // 46 - 14 = 32, top 188 - 20 - 8 = 160 and a size of 178 x 56, centred on 188 again.
    const QRect panel((PictureWidth - bounds.width()) / 2 - 14, y - bounds.height() / 2 - 8,
                      bounds.width() + 28, bounds.height() + 16);
    QPainterPath path;
    path.addRoundedRect(panel, 8, 8);
    painter.fillPath(path, QColor(255, 255, 255, 235));
    painter.setPen(QPen(BlackCell, 2));
    painter.drawPath(path);
    painter.setPen(Ink);
    painter.setFont(font);
    // Taking the side padding off again restores the measured width, so that lines break where
    // they did when measured.
    painter.drawText(panel.adjusted(14, 0, -14, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void DrawTitle(QPainter& painter, const QString& title, int y) {
    const QFont font = Font("Liberation Serif", 44, QFont::Bold);
    // Centred on y: 82 gives 48 to 116. The title is neither wrapped nor shrunk, so one wider than
    // the picture is cut off at its edges.
    const QRect band(0, y - 34, PictureWidth, 68);
    painter.fillRect(band, QColor(27, 86, 197, 220));
    painter.setFont(font);
    painter.setPen(QColor(10, 30, 80));
    // The dark copy, two pixels right and down, comes first so that the white title lies over it
    // as over a shadow.
    painter.drawText(band.translated(2, 2), Qt::AlignCenter, title);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, title);
}

QImage NewPicture() {
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the translucent layers drawn later would blend
    // with them.
    image.fill(Qt::white);
    return image;
}

// 8 bits per pixel: the palette holds the picture's 256 most frequent colours
// (ties go to the smaller value), every other pixel takes the nearest of them.
QImage Indexed(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [colour, count] : counts) {
        // The negated count lets an ascending sort put the most frequent first: counts 5 and 9
        // become -5 and -9, and -9 leads. Equal counts then fall back to the colour, which keeps
        // the palette the same from run to run.
        byCount.emplace_back(-count, colour);
    }
    std::sort(byCount.begin(), byCount.end());
    QList<QRgb> palette;
    // A picture with 256 colours or fewer keeps all of them exactly.
    for (size_t i = 0; i < byCount.size() && i < 256; ++i) {
        palette.append(byCount[i].second);
    }
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
        return false;
    }
    return true;
}

// Paints both pictures of a language in memory and writes them beside its pictures.txt. Nothing is
// written unless all three texts are present.
bool DrawLanguage(const QDir& resources, const QString& language) {
    const QDir folder(resources.filePath(language));
    const auto texts = ReadTexts(folder.filePath(QStringLiteral("pictures.txt")));
    // A missing key gives an empty string, so the check below treats it like an empty text.
    const auto text = [&](const char* key) {
        const auto found = texts.find(QString::fromLatin1(key));
        return found != texts.end() ? found->second : QString();
    };
    if (text("title").isEmpty() || text("invitation").isEmpty() || text("generating").isEmpty()) {
        std::fprintf(stderr, "%s: pictures.txt needs title, invitation and generating\n",
                     qUtf8Printable(language));
        return false;
    }

    QImage start = NewPicture();
    {
        // The block ends the painter before Indexed reads the image. Later calls paint over
        // earlier ones, so the grid comes first.
        QPainter painter(&start);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        DrawGrid(painter, StartGrid);
        DrawTitle(painter, text("title"), 82);
        DrawPanel(painter, text("invitation"), Font("Liberation Sans", 16, QFont::Bold), 188);
    }
    QImage wait = NewPicture();
    {
        QPainter painter(&wait);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        DrawGrid(painter, WaitGrid);
        DrawPanel(painter, text("generating"), Font("Liberation Sans", 24, QFont::Bold), 135);
    }
    // If start.png cannot be written, wait.png is not attempted.
    return Save(Indexed(start), folder.filePath(QStringLiteral("start.png"))) &&
           Save(Indexed(wait), folder.filePath(QStringLiteral("wait.png")));
}

// Four cells of a puzzle: a clue cell with its diagonal and sums, and digits.
QImage DrawIcon(int size) {
    // The alpha channel keeps the corners outside the rounded outline transparent.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // All coordinates below are on a 64 x 64 base. Size 16 gives s = 0.25, so the 11-pixel clue
    // digits shrink to 2.75 pixels.
    const qreal s = size / 64.0;
    painter.scale(s, s);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    painter.fillPath(outline, WhiteCell);
    // Keeps the square clue cell from sticking out of the rounded corner.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(2, 2, 30, 30), BlackCell);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(QPointF(2, 2), QPointF(32, 32));
    painter.drawLine(QPointF(32, 2), QPointF(32, 62));
    painter.drawLine(QPointF(2, 32), QPointF(62, 32));
    // The pen is centred on the path, so with the clip still on, the outer half of the outline
    // would be lost.
    painter.setClipping(false);
    painter.drawPath(outline);
    painter.setFont(Font("Liberation Sans", 11, QFont::Bold));
    // The two small clues match the digits drawn to the right (2) and below (3); change them
    // together.
    painter.drawText(QRectF(15, 4, 16, 14), Qt::AlignCenter, QStringLiteral("2"));
    painter.drawText(QRectF(3, 17, 16, 14), Qt::AlignCenter, QStringLiteral("3"));
    painter.setFont(Font("Liberation Serif", 24, QFont::Bold));
    painter.drawText(QRectF(32, 32, 30, 30), Qt::AlignCenter, QStringLiteral("1"));
    painter.drawText(QRectF(32, 2, 30, 30), Qt::AlignCenter, QStringLiteral("2"));
    painter.drawText(QRectF(2, 32, 30, 30), Qt::AlignCenter, QStringLiteral("3"));
    return image;
}
} // namespace

int main(int argc, char* argv[]) {
    // Fonts need the application object, so it comes before any drawing. It also removes Qt's own
    // options from argc before the count is checked.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessarine-draw-pictures <resources folder>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const char* language : {"english", "german", "norwegian", "french"}) {
        // The call stands left of && so that it runs even after a failure; ok stays false once any
        // language has failed.
        ok = DrawLanguage(resources, QString::fromLatin1(language)) && ok;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Saving does not create folders, so icon must already exist. As above, one failed size
        // does not stop the rest.
        ok = Save(DrawIcon(size),
                  resources.filePath(QStringLiteral("icon/tessarine-%1.png").arg(size))) &&
             ok;
    }
    // With status 1 some of the pictures may still have been written.
    return ok ? 0 : 1;
}
