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
// SQL_Value), as JSON: null for "NULL", else the literal's text as a string.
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
    // QJsonObject cost seconds.
    QString json;
    json.reserve(qsizetype(grid->Rows()) * 160);
    json += u'[';
    QList<int> ticked;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, ColFlag).trimmed() != QLatin1String("Y"))
            continue;
        if (!ticked.isEmpty())
            json += u',';
        json += u'{';
        bool first = true;
        for (const Field &f : kFields) {
            if (!first)
                json += u',';
            first = false;
            json += u'"';
            json += QLatin1String(f.name);
            json += QLatin1String("\":");
            appendJsonLiteral(json, grid->TextMatrix(r, f.col), f.text ? C : N);
        }
        json += u'}';
        ticked.append(r);
    }
    json += u']';
    outcome.ticked = int(ticked.size());
    if (ticked.isEmpty())
        return outcome;
    // Every value went through SQL_Value already (no apostrophe is left), so
    // the list is the call's text literal as it stands.
    const auto rows = ExecuteSQL(QStringLiteral("redefine_locations_set N'") + json + QStringLiteral("', ")
                                 + SQL_Value(Current_Login()->User_ID, C).trimmed());
    if (!rows || rows->rowCount() == 0)
        return outcome;
    outcome.answered = true;
    for (int i = 0; i < rows->rowCount(); ++i)
        if (rows->text(i, u"SQLstatus").toInt() < 0)
            outcome.refusals << rows->text(i, u"sqlmsg");
    if (outcome.refusals.isEmpty())
        for (int r : std::as_const(ticked))
            grid->setTextMatrix(r, ColFlag, QStringLiteral("N"));
    return outcome;
}

} // namespace wms
