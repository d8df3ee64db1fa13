// The order types page of the configuration screen.
#include "setup/SysConfigOrderTypePage.h"

#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The position in this list fixes the meaning of a field: entry 0 labels chkDay1 and the answer's
// day_1, entry 6 labels chkDay7 and day_7.
const QStringList dayCaptions = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wes"),
                                 QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                 QStringLiteral("Sun")};
// Positions count here too: entry 0 belongs to month_1 and entry 11 to month_12.
const QStringList monthCaptions = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                   QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                   QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                   QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
} // namespace

// Builds the order type form. The two grids and the group box belong to the screen and are also
// used by the serials page, so showPage has to reset them on entry.
SysConfigOrderTypePage::SysConfigOrderTypePage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("ORDER_TYPE"))
    , grdSeries(seriesGrid())
    , grdDocRef(docRefGrid())
    , txtSeqGroup(seqGroupBox())
{
    fraOrderType = makeFrame(nullptr, QStringLiteral("fraOrderType"), QStringLiteral("Order Types"));
    txtOrderType = makeLineEdit(fraOrderType, QStringLiteral("txtOrderType"));
    upperCaseTyping(txtOrderType);
    txtOrderDescription = makeLineEdit(fraOrderType, QStringLiteral("txtOrderDescription"), 40, QStringLiteral("Description"));
    cboOrderClass = makeCombo(fraOrderType, QStringLiteral("cboOrderClass"), false);
    chkRecurring = makeCheck(fraOrderType, QStringLiteral("chkRecurring"), QStringLiteral("Recurring"),
                             QStringLiteral("Recurring / On-going Orders"));
    // The day, week and month frames are children of this one, so enabling or disabling it does
    // the same to the recurrence boxes inside.
    fraOrderType2 = makeFrame(fraOrderType, QStringLiteral("fraOrderType2"), QStringLiteral("Month"));
    auto *fraDays = makeFrame(fraOrderType2, QStringLiteral("fraDays"), QStringLiteral("Day of Week"));
    auto *fraWeeks = makeFrame(fraOrderType2, QStringLiteral("fraWeeks"), QStringLiteral("Week of Month"));
    auto *fraMonths = makeFrame(fraOrderType2, QStringLiteral("fraMonths"), QStringLiteral("Month"));
    auto *days = new QVBoxLayout(fraDays);
    // The boxes are appended in field order, so index i stands for day_(i + 1) when a type is
    // loaded and keeps its place when it is saved.
    for (int i = 0; i < 7; ++i) {
        chkDay << makeCheck(fraDays, QStringLiteral("chkDay%1").arg(i + 1), dayCaptions.at(i));
        days->addWidget(chkDay.last());
    }
    auto *weeks = new QVBoxLayout(fraWeeks);
    for (int i = 0; i < 4; ++i) {
        chkWeek << makeCheck(fraWeeks, QStringLiteral("chkWeek%1").arg(i + 1), QStringLiteral("Wk%1").arg(i + 1));
        weeks->addWidget(chkWeek.last());
    }
    auto *months = new QGridLayout(fraMonths);
    for (int i = 0; i < 12; ++i) {
        chkMonth << makeCheck(fraMonths, QStringLiteral("chkMonth%1").arg(i + 1), monthCaptions.at(i));
        // For example Jun has i = 5: 5 % 4 = 1 and 5 / 4 = 1 put it in the second row of the
        // second column.
        months->addWidget(chkMonth.last(), i % 4, i / 4); // three columns of four, calendar order down each
    }
    auto *recurrence = new QHBoxLayout(fraOrderType2);
    recurrence->addWidget(fraDays);
    recurrence->addWidget(fraWeeks);
    recurrence->addWidget(fraMonths);

    fraAllocationSeq = makeFrame(fraOrderType, QStringLiteral("fraAllocationSeq"), QStringLiteral("Allocation Priority"));
    fraAllocationSeq->setToolTip(QStringLiteral("Value from 1 to 99 only"));
    txtAllocationSeq = makeLineEdit(fraAllocationSeq, QStringLiteral("txtAllocationSeq"), 2,
                                    QStringLiteral("Value from 1 to 99 only"));
    (new QHBoxLayout(fraAllocationSeq))->addWidget(txtAllocationSeq);
    // Stays hidden until grdSeries_Click finds a kind that uses it.
    fraAllocationSeq->setVisible(false);

    auto *grid = new QGridLayout(fraOrderType);
    addField(grid, 0, 0, QStringLiteral("Order Type"), txtOrderType);
    addField(grid, 1, 0, QStringLiteral("Description"), txtOrderDescription);
    addField(grid, 2, 0, QStringLiteral("Order Class"), cboOrderClass);
    grid->addWidget(chkRecurring, 3, 1);
    grid->addWidget(fraOrderType2, 4, 0, 1, 2);
    grid->addWidget(fraAllocationSeq, 5, 0, 1, 2);

    // These two boxes are filled by m_type.load in Get_Order_Type; the class and the check boxes
    // are set there one by one.
    m_type.bind(txtOrderDescription, QStringLiteral("order_desc")).bind(txtAllocationSeq, QStringLiteral("allocation_seq"));

    // clicked is emitted for the user's clicks and not for setChecked, so code that changes the
    // box must call chkRecurring_Click itself.
    connect(chkRecurring, &QCheckBox::clicked, this, [this] { chkRecurring_Click(); });
    watchAllocationPriority(txtAllocationSeq);
    // Brings the recurrence frame into line with the box's starting state, so an unchecked box
    // starts with the frame disabled.
    chkRecurring_Click();
}

QWidget *SysConfigOrderTypePage::frame() const
{
    return fraOrderType;
}

// Gives the boxes as 7 days, 4 weeks and 12 months, 23 in all. Save_Order_Type sends them in this
// order as positional arguments, so the order must not change on its own.
QList<QCheckBox *> SysConfigOrderTypePage::recurrenceBoxes() const
{
    return chkDay + chkWeek + chkMonth;
}

// Entering the page: the kinds and classes afresh, no kind chosen yet.
void SysConfigOrderTypePage::showPage()
{
    Setup_Gridbox(QStringLiteral("SYSCONFIGORDTYPE"), 1, grdDocRef);
    Load_Select_Option_Grid(grdSeries, QStringLiteral("ORDER_TYPE"), 1);
    Load_Parameter_Combo(cboOrderClass, QStringLiteral("ORDER CLASS"), true);
    // The kind is chosen on this page: a series group the serial page left in
    // the shared box is never sent as an order kind.
    m_kind.clear();
    txtSeqGroup->clear();
    setTag(txtSeqGroup, QString());
    // The grids have been set up anew, so the rows highlighted earlier no longer count.
    m_seriesRow = 0;
    m_typeRow = 0;
    fraAllocationSeq->setVisible(false);
}

// Makes the clicked row the current kind and lists its order types. m_kind, set here, goes with
// the later read, save and delete calls.
void SysConfigOrderTypePage::grdSeries_Click()
{
    if (grdSeries->Rows() < 2 || grdSeries->Row() < 1)
        return;
    // Clears first, so that a type of the previous kind cannot be saved or deleted under the new
    // one.
    clearRecord();
    txtSeqGroup->setText(grdSeries->TextMatrix(grdSeries->Row(), 0));
    // Column 0 is the text shown in the box; column 1 is the code, which is kept in m_kind and in
    // the box's tag.
    m_kind = grdSeries->TextMatrix(grdSeries->Row(), 1).trimmed();
    setTag(txtSeqGroup, m_kind);
    m_seriesRow = Highlight_Grid_Row(m_seriesRow, grdSeries);
    Load_Order_Types(m_kind);
    // The allocation priority is shown for the kind RECEIPT alone; the comparison is exact and
    // case-sensitive.
    fraAllocationSeq->setVisible(m_kind == u"RECEIPT");
}

void SysConfigOrderTypePage::Load_Order_Types(const QString &kind)
{
    // With no kind chosen the method leaves before the grid is touched, so the list stays as it
    // is.
    if (kind.trimmed().isEmpty())
        return;
    grdDocRef->setRows(1);
    // The click handler relies on the order type being in column 0. The other three columns are
    // for display, since the record itself is read separately.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("order_type_get")).arg(kind, C));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r)
            grdDocRef->AddItem(QStringList{rows->text(r, u"order_type"), rows->text(r, u"description"),
                                           rows->text(r, u"order_class"), rows->text(r, u"regular")}
                                   .join(u'\t'));
    }
    // The header is fixed only if a type is listed; a kind without types leaves one row and no
    // fixed row.
    grdDocRef->setFixedRows(grdDocRef->Rows() > 1 ? 1 : 0);
}

void SysConfigOrderTypePage::grdDocRef_Click()
{
    const int row = grdDocRef->Row();
    // Refuses the header and a row number beyond the end, which a shortened list could leave
    // behind.
    if (row <= 0 || row >= grdDocRef->Rows())
        return;
    m_typeRow = Highlight_Grid_Row(m_typeRow, grdDocRef);
    txtOrderType->setText(grdDocRef->TextMatrix(row, 0));
    // The list has four columns, too few for the recurrence days, weeks and months, so the full
    // record is read by its code.
    Get_Order_Type(txtOrderType->text());
}

// Reads one type of the current kind into the form. Each check box is set from the answer, so
// nothing of the type shown before survives.
void SysConfigOrderTypePage::Get_Order_Type(const QString &orderType)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec lookup_ordertype"))
                                     .arg(m_kind, C)
                                     .arg(orderType, C));
    // A type gone since the list was read leaves nothing of the type before.
    if (!documentFound(rows, txtOrderType, QString(), [this] { clearRecord(); }))
        return;
    m_type.load(*rows);
    Find_In_List(rows->text(0, u"order_class"), cboOrderClass);
    chkRecurring->setChecked(Is_Yes(rows->text(0, u"regular")));
    // The field names count from 1 and the list from 0: i = 0 reads day_1 and i = 6 reads day_7.
    // Weeks and months work the same way.
    for (int i = 0; i < 7; ++i)
        chkDay.at(i)->setChecked(Is_Yes(rows->text(0, QStringLiteral("day_%1").arg(i + 1))));
    for (int i = 0; i < 4; ++i)
        chkWeek.at(i)->setChecked(Is_Yes(rows->text(0, QStringLiteral("week_%1").arg(i + 1))));
    for (int i = 0; i < 12; ++i)
        chkMonth.at(i)->setChecked(Is_Yes(rows->text(0, QStringLiteral("month_%1").arg(i + 1))));
    // Must come last: setChecked above did not trigger it. For a type with regular "N" and day_1
    // "Y", the first day box is checked by the loop and unchecked again here.
    chkRecurring_Click();
}

// Keeps one rule: without Recurring, the recurrence frame is disabled and its boxes are unchecked.
// Unchecking Recurring therefore drops the days, weeks and months at once, and checking it again
// does not bring them back.
void SysConfigOrderTypePage::chkRecurring_Click()
{
    fraOrderType2->setEnabled(chkRecurring->isChecked());
    if (!fraOrderType2->isEnabled())
        Clear_Recurrence();
}

void SysConfigOrderTypePage::Clear_Recurrence()
{
    // setChecked does not emit clicked, so this does not lead back into chkRecurring_Click.
    chkRecurring->setChecked(false);
    for (QCheckBox *box : recurrenceBoxes())
        box->setChecked(false);
}

// Checks the recurrence, sends the whole form to upd_order_type and reads the list again.
void SysConfigOrderTypePage::Save_Order_Type()
{
    // A recurring type needs at least one day. Weeks and months may stay empty, and a type that is
    // not recurring skips the test.
    if (chkRecurring->isChecked()
        && std::none_of(chkDay.cbegin(), chkDay.cend(), [](const QCheckBox *box) { return box->isChecked(); })) {
        refuseAt(chkDay.first(), QStringLiteral("At least 1 day must be specified"), Msg::Critical);
        return;
    }
    // The call is built in steps because the recurrence boxes are added in a loop: 5 arguments,
    // then 23 flags, then the user and the priority, 30 in all. The procedure receives them by
    // position.
    Procedure_Call_Text call(QStringLiteral("upd_order_type"));
    call.arg(m_kind, C)
        .arg(txtOrderType->text(), C)
        .arg(cboOrderClass->currentText(), C)
        .arg(txtOrderDescription->text(), C)
        .arg(To_Yes_No(chkRecurring->isChecked()), C);
    for (QCheckBox *box : recurrenceBoxes())
        call.arg(To_Yes_No(box->isChecked()), C);
    // An empty priority is sent as null and not as 0; "07" is sent as 7. The argument is passed
    // for each kind, whether or not the box is visible.
    const QString priority = txtAllocationSeq->text().trimmed();
    call.arg(signedOnUserId(), C).arg(priority.isEmpty() ? QVariant() : QVariant(priority.toInt()), N);
    Result_Protocol answer;
    Run_Procedure(call, true, &answer);
    Load_Order_Types(m_kind);
    // After a refusal the form keeps its contents for correction; the list has been read again
    // either way.
    if (answer.done())
        clearRecord();
}

void SysConfigOrderTypePage::Delete_Order_Type()
{
    // With no order type in the box there is nothing to delete, so the question is not asked.
    if (txtOrderType->text().trimmed().isEmpty())
        return;
    if (askBox(QStringLiteral("Delete selected record?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    Result_Protocol answer;
    // Kind and type together name the record, so the type is deleted under the kind chosen last.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("del_order_type"))
                      .arg(m_kind, C)
                      .arg(txtOrderType->text(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    Load_Order_Types(m_kind);
    if (answer.done())
        clearRecord();
}

// Empties the form but keeps m_kind and the list, so the next type typed in is saved under the
// same kind.
void SysConfigOrderTypePage::clearRecord()
{
    txtOrderType->clear();
    txtOrderDescription->clear();
    txtAllocationSeq->clear();
    chkRecurring->setChecked(false);
    // Called directly because setChecked does not emit clicked; it disables the recurrence frame
    // and unchecks its boxes.
    chkRecurring_Click();
}

} // namespace wms

#include "moc_SysConfigOrderTypePage.cpp"
