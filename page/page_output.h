#pragma once

#include "game/page_layout.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

// The files printed pages are written to.
enum class TPageFormat {
    Pdf, // one A4 page per page
    Svg, // one image, the A4 pages one below the other
};

// The format a path's extension asks for, ".pdf" or ".svg" in any case.
std::optional<TPageFormat> PageFormatOf(const QString& path);

// Paints the pages one after the other on a printer or a PDF writer; false
// when the device cannot be painted on.
bool PaintPages(QPagedPaintDevice& device, const std::vector<TPage>& pages);

// Writes the pages to the file through platform::ReplaceFile, which replaces
// it only once the new content is complete; false when it cannot be written,
// with the reason in reason when given. Needs a QGuiApplication.
bool WritePageFile(const QString& path, TPageFormat format, const std::vector<TPage>& pages,
                   std::string* reason = nullptr);
