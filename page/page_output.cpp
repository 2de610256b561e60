#include "page/page_output.h"

#include "page/painter_drawing.h"
#include "platform/files.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// Fine enough that the integer layout of a page loses nothing a printer shows.
constexpr int PdfResolution = 600;
// SVG viewers draw at screen sizes; A4 is then 2480 x 3508 units.
constexpr int SvgResolution = 300;

QString DocumentTitle(const std::vector<TPage>& pages) {
    return pages.empty() ? QString() : QString::fromStdString(pages.front().heading);
}

void PaintPage(QPainter& painter, const TPage& page, int width, int height) {
    CPainterDrawing dc(painter);
    DrawPage(dc, page, width, height);
}

bool WritePdf(QIODevice& file, const std::vector<TPage>& pages) {
    QPdfWriter writer(&file);
    writer.setResolution(PdfResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(DocumentTitle(pages));
    writer.setCreator(QStringLiteral("Tessarine"));
    return PaintPages(writer, pages);
}

bool WriteSvg(QIODevice& file, const std::vector<TPage>& pages) {
    const QSize page = QPageSize(QPageSize::A4).sizePixels(SvgResolution);
    const int count = std::max<int>(1, static_cast<int>(pages.size()));
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(SvgResolution);
    generator.setSize(QSize(page.width(), page.height() * count));
    generator.setViewBox(QRect(0, 0, page.width(), page.height() * count));
    generator.setTitle(DocumentTitle(pages));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        painter.save();
        painter.translate(0, page.height() * static_cast<int>(i));
        PaintPage(painter, pages[i], page.width(), page.height());
        painter.restore();
    }
    return painter.end();
}

} // namespace

std::optional<TPageFormat> PageFormatOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        return TPageFormat::Pdf;
    }
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return TPageFormat::Svg;
    }
    return std::nullopt;
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<TPage>& pages) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            return false;
        }
        PaintPage(painter, pages[i], device.width(), device.height());
    }
    return painter.end();
}

bool WritePageFile(const QString& path, TPageFormat format, const std::vector<TPage>& pages,
                   std::string* reason) {
    // Drawn in memory, then saved as the game saves its own files: the old
    // file stays until the new one is whole, keeps its owner and mode, and
    // nothing is left beside it when the save fails.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool painted =
        format == TPageFormat::Pdf ? WritePdf(buffer, pages) : WriteSvg(buffer, pages);
    if (!painted) {
        if (reason != nullptr) {
            *reason = "the pages cannot be drawn";
        }
        return false;
    }
    return platform::ReplaceFile(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), false, reason);
}
