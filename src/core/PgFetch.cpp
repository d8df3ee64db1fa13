/*
 * Sends SQL over a libpq connection and turns the answer into a ResultSet or a filled DbError. The
 * two public fetch functions differ only in how the text is sent; both pass the PGresult to
 * fetchResult, which settles who frees it. Rows stay in libpq's memory inside a PgRows, which
 * sorts each column into a Kind once and then decodes a cell each time it is asked for. The
 * decoders parse text, so they rely on results being requested in text format and on dates
 * arriving in ISO style.
 */
#include "core/PgFetch.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QTime>

#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace wms {

namespace {

// Type OIDs of the server's catalogue (pg_type).
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, RegprocOid = 24, Int4Oid = 23, OidOid = 26,
    XidOid = 28, CidOid = 29, Float4Oid = 700, Float8Oid = 701, DateOid = 1082, TimeOid = 1083,
    TimestampOid = 1114, TimestampTzOid = 1184, TimeTzOid = 1266, NumericOid = 1700
};

// How a column's text is decoded. PgRows looks this up for every cell, so a new kind needs a case
// in metaTypeOf and in PgRows::value as well.
enum class Kind { Text, Bool, Int, Int8, Numeric, Float, Date, Time, DateTime, Bytes };

// Types not listed, such as varchar or uuid, fall to Text and are handed on as the server wrote
// them.
Kind kindOf(Oid type)
{
    switch (type) {
    case BoolOid: return Kind::Bool;
    case Int8Oid: return Kind::Int8;
    case Int2Oid:
    case Int4Oid:
    case OidOid:
    case RegprocOid:
    case XidOid:
    case CidOid: return Kind::Int;
    case NumericOid: return Kind::Numeric;
    case Float4Oid:
    case Float8Oid: return Kind::Float;
    case DateOid: return Kind::Date;
    case TimeOid:
    case TimeTzOid: return Kind::Time;
    case TimestampOid:
    case TimestampTzOid: return Kind::DateTime;
    case ByteaOid: return Kind::Bytes;
    default: return Kind::Text;
    }
}

// The type a Null of this kind carries. It can differ from the type of a real value: a Numeric
// Null is typed Double, while a Numeric value is read as text.
QMetaType metaTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Bool: return QMetaType(QMetaType::Bool);
    case Kind::Int: return QMetaType(QMetaType::Int);
    case Kind::Int8: return QMetaType(QMetaType::LongLong);
    case Kind::Numeric:
    case Kind::Float: return QMetaType(QMetaType::Double);
    case Kind::Date: return QMetaType(QMetaType::QDate);
    case Kind::Time: return QMetaType(QMetaType::QTime);
    case Kind::DateTime: return QMetaType(QMetaType::QDateTime);
    case Kind::Bytes: return QMetaType(QMetaType::QByteArray);
    case Kind::Text: break;
    }
    return QMetaType(QMetaType::QString);
}

QVariant decodeDateTime(const char *val, int length)
{
    // ISO text from the server; without a zone it is read as UTC, as the driver does.
    const QLatin1String text(val, length);
    // The first 11 characters are the date and its separator. They are skipped so that the hyphens
    // of the date are not taken for a zone offset: in "2024-05-01 10:20:30+02" only "10:20:30+02"
    // is searched.
    if (text.size() > 11) {
        const QLatin1String time = text.sliced(11);
        if (time.contains(u'-') || time.contains(u'+') || time.endsWith(u'Z'))
            return QDateTime::fromString(text.toString(), Qt::ISODate);
    }
    return QDateTime::fromString(text.toString() + u'Z', Qt::ISODate);
}

// The server's ISO date (YYYY-MM-DD) read straight from its bytes; any other
// form (years beyond 9999, BC, infinity) as QDate reads ISO text.
QDate decodeDate(const char *val, int length)
{
    auto digit = [val](int i) { return val[i] >= '0' && val[i] <= '9'; };
    // The length is tested first, which keeps every index below inside the text. "10000-01-01" has
    // 11 characters and so takes the general path.
    if (length == 10 && val[4] == '-' && val[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5)
        && digit(6) && digit(8) && digit(9)) {
        auto number = [val](int at, int digits) {
            int n = 0;
            for (int i = 0; i < digits; ++i)
                n = n * 10 + (val[at + i] - '0');
            return n;
        };
        return QDate(number(0, 4), number(5, 2), number(8, 2));
    }
    return QDate::fromString(QString::fromLatin1(val, length), Qt::ISODate);
}

// Owns the PGresult and frees it when the last holder of the row source lets go. Copying is barred
// because two owners would clear the same result twice.
class PgRows final : public RowSource
{
public:
    explicit PgRows(PGresult *result)
        : m_result(result)
        , m_rows(PQntuples(result))
    {
        const int cols = PQnfields(result);
        m_kinds.reserve(size_t(cols));
        m_nullTypes.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            const Kind kind = kindOf(PQftype(result, c));
            m_kinds.push_back(kind);
            m_nullTypes.push_back(metaTypeOf(kind));
        }
    }
    ~PgRows() override { PQclear(m_result); }
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;

    int rowCount() const override { return m_rows; }

    // Row and column must be in range: the column indexes the kind tables unchecked.
    QVariant value(int row, int column) const override
    {
        // Asked before the value is read, because libpq gives an empty string for a Null and the
        // two could not be told apart afterwards.
        if (PQgetisnull(m_result, row, column))
            return QVariant(m_nullTypes[size_t(column)], nullptr);
        const char *val = PQgetvalue(m_result, row, column);
        const int length = PQgetlength(m_result, row, column);
        switch (m_kinds[size_t(column)]) {
        case Kind::Text:
            return QString::fromUtf8(val, length);
        case Kind::Bool:
            return QVariant(bool(val[0] == 't'));
        case Kind::Int:
            return std::atoi(val);
        case Kind::Int8:
            // The sign decides the type in the QVariant: "-5" comes out as a signed 64-bit number,
            // "5" as an unsigned one.
            if (val[0] == '-')
                return QByteArray::fromRawData(val, length).toLongLong();
            return QByteArray::fromRawData(val, length).toULongLong();
        case Kind::Numeric:
            // Stays text, so no digit is lost to rounding in a double.
            return generalDecimalText(QString::fromLatin1(val, length));
        case Kind::Float: {
            bool ok = false;
            double d = QByteArray::fromRawData(val, length).toDouble(&ok);
            // The server's words for the special values are matched by name, whatever their case.
            // Text that is neither a number nor one of these gives an invalid QVariant, not a
            // typed Null.
            if (!ok) {
                if (qstricmp(val, "NaN") == 0)
                    d = std::numeric_limits<double>::quiet_NaN();
                else if (qstricmp(val, "Infinity") == 0)
                    d = std::numeric_limits<double>::infinity();
                else if (qstricmp(val, "-Infinity") == 0)
                    d = -std::numeric_limits<double>::infinity();
                else
                    return QVariant();
            }
            return d;
        }
        case Kind::Date:
            return decodeDate(val, length);
        case Kind::Time:
            return QTime::fromString(QString::fromLatin1(val, length), Qt::ISODate);
        case Kind::DateTime:
            return decodeDateTime(val, length);
        case Kind::Bytes: {
            size_t size = 0;
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(val), &size);
            // The QByteArray takes its own copy, so libpq's buffer can be freed right after.
            QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return out;
        }
        }
        return {};
    }

    // The view points into the result's memory and holds only while this object lives. For a Null
    // the answer is false and the view is left untouched.
    bool rawValue(int row, int column, QByteArrayView *bytes) const override
    {
        if (PQgetisnull(m_result, row, column))
            return false;
        *bytes = QByteArrayView(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
        return true;
    }
    bool isNull(int row, int column) const override { return PQgetisnull(m_result, row, column); }
    bool textColumn(int column) const override { return m_kinds[size_t(column)] == Kind::Text; }
    // True for Numeric too, although value() returns those cells as text.
    bool numericColumn(int column) const override
    {
        const Kind kind = m_kinds[size_t(column)];
        return kind == Kind::Numeric || kind == Kind::Int || kind == Kind::Int8 || kind == Kind::Float;
    }

private:
    PGresult *m_result;
    int m_rows;
    std::vector<Kind> m_kinds;
    std::vector<QMetaType> m_nullTypes;
};

// The error as the QtSql driver reports a statement that failed.
DbError statementError(PGconn *conn, PGresult *result)
{
    QString message = QString::fromUtf8(PQerrorMessage(conn));
    QString code;
    if (result) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    const QSqlError e(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, code);
    DbError out;
    bool ok = false;
    // An SQLSTATE made only of digits becomes the number: "23505" gives 23505. One with letters,
    // such as "42P01", or an empty one gives -3, from -1 minus the statement error type, 2.
    out.number = e.nativeErrorCode().toInt(&ok);
    if (!ok || out.number == 0)
        out.number = -1 - int(e.type());
    out.description = e.text().trimmed();
    out.source = e.nativeErrorCode();
    if (result) {
        out.sqlState = code;
        out.message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).trimmed();
        out.detail = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL)).trimmed();
    }
    return out;
}

} // namespace

QString generalDecimalText(QString text)
{
    // Without a point the trailing zeros count ("1200" stays), and with an exponent they belong to
    // it ("1.5e10" stays).
    if (!text.contains(u'.') || text.contains(u'e', Qt::CaseInsensitive))
        return text;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u'0')
        --end;
    // "5.000" has become "5." by now, and the bare point goes too.
    if (end > 0 && text.at(end - 1) == u'.')
        --end;
    text.truncate(end);
    // Reached by text without a leading digit: ".00" is stripped to nothing and "-.0" to a lone
    // sign.
    if (text.isEmpty() || text == u"-")
        text = QStringLiteral("0");
    return text;
}

namespace {

// Sends a statement whose $n take the parameters, each as text; the UTF-8
// copies of the values are overwritten once sent.
PGresult *execWithParameters(PGconn *conn, const QString &sql, const QStringList &parameters)
{
    // Holds the bytes the pointers refer to, so it must outlive the call. An empty or null QString
    // goes as an empty string, never as an SQL NULL.
    std::vector<QByteArray> values;
    values.reserve(size_t(parameters.size()));
    std::vector<const char *> pointers;
    pointers.reserve(size_t(parameters.size()));
    for (const QString &p : parameters) {
        values.push_back(p.toUtf8());
        pointers.push_back(values.back().constData());
    }
    // No types are given, so the server infers them; no lengths, so each value ends at its zero
    // byte. The final 0 asks for text results, which the decoders need.
    PGresult *result = PQexecParams(conn, sql.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(),
                                    nullptr, nullptr, 0);
    for (QByteArray &v : values)
        v.fill('\0');
    return result;
}

} // namespace

namespace {

std::optional<ResultSet> fetchResult(PGconn *conn, PGresult *result, bool wantRows, DbError *error);

} // namespace

std::optional<ResultSet> pgFetch(PGconn *conn, const QString &sql, bool wantRows, DbError *error,
                                 const QStringList &parameters)
{
    // PQexec accepts several statements in one text and returns the last result; with parameters
    // only one statement is accepted.
    PGresult *result = parameters.isEmpty() ? PQexec(conn, sql.toUtf8().constData())
                                            : execWithParameters(conn, sql, parameters);
    return fetchResult(conn, result, wantRows, error);
}

std::optional<ResultSet> pgFetchOneStatement(PGconn *conn, const QString &sql, bool wantRows, DbError *error)
{
    // Goes through PQexecParams even with no parameters, since that call is what limits the text
    // to one statement.
    return fetchResult(conn, execWithParameters(conn, sql, {}), wantRows, error);
}

namespace {

// Takes over the result on every path: PgRows keeps it when rows are wanted, otherwise it is
// cleared here. A null result counts as a fatal error, and so does any status other than rows or a
// completed command, an empty query included.
std::optional<ResultSet> fetchResult(PGconn *conn, PGresult *result, bool wantRows, DbError *error)
{
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK && wantRows) {
        const int cols = PQnfields(result);
        QStringList columns;
        columns.reserve(cols);
        for (int c = 0; c < cols; ++c)
            columns << QString::fromUtf8(PQfname(result, c));
        return ResultSet::fromSource(columns, std::make_shared<PgRows>(result));
    }
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        PQclear(result);
        return ResultSet();
    }
    // Filled before the result is cleared, because the SQLSTATE, message and detail are read out
    // of it.
    if (error)
        *error = statementError(conn, result);
    if (result)
        PQclear(result);
    return std::nullopt;
}

} // namespace

} // namespace wms
