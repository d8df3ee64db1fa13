// Client Profiles Maintenance: the pages' own rules: the billing address
// defaulted from the main one, the stock owners, the client's parameters, the
// control-string masks and the logo.
#include "master/frmClient.h"

#include "master/EntityAddress.h"
#include "master/ClientRules.h"
#include "master/frmOrderStatus.h"
#include "master/frmUDFparameter.h"
#include "core/Choosers.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace wms {

using TypeCode::C;

void frmClient::Default_Billing_Address()
{
    // The main address is taken from the boxes as they stand, so edits that have not been saved
    // yet count too.
    const master::ClientAddress main{cboClientName->currentText(), txtStreet->text(), txtBuilding->text(),
                                     txtStreet3->text(), txtCity->text(), cboCountry->currentText(),
                                     txtPostCode->text()};
    // Only the billing name and street are handed over; building, street 3, town, country and post
    // code go in blank, so what their boxes hold cannot influence the outcome.
    master::ClientAddress billing{txtBill_To->text(), txtBillStreet->text(), {}, {}, {}, {}, {}};
    // False means there is nothing to default and every billing box stays untouched. On true all
    // seven boxes below are written, so the five that went in blank are replaced as well.
    if (!master::defaultBillingAddress(main, billing))
        return;
    txtBill_To->setText(billing.name);
    txtBillStreet->setText(billing.street);
    txtBillBuilding->setText(billing.building);
    txtBillStreet3->setText(billing.street3);
    txtBillTown->setText(billing.town);
    cboBillCountry->setEditText(billing.country);
    txtBillPostCode->setText(billing.postCode);
}

void frmClient::tabPage_Click()
{
    // The key is stored before anything else because the branches and the visibility lines below
    // all read it. The billing and stock owner pages are filled before their frames are shown.
    Current_Page = currentTabKey(tabPage);
    if (Current_Page == u"BILLING")
        Default_Billing_Address();
    else if (Current_Page == u"STK_OWNER")
        Load_Stock_Owners();
    fraAddress->setVisible(Current_Page == u"ADDRESS");
    fraBilling->setVisible(Current_Page == u"BILLING");
    fraConfig->setVisible(Current_Page == u"CONFIGURATION");
    fraStockOwner->setVisible(Current_Page == u"STK_OWNER");
    // The parameter tab has no frame here, so all four are hidden at this point.
    // Open_Client_Parameters() then moves to the first tab and runs this method again, which shows
    // that page's frame.
    if (Current_Page == u"UDF_PARAMETER")
        Open_Client_Parameters();
}

void frmClient::Load_Stock_Owners()
{
    if (txtClientCode->text().trimmed().isEmpty())
        return;
    // The scroll position is read before the grid is cut down to its heading row, since that cut
    // would lose it; restoreTop() puts it back after the refill.
    const int top = grdStockOwner->TopRow();
    grdStockOwner->setRows(1);
    Load_Grid(grdStockOwner, Procedure_Call_Text(QStringLiteral("client_stockowner_get")).arg(txtClientCode, C));
    restoreTop(grdStockOwner, top);
}

void frmClient::grdStockOwner_Click()
{
    m_lastOwnerRow = Highlight_Grid_Row(m_lastOwnerRow, grdStockOwner);
    // Row 0 is the heading, so a grid with fewer than two rows has no owner to show. The highlight
    // above runs first, so m_lastOwnerRow is kept up to date even when nothing is copied.
    if (grdStockOwner->Rows() < 2 || grdStockOwner->Row() < 1)
        return;
    const int row = grdStockOwner->Row();
    txtStockOwner->setText(grdStockOwner->TextMatrix(row, 0));
    txtStockOwnerName->setText(grdStockOwner->TextMatrix(row, 1));
    txtRemark->setText(grdStockOwner->TextMatrix(row, 2));
}

// A refused save keeps what was typed.
void frmClient::Save_Stock_Owner()
{
    const bool saved = Run_Procedure(Procedure_Call_Text(QStringLiteral("client_stockowner_update"))
                                         .arg(txtClientCode, C)
                                         .arg(txtStockOwner, C)
                                         .arg(txtStockOwnerName, C)
                                         .arg(txtRemark, C)
                                         .arg(Current_Login()->User_ID, C),
                                     false);
    if (saved)
        Clear_Stock_Owner_Fields();
    // The list is read again whether the save succeeded or not, so it shows what is stored rather
    // than what was typed.
    Load_Stock_Owners();
}

void frmClient::Delete_Stock_Owner()
{
    if (txtStockOwner->text().trimmed().isEmpty())
        return;
    // The second button, No, is the default, so pressing Enter by habit does not delete. Anything
    // but Yes leaves both the fields and the list alone.
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Confirm deletion?")))
        != Msg::Yes)
        return;
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("client_stockowner_delete"))
                          .arg(txtClientCode, C)
                          .arg(txtStockOwner, C)
                          .arg(Current_Login()->User_ID, C),
                      false))
        Clear_Stock_Owner_Fields();
    Load_Stock_Owners();
}

void frmClient::Clear_Stock_Owner_Fields()
{
    txtStockOwner->clear();
    txtStockOwnerName->clear();
    txtRemark->clear();
}

void frmClient::cmdCustomer_Click()
{
    if (Messages().showBox(Msg::YesNo, Program().App_Title, Translate(QStringLiteral("Set Customers as Stock Owner?")))
        != Msg::Yes)
        return;
    // The answer is read, so that a refusal is shown rather than passed over.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("customer_stock_owner_update"))
                      .arg(txtClientCode, C)
                      .arg(Current_Login()->User_ID, C),
                  true);
    // The procedure can change many owners at once, so the whole list is read again instead of
    // being patched row by row.
    Load_Stock_Owners();
}

void frmClient::Open_Client_Parameters()
{
    // The stored code is used trimmed, so a box holding only blanks counts as no client and gives
    // the message instead of an editor.
    if (txtClientCode->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select client"), QString(), Msg::Information);
    } else {
        auto *editor = new frmUDFparameter;
        editor->setWindowTitle(Translate(QStringLiteral("Client Configuration Parameter")));
        setTag(editor, QStringLiteral("CLT_UDF_GROUP"));
        editor->setOwner(txtClientCode->text().trimmed(), cboClientName->currentText());
        editor->showModeless();
    }
    // Runs in both cases, because the parameter tab shows nothing of its own. The direct call to
    // tabPage_Click() makes the key and the frames match the first tab.
    tabPage->setCurrentIndex(0);
    tabPage_Click();
}

void frmClient::HelpGenControlString(QComboBox *control)
{
    const QString mask = frmOrderStatus::editMask(control->currentText(), this);
    // An empty mask leaves the list and its current choice as they were.
    if (mask.isEmpty())
        return;
    // The list is emptied first so that the new mask is its only entry, and index 0 is certain to
    // be that mask.
    clearList(control);
    control->addItem(mask);
    control->setCurrentIndex(0);
}

void frmClient::Choose_Logo_File(QComboBox *control)
{
    const QString file = chooseOpenFile(this, QStringLiteral("Logo Filename"));
    if (file.isEmpty())
        return;
    // The name must be in the box before the picture is read: logoFilePath() takes it from
    // cboLogo, not from the file variable, so control has to be that same box for the preview to
    // match.
    setOnlyItem(control, QDir::toNativeSeparators(master::relativeToFolder(file, m_reportFolder)));
    QImage picture(logoFilePath());
    // QImage is null when the file cannot be read as a picture; the preview is then emptied so
    // that the former logo does not stay beside the new name.
    if (picture.isNull())
        imgLogo->clear();
    else
        imgLogo->setPixmap(QPixmap::fromImage(picture));
}

QString frmClient::logoFilePath() const
{
    // Qt's path functions work with forward slashes. With a report folder of C:/reports, the name
    // logos\a.bmp becomes logos/a.bmp and comes back as C:/reports/logos/a.bmp; an absolute name
    // comes back unjoined.
    const QString name = QDir::fromNativeSeparators(cboLogo->currentText().trimmed());
    if (name.isEmpty() || QDir::isAbsolutePath(name) || m_reportFolder.isEmpty())
        return name;
    return QDir(m_reportFolder).filePath(name);
}

void frmClient::cmdSaveLogo_Click()
{
    if (txtClientCode->text().trimmed().isEmpty())
        return;
    // The query selects the client's row by the trimmed code, and Save_Logo_Picture() gets it
    // together with the full path, not the shortened name shown in the box.
    const QString selection = QStringLiteral("select * from client_master  where client = ")
                              + SQL_Value(txtClientCode->text().trimmed(), C);
    if (!Save_Logo_Picture(logoFilePath(), selection)) {
        Show_Message(QStringLiteral("Unable to upload Logo. Only JPG, GIF and BMP is accepted"), QString(), Msg::Critical);
        return;
    }
    // The record is read again before the success message, so the screen already shows the stored
    // client while the message is up. A failed upload returns earlier and reloads nothing.
    Load_Client();
    Show_Message(QStringLiteral("Logo sucessfully uploaded"), QString(), Msg::Information);
}

} // namespace wms
