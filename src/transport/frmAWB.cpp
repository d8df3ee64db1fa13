#include "transport/frmAWB.h"

#include "transport/AirWaybillPages.h"

#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormRouting.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "core/FormProtocol.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmAWB);

namespace {
using TypeCode::C;

const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kCharge = QStringLiteral("CHARGE");
const QString kOther = QStringLiteral("OTHER");
} // namespace

frmAWB::frmAWB(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmAWB"));
    setWindowTitle(QStringLiteral("Air Waybill Entry"));
    setToolbarLetters(QStringLiteral("CGSPVD"));
    setCaptionFromStatusBar(true);

    fraAWB = makeFrame(this, QStringLiteral("fraAWB"), QStringLiteral("Bill of Airway"));
    cboAirline = makeCombo(fraAWB, QStringLiteral("cboAirline"));
    upperCaseTyping(cboAirline);
    cboCountry = makeCombo(fraAWB, QStringLiteral("cboCountry"));
    upperCaseTyping(cboCountry);
    cboAirWaybill = makeCombo(fraAWB, QStringLiteral("cboAirWaybill"));
    upperCaseTyping(cboAirWaybill);
    auto *keys = new QGridLayout(fraAWB);
    addField(keys, 0, 0, QStringLiteral("Airline"), cboAirline);
    addField(keys, 0, 1, QStringLiteral("Country"), cboCountry);
    addField(keys, 0, 2, QStringLiteral("Air Waybill"), cboAirWaybill);
    keys->setColumnStretch(5, 1);

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, QStringLiteral("Header"), kHeader);
    addKeyedTab(tabOption, QStringLiteral("Details"), kDetail);
    addKeyedTab(tabOption, QStringLiteral("Charges"), kCharge);
    addKeyedTab(tabOption, QStringLiteral("Other Charges"), kOther, QStringLiteral("Other Charges Due Agent / Carrier"));

    m_header = new AirWaybillHeaderPage(this);
    m_lines = new AirWaybillLinesPage(this);
    m_charges = new AirWaybillChargesPage(this, m_header->executionFrame());
    m_others = new AirWaybillOthersPage(this);
    m_lock.showsLinesIn(m_others->frame(), m_others->lineKey());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraAWB);
    layout->addWidget(tabOption);
    layout->addWidget(m_header->frame(), 1);
    layout->addWidget(m_lines->frame(), 1);
    layout->addWidget(m_others->frame(), 1);
    layout->addWidget(m_charges->frame(), 1);

    cboAirline->onDropDown = [this] { cboAirline_DropDown(); };
    cboCountry->onDropDown = [this] { cboCountry_DropDown(); };
    cboAirWaybill->onDropDown = [this] { cboAirWaybill_DropDown(); };
    // The country code holds at most 5 characters.
    connect(cboCountry, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text.size() <= 5)
            return;
        Show_Message(QStringLiteral("Maximum characters = 5"), QString(), Msg::Information);
        cboCountry->setEditText(text.left(5).trimmed());
    });
    // The document's key: cboAirline, cboCountry and cboAirWaybill (Clear puts the cursor in the first empty one).
    markKeyBox(cboAirline);
    markKeyBox(cboCountry);
    // The airline and the country (the origin) are codes of their lists: an
    // unknown one is said and kept for correcting, never taken silently.
    takeTypedCode(cboAirline, QStringLiteral("Airline"));
    takeTypedCode(cboCountry, QStringLiteral("Country"));
    loadTypedKey(cboAirWaybill, [this] { cmdGet(); });
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
}

void frmAWB::Form_Load()
{
    m_lines->setupGrid();
    m_others->setupGrid();
    tabOption_Click();
    cmdClear();
}

QString frmAWB::airline() const
{
    return cboAirline->currentText().trimmed();
}

QString frmAWB::country() const
{
    return cboCountry->currentText().trimmed();
}

QWidget *frmAWB::firstKeyBoxMissing() const
{
    if (airline().isEmpty())
        return cboAirline;
    if (country().isEmpty())
        return cboCountry;
    return cboAirWaybill;
}

QString frmAWB::awbNo() const
{
    return cboAirWaybill->currentText().trimmed();
}

bool frmAWB::hasKey() const
{
    return !airline().isEmpty() && !country().isEmpty() && !awbNo().isEmpty();
}

Procedure_Call_Text frmAWB::keyCall(const QString &procedure) const
{
    Procedure_Call_Text call(procedure);
    call.arg(airline(), C).arg(country(), C).arg(awbNo(), C);
    return call;
}

void frmAWB::cmdHelp()
{
    Show_Help(QStringLiteral("frmAWB"), this);
}

// Toolbar ------------------------------------------------------------------------

// A Find of a waybill not stored clears the one shown, so that nothing is
// saved onto it under the new number.
QWidget *frmAWB::numberBox() const
{
    return cboAirWaybill;
}

void frmAWB::cmdGet()
{
    // A waybill is found by its airline, country and number together: a
    // part missing is said, not passed over in silence. An airline or
    // country typed (F7 pressed from its box) is found or said first: one
    // message, naming what is wrong.
    if (!codesTypedTaken({cboAirline, cboCountry}))
        return;
    if (!hasKey()) {
        if (!awbNo().isEmpty() || !airline().isEmpty() || !country().isEmpty())
            refuseAt(firstKeyBoxMissing(), QStringLiteral("Please specify airline, country and air waybill number."),
                     Msg::Information);
        return;
    }
    if (!m_header->Load_AWB_Header() && !keyLoadKeptBack(cboAirWaybill))
        documentNotFound(cboAirWaybill, QStringLiteral("Air waybill"), [this] { clearWaybill(); });
    lockWaybillShown();
}

// A closed air waybill takes no change to its header, lines or charges and
// no deletion (the database refuses them): its boxes are locked, Save and
// Delete greyed. Printing stays.
void frmAWB::lockWaybillShown()
{
    if (m_header->status().trimmed().compare(u"CLOSED", Qt::CaseInsensitive) == 0) {
        m_lock.lock({m_header->frame(), m_lines->frame(), m_others->frame(), m_charges->frame()});
        offerToolbarLetters(*this, QStringLiteral("CGPV"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CGSPVD"));
    }
}

bool frmAWB::waybillLocked() const
{
    return m_lock.locked();
}

void frmAWB::Load_AWB_Header()
{
    m_header->Load_AWB_Header();
}

void frmAWB::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the air waybill is closed
    if (m_pageKey == kHeader) {
        Result_Protocol answer;
        m_header->Save_AWB_Header(false, &answer);
    } else if (m_pageKey == kDetail) {
        m_lines->Save_AWB_Line();
    } else if (m_pageKey == kCharge) {
        // The execution data on the Charges frame is the header's: the header
        // and the charges are kept together or not at all.
        Result_Protocol header, charges;
        bool saved = false;
        {
            TransactionScope scope;
            if (m_header->Save_AWB_Header(true, &header))
                m_charges->Save_AWB_Charges(&charges);
            saved = !scope.failed() && charges.done(true) && scope.commit();
        }
        if (saved) {
            header.show();
            charges.show();
        }
        m_charges->Load_AWB_Charges();
    } else if (m_pageKey == kOther) {
        m_others->Save_AWB_Other_Charge();
    }
}

void frmAWB::cmdDelete()
{
    if (m_lock.locked())
        return;
    if (m_pageKey == kHeader)
        Delete_AWB();
    else if (m_pageKey == kDetail)
        m_lines->Delete_AWB_Line();
    else if (m_pageKey == kOther)
        m_others->Delete_AWB_Other_Charge();
}

void frmAWB::cmdClear()
{
    if (m_pageKey == kHeader)
        clearWaybill();
    else if (m_pageKey == kDetail)
        m_lines->Clear_AWB_Line();
    else if (m_pageKey == kCharge)
        m_charges->Clear_AWB_Charges();
    else if (m_pageKey == kOther)
        m_others->Clear_AWB_Other_Charge();
}

void frmAWB::clearWaybill()
{
    m_header->Clear_AWB_Header();
    emptyCombo(cboAirWaybill);
    m_lines->Clear_AWB_Line();
    m_charges->Clear_AWB_Charges();
    lockWaybillShown();
}

void frmAWB::Delete_AWB()
{
    if (!hasKey()) {
        refuseAt(firstKeyBoxMissing(), QStringLiteral("Please specify airline, country and air waybill number."),
                 Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Delete Air Waybill?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(keyCall(QStringLiteral("airwaybill_master_delete")).arg(signedOnUserId(), C), false, &answer);
    // A deleted waybill leaves the screen, so that a Save cannot bring it back.
    if (answer.done(true)) {
        clearWaybill();
        m_lines->Load_AWB_Lines();
        m_others->Load_AWB_Other_Charges();
    }
}

void frmAWB::cmdClose_Click()
{
    if (askBox(QStringLiteral("Close Air Waybill?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(keyCall(QStringLiteral("airwaybill_close")).arg(signedOnUserId(), C), false);
    Load_AWB_Header();
    lockWaybillShown();
}

void frmAWB::cmdPrint()
{
    Print_AWB(false);
}

void frmAWB::cmdPreview()
{
    Print_AWB(true);
}

void frmAWB::Print_AWB(bool preview)
{
    const QString client = m_header->client();
    const QString first = Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_1"), QString(), true);
    const QString second = Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_2"), QString(), true);
    WaitCursor wait;
    auto run = [this](const QString &templateName, bool previewOnly) {
        if (templateName.isEmpty())
            return;
        Report_Engine().reportName(templateName);
        Report_Engine().Parm_List(1, airline());
        Report_Engine().Parm_List(2, country());
        Report_Engine().Parm_List(3, awbNo());
        if (previewOnly)
            Report_Engine().Preview_Report();
        else
            Report_Engine().Print_Report();
    };
    if (preview) {
        run(first, true);
        return;
    }
    run(first, false);
    run(second, false);
}

// Tabs ---------------------------------------------------------------------------

void frmAWB::chooseTab(const QString &key)
{
    const int index = tabIndexOfKey(tabOption, key);
    if (index >= 0 && tabOption->currentIndex() != index)
        tabOption->setCurrentIndex(index);
}

void frmAWB::tabOption_Click()
{
    m_pageKey = currentTabKey(tabOption);
    m_header->frame()->setVisible(m_pageKey == kHeader);
    m_lines->frame()->setVisible(m_pageKey == kDetail);
    m_charges->frame()->setVisible(m_pageKey == kCharge || m_pageKey == kOther);
    m_charges->setEditable(m_pageKey == kCharge);
    m_others->frame()->setVisible(m_pageKey == kOther);
    if (m_pageKey == kHeader) {
        Load_AWB_Header();
    } else if (m_pageKey == kDetail) {
        m_lines->Load_AWB_Lines();
    } else if (m_pageKey == kCharge) {
        m_charges->Load_AWB_Charges();
    } else if (m_pageKey == kOther) {
        m_charges->Load_AWB_Charges();
        m_others->Load_AWB_Other_Charges();
    }
    // The pages' own steps may have opened boxes again.
    lockWaybillShown();
}

// Key lookups --------------------------------------------------------------------

void frmAWB::cboAirline_DropDown()
{
    Select_Parameter(QStringLiteral("AIRLINE"), cboAirline);
}

void frmAWB::cboCountry_DropDown()
{
    // A list closed without a choice leaves the country typed as it was.
    const QString typed = cboCountry->currentText();
    if (!Select_Parameter(QStringLiteral("COUNTRY"), cboCountry, nullptr, QStringLiteral("CODE"))) {
        if (cboCountry->currentText() != typed)
            cboCountry->setEditText(typed);
        return;
    }
    const QString code = cboCountry->currentText().left(5).trimmed();
    cboCountry->clear();
    cboCountry->setEditText(code);
}

// A waybill chosen from the list brings its airline and country with its
// number (the list offers every airline and country while they are blank),
// and loads whole.
void frmAWB::cboAirWaybill_DropDown()
{
    QStringList row;
    if (!Popup_Select_Row(QStringLiteral("AIRWAYBILL"), cboAirWaybill, {airline(), country(), cboAirWaybill->currentText()},
                          &row))
        return;
    // The list's columns: the number, the airline, the country.
    if (!row.value(1).trimmed().isEmpty())
        cboAirline->setEditText(row.value(1).trimmed());
    if (!row.value(2).trimmed().isEmpty())
        cboCountry->setEditText(row.value(2).trimmed());
    if (!awbNo().isEmpty())
        cmdGet();
}

} // namespace wms

#include "moc_frmAWB.cpp"
