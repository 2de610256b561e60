#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

// Reading printed pages back, as a reader of the files would: PDF through
// poppler's pdfinfo and pdftotext, SVG through an XML parser.

// The standard output of a program, or an empty text when it failed.
inline QString OutputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& path) {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(OutputOf(QStringLiteral("pdfinfo"), {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The text of one page, counted from 1.
inline QString PdfPageText(const QString& path, int page) {
    const QString number = QString::number(page);
    return OutputOf(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), number, QStringLiteral("-l"), number, path, QStringLiteral("-")});
}

// The texts of an SVG file's text elements in document order; fails the test
// when the file is not well-formed XML with an svg root.
inline QStringList SvgTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QXmlStreamReader xml(&file);
    QStringList texts;
    bool root = true;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (root) {
            EXPECT_EQ(xml.name(), u"svg");
            root = false;
        }
        if (xml.name() == u"text") {
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The whole numbers of a text, sorted.
inline std::vector<int> NumbersIn(const QString& text) {
    std::vector<int> numbers;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("-?\\d+")).globalMatch(text)) {
        numbers.push_back(match.captured().toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
