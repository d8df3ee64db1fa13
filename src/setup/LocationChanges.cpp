#include "setup/LocationChanges.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wms {

namespace {

const QString C = QStringLiteral("C");
const QString N = QStringLiteral("N");

// A value as the single-location call would send it (through SQL_Value), as
// JSON: null for "NULL", else the literal's text.
QJsonValue jsonLiteral(const QString &text, const QString &typeCode)
{
    const QString literal = SQL_Value(text, typeCode);
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QJsonValue(QJsonValue::Null);
    if (typeCode == C && literal.startsWith(QLatin1String(" N'")) && literal.endsWith(u'\''))
        return literal.mid(3, literal.size() - 4);
    return literal;
}

struct Field
{
    const char *name;
    int col;
    bool text;
};

constexpr Field kFields[] = {
    {"warehouse", ColWarehouse, true}, {"location", ColLocation, true}, {"checkdigit", ColCheckDigit, false},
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
    QJsonArray changes;
    QList<int> ticked;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, ColFlag).trimmed() != QLatin1String("Y"))
            continue;
        QJsonObject row;
        for (const Field &f : kFields)
            row.insert(QLatin1String(f.name), jsonLiteral(grid->TextMatrix(r, f.col), f.text ? C : N));
        changes.append(row);
        ticked.append(r);
    }
    outcome.ticked = int(ticked.size());
    if (ticked.isEmpty())
        return outcome;
    const QString json = QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("redefine_locations_set"))
                                     .arg(json, C)
                                     .arg(Current_Login()->User_ID, C));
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
