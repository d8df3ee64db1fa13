/*
 * Keeps a client's complaint and resolution codes: lists them in a grid, and reads, saves or
 * deletes the one typed in the code box. The current tab sets Code_Type, which goes with the
 * form's client into each database call, so tabCodeType_Click must have run before the page reads
 * or writes. A grid click copies a row into the boxes without a database read, while getRecord
 * fetches the record afresh. After a save or delete that the database accepts, the grid, the code
 * list and the form's entry lists are loaded again so that they agree.
 */
#include "setup/EventCodePage.h"

#include "setup/frmEventLog.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>

namespace wms {

namespace {
using TypeCode::C;

// Picks the parameter group that fills the category boxes. Any type other than COMPLAINT, an empty
// one included, gets the resolution group.
QString categoryGroup(const QString &codeType)
{
    return codeType == QLatin1String("COMPLAINT") ? QStringLiteral("COMPLAINT_CLS") : QStringLiteral("RESOLUTION_CLS");
}

// An editable box holds typed text beside its selected item, so both are reset.
void clearBox(QComboBox *box)
{
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}
} // namespace

EventCodePage::EventCodePage(frmEventLog *form)
    : ScreenPage(QStringLiteral("CODE"), form)
    , m_form(form)
{
    fraCode = makeFrame(form, QStringLiteral("fraCode"), QStringLiteral("Code Maintenance"));
    tabCodeType = makeTabs(fraCode, QStringLiteral("tabCodeType"),
                           {{QStringLiteral("Event Codes"), QStringLiteral("COMPLAINT")},
                            {QStringLiteral("Resolution Codes"), QStringLiteral("RESOLUTION")}});
    grdCode = makeNamed<FlexGrid>(fraCode, QStringLiteral("grdCode"));
    cboCode = makeCombo(fraCode, QStringLiteral("cboCode"));
    txtCode = makeLineEdit(fraCode, QStringLiteral("txtCode"), 60);
    cboCategory1 = makeCombo(fraCode, QStringLiteral("cboCategory1"));
    cboCategory2 = makeCombo(fraCode, QStringLiteral("cboCategory2"));
    cboCategory3 = makeCombo(fraCode, QStringLiteral("cboCategory3"));
    for (QComboBox *box : {cboCode, cboCategory1, cboCategory2, cboCategory3})
        upperCaseTyping(box);
    markKeyBox(cboCode); // the code page is keyed by its code
    auto *grid = new QGridLayout(fraCode);
    grid->addWidget(tabCodeType, 0, 0, 1, 4);
    grid->addWidget(grdCode, 1, 0, 1, 4);
    addField(grid, 2, 0, QStringLiteral("Code"), cboCode);
    addField(grid, 2, 1, QStringLiteral("Description"), txtCode);
    addField(grid, 3, 0, QStringLiteral("Category 1"), cboCategory1);
    addField(grid, 3, 1, QStringLiteral("Category 2"), cboCategory2);
    addField(grid, 4, 0, QStringLiteral("Category 3"), cboCategory3);

    // Connected once the widgets exist, because the handler uses the grid, the code box and the
    // category boxes. Making the tabs above therefore does not run it, and Code_Type stays empty
    // until a tab change or a direct call.
    connect(tabCodeType, &QTabBar::currentChanged, this, [this] { tabCodeType_Click(); });
    connect(grdCode, &FlexGrid::cellClicked, this, [this] { grdCode_Click(); });
    // The list's current row is the record shown (cboCode), none while none is.
    grdCode->followShownRecord(0, cboCode);
    connect(cboCode, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboCode, 0); });
}

QWidget *EventCodePage::frame() const
{
    return fraCode;
}

// The remembered row is reset along with the grid, since after a refill that number would point at
// some other code. Zero means no row is highlighted yet.
void EventCodePage::Setup_Code_Grid()
{
    Setup_Gridbox(QStringLiteral("EVENTLOG2"), 2, grdCode);
    m_lastRow = 0;
}

// Code_Type is set first because both loads below send it to the database.
void EventCodePage::tabCodeType_Click()
{
    Code_Type = currentTabKey(tabCodeType);
    Load_Code_Grid();
    reloadCodeList();
    // The two types draw on different category groups, so the lists are refilled, and the boxes
    // emptied lest a category of the other type be saved.
    for (QComboBox *box : {cboCategory1, cboCategory2, cboCategory3}) {
        Load_Parameter_Combo(box, categoryGroup(Code_Type), true);
        clearBox(box);
    }
}

void EventCodePage::reloadCodeList()
{
    frmEventLog::Load_ComplaintList(cboCode, m_form->client(), Code_Type);
}

void EventCodePage::clientChanged(bool pageInFront)
{
    reloadCodeList();
    if (pageInFront)
        Load_Code_Grid();
}

// Calls the procedure with client and type only, which lists the codes; getRecord adds the code as
// a third argument to fetch one. When the query fails the grid stays as Setup_Code_Grid left it.
void EventCodePage::Load_Code_Grid()
{
    Setup_Code_Grid();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_complaint_code"))
                                     .arg(m_form->client(), C)
                                     .arg(Code_Type, C));
    if (!rows)
        return;
    // The order of the cells is a contract with grdCode_Click: code 0, description 1, categories 2
    // to 4, then the update date and the maker. A missing date gives an empty cell, so the maker
    // keeps its column.
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const char16_t *column : {u"Code", u"Description", u"category_1", u"category_2", u"category_3"})
            cells << rows->text(r, QStringView(column));
        const QDate updated = rows->value(r, u"Last_Update").toDate();
        cells << (updated.isValid() ? shortDateText(updated) : QString()) << rows->text(r, u"maker");
        grdCode->AddItem(cells.join(u'\t'));
    }
    // The heading is fixed only when a record stands below it: three codes make four rows and one
    // fixed row, while a heading alone leaves none fixed.
    grdCode->setFixedRows(grdCode->Rows() > 1 ? 1 : 0);
}

void EventCodePage::grdCode_Click()
{
    const int row = grdCode->Row();
    if (row < 1 || grdCode->Rows() < 2)
        return;
    // Takes the row highlighted before and returns the one to remember, so the earlier highlight
    // can be undone at the next click.
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdCode);
    Set_Combo_Text(cboCode, grdCode->TextMatrix(row, 0));
    txtCode->setText(grdCode->TextMatrix(row, 1));
    const QList<QComboBox *> categories{cboCategory1, cboCategory2, cboCategory3};
    // Categories start at column 2, so the third box, with i at 2, reads column 4.
    for (int i = 0; i < categories.size(); ++i)
        Set_Combo_Text(categories[i], grdCode->TextMatrix(row, 2 + i));
}

// Shared guard of reading, saving and deleting. The client is tested first, and only the first gap
// found is reported. A code of blanks counts as missing, in line with the trimmed code the callers
// send.
bool EventCodePage::keysGiven() const
{
    if (m_form->client().isEmpty()) {
        titledBox(QStringLiteral("Error! Client is required."), Msg::Critical);
        return false;
    }
    if (cboCode->currentText().trimmed().isEmpty()) {
        refuseAt(cboCode, QStringLiteral("Error! Code is required."), Msg::Critical);
        return false;
    }
    return true;
}

void EventCodePage::getRecord()
{
    if (!keysGiven())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_complaint_code"))
                                     .arg(m_form->client(), C)
                                     .arg(Code_Type, C)
                                     .arg(cboCode->currentText().trimmed(), C));
    // A code not found shows no description or category of the code before.
    if (!documentFound(rows, nullptr, QString(), [this] {
            for (QComboBox *box : {cboCategory1, cboCategory2, cboCategory3})
                clearBox(box);
            txtCode->clear();
        }))
        return;
    txtCode->setText(rows->text(0, u"Description"));
    // Set as plain text, so a stored category shows even when the list no longer offers it.
    cboCategory1->setEditText(rows->text(0, u"category_1"));
    cboCategory2->setEditText(rows->text(0, u"category_2"));
    cboCategory3->setEditText(rows->text(0, u"category_3"));
}

void EventCodePage::saveRecord()
{
    if (!keysGiven())
        return;
    // Filled by Run_Procedure, so that the steps below can tell an accepted save from a refused
    // one.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_complaint_code"))
                      .arg(m_form->client(), C)
                      .arg(Code_Type, C)
                      .arg(cboCode->currentText().trimmed(), C)
                      .arg(txtCode, C)
                      .arg(cboCategory1->currentText().trimmed(), C)
                      .arg(cboCategory2->currentText().trimmed(), C)
                      .arg(cboCategory3->currentText().trimmed(), C)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    // A refusal was shown as an error; the code stays in the boxes to be mended.
    if (!answer.done())
        return;
    Load_Code_Grid();
    reloadCodeList();
    // The form's entry lists offer these same codes, so they too must be loaded again or they
    // would lack the new one.
    m_form->Load_Entry_Code_Lists();
    // Comes after the reloads, which use the client and type but not the boxes, so the page ends
    // empty for the next code.
    clearRecord();
    focusKeyBoxAfterSaveClear(m_form); // the next code is typed into the code box
}

void EventCodePage::deleteRecord()
{
    if (!keysGiven())
        return;
    // The default is the second button, No, and the question names the code so that a wrong one
    // can be noticed.
    if (askBox(QStringLiteral("Delete code ") + cboCode->currentText().trimmed() + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_complaint_code"))
                      .arg(m_form->client(), C)
                      .arg(Code_Type, C)
                      .arg(cboCode->currentText().trimmed(), C),
                  false, &answer);
    // After a refusal the code still exists, so the lists are left as they are.
    if (!answer.done())
        return;
    Load_Code_Grid();
    reloadCodeList();
    m_form->Load_Entry_Code_Lists();
}

void EventCodePage::clearRecord()
{
    for (QComboBox *box : {cboCode, cboCategory1, cboCategory2, cboCategory3})
        clearBox(box);
    txtCode->clear();
}

} // namespace wms

#include "moc_EventCodePage.cpp"
