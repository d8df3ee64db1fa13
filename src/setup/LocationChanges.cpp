#include "setup/LocationChanges.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"


namespace wms {

namespace {

using TypeCode::C;
using TypeCode::N;

// Appends a value as the single-location call would send it (through
// SQL_Value), as JSON: null for "NULL", else the literal's text as a string
// (its apostrophes stay doubled: the list travels inside one text literal).
void appendJsonLiteral(QString &out, const QString &text, const QString &typeCode)
{
    QString literal = SQL_Value(text, typeCode);
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        out += QLatin1String("null");
        return;
    }
    if (typeCode == C && literal.startsWith(QLatin1String(" N'")) && literal.endsWith(u'\''))
        literal = literal.mid(3, literal.size() - 4);
    out += u'"';
    for (const QChar ch : std::as_const(literal)) {
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        if (ch.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    out += u'"';
}

struct Field
{
    const char *name;
    int col;
    bool text;
};

constexpr Field kFields[] = {
    {"warehouse", ColWarehouse, true}, {"location", ColLocation, true}, {"checkdigit", ColCheckDigit, true},
    {"phy_height", ColPhyHeight, false}, {"phy_width", ColPhyWidth, false}, {"phy_depth", ColPhyDepth, false},
    {"height", ColHeight, false}, {"width", ColWidth, false}, {"depth", ColDepth, false},
    {"weight", ColWeight, false}, {"pallet_unit", ColPallets, false}, {"multi_sku", ColSkus, false},
    {"bonded", ColBonded, true}, {"zone", ColZone, true}, {"storage", ColStorage, true},
    {"status", ColStatus, true}};

} // namespace

LocationSaveOutcome Save_Ticked_Locations(FlexGrid *grid)
{
    LocationSaveOutcome outcome;
    if (!grid)
        return outcome;
    // The list is written as JSON text directly: thousands of rows through
    // QJsonObject cost seconds. It is written straight into the call text,
    // reserved once: a list of 10,000 rows is megabytes long.
    QString call;
    call.reserve(qsizetype(grid->Rows()) * 320 + 64);
    call += QLatin1String("redefine_locations_set N'[");
    QList<int> ticked;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, ColFlag).trimmed() != QLatin1String("Y"))
            continue;
        if (!ticked.isEmpty())
            call += u',';
        call += u'{';
        bool first = true;
        for (const Field &f : kFields) {
            if (!first)
                call += u',';
            first = false;
            call += u'"';
            call += QLatin1String(f.name);
            call += QLatin1String("\":");
            appendJsonLiteral(call, grid->TextMatrix(r, f.col), f.text ? C : N);
        }
        call += u'}';
        ticked.append(r);
    }
    outcome.ticked = int(ticked.size());
    if (ticked.isEmpty())
        return outcome;
    // Every value went through SQL_Value already (no apostrophe is left), so
    // the list is the call's text literal as it stands.
    call += QLatin1String("]', ");
    call += SQL_Value(Current_Login()->User_ID, C).trimmed();
    const auto rows = ExecuteSQL(call);
    outcome.failed = !rows;
    if (!rows || rows->rowCount() == 0)
        return outcome;
    outcome.answered = true;
    for (int i = 0; i < rows->rowCount(); ++i)
        if (const Result_Protocol answer = answerOfRow(*rows, i); answer.SQLstatus < 0)
            outcome.refusals << answer.sqlmsg;
    if (outcome.refusals.isEmpty())
        for (int r : std::as_const(ticked))
            grid->setTextMatrix(r, ColFlag, QStringLiteral("N"));
    return outcome;
}

} // namespace wms
