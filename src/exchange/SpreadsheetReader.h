#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace wms::exchange {

// Reads the sheets of a workbook: .xlsx (and .xlsm) through libminizip and
// QXmlStreamReader, .xls through freexl. A cell arrives as a value: text as
// QString, a number as double, a cell formatted as a date as QDate (QDateTime
// when it carries a time of day), a flag as bool, an empty cell as an invalid
// QVariant. Rows arrive in sheet order with their sheet row number (1 based);
// rows missing from the sheet are not reported, cells missing inside a row are
// empty.
class SpreadsheetReader
{
public:
    enum class Outcome { Done, Stopped, Failed };

    // Receives each row; returning false stops the read (Outcome::Stopped).
    using RowHandler = std::function<bool(int sheetRow, const QVariantList &cells)>;

    SpreadsheetReader();
    ~SpreadsheetReader();
    SpreadsheetReader(const SpreadsheetReader &) = delete;
    SpreadsheetReader &operator=(const SpreadsheetReader &) = delete;

    // Opens the workbook; the kind follows the file's content (a zip archive is
    // read as xlsx, a compound document as xls). False with errorText() set
    // when the file is missing, unreadable or not a workbook.
    bool open(const QString &path);
    void close();
    bool isOpen() const;

    QStringList sheetNames() const;

    // Walks the rows of the sheet at sheetIndex (0 = first).
    Outcome readRows(int sheetIndex, const RowHandler &eachRow);

    // All rows of a sheet, without their row numbers; empty on failure.
    QList<QVariantList> readAll(int sheetIndex = 0);

    QString errorText() const;

    // True when .xls workbooks can be read on this installation.
    static bool canReadXls();

    // The date of a spreadsheet day number (1900 system, or 1904 when asked),
    // with the time of day when the number has a fraction.
    static QVariant dateFromSerial(double serial, bool date1904, bool withTime);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A cell as the text an import sends: numbers without exponent or trailing
// zeros, dates as ISO dates, flags as "1"/"0".
QString spreadsheetCellText(const QVariant &cell);

} // namespace wms::exchange
