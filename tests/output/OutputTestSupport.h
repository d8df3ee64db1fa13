#pragma once

#include "output/ReportPrinters.h"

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

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace wms::test {

// The text layer of a PDF file as pdftotext reads it (layout kept); empty
// when the file is not a readable PDF.
QString pdfText(const QString &pdfPath);
// The text layer in the order it was drawn (pdftotext -raw): the lines of
// one wrapped text stay together.
QString pdfRawText(const QString &pdfPath);
// Number of pages of a PDF file (pdfinfo); 0 when unreadable.
int pdfPageCount(const QString &pdfPath);
// Barcodes zbarimg finds in a picture, or on the first page of a PDF
// rendered at 300 dpi: "CODE-128:0000123" style lines, symbology stripped.
QStringList decodeBarcodes(const QImage &image);
QStringList decodePdfBarcodes(const QString &pdfPath, int page = 1);
// Cells of a sheet (the first unless named by its number) of an xlsx file by
// reference ("A1" -> text as the file stores it: shared strings resolved,
// numbers as written).
QMap<QString, QString> readXlsxCells(const QString &path, int sheet = 1);
// The names of an xlsx file's sheets, in workbook order.
QStringList readXlsxSheetNames(const QString &path);
// Printers that print into PDF files named after them, in a folder.
class FakePrinters final : public PrinterSystem
{
public:
    FakePrinters(const QStringList &names, const QString &folder, int defaultIndex = 0);
    QList<PrinterEntry> installedPrinters() const override { return m_printers; }
    PrinterEntry defaultPrinter() const override;
    std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &entry) const override;
    bool choosePrinter(QWidget *parent) override;
    QString output(const QString &device) const;

    mutable QStringList printed;
    // What choosePrinter answers, and the printer it makes current.
    bool chooseAnswer = false;
    QString chooseDevice;

private:
    QList<PrinterEntry> m_printers;
    QString m_folder;
    int m_default;
};

// The folder holding the test templates.
QString testTemplates();
QString reportsFolder();

} // namespace wms::test
