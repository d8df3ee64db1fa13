#include "exchange/ExportWriters.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "output/XlsxLibrary.h"
#include "session/SessionGlobals.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

namespace wms {

namespace {

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(u'"', QStringLiteral("''"));
    return u'"' + v + u'"';
}

void showWriteError(int number, const QString &text)
{
    titledBox(QString::number(number) + u'\n' + text, Msg::Critical | Msg::OkOnly);
}

} // namespace

int ExportCommon(const ResultSet &rows, const QString &fileName, bool header, const QString &separator,
                 const QString &caption)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showWriteError(int(file.error()), file.errorString() + u' ' + fileName);
        return -int(file.error());
    }
    WaitCursor wait;
    QTextStream out(&file);
    const int format = Globals().Export_Text_Format;
    if (format == -1) {
        out.setEncoding(QStringConverter::Utf16LE);
        out.setGenerateByteOrderMark(true);
    } else if (format == -2) {
        out.setEncoding(QStringConverter::System);
    } else {
        out.setEncoding(QStringConverter::Latin1);
    }
    const QString kind = fileName.right(3).toUpper();
    const QStringList &columns = rows.columns();
    const bool single = columns.size() == 1;
    auto line = [&](const QStringList &values) {
        if (single)
            return values.value(0);
        if (kind == u"TXT")
            return values.join(QString());
        if (kind == u"TAB") {
            QString text;
            for (const QString &v : values)
                text += v + u'\t';
            return text;
        }
        QStringList quotedValues;
        for (const QString &v : values)
            quotedValues << quoted(v);
        return quotedValues.join(separator);
    };
    if (header) {
        QStringList titles;
        for (const QString &c : columns)
            titles << c.toUpper();
        out << line(titles) << "\r\n";
    }
    int written = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c)
            values << rows.text(r, c);
        out << line(values) << "\r\n";
        ++written;
    }
    out.flush();
    file.close();
    if (file.error() != QFile::NoError) {
        showWriteError(int(file.error()), file.errorString() + u' ' + fileName);
        return -int(file.error());
    }
    Write_Application_Log(QStringLiteral("ExportCommon"), caption);
    return written;
}

int ExportEXCEL(const ResultSet &rows, const QString &fileName, bool header, const QString &caption)
{
    QString missing;
    const XlsxLibrary *xlsx = xlsxLibrary(&missing);
    if (!xlsx) {
        showWriteError(-1, missing);
        return -1;
    }
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *book = xlsx->workbook_new(path.constData());
    if (!book) {
        showWriteError(-1, QStringLiteral("Cannot create workbook ") + fileName);
        return -1;
    }
    WaitCursor wait;
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, nullptr);
    const QStringList &columns = rows.columns();
    lxw_row_t row = 0;
    if (header) {
        for (int c = 0; c < columns.size(); ++c)
            xlsx->worksheet_write_string(sheet, row, lxw_col_t(c), columns[c].toUpper().toUtf8().constData(), nullptr);
        ++row;
    }
    int written = 0;
    for (int r = 0; r < rows.rowCount(); ++r, ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rows.value(r, c);
            bool number = false;
            const double d = value.toDouble(&number);
            const int type = value.typeId();
            if (number && (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
                           || type == QMetaType::UInt || type == QMetaType::ULongLong))
                xlsx->worksheet_write_number(sheet, row, lxw_col_t(c), d, nullptr);
            else
                xlsx->worksheet_write_string(sheet, row, lxw_col_t(c), rows.text(r, c).toUtf8().constData(), nullptr);
        }
        ++written;
    }
    const lxw_error result = xlsx->workbook_close(book);
    if (result != LXW_NO_ERROR) {
        showWriteError(int(result), QString::fromUtf8(xlsx->lxw_strerror(result)) + u' ' + fileName);
        return -int(result);
    }
    Write_Application_Log(QStringLiteral("ExportEXCEL"), caption);
    return written;
}

} // namespace wms
