/*
 * Lets a user enter job cost lines for a client's inbound or outbound job, or the client's job
 * rates, on one screen whose mode is fixed at its first activation. The client, job type and job
 * reference pick the lines the grid lists; clicking a grid row fills the entry boxes, and saving
 * or deleting sends those boxes to a stored procedure and lists the lines again. Amount, tax and
 * total are kept in step by text-changed handlers that set each other off, so the order in which
 * code fills or clears the boxes matters. Form_Load must run before Form_Activate, because it arms
 * the flag that makes the first activation choose the mode and load the grid.
 */
#include "finance/frmJobCosting.h"

#include "finance/JobCostFigures.h"

#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/DocumentFind.h"
#include "core/NumberText.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FittedFont.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmJobCosting);

namespace {
using TypeCode::C;
using TypeCode::N;
using jobcost::plainNumberText;

// Job_Mode holds one of these two texts. The same text is passed to Setup_Gridbox as the name of
// the grid layout, so changing it also changes which layout is asked for.
const QString kJobCost = QStringLiteral("JOBCOST");
const QString kJobRate = QStringLiteral("JOBRATE");

// A date box holding today (one that may be blank too).
DateBox *makeDatePicker(QWidget *parent, const QString &name, bool canBeEmpty)
{
    // Today is set even in a box that may be blank; a caller that wants it to start blank has to
    // blank it afterwards, as Form_Load does with the invoice date.
    auto *date = makeDateBox(parent, name, canBeEmpty);
    date->setDate(QDate::currentDate());
    return date;
}

// A cost box: it holds the number as written (every digit) and, while it is
// not being edited, shows it with its decimals (three, two for money),
// grouped, a negative value in brackets.
class CostNumberBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Set by makeNumberBox after construction, since the inherited constructors take no such
    // argument. It affects only what is painted, not the text held.
    int places = 3;

protected:
    // Only the painting differs from a plain line edit: text() still returns the number as
    // written, so the calculations and the saves never see grouping or brackets.
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = jobcost::shownNumberText(text(), places);
        // While the box has the focus the user must see and edit the real digits, so the normal
        // painting is used. It also serves when the formatted text is no different from the held
        // one.
        if (hasFocus() || shown == text()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        // The base class paint is not called on this path, as it would draw the raw text. The
        // frame and background therefore have to be drawn here first, before the text goes on top.
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0);
        // The pen follows the enabled state by hand, because the text is drawn directly and not by
        // the style.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        // The whole number, in a smaller font when it is wider than the box: never elided.
        painter.setFont(fontFitting(font(), shown, area.width()));
        painter.drawText(area, int(alignment()), shown);
    }
};

// Makes a right-aligned number box of at most 20 characters. A read-only one is for figures the
// screen works out itself; code can still fill it with setText, and its change signal still fires.
QLineEdit *makeNumberBox(QWidget *parent, const QString &name, bool readOnly, int places = 3)
{
    auto *box = makeNamed<CostNumberBox>(parent, name);
    box->places = places;
    limitTextLength(box, 20);
    box->setAlignment(Qt::AlignRight);
    if (readOnly)
        makeReadOnly(box);
    return box;
}
} // namespace

// Builds the frames and the grid first and connects the signals last, so the values set while
// building run no handler. The lists, the default client and the mode come later, in Form_Load and
// Form_Activate.
frmJobCosting::frmJobCosting(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmJobCosting"));
    setWindowTitle(QStringLiteral("Job Costing Entry"));
    setToolbarLetters(QStringLiteral("CDVPS"));

    auto *fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    lblDate = makeLabel(fraClient, QStringLiteral("Date"), QStringLiteral("lblDate"));
    dtpDate = makeDatePicker(fraClient, QStringLiteral("dtpDate"), false);
    auto *top = new QGridLayout(fraClient);
    top->addWidget(makeLabel(fraClient, QStringLiteral("Client")), 0, 0);
    top->addWidget(cboClient, 0, 1);
    top->addWidget(lblDate, 0, 2);
    top->addWidget(dtpDate, 0, 3);

    fraJob = makeFrame(this, QStringLiteral("fraJob"));
    cboJobType = makeCombo(fraJob, QStringLiteral("cboJobType"));
    cboJobNo = makeCombo(fraJob, QStringLiteral("cboJobNo"));
    upperCaseTyping(cboJobNo);
    auto *job = new QGridLayout(fraJob);
    addField(job, 0, 0, QStringLiteral("Job Type"), cboJobType);
    addField(job, 0, 1, QStringLiteral("Job Reference"), cboJobNo);

    fraJobCommon = makeFrame(this, QStringLiteral("fraJobCommon"));
    txtLineNo = makeLineEdit(fraJobCommon, QStringLiteral("txtLineNo"), 6, QStringLiteral("Clear field to add new line"));
    // The user cannot type a line number: it comes from a clicked grid row and is emptied by
    // cmdClear. A blank one stands for a new line when saving.
    makeReadOnly(txtLineNo);
    cboServiceCode = makeCombo(fraJobCommon, QStringLiteral("cboServiceCode"));
    upperCaseTyping(cboServiceCode);
    cboServiceProvider = makeCombo(fraJobCommon, QStringLiteral("cboServiceProvider"));
    upperCaseTyping(cboServiceProvider);
    cboUOM = makeCombo(fraJobCommon, QStringLiteral("cboUOM"));
    lblQty = makeLabel(fraJobCommon, QStringLiteral("Quantity"), QStringLiteral("lblQty"));
    mskQty = makeNumberBox(fraJobCommon, QStringLiteral("mskQty"), false);
    mskUnitRate = makeNumberBox(fraJobCommon, QStringLiteral("mskUnitRate"), false);
    auto *common = new QGridLayout(fraJobCommon);
    addField(common, 0, 0, QStringLiteral("Line"), txtLineNo);
    addField(common, 0, 1, QStringLiteral("Service Code"), cboServiceCode);
    addField(common, 0, 2, QStringLiteral("Service Provider"), cboServiceProvider);
    addField(common, 1, 0, QStringLiteral("UOM"), cboUOM);
    // The quantity label and box are placed separately from a kept label pointer, because
    // Set_Job_Mode hides both of them for job rates.
    common->addWidget(lblQty, 1, 2);
    common->addWidget(mskQty, 1, 3);
    common->addWidget(makeLabel(fraJobCommon, QStringLiteral("Unit Rate")), 1, 4);
    common->addWidget(mskUnitRate, 1, 5);

    fraJobCost = makeFrame(this, QStringLiteral("fraJobCost"));
    // Amount and total are read-only because they are worked out from the other boxes. The tax is
    // worked out too but stays editable, so a tax that differs from the rate can be entered.
    mskAmount = makeNumberBox(fraJobCost, QStringLiteral("mskAmount"), true, MoneyPlaces);
    mskTaxRate = makeNumberBox(fraJobCost, QStringLiteral("mskTaxRate"), false);
    mskTax = makeNumberBox(fraJobCost, QStringLiteral("mskTax"), false, MoneyPlaces);
    txtTotal = makeNumberBox(fraJobCost, QStringLiteral("txtTotal"), true, MoneyPlaces);
    txtInvoiceNo = makeLineEdit(fraJobCost, QStringLiteral("txtInvoiceNo"), 30);
    dtpInvoiceDate = makeDatePicker(fraJobCost, QStringLiteral("dtpInvoiceDate"), true);
    dtpInvoiceDate->setToolTip(QStringLiteral("Date  will not be saved if no invoice reference is specified"));
    auto *cost = new QGridLayout(fraJobCost);
    addField(cost, 0, 0, QStringLiteral("Amount"), mskAmount);
    addField(cost, 0, 1, QStringLiteral("Tax Rate"), mskTaxRate);
    addField(cost, 0, 2, QStringLiteral("Tax Payable"), mskTax);
    addField(cost, 0, 3, QStringLiteral("Total"), txtTotal);
    addField(cost, 1, 0, QStringLiteral("Invoice Reference"), txtInvoiceNo);
    addField(cost, 1, 1, QStringLiteral("Invoice Date"), dtpInvoiceDate);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(fraJob);
    layout->addWidget(fraJobCommon);
    layout->addWidget(fraJobCost);
    layout->addWidget(Grid, 1);

    // This fires for text set by code as well as for typing, so a client handed over by another
    // screen also reaches handOverChanged.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] {
        Client_Typed = true;
        handOverChanged();
    });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        // Without typing since the last drop-down, the client already shown is not used as the
        // search text, which would narrow the list to it. Typed text is kept and searched for.
        if (!Client_Typed)
            cboClient->setEditText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
        // Reset last, because emptying the box above, or any other change of its text during the
        // lookup, sets the flag again through editTextChanged.
        Client_Typed = false;
    };
    // The activated signal comes only from a choice by the user, so a job type set by code does
    // not wipe a job reference that was set before it. The currentTextChanged connection below
    // covers both cases.
    connect(cboJobType, qOverload<int>(&QComboBox::activated), this, [this] { emptyCombo(cboJobNo); });
    connect(cboJobType, &QComboBox::currentTextChanged, this, [this] { handOverChanged(); });
    connect(cboJobNo, &QComboBox::editTextChanged, this, [this] { handOverChanged(); });
    cboJobNo->onDropDown = [this] { cboJobNo_DropDown(); };
    // The document's key: cboClient, cboJobType and cboJobNo, and the line's
    // (a rate's) service code (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    markKeyBox(cboJobType);
    markKeyBox(cboServiceCode);
    // A service code typed is one of the company's codes: an unknown one is said and kept.
    takeTypedCode(cboServiceCode, QStringLiteral("Service Code"));
    loadTypedKey(cboJobNo, [this] {
        // The job is looked up first: one that is not there is said; one
        // found lists its cost lines (none for a job without them), over
        // what is typed only once the user agrees.
        if (!jobKnown()) {
            documentNotFound(cboJobNo, QStringLiteral("Job"), [this] {
                Grid->setRows(1);
                cmdClear();
            });
            return;
        }
        if (!foundKeyMayShow(cboJobNo))
            return;
        Grid->setRows(1);
        Load_Job_Lines();
    });
    cboServiceCode->onDropDown = [this] {
        Popup_Select(QStringLiteral("TRX_CODE"), cboServiceCode, clientCompany(), QStringLiteral("AR"),
                     cboServiceCode->currentText());
    };
    cboServiceProvider->onDropDown = [this] { cboServiceProvider_DropDown(); };
    // Also only a user's choice: a unit set by code does not look up quantity and rate, which is
    // why Grid_Click calls cboUOM_Click itself.
    connect(cboUOM, qOverload<int>(&QComboBox::activated), this, [this] { cboUOM_Click(); });
    // The textChanged signal also fires when code fills a box, but not when the new text equals
    // the old. Writing the amount thus runs amountOrTaxChanged in turn and refreshes the total.
    connect(mskQty, &QLineEdit::textChanged, this, [this] { quantityOrRateChanged(); });
    connect(mskUnitRate, &QLineEdit::textChanged, this, [this] { quantityOrRateChanged(); });
    connect(mskTaxRate, &QLineEdit::textChanged, this, [this] { taxRateChanged(); });
    connect(mskAmount, &QLineEdit::textChanged, this, [this] { amountOrTaxChanged(); });
    connect(mskTax, &QLineEdit::textChanged, this, [this] { amountOrTaxChanged(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    // The job line's boxes the saves read (its service code is a key).
    watchRecordFieldsIn(fraJobCommon);
    watchRecordFieldsIn(fraJobCost);
}

void frmJobCosting::Form_Load()
{
    First_Activation = true;
    dtpDate->setDate(QDate::currentDate());
    // Replaces the date of today given at construction, so a line without an invoice is saved with
    // an empty invoice date.
    dtpInvoiceDate->setBlank();
    // A client already in the box is kept; the default fills only an empty one.
    if (cboClient->currentText().trimmed().isEmpty())
        Default_Current_Client(cboClient);
    Load_All_UOM_Combo(cboUOM);
    // The entries are added once, even if the form is loaded again. Their texts are compared
    // literally in jobKnown and cboJobNo_DropDown and are sent to the procedures, so they must
    // stay the same in all of these places.
    if (cboJobType->count() == 0) {
        cboJobType->addItem(QStringLiteral("INBOUND"));
        cboJobType->addItem(QStringLiteral("OUTBOUND"));
        cboJobType->setCurrentIndex(0);
    }
}

void frmJobCosting::Form_Activate()
{
    // The mode is read from the form's tag here and not in Form_Load, so a tag set between loading
    // and showing still counts. Later activations leave the mode, the grid and the typed values
    // alone.
    if (First_Activation) {
        Set_Job_Mode();
        First_Activation = false;
    }
}

// Any tag other than the job rate one gives job costing. In rate mode the job, quantity and cost
// boxes are hidden, and the date box serves as the end of the rate's validity.
void frmJobCosting::Set_Job_Mode()
{
    if (Tag(this) == QLatin1String("g_fJobRate")) {
        Job_Mode = kJobRate;
        lblDate->setText(Translate(QStringLiteral("Valid Till")));
    } else {
        Job_Mode = kJobCost;
        lblDate->setText(Translate(QStringLiteral("Job Date")));
    }
    const bool cost = Job_Mode == kJobCost;
    fraJob->setVisible(cost);
    fraJobCost->setVisible(cost);
    lblQty->setVisible(cost);
    mskQty->setVisible(cost);
    // The layout has to be set up before the lines load, because the two modes have different
    // columns.
    Setup_Gridbox(Job_Mode, 0, Grid);
    Load_Job_Lines();
}

// A job handed over while the screen is open (fraJob disabled by the caller):
// its lines load once the caller has set every value.
void frmJobCosting::handOverChanged()
{
    // Until the first activation there is no mode, and Set_Job_Mode will load the lines anyway.
    // The pending flag folds several changes into one load: a caller that sets client, type and
    // reference in a row causes one read, not three.
    if (m_handOverPending || Job_Mode.isEmpty())
        return;
    m_handOverPending = true;
    // A zero delay runs this once control is back in the event loop, after the caller has
    // finished. The check of fraJob waits until then too, so the caller may disable it before or
    // after setting the values.
    QTimer::singleShot(0, this, [this] {
        m_handOverPending = false;
        // The caller disables fraJob as part of the hand-over; typing does not.
        if (!fraJob->isEnabled())
            Load_Job_Lines();
    });
}

// True unless the job typed names no receipt (an inbound job) or load (an
// outbound one) of the client; a read that failed was reported already.
bool frmJobCosting::jobKnown() const
{
    const QString type = cboJobType->currentText().trimmed();
    const QString job = cboJobNo->currentText().trimmed();
    if (type == QLatin1String("INBOUND")) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_master"))
                                         .arg(cboClient->currentText().trimmed().toUpper(), C)
                                         .arg(job, C));
        return !rows || rows->rowCount() > 0;
    }
    if (type == QLatin1String("OUTBOUND")) {
        // The load lookup's read: the client's loads whose reference starts so.
        Procedure_Call_Text call(QStringLiteral("popup_load_reference_get"));
        call.arg(cboClient->currentText(), C).arg(job, C);
        for (int i = 0; i < 13; ++i)
            call.arg(QString(), C);
        const auto rows = ExecuteSQL(call);
        if (!rows)
            return true;
        // The read can return longer references that begin with the typed one, so an exact match
        // is needed, ignoring case and outer blanks. For example, typing LD1 when only LD10 exists
        // gives one row but no match, and the job is unknown.
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->text(r, u"load_ref").trimmed().compare(job, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    return true;
}

void frmJobCosting::Load_Job_Lines()
{
    // One row is left for the headings. Emptying the grid first means that lines of the previous
    // job do not stay visible under the new key if the read brings nothing.
    Grid->setRows(1);
    if (Job_Mode == kJobRate) {
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("job_rate_detail_get")).arg(cboClient->currentText(), C));
        return;
    }
    // The job reference goes before the job type here, while the save and delete calls send the
    // type first. The arguments carry no names, so each order must be kept.
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("job_cost_detail_get"))
                        .arg(cboClient->currentText(), C)
                        .arg(cboJobNo->currentText(), C)
                        .arg(cboJobType->currentText(), C));
}

void frmJobCosting::cboJobNo_DropDown()
{
    // The typed text is taken before the box is emptied, as it is the search text for the lookup.
    // If the lookup is left without a choice, the box stays blank and no lines are loaded.
    const QString typed = cboJobNo->currentText();
    emptyCombo(cboJobNo);
    Grid->setRows(1);
    const QString type = cboJobType->currentText().trimmed();
    if (type == QLatin1String("INBOUND")) {
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboJobNo, {cboClient->currentText(), typed, QString()});
    } else if (type == QLatin1String("OUTBOUND")) {
        Popup_Select(QStringLiteral("LOAD REFERENCE"), cboJobNo, cboClient->currentText(), typed, QString());
    } else {
        refuseAt(cboJobType, type.isEmpty() ? QStringLiteral("Please specify Job Type.") : QStringLiteral("Invalid Job Type."),
                 QString(), Msg::Information);
        return;
    }
    if (!cboJobNo->currentText().trimmed().isEmpty())
        Load_Job_Lines();
}

void frmJobCosting::cboServiceProvider_DropDown()
{
    Popup_Select_Row(QStringLiteral("COMPANYTRADE"), cboServiceProvider,
                     {clientCompany(), cboServiceProvider->currentText(), QStringLiteral("AP")});
    // The agreed rate depends on client, provider, service code and unit, so a new provider means
    // a new lookup. It overwrites the rate in the box, which recalculates amount, tax and total.
    mskUnitRate->setText(plainNumberText(Get_Job_Rate(cboClient->currentText(), cboServiceProvider->currentText(),
                                                      cboServiceCode->currentText(), cboUOM->currentText())));
}

// Replaces both quantity and rate with the looked-up values, including ones typed by hand. Each of
// the two writes recalculates the amount through quantityOrRateChanged.
void frmJobCosting::cboUOM_Click()
{
    mskQty->setText(plainNumberText(Get_Job_Volume_Weight(cboUOM->currentText())));
    mskUnitRate->setText(plainNumberText(Get_Job_Rate(cboClient->currentText(), cboServiceProvider->currentText(),
                                                      cboServiceCode->currentText(), cboUOM->currentText())));
}

// Gives the job's volume or weight as a quantity for the unit. A unit that reads neither, a failed
// read and a job without a row all give a default Decimal, so the caller cannot tell them apart.
Decimal frmJobCosting::Get_Job_Volume_Weight(const QString &uom)
{
    if (!jobcost::unitReadsVolumeWeight(uom))
        return Decimal();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("order_volume_weight_get"))
                                                         .arg(cboClient->currentText(), C)
                                                         .arg(cboJobType->currentText(), C)
                                                         .arg(cboJobNo->currentText(), C));
    if (!rows || rows->isEmpty())
        return Decimal();
    // An empty volume or weight counts as 0.
    return jobcost::quantityForUnit(uom, Decimal::value(rows->value(0, u"order_volume")),
                                    Decimal::value(rows->value(0, u"order_weight")));
}

// Only the first row's rate is used. No row or a failed read gives a default Decimal, which the
// callers write into the rate box like any other result.
Decimal frmJobCosting::Get_Job_Rate(const QString &client, const QString &provider, const QString &serviceCode,
                                   const QString &uom)
{
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("job_rate_get"))
                                                         .arg(client, C)
                                                         .arg(provider, C)
                                                         .arg(serviceCode, C)
                                                         .arg(uom, C));
    if (!rows || rows->isEmpty())
        return Decimal();
    return Decimal::value(rows->value(0, u"unit_rate"));
}

// Works out the amount, then the tax from it; the total follows through the change signals. For
// example, quantity 10 at 2.5 gives 25, a tax rate of 7 gives 1.75, and the total becomes 26.75. A
// tax entered by hand is replaced.
void frmJobCosting::quantityOrRateChanged()
{
    mskAmount->setText(plainNumberText(moneyAmount(Decimal::typed(mskQty->text()), Decimal::typed(mskUnitRate->text()))));
    // Reads the amount back from its box, so the line above must come first; the tax is then based
    // on the amount as shown and saved.
    mskTax->setText(plainNumberText(moneyPercent(Decimal::typed(mskAmount->text()), Decimal::typed(mskTaxRate->text()))));
}

void frmJobCosting::taxRateChanged()
{
    mskTax->setText(plainNumberText(moneyPercent(Decimal::typed(mskAmount->text()), Decimal::typed(mskTaxRate->text()))));
}

// The job's money is the client's company's: its total shows with that
// currency's decimals (read once for each company).
QString frmJobCosting::companyCurrency()
{
    const QString company = clientCompany();
    // A blank company would equal a blank remembered one and so pass for already read; the second
    // test makes it ask again each time.
    if (m_currencyCompany != company || company.isEmpty()) {
        m_currencyCompany = company;
        m_companyCurrency = Get_Account_Company_Currency(company);
    }
    return m_companyCurrency;
}

// Remembers the company of the last client only, so repeated calls for one client cost a single
// lookup. A blank client returns at once and leaves the remembered pair as it is.
QString frmJobCosting::clientCompany()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty())
        return {};
    if (client != m_companyClient) {
        m_companyClient = client;
        m_clientCompany = Get_Company_Name(client);
    }
    return m_clientCompany;
}

// The total is for display: the save sends amount and tax but not the total.
void frmJobCosting::amountOrTaxChanged()
{
    txtTotal->setText(moneyText(Decimal::typed(mskAmount->text()) + Decimal::typed(mskTax->text()), companyCurrency()));
}

// Empties the line's boxes but keeps client, job, unit and date, so the next line of the same job
// can be entered straight away and the lines can be reloaded after a save.
void frmJobCosting::cmdClear()
{
    txtLineNo->clear();
    emptyCombo(cboServiceCode);
    emptyCombo(cboServiceProvider);
    // The order matters, as clearing a box can run its handler. Clearing quantity or rate writes
    // amount and tax again, and clearing the tax rate writes the tax, so amount comes after the
    // first two and tax comes last.
    for (QLineEdit *box : {mskQty, mskUnitRate, mskAmount, mskTaxRate, mskTax})
        box->clear();
    // Boxes that were already empty send no change signal, so the total is brought up to date here
    // in any case.
    amountOrTaxChanged();
    txtInvoiceNo->clear();
    dtpInvoiceDate->setBlank();
}

QString frmJobCosting::invoiceDateText() const
{
    return dtpInvoiceDate->isBlank() ? QString() : dtpInvoiceDate->date().toString(Qt::ISODate);
}

void frmJobCosting::Grid_Click()
{
    // With only the heading row there is no line to show.
    if (Grid->Rows() < 2)
        return;
    Selected_Job_Row = Highlight_Grid_Row(Selected_Job_Row, Grid);
    const int row = Grid->Row();
    auto cell = [this, row](int col) { return Grid->TextMatrix(row, col); };
    txtLineNo->setText(cell(0));
    setOnlyItem(cboServiceCode, cell(1));
    setOnlyItem(cboServiceProvider, cell(2));
    // The columns differ by mode: column 5 is the unit rate here but the quantity of a cost line,
    // and column 6 is the validity date here but the rate of a cost line. A change to either grid
    // layout must be matched in this method.
    if (Job_Mode == kJobRate) {
        cboUOM->setEditText(cell(4));
        mskUnitRate->setText(cell(5));
        const QDate till = boxDate(cell(6));
        if (till.isValid())
            dtpDate->setDate(till);
        return;
    }
    // This looks up a current quantity and rate for the unit, which the stored ones then
    // overwrite. It therefore has to run before the boxes below are filled.
    if (Find_In_List(cell(4), cboUOM))
        cboUOM_Click();
    // Inputs go in before the figures derived from them, so the stored figures win over the
    // recalculated ones. For example, a line stored with quantity 4, rate 10 and amount 45 first
    // shows 40, then 45; likewise the tax rate recalculates the tax before the stored tax is
    // written.
    mskUnitRate->setText(cell(6));
    mskQty->setText(cell(5));
    mskAmount->setText(cell(7));
    mskTaxRate->setText(cell(8));
    mskTax->setText(cell(9));
    txtInvoiceNo->setText(cell(11));
    const QDate invoiced = boxDate(cell(12));
    // Without a valid date the box is blanked, or it would keep the invoice date of the row
    // clicked before.
    if (invoiced.isValid())
        dtpInvoiceDate->setDate(invoiced);
    else
        dtpInvoiceDate->setBlank();
}

void frmJobCosting::cmdSave()
{
    if (Job_Mode == kJobRate)
        Save_Job_Rate_Line();
    else
        Save_Job_Cost_Line();
}

void frmJobCosting::cmdDelete()
{
    if (Job_Mode == kJobRate)
        Delete_Job_Rate_Line();
    else
        Delete_Job_Cost_Line();
}

// Sends the boxes' own text, with the digits as written and not as painted. The answer has three
// outcomes: none at all, a negative status with the procedure's message, or success. In the first
// two the method returns early and the typed line stays.
void frmJobCosting::Save_Job_Cost_Line()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("job_cost_detail_update"))
                                                                      .arg(cboClient->currentText(), C)
                                                                      .arg(cboJobType->currentText(), C)
                                                                      .arg(cboJobNo->currentText(), C)
                                                                      .arg(txtLineNo->text(), N)
                                                                      .arg(dtpDate->date(), TypeCode::DATE)
                                                                      .arg(cboServiceCode->currentText(), C)
                                                                      .arg(cboServiceProvider->currentText(), C)
                                                                      .arg(cboUOM->currentText(), C)
                                                                      .arg(mskQty->text(), N)
                                                                      .arg(mskUnitRate->text(), N)
                                                                      .arg(mskAmount->text(), N)
                                                                      .arg(mskTaxRate->text(), N)
                                                                      .arg(mskTax->text(), N)
                                                                      .arg(txtInvoiceNo->text(), C)
                                                                      .arg(invoiceDateText(), TypeCode::DATE)
                                                                      .arg(signedOnUserId(), C)));
    // A save without an answer row is a failure: the fields stay for another try.
    if (!answer.answered) {
        Show_Message(QStringLiteral("The cost line was not saved."), QString(), Msg::Critical);
        return;
    }
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // The client and job boxes survive the clear, so the reload lists the same job with the new
    // line in it.
    cmdClear();
    Load_Job_Lines();
    // The next line's keys go to its first empty key box (its service code).
    focusKeyBoxAfterSaveClear(this);
}

// Works like the cost save but without job, quantity, tax or invoice. The one date box fills both
// the second and the eighth argument.
void frmJobCosting::Save_Job_Rate_Line()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("job_rate_detail_update"))
                                                                      .arg(cboClient->currentText(), C)
                                                                      .arg(dtpDate->date(), TypeCode::DATE)
                                                                      .arg(txtLineNo->text(), N)
                                                                      .arg(cboServiceCode->currentText(), C)
                                                                      .arg(cboServiceProvider->currentText(), C)
                                                                      .arg(cboUOM->currentText(), C)
                                                                      .arg(mskUnitRate->text(), N)
                                                                      .arg(dtpDate->date(), TypeCode::DATE)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered) {
        Show_Message(QStringLiteral("The job rate was not saved."), QString(), Msg::Critical);
        return;
    }
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    cmdClear();
    Load_Job_Lines();
    // The next line's keys go to its first empty key box (its service code).
    focusKeyBoxAfterSaveClear(this);
}

void frmJobCosting::Delete_Job_Cost_Line()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("job_cost_detail_delete"))
                                                                      .arg(cboClient->currentText(), C)
                                                                      .arg(cboJobType->currentText(), C)
                                                                      .arg(cboJobNo->currentText(), C)
                                                                      .arg(txtLineNo->text(), N)
                                                                      .arg(signedOnUserId(), C)));
    if (answer.answered && answer.SQLstatus < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    // The reload runs after a refusal too, so the grid shows what is stored either way.
    Load_Job_Lines();
    cmdClear();
}

void frmJobCosting::Delete_Job_Rate_Line()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("job_rate_detail_delete"))
                                                                      .arg(cboClient->currentText(), C)
                                                                      .arg(txtLineNo->text(), N)
                                                                      .arg(signedOnUserId(), C)));
    if (answer.answered && answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        // A refused delete ends here, leaving the boxes and the grid as they were.
        return;
    }
    cmdClear();
    Load_Job_Lines();
}

void frmJobCosting::cmdPrint()
{
    Print_Job_Costing(false);
}

void frmJobCosting::cmdPreview()
{
    Print_Job_Costing(true);
}

// Printing and previewing differ only in the last call, so both show the same report. The
// parameters go by number and are set before the report runs; the third and fourth both carry the
// job reference.
void frmJobCosting::Print_Job_Costing(bool preview)
{
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - JOB_COSTING")));
    report.Parm_List(1, cboClient->currentText());
    report.Parm_List(2, cboJobType->currentText());
    report.Parm_List(3, cboJobNo->currentText());
    report.Parm_List(4, cboJobNo->currentText());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmJobCosting.cpp"
