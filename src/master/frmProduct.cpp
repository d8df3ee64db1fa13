/*
 * Runs the product screen: a client and an item as key, above tabs whose pages clear, save and
 * delete for themselves when the toolbar calls. Get_Product() empties the boxes, reads the item
 * and has the pages load their parts; saveItem() stores the record with its side records in one
 * transaction and then rereads it. Loaded_Client and Loaded_Item prevent a repeated read, the Tag
 * of cboItem holds the code last read or stored, and New_Item bars the tabs other than BASIC until
 * the item is saved.
 */
#include "master/frmProduct.h"

#include "master/ProductPages.h"
#include "master/ProductSave.h"

#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/MainFrame.h"
#include "core/Choosers.h"
#include "core/Config.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmProduct);

using TypeCode::C;

// Needs a right of its own. saveItem() calls this after the item is stored, so a refusal here
// leaves the save standing and just the history as it was.
void master::correctTransactionsHistory(const QString &client, const QString &item)
{
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("UOM TRANSACTIONS CORRECTION"))) {
        Show_Message(QStringLiteral("Transactions history not updated: the correction was not authorised."), {},
                     Msg::Exclamation);
        return;
    }
    Run_Procedure(Procedure_Call_Text(QStringLiteral("product_uom_transactions_correction"))
                      .arg(signedOnUserId(), C).arg(client, C).arg(item, C),
                  false);
}

// The order matters: buildPages() adds to the layout made by buildHeader(), and setupLookups()
// needs the boxes that both have made. m_shown is given the record's key, a test whether that
// record is stored, and the way to read it again.
frmProduct::frmProduct(QWidget *parent)
    : Screen(parent)
    , m_record(this)
    , m_shown(QStringLiteral("Item"), [this] { return recordKeyOf({client(), item()}); },
              [this] {
                  return anyRow(Procedure_Call_Text(QStringLiteral("get_product_info")).arg(client(), C).arg(item(), C));
              },
              [this] { cmdGet(); })
{
    setObjectName(QStringLiteral("frmProduct"));
    setWindowTitle(QStringLiteral("Product Definition"));
    setToolbarLetters(QStringLiteral("CGODS"));
    setCaptionFromStatusBar(true);
    buildHeader();
    buildPages();
    for (const char *name : {"cboAlternate", "cboSubstitute"})
        upperCaseTyping(m_record.get<QComboBox>(name));
    setupLookups();
    m_record.setToolTips();
    if (auto *seq = m_record.get<QComboBox>("cboPickSeq"); seq && seq->lineEdit())
        connect(seq->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboPickSeq_LostFocus(); });
    // The tab bar also reports a change while its tabs are being filled; m_loadingTabs keeps the
    // click rule from running on a half-built bar.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (!m_loadingTabs)
            tabPage_Click();
    });
    connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Changed(); });
    connect(cboItem->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboItem_LostFocus(); });
    connect(cboClient->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboClient_LostFocus(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] {
        if (!item().isEmpty())
            Show_File_Attachments(QStringLiteral("PRODUCT"), client(), item());
    });
    connect(cmdStock, &QPushButton::clicked, this, [this] { cmdStock_Click(); });
    // What the item's save stores counts as an entry: the header's and the
    // record pages' boxes (the side pages store their rows themselves).
    m_shown.watchEdits(this, {cboClient, cboItem, m_sidePages});
}

// In read-only mode nothing can be saved, so the screen closes without asking about changes.
bool frmProduct::Form_QueryUnload()
{
    return mayLoseChanges(!readOnly() && m_shown.edited(), Losing::Closed);
}

frmProduct::~frmProduct() = default;

void frmProduct::buildHeader()
{
    auto *header = new QGridLayout;
    cboClient = makeCombo(this, QStringLiteral("cboClient"), true);
    cboItem = makeCombo(this, QStringLiteral("cboItem"), true);
    // The record's key: client and item (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(cboItem);
    // Made by m_record although it stands in the header, so it is loaded, cleared and saved with
    // the record. The cast is unchecked: the field's definition has to yield a LookupCombo.
    cboItemDescription = static_cast<LookupCombo *>(m_record.makeField(this, master::productField("cboItemDescription")));
    upperCaseTyping(cboClient);
    upperCaseTyping(cboItem);
    lblItemCode = makeLabel(this, QStringLiteral("Product ID"), QStringLiteral("lblItemCode"));
    cmdFileAttachment = makeButton(this, QStringLiteral("cmdFileAttachment"), QStringLiteral("File Attachment"),
                                   QStringLiteral("Multiple files attachment"));
    cmdStock = makeButton(this, QStringLiteral("cmdStock"), QStringLiteral("Stock Query"));
    header->addWidget(new QLabel(QStringLiteral("Client"), this), 0, 0);
    header->addWidget(cboClient, 0, 1);
    header->addWidget(lblItemCode, 0, 2);
    header->addWidget(cboItem, 0, 3);
    header->addWidget(cmdFileAttachment, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("Product Description"), this), 1, 0);
    header->addWidget(cboItemDescription, 1, 1, 1, 3);
    header->addWidget(cmdStock, 1, 4);
    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(header);
    root->addWidget(tabPage);
}

// The basic and inventory frames sit directly on the screen, the other five in a holder of their
// own. That holder is what the constructor leaves out of the watch for edits, so a page placed in
// it no longer counts towards unsaved changes.
void frmProduct::buildPages()
{
    auto *root = static_cast<QVBoxLayout *>(layout());
    m_basic = new ProductBasicPage(this, m_record, this);
    m_inventory = new ProductInventoryPage(this, m_record, this);
    auto *holder = new QWidget(this);
    m_sidePages = holder;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    m_barcodes = new ProductBarcodePage(this, holder);
    m_pickfaces = new ProductPickfacePage(this, holder);
    m_partners = new ProductPartnerPage(this, m_record, holder);
    m_udf = new ProductUdfPage(this, holder);
    m_warranty = new ProductWarrantyPage(this, holder);
    root->addWidget(m_basic->frame());
    root->addWidget(m_inventory->frame());
    for (ScreenPage *page : std::initializer_list<ScreenPage *>{m_barcodes, m_pickfaces, m_partners, m_udf, m_warranty})
        v->addWidget(page->frame());
    root->addWidget(holder);
    root->addStretch();
    for (ScreenPage *page : std::initializer_list<ScreenPage *>{m_basic, m_inventory, m_barcodes, m_pickfaces,
                                                               m_partners, m_udf, m_warranty})
        m_pages.insert(page->key(), page);
    // A second key for the partner page, which is already entered under its own, so two tabs can
    // bring up the same page.
    m_pages.insert(QStringLiteral("SUPPLIER"), m_partners);
}

// Trimmed, so a box holding only blanks counts as empty in the key checks.
QString frmProduct::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmProduct::item() const
{
    return cboItem->currentText().trimmed();
}

// The text as it stands in the box, blanks included; the save hands this form to m_record.
QString frmProduct::clientText() const
{
    return cboClient->currentText();
}

QString frmProduct::itemText() const
{
    return cboItem->currentText();
}

QString frmProduct::itemDescription() const
{
    return cboItemDescription->currentText();
}

// The mode comes from the form's Tag and is looked up at each call, so saving, deleting and
// closing follow a Tag set after construction.
bool frmProduct::readOnly() const
{
    return Tag(this) == QLatin1String("g_fQryProduct");
}

// Makes the next Get_Product() read even if the same item is still in the box.
void frmProduct::forgetLoadedItem()
{
    Loaded_Item.clear();
}

// A tab key without a page gives null, which the callers test for.
ScreenPage *frmProduct::pageInFront() const
{
    return m_pages.value(Tab_Key);
}

// The key boxes and the record's boxes that open other lists than their parameter list.
void frmProduct::setupLookups()
{
    m_record.setupParameterLookups();
    if (auto *bill = m_record.get<LookupCombo>("cboBillingGrp"))
        bill->onDropDown = [this, bill] {
            // The list is given 15 keys: the client first, then 14 blank ones.
            QStringList keys{client()};
            while (keys.size() < 15)
                keys << QString();
            Popup_Select_Row(QStringLiteral("BILL GROUP"), bill, keys);
        };
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        QString search = cboClient->currentText();
        // A list escaped (nothing chosen) drops nothing typed.
        if (Select_Client(cboClient, search, QStringLiteral("CODE")))
            cmdClear();
    };
    // The key is noted before the list opens, so Get_Product() reads only if the choice changed
    // it. With A1 in the box, escaping or choosing A1 again reads nothing; choosing B2 reads B2.
    cboItem->onDropDown = [this] {
        Loaded_Client = client();
        Loaded_Item = item();
        QString search = cboItem->currentText();
        Select_Item(cboItem, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"), cboItemDescription);
        Get_Product();
    };
    // Both boxes search by their own text, but the item chosen goes into cboItem.
    for (const auto &[box, mode] : {std::pair{cboItemDescription, "D"}, std::pair{m_record.get<LookupCombo>("cboAlternate"), "A"}}) {
        const QString searchMode = QString::fromLatin1(mode);
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        box->onDropDown = [this, box = box, searchMode] {
            Loaded_Client = client();
            Loaded_Item = item();
            QString search = box->currentText();
            Select_Item(cboItem, client(), search, searchMode, QStringLiteral("ALL"), cboItemDescription);
            if (!item().isEmpty()) {
                // Forces the read even for the item already shown, since the box may hold search
                // text in place of that item's stored value.
                Loaded_Item.clear();
                Get_Product();
            }
        };
    }
    if (auto *box = m_record.get<LookupCombo>("cboImageFile"))
        box->onDropDown = [this, box] {
            const QString chosen = chooseOpenFile(this, QStringLiteral("Image Filename"));
            if (chosen.isEmpty())
                return;
            // Kept relative to the image folder when it lies under it.
            Set_Combo_Text(box, Strip_Path_Prefix(chosen, Current_Login() ? Current_Login()->ImagePath : QString()));
        };
    if (auto *box = m_record.get<LookupCombo>("cboSubstitute"))
        box->onDropDown = [this, box] {
            // What the list needs first is said, as the stock query says it
            // (a code typed stays for when the item is given).
            if (item().isEmpty()) {
                refuseAt(cboItem, QStringLiteral("Please specify Product."), Msg::Critical);
                return;
            }
            QString search = box->currentText();
            Select_Item(box, client(), search, QStringLiteral("ALL"), QStringLiteral("ALL"));
            // An item may not stand in for itself, so such a choice is emptied again before the
            // message.
            if (box->currentText() == cboItem->currentText()) {
                box->clear();
                Show_Message(QStringLiteral("Item Code cannot be substitute to itself"), {}, Msg::Critical);
            }
        };
}

void frmProduct::cmdStock_Click()
{
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (item().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Product."), Msg::Critical);
        return;
    }
    // An item not read (typed over the one shown, or new) whose code the
    // user may not see is refused, not queried as an empty one.
    if (cboItem->currentText() != Tag(cboItem) && keyRefused(cboItem, QStringLiteral("Item")))
        return;
    const bool sizes = m_record.get<QCheckBox>("chkSize")->isChecked();
    // Four values go in as a rule; with sizes ticked the list grows to six, the last being the
    // pickface page's warehouse.
    QStringList values{client(), item(), QStringLiteral("frmProduct"), sizes ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
    if (sizes)
        values << QStringLiteral("SIZE-COLOR") << m_pickfaces->warehouse();
    QStringList result;
    Show_Stock_Query(values, result);
    // Goes back to the tab last shown. Shown_Tab_Key is set at the end of tabPage_Click(), so a
    // refused tab does not count.
    Select_Tab(Find_Tab(Shown_Tab_Key, tabPage));
}

// ---------------------------------------------------------------- load and activation

void frmProduct::Form_Load()
{
    // Leaves the once-only part of the setup to the first Form_Activate(), when the mode in the
    // Tag is looked at.
    First_Activation = true;
    m_loadingTabs = true;
    Load_Parameter_Tabs(tabPage, QStringLiteral("PRODUCTDEFN"), QStringLiteral("DS"));
    m_loadingTabs = false;
    m_basic->formLoaded();
    m_barcodes->formLoaded();
    m_udf->formLoaded();
    m_warranty->formLoaded();
    Setup_Gridbox(QStringLiteral("PRODUCT"), 0, findChild<FlexGrid *>(QStringLiteral("grdStockOwner")), this);
    Default_Current_Client(cboClient);
    m_inventory->formLoaded();
    Select_Tab(Find_Tab(QStringLiteral("BASIC"), tabPage));
    // Called outright because Select_Tab() does nothing when the tab is already current, and the
    // page still has to be shown.
    tabPage_Click();
    Set_New_Item_Defaults();
    cmdClear();
}

// The toolbar is set at each activation; tabs, read-only state and the first page are settled
// once, so returning from another window keeps the user's tab.
void frmProduct::Form_Activate()
{
    const QString tag = Tag(this);
    setToolbarLetters(readOnly() ? QStringLiteral("CGO") : QStringLiteral("CGODS"));
    Set_Toolbar(objectName(), windowTitle(), toolbarLetters());
    if (!First_Activation)
        return;
    // Dropped before the work starts, so an activation arriving meanwhile does not repeat it.
    First_Activation = false;
    m_loadingTabs = true;
    if (tag == QLatin1String("g_fItem"))
        Load_Form_Control_Tabs(tabPage, QStringLiteral("mnuItem"));
    else if (tag == QLatin1String("g_fVMIproduct"))
        Load_Form_Control_Tabs(tabPage, QStringLiteral("mnuItemLite"));
    m_loadingTabs = false;
    // Read only follows the mode tag and covers every page.
    Edit_Allowed = !readOnly();
    Enable_Product_Frames(Edit_Allowed);
    Select_Tab(Find_Tab(QStringLiteral("BASIC"), tabPage));
    tabPage_Click();
}

// The basic and barcode pages decide for themselves what to lock, while other frames are switched
// whole. The warranty page and the attachment button are only ever switched off here: passing true
// leaves them as they are.
void frmProduct::Enable_Product_Frames(bool enabled)
{
    m_basic->setEditable(enabled);
    m_barcodes->setEditable(enabled);
    for (ScreenPage *page : std::initializer_list<ScreenPage *>{m_inventory, m_pickfaces, m_udf, m_partners})
        page->frame()->setEnabled(enabled);
    if (!enabled) {
        m_warranty->frame()->setEnabled(false);
        cmdFileAttachment->setEnabled(false);
    }
}

// Positions count from 1 and the tab bar from 0, so position 3 is index 2. A position outside the
// bar is ignored, which covers a tab that was not found.
void frmProduct::Select_Tab(int position)
{
    if (position < 1 || position > tabPage->count())
        return;
    if (tabPage->currentIndex() != position - 1)
        tabPage->setCurrentIndex(position - 1); // runs the click rule
}

// Decides whether the tab may be shown, then swaps the frames. Tabs other than BASIC need a
// client, an item and a code already saved; both messages can appear for one click.
void frmProduct::tabPage_Click()
{
    const int index = tabPage->currentIndex();
    // With no tab at all the key is empty, and the basic page is shown in that case.
    Tab_Key = index >= 0 ? wms::tabKey(tabPage, index + 1).toUpper() : QString();
    if (Tab_Key != QLatin1String("BASIC") && !Tab_Key.isEmpty()) {
        bool refused = false;
        if (client().isEmpty() || item().isEmpty()) {
            Show_Message(QStringLiteral("Please specify Client and Item No."), {}, Msg::Critical);
            refused = true;
        }
        if (New_Item) {
            Show_Message(QStringLiteral("Please save new item code first"), {}, Msg::Critical);
            refused = true;
        }
        if (refused) {
            // Moving to tab 1 runs this method again through currentChanged; that inner run sets
            // Tab_Key and the frames, so the outer one must stop here.
            Select_Tab(1);
            return;
        }
    }
    const QString key = Tab_Key;
    ScreenPage *front = key.isEmpty() ? m_basic : pageInFront();
    // The side pages are told to show before their frame becomes visible, the basic page after the
    // frames have been swapped.
    if (front && front != m_basic && front != m_inventory)
        front->showPage();
    for (ScreenPage *page : std::initializer_list<ScreenPage *>{m_basic, m_inventory, m_barcodes, m_pickfaces,
                                                               m_partners, m_udf, m_warranty})
        page->frame()->setVisible(page == front);
    // The code can be typed over on BASIC alone, so the other pages keep the item they were opened
    // for.
    cboItem->lineEdit()->setReadOnly(key != QLatin1String("BASIC") && !key.isEmpty());
    if (front == m_basic)
        m_basic->showPage();
    Shown_Tab_Key = Tab_Key;
}

void frmProduct::setItemLabelRed(bool red)
{
    lblItemCode->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

// Blanks at the ends do not count towards the limit. With a limit of 20, a code of 23 characters
// is cut to its first 20; that edit calls this method once more, now within the limit.
void frmProduct::cboItem_Changed()
{
    const int limit = master::productCodeLength();
    if (cboItem->currentText().trimmed().size() > limit) {
        titledBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                      + QStringLiteral(" characters max."),
                  Msg::Critical);
        cboItem->setEditText(cboItem->currentText().left(limit));
    }
    // The client is locked as long as an item code stands in the box, so the item cannot pass to
    // another client.
    cboClient->setEnabled(cboItem->currentText().isEmpty());
}

// Sorts the code into one of four cases: the item already shown, one the user may not see, a
// stored one to read, or a new one.
void frmProduct::cboItem_LostFocus()
{
    // (Once: the refusal's box taking the focus is no second leaving.)
    if (item().isEmpty() || isBoxAnswering(cboItem))
        return;
    // The Tag is the code last read or stored, so leaving the box unchanged costs no read.
    if (cboItem->currentText() == Tag(cboItem)) {
        New_Item = false;
        return;
    }
    // An item there but outside the user's limits is said, as Find says it,
    // and is no new item: the box is emptied for another code.
    const QPointer<QComboBox> itemBox(cboItem);
    bool refused = false;
    {
        const BoxAnswering answering(cboItem);
        refused = keyRefused(cboItem, QStringLiteral("Item"));
    }
    // The refusal's message lets events run, and the screen may be gone afterwards; the QPointer
    // is then null and no member may be touched.
    if (!itemBox)
        return;
    if (refused) {
        New_Item = false;
        setItemLabelRed(false);
        itemBox->setEditText(QString());
        itemBox->lineEdit()->setReadOnly(false);
        Set_Focus_Safe(itemBox);
        return;
    }
    // A code of a stored item (or one of its barcodes) shows that item as
    // stored, as Find does; only a code that names no item begins a new one.
    if (storedItemTyped()) {
        cmdGet();
        return;
    }
    New_Item = true;
    setItemLabelRed(true);
    // No item counts as loaded now, so a later Get_Product() for this code is not skipped as a
    // repeat.
    Loaded_Item.clear();
}

// A client without a name is unknown, and the code is then not looked up. The procedure answers
// for an item number or a barcode, so either counts as stored.
bool frmProduct::storedItemTyped()
{
    if (client().isEmpty() || item().isEmpty() || Get_Client_Field(client(), QStringLiteral("client_name")).isEmpty())
        return false;
    return anyRow(Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                      .arg(cboClient->currentText(), C).literal(QStringLiteral("null"))
                      .arg(cboItem->currentText(), C));
}

// A blank client skips the check; a typed one must be known. What depends on the client is then
// read again: the customer owner flag and the list of pick sequences.
void frmProduct::cboClient_LostFocus()
{
    if (!client().isEmpty()) {
        const QString name = checkTypedClient(cboClient, true);
        if (name.isEmpty()) {
            // Nothing of an unknown client stays: no item is read or added under it.
            cboClient->setToolTip(QString());
            Customer_Owner_Client = false;
            m_record.get<QComboBox>("cboPickSeq")->clear();
            Set_Focus_Safe(cboClient);
            return;
        }
        cboClient->setToolTip(name);
    }
    Customer_Owner_Client = Get_Client_Field(client(), QStringLiteral("customer_owner")) == QLatin1String("Y");
    auto *seq = m_record.get<QComboBox>("cboPickSeq");
    seq->clear();
    if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_density_sequence_get")).arg(client(), C)))
        for (int r = 0; r < rows->rowCount(); ++r)
            seq->addItem(master::plainNumber(Decimal::value(rows->value(r, u"Pick_Seq"))));
    // Adding to an empty combo makes its first entry current; this takes that choice away.
    seq->setCurrentIndex(-1);
}

// A typed density sequence is taken when listed, or added when the user says so.
void frmProduct::cboPickSeq_LostFocus()
{
    auto *seq = m_record.get<QComboBox>("cboPickSeq");
    const QString text = seq->currentText();
    if (text.trimmed().isEmpty() || Find_In_List(text, seq))
        return;
    if (askBox(QStringLiteral("Add New Pick Sequence?"), Msg::YesNo) == Msg::Yes) {
        // Joins the list of this box; no procedure is called here.
        seq->addItem(text);
        seq->setCurrentIndex(seq->count() - 1);
        return;
    }
    askBox(QStringLiteral("Specified Product PickSequence Not Defined."), Msg::Exclamation);
    seq->setCurrentIndex(-1);
    // Needed besides the index: where that was -1 already, setting it again would leave the typed
    // text standing.
    seq->setEditText(QString());
}

// ---------------------------------------------------------------- the item

void frmProduct::cmdGet()
{
    // The tab bar is disabled while the item is read, so no page can be opened halfway through.
    enableKeepingFocus(tabPage, false);
    m_basic->setUnitsChanged(false);
    // Emptying both keys makes Get_Product() read even an unchanged item, which is what the reread
    // after a save relies on.
    Loaded_Client.clear();
    Loaded_Item.clear();
    Get_Product();
    // A false answer ends the method without touching the tab bar again.
    if (!letEventsRun(this))
        return;
    enableKeepingFocus(tabPage, true);
}

// Reads the item in the boxes, unless the key is incomplete, the client is unknown or this item is
// already loaded.
void frmProduct::Get_Product()
{
    const QString c = client(), i = item();
    if (c.isEmpty() || i.isEmpty())
        return;
    // An unknown client kept in the box for correcting reads and offers nothing.
    if (checkTypedClient(cboClient, true).isEmpty())
        return;
    if (c == Loaded_Client && i == Loaded_Item)
        return;
    // Noted before the read, so a further call for the same key in the meantime returns at the
    // test above.
    Loaded_Client = c;
    Loaded_Item = i;
    // Emptied before the read, so nothing of the earlier item remains if this one is not found.
    Clear_Product_Fields();
    if (Load_Product()) {
        // Load_Product() may have replaced a barcode with its item, so the Tag takes the box's
        // present text and not the copy in i.
        setTag(cboItem, cboItem->currentText());
        m_basic->loadItem();
        m_barcodes->loadItem();
        m_pickfaces->loadItem();
        m_partners->loadItem();
        cboItem->lineEdit()->setReadOnly(Tab_Key != QLatin1String("BASIC"));
        cboClient->setEnabled(cboItem->currentText().isEmpty());
        m_inventory->loadItem();
    }
    m_basic->enableUnitFrame();
    // Found or not, the item box leaves the tab order until the next clear.
    cboItem->setFocusPolicy(Qt::ClickFocus);
    New_Item = false;
    setItemLabelRed(false);
}

// The defaults follow m_record.clear(), which would otherwise wipe them. The partner and warranty
// pages are not emptied here; Clear_Product() sees to those.
void frmProduct::Clear_Product_Fields()
{
    m_record.clear();
    Set_New_Item_Defaults();
    m_basic->clearItem();
    m_inventory->clearItem();
    m_barcodes->clearItem();
    m_udf->clearItem();
    m_pickfaces->clearItem();
}

// A new item starts from the defaults, never from the item shown before: the
// configured receipt grade and product status, class "ASSEMBLY", no currency
// and no IMO label picture.
void frmProduct::Set_New_Item_Defaults()
{
    Set_Combo_Text(m_record.get<QComboBox>("cboGrade"), Read_System_Config(QStringLiteral("DEFAULT RCPTGRADE"), QString()));
    Set_Combo_Text(m_record.get<QComboBox>("cboStatus"), Read_System_Config(QStringLiteral("DF PRODUCT STATUS"), QString()));
    Set_Combo_Text(m_record.get<QComboBox>("cboProductClass"), QStringLiteral("ASSEMBLY"));
    auto *currency = m_record.get<QComboBox>("cboCurrency");
    currency->clear();
    currency->setEditText(QString());
    m_inventory->Show_IMO_Label(QString());
}

// Reads in two steps: the first turns the code, an item number or a barcode, into an item, the
// second fetches its record. True is returned only once that record is in the boxes.
bool frmProduct::Load_Product()
{
    auto found = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                .arg(cboClient->currentText(), C).literal(QStringLiteral("null"))
                                .arg(cboItem->currentText(), C));
    // A failed read is not the same as an empty one: it must not lead to the offer of a new item.
    if (!found)
        return false;
    if (found->isEmpty()) {
        // An item there but outside the user's limits is said, not offered as new.
        const QPointer<QComboBox> itemBox(cboItem);
        if (keyRefused(cboItem, QStringLiteral("Item"))) {
            if (itemBox) {
                itemBox->setEditText(QString());
                itemBox->lineEdit()->setReadOnly(false);
                Set_Focus_Safe(itemBox);
            }
            return false;
        }
        if (askBox(QStringLiteral("Add new item code?"), Msg::YesNo) != Msg::Yes) {
            // Tested after each message, as the screen may have been closed while the question
            // stood open.
            if (itemBox) {
                itemBox->setEditText(QString());
                itemBox->lineEdit()->setReadOnly(false);
                Set_Focus_Safe(itemBox);
            }
            return false;
        }
        if (!itemBox)
            return false;
        m_basic->Fill_Pallet_Defaults();
        if (!Set_Focus_Safe(cboItemDescription))
            return false;
        New_Item = true;
        setItemLabelRed(true);
        return false;
    }
    const QString resolved = found->text(0, u"Item_No").trimmed();
    // If 50123 is typed and is a barcode of A100, the user is told so and the box changes to A100,
    // which the second read then uses.
    if (resolved != cboItem->currentText().trimmed()) {
        titledBox(QStringLiteral("Required code is a barcode of ") + resolved, Msg::Critical);
        cboItem->setEditText(resolved);
    }
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_info"))
                               .arg(cboClient->currentText(), C).arg(cboItem->currentText(), C));
    if (!rows || rows->isEmpty())
        return false;
    // The key function given to m_shown reads the boxes, which by now hold the resolved code.
    m_shown.loaded();
    m_record.load(*rows);
    m_inventory->showCountDates(answeredDate(*rows, u"last_cycle_count"));
    m_inventory->Show_IMO_Label(rows->text(0, u"imo_label_file"));
    return true;
}

// Stores the item and then lets the calling page add its own part through afterSave. That part
// runs after the commit, so its failure does not undo the item; it only skips the reread, which
// would clear the page's entries.
void frmProduct::saveItem(const std::function<bool()> &afterSave)
{
    // Only an item stored before this save (the one loaded) has transactions
    // whose units could be corrected; a brand-new one is not asked about them.
    const bool stored = !Tag(cboItem).isEmpty() && Tag(cboItem) == cboItem->currentText();
    // The flag above has to be taken before this call: ProductUpdate() sets the Tag to the saved
    // code, after which a new item would look like a loaded one.
    if (!ProductUpdate())
        return;
    const bool saved = !afterSave || afterSave();
    New_Item = false;
    setItemLabelRed(false);
    // Asked before cmdGet(), which resets the mark for changed units. No is the default button.
    if (stored && m_basic->unitsChanged()
        && Show_Message(Translate(QStringLiteral("Update transactions history's UOM dimensions and weight?")), {},
                        Msg::YesNo + Msg::Question + Msg::DefaultButton2)
               == Msg::Yes)
        master::correctTransactionsHistory(client(), item());
    if (saved)
        cmdGet();
}

// The record, its second part, the alternate description, the zones, the
// units, the data strings and the duty are stored together or not at all.
bool frmProduct::ProductUpdate()
{
    // A blank key saves nothing and is said so, as Delete says it, before any
    // check of the units (an item refused as typed leaves the box blank).
    if (client().isEmpty() || item().isEmpty()) {
        refuseAt(client().isEmpty() ? static_cast<QWidget *>(cboClient) : cboItem, QStringLiteral("Please specify Client and Item No."), {}, Msg::Critical);
        return false;
    }
    const QString tag = Tag(cboItem);
    // A code that differs from the Tag means a copy under a new code. With A100 loaded and A200
    // typed, Yes goes on to store A200, while another answer puts A100 back and saves nothing.
    if (!tag.isEmpty() && tag != cboItem->currentText()) {
        if (askBox(Translate(QStringLiteral("Create Item Code from Item")) + QLatin1Char(' ') + tag + QLatin1Char('?'),
                   Msg::YesNo + Msg::DefaultButton2)
            != Msg::Yes) {
            cboItem->setEditText(tag);
            return false;
        }
    }
    if (!m_shown.maySave())
        return false;
    if (!m_basic->hasUnits()) {
        Show_Message(QStringLiteral("Please define UOM hierarchy."),
                     QStringLiteral("Item cannot be processed without UOM.").toUpper(), Msg::Critical);
        return false;
    }
    // The unit checks run before anything is sent, so a refusal stores nothing.
    if (auto error = master::checkUomHierarchy(m_basic->uomRows(), m_record.valueOf(QStringLiteral("txtNestingFactor")))) {
        // The kind of box depends on the first word of the error, so rewording those texts in
        // checkUomHierarchy() changes how they are shown.
        if (error->startsWith(QLatin1String("Nesting")) || error->startsWith(QLatin1String("Pkg")))
            Show_Message(*error, {}, Msg::Critical);
        else
            titledBox(*error, Msg::Critical);
        return false;
    }
    // Declared outside the block so the closing message can use it after the transaction has
    // ended; the transaction is not held open while the user reads.
    Result_Protocol answer;
    {
        // A return inside this block comes before a successful commit, so the main record is not
        // kept without its side records.
        TransactionScope scope;
        answer = Result_Protocol::of(ExecuteSQL(m_record.callOfRecord(clientText(), itemText())));
        if (!answer.answered)
            return false;
        // Only a negative status refuses the main record; the side records below are held to a
        // stricter test.
        if (answer.SQLstatus < 0) {
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
            return false;
        }
        // The commit is tried only when each side record has gone through.
        if (!saveSideRecords() || !scope.commit())
            return false;
    }
    // Set after the commit, so a failed save leaves the Tag on the earlier code and the question
    // about copying is put again next time.
    setTag(cboItem, cboItem->currentText());
    m_shown.loaded();
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    return true;
}

// Each step reports its own refusal; the first one ends the save.
bool frmProduct::saveSideRecords()
{
    // Shared by the pages, which run their own statements through it. A status other than 0 counts
    // as a failure, warnings included, and is noted for the enclosing transaction.
    auto step = [](const QString &sql) {
        Result_Protocol answer;
        const bool ok = Run_Procedure(sql, true, &answer);
        if (!ok || answer.SQLstatus != 0) {
            TransactionScope::noteFailure();
            return false;
        }
        return true;
    };
    // The chain stops at the first false, so later steps are not sent once one has failed.
    return m_inventory->Save_Alternate_Description(step) && step(m_record.callOfRecord2(clientText(), itemText()))
        && m_basic->Save_Product_Zoning(step) && m_basic->Save_Product_UOM(step) && m_barcodes->Save_Data_Strings(step) && m_inventory->Save_Duty_Parameters(step);
}

// Empties the item but keeps the client, which can be changed again. The Tag goes too; otherwise
// the next new code would be taken for a copy of the old item.
void frmProduct::Clear_Product()
{
    cboItem->clear();
    cboItem->setEditText(QString());
    setTag(cboItem, QString());
    Loaded_Item.clear();
    m_shown.forget();
    cboClient->setEnabled(true);
    Clear_Product_Fields();
    m_partners->clearItem();
    m_warranty->clearItem();
    m_record.get<QCheckBox>("chkDGflag")->setChecked(false);
    // The other tabs refuse an empty item, so the first one is brought to the front.
    Select_Tab(1);
    m_basic->enableUnitFrame();
    // Undoes the click-only focus set by Get_Product(), so Tab reaches the item box again.
    cboItem->setFocusPolicy(Qt::StrongFocus);
    New_Item = false;
    setItemLabelRed(false);
}

void frmProduct::Delete_Product()
{
    // A blank key deletes nothing and is said so, before any question.
    if (client().isEmpty() || item().isEmpty()) {
        refuseAt(client().isEmpty() ? static_cast<QWidget *>(cboClient) : cboItem, QStringLiteral("Please specify Client and Item No."), {}, Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Confirm Deletion of Item Code?"), Msg::YesNo + Msg::Exclamation) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_product"))
                                                           .arg(cboClient->currentText(), C)
                                                           .arg(cboItem->currentText(), C).arg(signedOnUserId(), C)));
    // No answer or a negative status leaves the item on screen; with 0 or above it is gone and the
    // page is cleared.
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    cmdClear();
}

// ---------------------------------------------------------------- the toolbar: the page in front

void frmProduct::cmdClear()
{
    // What clearing means is left to the page in front; with no page for the tab, nothing happens.
    if (ScreenPage *page = pageInFront())
        page->clearRecord();
}

void frmProduct::cmdSave()
{
    // Tested here as well as in the toolbar's letters, so a read-only screen stores nothing
    // however the call arrives.
    if (readOnly())
        return;
    if (ScreenPage *page = pageInFront())
        page->saveRecord();
    letWindowsRepaint();
}

void frmProduct::cmdDelete()
{
    // The same guard as in cmdSave(), applied before the page can ask its question.
    if (readOnly())
        return;
    if (ScreenPage *page = pageInFront())
        page->deleteRecord();
}

void frmProduct::cmdPostIt()
{
    Show_PostIt(cboClient->currentText(), QStringLiteral("PRODUCT"), cboItem->currentText(), false);
}

} // namespace wms

#include "moc_frmProduct.cpp"
