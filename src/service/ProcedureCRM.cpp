/*
 * Reads service departments, service codes, staff codes and appointment times through database
 * procedures. Each reader builds a call text, runs it with ExecuteSQL and takes one named column
 * of the answer. The loaders pass their call and column to fillFromColumn, which fills the combo
 * boxes, while the text getters return a single cell. The consumer number last chosen is held here
 * for the whole program.
 */
#include "service/ProcedureCRM.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/PickerControls.h"

#include <QWidget>

namespace wms {

using TypeCode::C;

namespace {

// Empties the boxes, then adds one column of every answered row to each.
void fillFromColumn(const QString &sql, QStringView column, std::initializer_list<QWidget *> boxes)
{
    // Emptied before the read, so a failed read or an answer without the column leaves the boxes
    // empty rather than with the items of an earlier call.
    for (QWidget *box : boxes)
        if (box)
            clearList(box);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows || !rows->hasColumn(column))
        return;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString value = cellText(*rows, column, row);
        for (QWidget *box : boxes)
            if (box)
                addListItem(box, value);
    }
    // A Qt combo box makes the first item added to an empty list its current one, so the choice is
    // taken back after filling.
    for (QWidget *box : boxes)
        if (box)
            setListIndex(box, -1);
}

} // namespace

QString &Current_CRM_Customer()
{
    // Empty at the start; callers get a reference, so they can assign the number as well as read
    // it.
    static QString consumer;
    return consumer;
}

QString GetProd_Dept(const QString &client, const QString &item)
{
    const QString sql = Procedure_Call_Text(QStringLiteral("crm_product_attribute_get"))
                            .arg(client, C)
                            .arg(item, C)
                            .arg(QStringLiteral("department"), C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows) {
        Write_Error_Log(QStringLiteral("Procedures.GetProd_Dept(") + client + QLatin1Char(',') + item + QLatin1Char(')'),
                        sql, -1, QStringLiteral("The product's department could not be read."));
        return {};
    }
    return cellText(*rows, u"department");
}

void Load_Service_Code_Combo(QWidget *combo, const QString &codeType, const QString &department)
{
    fillFromColumn(Procedure_Call_Text(QStringLiteral("crm_service_code_get")).arg(codeType, C).arg(department, C),
                   u"service_code", {combo});
}

QString Get_Service_Code_Description(const QString &codeType, const QString &code, const QString &department)
{
    if (code.trimmed().isEmpty())
        return {};
    // The procedure that fills the combo box, here with the code as a third argument. The code
    // goes out as given; trimming serves only the blank test.
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_code_get"))
                                                         .arg(codeType, C)
                                                         .arg(department, C)
                                                         .arg(code, C));
    return rows ? cellText(*rows, u"Description") : QString();
}

void Load_Technician_Combos(const QString &department, const QString &status, QWidget *combo, QWidget *second)
{
    fillFromColumn(Procedure_Call_Text(QStringLiteral("employee_master_dept_get")).arg(department, C).arg(status, C),
                   u"employee_code", {combo, second});
}

void Load_Appointment_Time_Combo(const QString &department, QWidget *combo)
{
    fillFromColumn(Procedure_Call_Text(QStringLiteral("crm_appointment_slot_get")).arg(department, C), u"appt_time",
                   {combo});
}

} // namespace wms
