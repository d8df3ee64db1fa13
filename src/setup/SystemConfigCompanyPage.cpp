// The COMPANY_DATA page: the site's own configuration rows (company name and
// report header, address, tax registration and rate, support contact) and
// the program's folders.
#include "setup/SystemConfigPages.h"

#include "setup/frmSystemConfig.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/Tag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;

// The box is kept 44 pixels high, so its vertical scroll bar stays on to reach the rest of a path
// that wraps. The length limit asked for is 200 characters.
QPlainTextEdit *makePathBox(QWidget *parent, const char *name)
{
    auto *box = makeNamed<QPlainTextEdit>(parent, QString::fromLatin1(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMaximumHeight(44);
    limitTextLength(box, 200);
    return box;
}

// Changes the text colour in a copy of the box's own palette and sets it back, so its other
// colours stay as they were.
void blueText(QLineEdit *box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::blue);
    box->setPalette(p);
}
} // namespace

// Builds the nested frames, then locks what may not be changed at once, then lays everything out.
// The tax and folder boxes stay open from the start; company, address and support details wait for
// their buttons.
SystemConfigCompanyPage::SystemConfigCompanyPage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("COMPANY_DATA"))
{
    fraCompany = makeFrame(form, "fraCompany", QStringLiteral("Company and Site Information"));
    txtCompany = makeLineEdit(fraCompany, "txtCompany", 50);
    cmdUpdateAddress = makeButton(fraCompany, QStringLiteral("cmdUpdateAddress"), QStringLiteral("Change Address"));
    fraAddress = makeFrame(fraCompany, "fraAddress", QStringLiteral("Address"));
    txtAddr1 = makeLineEdit(fraAddress, "txtAddr1", 50);
    txtAddr2 = makeLineEdit(fraAddress, "txtAddr2", 50);
    txtAddr3 = makeLineEdit(fraAddress, "txtAddr3", 50);
    txtAddr4 = makeLineEdit(fraAddress, "txtAddr4", 50);
    txtReport = makeLineEdit(fraAddress, "txtReport", 50, QStringLiteral("Report Header / Caption for printer reports"));
    fraGST = makeFrame(fraCompany, "fraGST");
    txtGST_No = makeLineEdit(fraGST, "txtGST_No", 50, QStringLiteral("GST Registration Number"));
    txtTax = makeLineEdit(fraGST, "txtTax", 6, QStringLiteral("GST / Sales Tax Rate (Percent)"));
    fraSupport = makeFrame(fraCompany, "fraSupport", QStringLiteral("Support Contact"));
    txtSupportContact = makeLineEdit(fraSupport, "txtSupportContact", 0, QStringLiteral("Contact Name"));
    txtSupportNumber = makeLineEdit(fraSupport, "txtSupportNumber");
    txtSupportEmail = makeLineEdit(fraSupport, "txtSupportEmail");
    cmdSupportUpdate = makeButton(fraCompany, QStringLiteral("cmdSupportUpdate"), QStringLiteral("Support Contact"),
                                  QStringLiteral("Enable Support Contact Change"));
    fraFolder = makeFrame(fraCompany, "fraFolder", QStringLiteral("WMS Directories Setup"));
    fraFolder->setToolTip(QStringLiteral("Click 'Save' to update database"));
    txtPathHelp = makePathBox(fraFolder, "txtPathHelp");
    txtPathImage = makePathBox(fraFolder, "txtPathImage");
    txtPathData = makePathBox(fraFolder, "txtPathData");
    txtPathReport = makePathBox(fraFolder, "txtPathReport");
    txtPathDADARI = makePathBox(fraFolder, "txtPathDADARI");

    // The company name sits directly in the outer frame, so disabling the address frame below does
    // not cover it; the lock on each box does.
    for (QLineEdit *box : {txtCompany, txtAddr1, txtAddr2, txtAddr3, txtAddr4, txtReport}) {
        Set_Control_Locked(box, true);
        blueText(box);
    }
    blueText(txtGST_No);
    blueText(txtTax);
    for (QLineEdit *box : {txtSupportContact, txtSupportNumber, txtSupportEmail})
        Set_Control_Locked(box, true);
    // The enabled state of these two frames doubles as a flag: Save_Company_Info writes the
    // address and support rows only while their frame is enabled. Qt also reports a frame as
    // disabled when a parent is disabled, so disabling the whole page would leave those rows out
    // of a save.
    fraAddress->setEnabled(false);
    fraSupport->setEnabled(false);

    {
        auto *g = new QGridLayout(fraAddress);
        g->addWidget(txtAddr1, 0, 0);
        g->addWidget(txtAddr2, 1, 0);
        g->addWidget(txtAddr3, 2, 0);
        g->addWidget(txtAddr4, 3, 0);
        addField(g, 4, 0, QStringLiteral("Reports Header"), txtReport);
    }
    {
        auto *g = new QGridLayout(fraGST);
        addField(g, 0, 0, QStringLiteral("Goods and Services Tax Registration"), txtGST_No);
        addField(g, 1, 0, QStringLiteral("GST Rate"), txtTax);
    }
    {
        auto *g = new QGridLayout(fraSupport);
        g->addWidget(txtSupportContact, 0, 0, 1, 2);
        addField(g, 1, 0, QStringLiteral("Contact Number"), txtSupportNumber);
        addField(g, 2, 0, QStringLiteral("Contact Email"), txtSupportEmail);
    }
    {
        auto *g = new QGridLayout(fraFolder);
        addField(g, 0, 0, QStringLiteral("Help Directory"), txtPathHelp);
        addField(g, 1, 0, QStringLiteral("Image Directory"), txtPathImage);
        addField(g, 2, 0, QStringLiteral("Interface Data Directory"), txtPathData);
        addField(g, 3, 0, QStringLiteral("Reports Directory (Desktop)"), txtPathReport);
        addField(g, 4, 0, QStringLiteral("Reports Directory (DADARI)"), txtPathDADARI);
    }
    auto *g = new QGridLayout(fraCompany);
    g->addWidget(txtCompany, 0, 0);
    g->addWidget(cmdUpdateAddress, 0, 1);
    g->addWidget(fraAddress, 1, 0, 1, 2);
    g->addWidget(fraGST, 2, 0, 1, 2);
    g->addWidget(fraSupport, 3, 0);
    g->addWidget(cmdSupportUpdate, 3, 1, Qt::AlignTop);
    // The folder frame takes a third column beside the others and spans their four rows.
    g->addWidget(fraFolder, 0, 2, 4, 1);

    connect(cmdUpdateAddress, &QPushButton::clicked, this, [this] { cmdUpdateAddress_Click(); });
    connect(cmdSupportUpdate, &QPushButton::clicked, this, [this] { cmdSupportUpdate_Click(); });
}

QWidget *SystemConfigCompanyPage::frame() const
{
    return fraCompany;
}

// Reads both sets of rows again on each showing, so text typed but not saved is replaced by what
// is stored. The enabled state of the address and support frames is not touched here.
void SystemConfigCompanyPage::showPage()
{
    fraGST->setTitle(Translate(QStringLiteral("GST Registration must be specified to update GST RATE.")));
    Load_Company_Info();
    Load_Folder_Paths();
}

// Spreads the configuration rows over the boxes by their code. A row has two texts, description
// and value, and some codes use both as content. Rows with other codes are skipped, and a box
// whose row does not come back keeps its earlier text.
void SystemConfigCompanyPage::Load_Company_Info()
{
    auto rows = ExecuteSQL(QStringLiteral("get_system_config "));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString code = rows->text(r, u"Cfg_Code").trimmed();
        const QString description = rows->text(r, u"cfg_description");
        const QString value = rows->text(r, u"cfg_value");
        // For this code the description is the company name and the value is the report header.
        // Save_Company_Info sends them back in the same places, so both methods must change
        // together.
        if (code == QLatin1String("COMPANY")) {
            txtCompany->setText(description);
            txtReport->setText(value);
        } else if (code == QLatin1String("ADDRESS")) {
            txtAddr1->setText(description);
            txtAddr2->setText(value);
        } else if (code == QLatin1String("ZIP CODE")) {
            txtAddr3->setText(description);
            txtAddr4->setText(value);
        } else if (code == QLatin1String("GST NUMBER")) {
            txtGST_No->setText(value);
            // The box shows just the value, so the stored description is kept in its tag.
            // Save_Company_Info passes the tag back to "upd_config", which takes a description
            // with every value; without it the save would send a blank one. The tax rate below
            // works the same way.
            setTag(txtGST_No, description);
        } else if (code == QLatin1String("GST PERCENT")) {
            txtTax->setText(value);
            setTag(txtTax, description);
        } else if (code == QLatin1String("SUPPORT_CONTACT")) {
            txtSupportContact->setText(value);
        } else if (code == QLatin1String("SUPPORT_NUMBER")) {
            txtSupportNumber->setText(value);
        } else if (code == QLatin1String("SUPPORT_EMAIL")) {
            txtSupportEmail->setText(value);
        }
    }
}

// Fills the folder boxes from a different procedure than the company data. The code is raised to
// upper case first, so "HelpPath" and "HELPPATH" reach the same box. A failed query leaves the
// boxes as they are.
void SystemConfigCompanyPage::Load_Folder_Paths()
{
    auto rows = ExecuteSQL(QStringLiteral("exec about_system "));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString code = rows->text(r, u"Cfg_Code").toUpper();
        const QString value = rows->text(r, u"cfg_value");
        if (code == QLatin1String("HELPPATH"))
            txtPathHelp->setPlainText(value);
        else if (code == QLatin1String("IMAGEPATH"))
            txtPathImage->setPlainText(value);
        else if (code == QLatin1String("DATAPATH"))
            txtPathData->setPlainText(value);
        else if (code == QLatin1String("REPORTPATH"))
            txtPathReport->setPlainText(value);
        else if (code == QLatin1String("DADARIPATH"))
            txtPathDADARI->setPlainText(value);
    }
}

// Opens the company and address boxes. Enabling the frame also makes the next save write the
// COMPANY, ADDRESS and ZIP CODE rows, even if no text was changed.
void SystemConfigCompanyPage::cmdUpdateAddress_Click()
{
    fraAddress->setEnabled(true);
    for (QLineEdit *box : {txtCompany, txtAddr1, txtAddr2, txtAddr3, txtAddr4, txtReport})
        Set_Control_Locked(box, false, 0);
}

// Opens the support boxes in the same way; from then on a save includes the three support rows.
void SystemConfigCompanyPage::cmdSupportUpdate_Click()
{
    fraSupport->setEnabled(true);
    for (QLineEdit *box : {txtSupportContact, txtSupportNumber, txtSupportEmail})
        Set_Control_Locked(box, false, 0);
}

// Writes one configuration row and reports in two ways: m_lastSiteInfoDone says whether it
// succeeded, and the returned text is a message line made of the code and the procedure's answer.
// Save_Company_Info relies on the member, which each call overwrites, so it must be read before
// the next call.
QString SystemConfigCompanyPage::SiteInfoUpdate(const QString &code, const QString &description, const QString &value)
{
    Result_Protocol answer;
    // Success needs both a completed call and a status of 0. The operands run left to right, so
    // the status is read after the call has had its chance to fill the answer.
    m_lastSiteInfoDone = Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_config"))
                                           .arg(code, C)
                                           .arg(description, C)
                                           .arg(value, C)
                                           .text(),
                                       true, &answer)
                         && answer.SQLstatus == 0;
    // Without an answer there is no message to pass on, so the text is empty; the member still
    // records the outcome.
    if (!answer.answered)
        return {};
    return code + QLatin1Char(' ') + answer.sqlmsg + QLatin1Char('\r');
}

// Collects the rows to write as code, description and value, then sends them in one transaction.
// The five folder rows always go out, the other groups depend on the state of the page. Returns
// true when every row and the commit succeeded.
bool SystemConfigCompanyPage::Save_Company_Info()
{
    QList<std::array<QString, 3>> rows = {
        {QStringLiteral("HELPPATH"), QStringLiteral("HELPPATH"), txtPathHelp->toPlainText()},
        {QStringLiteral("IMAGEPATH"), QStringLiteral("IMAGEPATH"), txtPathImage->toPlainText()},
        {QStringLiteral("DATAPATH"), QStringLiteral("DATAPATH"), txtPathData->toPlainText()},
        {QStringLiteral("REPORTPATH"), QStringLiteral("REPORTPATH"), txtPathReport->toPlainText()},
        {QStringLiteral("DADARIPATH"), QStringLiteral("DADARIPATH"), txtPathDADARI->toPlainText()}};
    // A blank registration number keeps both tax rows out, so a rate typed without a number is not
    // stored, as the frame's title tells the user. It also means that emptying the number box does
    // not empty the stored number.
    if (!txtGST_No->text().trimmed().isEmpty()) {
        rows.append({QStringLiteral("GST NUMBER"), Tag(txtGST_No), txtGST_No->text()});
        rows.append({QStringLiteral("GST PERCENT"), Tag(txtTax), txtTax->text()});
    }
    if (fraAddress->isEnabled()) {
        rows.append({QStringLiteral("COMPANY"), txtCompany->text(), txtReport->text()});
        rows.append({QStringLiteral("ADDRESS"), txtAddr1->text(), txtAddr2->text()});
        rows.append({QStringLiteral("ZIP CODE"), txtAddr3->text(), txtAddr4->text()});
    }
    if (fraSupport->isEnabled()) {
        rows.append({QStringLiteral("SUPPORT_CONTACT"), QStringLiteral("Support Contact"), txtSupportContact->text()});
        rows.append({QStringLiteral("SUPPORT_NUMBER"), QStringLiteral("Support Number"), txtSupportNumber->text()});
        rows.append({QStringLiteral("SUPPORT_EMAIL"), QStringLiteral("Support Email"), txtSupportEmail->text()});
    }

    // The page is written whole or not at all; a refusal is shown by its row.
    bool all = true;
    {
        // The inner block ends the transaction before the message box opens, so it is not held
        // while the user reads, and before the folder paths are read again.
        TransactionScope scope;
        for (const auto &row : rows) {
            SiteInfoUpdate(row[0], row[1], row[2]);
            // The first failed row ends the loop; the rows after it are not sent.
            if (!m_lastSiteInfoDone) {
                all = false;
                break;
            }
        }
        // After a failed row the commit is not even tried, because the left operand is already
        // false. A failed commit turns the result false too, so no success message follows.
        all = all && scope.commit();
    }
    if (all)
        Messages().showBox(Msg::Information, Program().App_Title, QStringLiteral("Configuration Changes updated."));
    // Runs after failure as well, so the folder boxes go back to the stored paths and typed ones
    // are lost. The other boxes keep what was typed.
    Load_Folder_Paths();
    return all;
}

} // namespace wms
