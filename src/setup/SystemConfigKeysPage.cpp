// The CONFIGURATION page: the configuration keys, browsed by group, each
// saved at once through "upd_config".
#include "setup/SystemConfigPages.h"

#include "setup/frmSystemConfig.h"

#include "session/LoginClass.h"

#include "core/Config.h"
#include "core/ControlState.h"
#include "core/Database.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;

const QString kConfiguration = QStringLiteral("CONFIGURATION");
} // namespace

SystemConfigKeysPage::SystemConfigKeysPage(frmSystemConfig *form)
    : SystemConfigPage(form, kConfiguration)
{
    // The value box comes from the form, so the hook asks for the page key each time the list
    // opens and serves the lookup on this page alone. Elsewhere the qualified call opens the plain
    // Qt list, bypassing any override in LookupCombo. If the box is of another class, no hook is
    // set.
    if (auto *box = qobject_cast<LookupCombo *>(valueBox())) {
        box->onDropDown = [this, box] {
            if (pageKey() == kConfiguration)
                cboValue_DropDown();
            else
                box->QComboBox::showPopup();
        };
    }
}

// The groups must be loaded before row 1, the ALL entry, can be chosen, and the form's click
// handler then acts on that choice. The code box is locked because a key is picked from the grid,
// not typed.
void SystemConfigKeysPage::showPage()
{
    m_keyRow = 0;
    Load_Config_Groups(optionGrid());
    if (optionGrid()->Rows() >= 2)
        optionGrid()->setRow(1);
    form()->grdParameter_Click();
    Set_Control_Locked(codeBox(), true);
}

// Row 0 is the heading, row 1 the added ALL entry, and groups start at row 2: three groups make
// five rows, with the groups in rows 2 to 4. If the query fails or finds nothing, a single row
// that is not fixed remains, without ALL.
void SystemConfigKeysPage::Load_Config_Groups(FlexGrid *grid)
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGGRP"), 0, grid);
    grid->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("system_config_grouping_get"))
                               .arg(QStringLiteral("USER"), C)
                               .text());
    if (!rows || rows->rowCount() == 0) {
        grid->setFixedRows(0);
        return;
    }
    grid->setRows(2 + rows->rowCount());
    grid->setTextMatrix(1, 0, QStringLiteral("ALL"));
    for (int r = 0; r < rows->rowCount(); ++r)
        grid->setTextMatrix(r + 2, 0, rows->text(r, u"grouping"));
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

void SystemConfigKeysPage::optionRowChosen(int row)
{
    // The key list is about to be replaced, so the remembered highlighted row no longer means
    // anything.
    m_keyRow = 0;
    paramFrame()->show();
    Load_Config_Keys(optionGrid()->TextMatrix(row, 0));
    QComboBox *box = valueBox();
    Set_Control_Enabled(box, true, 0);
    Set_Control_Locked(box, false);
    box->setToolTip(QString());
    box->clear();
}

void SystemConfigKeysPage::Load_Config_Keys(const QString &group)
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGCFG"), 2, codeGrid());
    // ALL is an entry of this page and not a stored group, so an empty group is sent in its place.
    const QString sent = group.trimmed().toUpper() == QLatin1String("ALL") ? QString() : group;
    Load_Grid(codeGrid(), Procedure_Call_Text(QStringLiteral("system_config_by_group_get"))
                              .arg(QStringLiteral("SYSCONFIGCFG"), C)
                              .arg(QStringLiteral("USER"), C)
                              .arg(sent, C)
                              .text());
}

void SystemConfigKeysPage::rowClicked(int)
{
    Pick_Config_Key();
}

// Copies the grid's current row into the boxes: column 1 is the code, 2 the description, 3 the
// value and 4 the value's type. The heading row and an empty list are ignored.
void SystemConfigKeysPage::Pick_Config_Key()
{
    FlexGrid *grid = codeGrid();
    if (grid->Rows() < 2 || grid->Row() < 1)
        return;
    m_keyRow = Highlight_Grid_Row(m_keyRow, grid);
    const int row = grid->Row();
    QComboBox *box = valueBox();
    // Cleared first so that choices of the key picked before, such as Y and N, do not stay in the
    // list.
    box->clear();
    if (grid->TextMatrix(row, 4).trimmed().toUpper() == QLatin1String("BOOLEAN"))
        box->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    codeBox()->setText(grid->TextMatrix(row, 1));
    descriptionBox()->setText(grid->TextMatrix(row, 2));
    // The type kept in the tag steers later steps: TEXT opens a lookup in cboValue_DropDown,
    // NUMERIC makes Save_Config_Key check for a number.
    setTag(box, grid->TextMatrix(row, 4).trimmed().toUpper());
    box->setEditText(grid->TextMatrix(row, 3));
    // A stored value that is among the choices is also selected; one that is not stays as plain
    // edit text.
    const int index = box->findText(grid->TextMatrix(row, 3));
    if (index >= 0)
        box->setCurrentIndex(index);
}

void SystemConfigKeysPage::clearRecord()
{
    codeBox()->clear();
    descriptionBox()->clear();
    valueBox()->clear();
    valueBox()->setEditText(QString());
    setTag(valueBox(), QString());
    makerLabel()->clear();
    updateLabel()->clear();
    Set_Focus_Safe(codeBox());
}

// Chooses the lookup for the current key. By default it asks for PARAMETER rows under the key's
// own code; the keys listed here borrow another list, so "DEFAULT SOTYPE" asks for ORDER_TYPE with
// SALES and "BONDED RCPTGRADE" for PARAMETER with GRADE. Keys that are not TEXT get the box's own
// list.
void SystemConfigKeysPage::cboValue_DropDown()
{
    QComboBox *box = valueBox();
    const QString code = codeBox()->text().trimmed();
    if (code.isEmpty() || Tag(box) != QLatin1String("TEXT")) {
        box->QComboBox::showPopup();
        return;
    }
    QString type = QStringLiteral("PARAMETER");
    QString option = code;
    if (code == QLatin1String("DEFAULT POTYPE")) {
        type = QStringLiteral("ORDER_TYPE");
        option = QStringLiteral("PURCHASE");
    } else if (code == QLatin1String("DEFAULT SOTYPE")) {
        type = QStringLiteral("ORDER_TYPE");
        option = QStringLiteral("SALES");
    } else if (code == QLatin1String("DEFAULT RCPTTYPE")) {
        type = QStringLiteral("ORDER_TYPE");
        option = QStringLiteral("RECEIPT");
    } else if (code == QLatin1String("DEFAULT RCPTGRADE") || code == QLatin1String("BONDED RCPTGRADE")) {
        option = QStringLiteral("GRADE");
    } else if (code == QLatin1String("DF PRODUCT STATUS")) {
        option = QStringLiteral("PRODUCT STATUS");
    } else if (code == QLatin1String("METHODSTOCKQUERY")) {
        option = QStringLiteral("STKQRY_OPTION");
    }
    // A cancelled lookup changes nothing and writes nothing.
    if (Popup_Select_Row(type, box, {option}))
        Save_Config_Key();
}

// Returns the message that refuses a value, or an empty text when it may be saved. The first rule
// broken decides the message. For "PRODUCT CFG", 30 passes and 31 is refused, while text that is
// no number passes this check.
QString SystemConfigKeysPage::configValueRefusal(const QString &code, const QString &value, const QString &bondedPrefix)
{
    if (code == QLatin1String("PRODUCT CFG")) {
        const auto number = numberText(value);
        if (number && number->toDouble() > 30)
            return QStringLiteral("Maximum Length Of Item Code is 30!");
    }
    if ((code == QLatin1String("BONDED RCPTGRADE") || code == QLatin1String("DEFAULT RCPTGRADE"))
        && value == QLatin1String("All Grades"))
        return QStringLiteral("Invalid value selected");
    if (code == QLatin1String("BONDED RCPTGRADE")) {
        const QString prefix = bondedPrefix.trimmed();
        if (prefix.isEmpty())
            return QStringLiteral("No Bonded Prefix Defined");
        // The match is case sensitive and at the start: with prefix "BD", "BD1" passes, while
        // "bd1" and "1BD" are refused.
        if (value.left(prefix.size()) != prefix)
            return QStringLiteral("Invalid Bonded Grade specified");
    }
    return {};
}

// Checks the value, stores it, and only then brings the box, the grid and the running program into
// line, so a refused value changes none of them.
void SystemConfigKeysPage::Save_Config_Key()
{
    const QString code = codeBox()->text().trimmed();
    if (code.isEmpty())
        return;
    QComboBox *box = valueBox();
    const QString typed = box->currentText();
    const int row = codeGrid()->Row();

    QString value = typed;
    // A blank value skips the number check and is sent as it stands.
    if (Tag(box) == QLatin1String("NUMERIC") && !typed.trimmed().isEmpty()) {
        // A number by the workstation's separators, sent as a plain number.
        const auto number = numberText(typed);
        if (!number) {
            Messages().showBox(Msg::Critical, Program().App_Title, QStringLiteral("Value MUST be NUMERIC"));
            return;
        }
        value = *number;
    }
    // The prefix is read just for the one key whose rule needs it.
    const QString bondedPrefix = code == QLatin1String("BONDED RCPTGRADE")
                                     ? Read_System_Config(QStringLiteral("BONDED PREFIX"), QString())
                                     : QString();
    // The rules get the typed text and not the converted one, because configValueRefusal does its
    // own conversion with numberText.
    const QString refusal = configValueRefusal(code, typed, bondedPrefix);
    if (!refusal.isEmpty()) {
        Messages().showBox(Msg::Critical, Program().App_Title, refusal);
        return;
    }

    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_config"))
                      .arg(code, C)
                      .arg(descriptionBox()->text(), C)
                      .arg(value, C)
                      .text(),
                  true, &answer);
    if (!answer.done())
        return; // the refusal was shown; the list keeps what is stored
    box->setEditText(value);
    FlexGrid *grid = codeGrid();
    // The row was noted before the call, so it is updated only if it still exists and still holds
    // this code.
    if (row >= 1 && row < grid->Rows() && grid->TextMatrix(row, 1).trimmed() == code) {
        grid->setTextMatrix(row, 2, descriptionBox()->text());
        grid->setTextMatrix(row, 3, value);
    }
    // A saved statement time-out is in force for every later query.
    if (code == QLatin1String("SQL_QUERYTIMEOUT")) {
        // The program setting is updated even without a working database; an open one also takes
        // the new limit at once.
        Program().Query_Timeout = LoginClass::queryTimeoutOf(value);
        if (Database *db = workingDatabase())
            db->setQueryTimeout(Program().Query_Timeout);
    }
}

} // namespace wms
