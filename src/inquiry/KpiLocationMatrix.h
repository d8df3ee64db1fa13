#pragma once

#include <QGroupBox>
#include <QHash>
#include <QPointer>

#include <functional>

class QLabel;
class QTabBar;
class QVariant;

namespace wms {

class FlexGrid;

// The usage band (0 to 5) of a whole percentage: 0; not 0 and up to 50
// (negative ones too); 51 to 75; 76 to 90; 91 to 100; above 100.
int usageBand(int rounded);
// A used percentage as a whole number, halves away from zero; "" for null.
QString usagePercentText(const QVariant &percent);
// The back colour of a band.
QColor usageBandColour(int band);
// A location code from its parts, joined by the separator without its
// surrounding blanks; an empty part (a location without a slot) is left out.
QString composeLocationCode(const QString &separator, const QString &aisle, const QString &bay, const QString &level,
                            const QString &slot);

// "Location Status" of the warehouse utilisation dashboard: the location
// matrix by level (a row per bay and slot, a column per aisle) or by aisle
// (a row per level, a column per bay-slot), each cell the used share of the
// location's volume or weight coloured by band. A click on a cell opens the
// location query on that location, always in the one window this matrix
// keeps.
class KpiLocationMatrix : public QGroupBox
{
    Q_OBJECT

public:
    KpiLocationMatrix(QWidget *parent, std::function<QString()> warehouse, std::function<QString()> separator);

    // "LEVEL" (matrix by level) or "AISLE" (matrix by aisle); empty is "LEVEL".
    void Load_Location_Parts(const QString &partType);
    void grdLocationPart_Click();
    void grdWhseLayout_Click(int row, int col);

private:
    void tabVolWgt_Click();
    void Build_Level_Matrix_Header();
    void Build_Aisle_Matrix_Header(const QString &aisle);
    void setMatrixHeader(const QStringList &titles, int fixedCols, int rowHeightMin, int colWidth);
    void Load_Level_Matrix(const QString &level);
    void Load_Aisle_Matrix(const QString &aisle);
    void fillMatrix(const QString &sql, bool byLevel);
    void openLocationQuery(const QString &code);
    QString highlightedPart() const;

    std::function<QString()> m_warehouse;
    std::function<QString()> m_separator;
    QTabBar *tabVolWgt;
    FlexGrid *grdLocationPart;
    FlexGrid *grdWhseLayout;
    QList<QLabel *> lblColor;
    QString m_partType = QStringLiteral("LEVEL");
    int m_highlightedPart = 0;
    QHash<QPair<int, int>, QString> m_cellLocation; // the stored code of each filled cell
    QPointer<QWidget> m_query;                      // the location query this matrix opened
};

} // namespace wms
