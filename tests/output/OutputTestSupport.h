#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace wms::test {

// The text layer of a PDF file as pdftotext reads it (layout kept); empty
// when the file is not a readable PDF.
QString pdfText(const QString &pdfPath);
// Number of pages of a PDF file (pdfinfo); 0 when unreadable.
int pdfPageCount(const QString &pdfPath);
// Barcodes zbarimg finds in a picture, or on the first page of a PDF
// rendered at 300 dpi: "CODE-128:0000123" style lines, symbology stripped.
QStringList decodeBarcodes(const QImage &image);
QStringList decodePdfBarcodes(const QString &pdfPath, int page = 1);
// Cells of the first sheet of an xlsx file by reference ("A1" -> text as the
// file stores it: shared strings resolved, numbers as written).
QMap<QString, QString> readXlsxCells(const QString &path);
// The folder holding the test templates.
QString testTemplates();
QString reportsFolder();

} // namespace wms::test
