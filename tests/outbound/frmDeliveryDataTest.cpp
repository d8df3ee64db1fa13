// The despatch data dialog over scripted answers: its load defaults and
// hand-over to the despatch screen, when Print is offered, the customs permit
// check, the Print sequence with its refusals, the lists it fills once, and
// Done with the customs declaration.
#include "outbound/frmDeliveryData.h"

#include "core/ControlState.h"
#include "outbound/frmDeliveryOrder.h"
#include "outbound/frmTruckLoading.h"
#include "outbound/DespatchData.h"

#include "core/DialogExchange.h"
#include "core/ScreenRegistry.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "PackingFixture.h"
#include "support/NamedControl.h"
#include "support/SignedOnFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Takes the spaces out of a recorded call so that comparisons do not depend on the layout between
// arguments. Spaces inside values go as well: a vessel typed as MV A is compared as MVA.
QString flat(QString text)
{
    text.remove(u' ');
    return text;
}

// Runs the dialog over a scripted database that hands out queued answers and records each call. A
// test usually queues the code lists, opens the dialog, queues the answers for its press, presses
// a button and then checks the recorded calls, the messages and the Tags. Tests with a table of
// cases drop the dialog and the unused answers after each case, so that no case feeds the next.
class frmDeliveryDataTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        // Replaces the whole shared session before filling it, so nothing from an earlier test
        // remains. CLERK1 is the user that the recorded calls carry as an argument.
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("STORES");
        session.AccessLvl = 50;
        session.Signed_On = true;
        pickers::setSessionValuesForTest({});
    }
    void TearDown() override
    {
        // The dialog goes first, so none is left alive while the base fixture is torn down around
        // it.
        form.reset();
        SignedOnFixture::TearDown();
    }

    // The code lists in the order the dialog reads them: drivers and shipping
    // modes at load, customs types at the first activation.
    void codeLists(const QStringList &customsTypes = {QStringLiteral("EXPORT")})
    {
        // The three lists come from the same procedure and are told apart by their order alone. A
        // further parameter_get during load would take the wrong list, so this sequence has to
        // follow the dialog's.
        db.answer("parameter_get", {"Param_Code"}, {{"DRV01"}, {"DRV02"}});
        db.answer("parameter_get", {"Param_Code"}, {{"ROAD"}, {"SEA"}});
        QList<QVariantList> rows;
        for (const QString &code : customsTypes)
            rows << QVariantList{code};
        db.answer("parameter_get", {"Param_Code"}, rows);
    }

    // A dialog as the despatch screen opens it, shown (activated) once.
    void open(const QString &formTag, const QString &order, const QString &exportFlag = QStringLiteral("N"))
    {
        // Queued before the dialog exists, so the answer is there whenever the dialog asks for it
        // while opening.
        db.answer("generic_sp_get", {"value"}, {{exportFlag}});
        form = std::make_unique<frmDeliveryData>();
        // Mode and key fields are in place before show(), because the first activation decides
        // from them whether Print is offered.
        setTag(form.get(), formTag);
        child<QLineEdit>("txtWarehouse")->setText(QStringLiteral("WH01"));
        child<QLineEdit>("txtClient")->setText(QStringLiteral("ACME"));
        child<QLineEdit>("txtSalesOrder")->setText(order);
        child<QLineEdit>("txtCustomer")->setText(QStringLiteral("FAIRMART"));
        form->show();
        QApplication::processEvents();
        // Forgets what opening the dialog caused, so counts of calls and messages start at the
        // test's own action. Queued answers that were not used stay, and a test that wants none of
        // them calls clearAnswers itself.
        db.clearCalls();
        messages.clear();
    }

    // The report templates looked up for printing, in order (one per document).
    QStringList printedDocuments() const
    {
        QStringList codes;
        for (const QString &call : db.callsTo(QStringLiteral("report_template_get")))
            for (const char *code : {"SYSRPT - DESPATCH LABEL", "REPORT_TEMPLATE_PACKING2", "REPORT_TEMPLATE_DO",
                                     "REPORT_TEMPLATE_LM", "REPORT_TEMPLATE_CARRIER_ORDER", "REPORT_TEMPLATE_INV",
                                     "REPORT_TEMPLATE_LS"})
                if (call.contains(QString::fromLatin1(code)))
                    codes << QString::fromLatin1(code);
        return codes;
    }

    // The procedure names of the recorded calls in the order they were made, without their
    // arguments, for checks on the sequence of a press.
    QStringList procedures() const
    {
        QStringList names;
        for (const QString &call : db.calls())
            names << RecordingDatabase::procedureName(call);
        return names;
    }

    // The dialog's controls, reached by their object names.
    template <typename T>
    T *child(const char *name) const
    {
        // A wrong name is reported with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. The caller still gets the null pointer, and the name in the report
        // explains the crash that follows.
        T *control = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Builds a name such as txtCopy(2). The boxes are 0 despatch label, 1 packing list, 2 delivery
    // order, 3 load manifest, 4 carrier order, 5 invoice and 6 load summary. The temporary byte
    // array lives until child() has returned, so the pointer into it holds long enough.
    QLineEdit *copyBox(int box) const { return child<QLineEdit>(QStringLiteral("txtCopy(%1)").arg(box).toLatin1().constData()); }
    QList<QLineEdit *> copyBoxes() const { return {copyBox(0), copyBox(1), copyBox(2)}; }
    // Owned here and replaced for each case; resetting it destroys the old dialog before the next
    // case queues its answers.
    std::unique_ptr<frmDeliveryData> form;
};

TEST_F(frmDeliveryDataTest, LoadDefaultsAreInPlaceBeforeTheOpenerWrites)
{
    codeLists();
    // Built without open(), which would show the dialog at once; this test looks at the state
    // between construction and the first show.
    form = std::make_unique<frmDeliveryData>();
    // N means that the dialog was not cancelled; Cancel changes it to Y. An empty Tag on Print
    // means that no press has gone through yet.
    EXPECT_EQ(Tag(child<QPushButton>("cmdAbort")), u"N");
    EXPECT_TRUE(Tag(child<QPushButton>("cmdMultiPrint")).isEmpty());
    // The expected Tag is a quotation mark followed by two blanks, not an empty text.
    EXPECT_EQ(Tag(child<QLineEdit>("txtDO")), u"\"  ");
    EXPECT_EQ(child<QDateEdit>("dtpDespatch")->date(), QDate::currentDate());
    EXPECT_EQ(child<QDateEdit>("dtpDelivery")->date(), QDate::currentDate());
    // The two drivers are there before any show, so this list is filled by the constructor, while
    // the customs types wait for the activation.
    EXPECT_EQ(child<LookupCombo>("cboDriver")->count(), 2);
    EXPECT_EQ(child<LookupCombo>("cboDriver")->currentIndex(), -1) << "no driver is chosen for the user";
    // An opener's values written now survive the first show.
    child<LookupCombo>("cboDriver")->setCurrentText(QStringLiteral("DRV02"));
    child<QLineEdit>("txtVoyage")->setText(QStringLiteral("V-12"));
    // The despatch date set next, 1 March, lies before this 3 March, so the first show has no
    // reason to correct it.
    child<QDateEdit>("dtpDelivery")->setDate(QDate(2027, 3, 3));
    child<QDateEdit>("dtpDespatch")->setDate(QDate(2027, 3, 1));
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(child<LookupCombo>("cboDriver")->currentText(), u"DRV02");
    EXPECT_EQ(child<QLineEdit>("txtVoyage")->text(), u"V-12");
    EXPECT_EQ(child<QDateEdit>("dtpDespatch")->date(), QDate(2027, 3, 1)) << "a despatch date before the delivery date stays";
}

TEST_F(frmDeliveryDataTest, PrintIsOfferedOnlyInDeliveryOrderModeWithAnOrder)
{
    // An order number made up of blanks counts as none. The frame with the documents and the copy
    // boxes follow the Print button, so a mode without Print also refuses copies.
    struct Case
    {
        const char *tag, *order;
        bool offered;
    } cases[] = {{"DO", "SO1", true}, {"DO", "  ", false}, {"SOE", "SO1", false}, {"TL", "SO1", false},
                 {"ACME", "SO1", false}, {"", "SO1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.order);
        codeLists();
        open(QString::fromLatin1(c.tag), QString::fromLatin1(c.order));
        EXPECT_EQ(child<QPushButton>("cmdMultiPrint")->isEnabled(), c.offered);
        EXPECT_EQ(child<QGroupBox>("fraDocument")->isEnabled(), c.offered);
        for (QLineEdit *box : copyBoxes())
            EXPECT_EQ(box->isReadOnly(), !c.offered);
        // The dialog is dropped before its leftover answers, and the next case queues its own
        // lists again; otherwise an unused answer could be handed to the wrong case.
        form.reset();
        db.clearAnswers();
    }
}

TEST_F(frmDeliveryDataTest, ListsAreFilledOnceAndKeepTheOpenersAndTheUsersChoices)
{
    struct Case
    {
        const char *what;
        QStringList customsTypes;
        const char *preset; // container given by the opener
        // Index 0 is the blank entry on top, so 0 means that no customs type was chosen.
        int customsIndex;
        const char *container;
    } cases[] = {
        // Nothing is proposed that the user did not choose: another
        // shipment's container, or a customs type, would go onto the load.
        {"one customs type, no container given: both blank", {"EXPORT"}, "", 0, ""},
        {"three customs types, no container given: both blank", {"EXPORT", "RE-EXPORT", "TRANSHIP"}, "", 0, ""},
        {"the opener's container stays", {"EXPORT"}, "C2", 0, "C2"},
        {"also one the client has no advice of", {"EXPORT"}, "ZZ9", 0, "ZZ9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeLists(c.customsTypes);
        // The client has containers C1 and C2, so C2 is a preset found in the list and ZZ9 one
        // that is not; both have to stay.
        db.answer("tms_shipment_container_get", {"Container_No"}, {{"C1"}, {"C2"}});
        db.answer("generic_sp_get", {"value"}, {{"N"}});
        form = std::make_unique<frmDeliveryData>();
        setTag(form.get(), QStringLiteral("DO"));
        child<QLineEdit>("txtClient")->setText(QStringLiteral("ACME"));
        // Written before the first show, as an opener does. That is why the dialog is built here
        // step by step and not through open().
        child<LookupCombo>("cboContainer")->setCurrentText(QString::fromLatin1(c.preset));
        form->show();
        QApplication::processEvents();
        EXPECT_EQ(child<LookupCombo>("cboCustomType")->itemText(0), QString()) << "a blank entry on top";
        EXPECT_EQ(child<LookupCombo>("cboCustomType")->currentIndex(), c.customsIndex);
        EXPECT_EQ(child<LookupCombo>("cboContainer")->currentText(), QString::fromLatin1(c.container));
        // The user's choice survives the dialog being activated again (as
        // when a lookup it opened closes).
        child<LookupCombo>("cboCustomType")->setCurrentIndex(1);
        child<LookupCombo>("cboContainer")->setCurrentText(QStringLiteral("C9"));
        // Cleared just before the second activation, so a container lookup found below can come
        // from that activation alone.
        db.clearCalls();
        // Hiding and showing the dialog activates it a second time without building a new one.
        form->hide();
        form->show();
        QApplication::processEvents();
        EXPECT_EQ(child<LookupCombo>("cboCustomType")->currentIndex(), 1);
        EXPECT_EQ(child<LookupCombo>("cboContainer")->currentText(), u"C9");
        EXPECT_TRUE(db.callsTo("tms_shipment_container_get").isEmpty());
        form.reset();
        db.clearAnswers();
    }
}

TEST_F(frmDeliveryDataTest, ADespatchDateAfterTheDeliveryDateIsBroughtBack)
{
    codeLists();
    form = std::make_unique<frmDeliveryData>();
    // The despatch date set next, 5 June, is two days after this delivery date. The first
    // activation moves it back to 3 June and leaves the delivery date as it is.
    child<QDateEdit>("dtpDelivery")->setDate(QDate(2027, 6, 3));
    child<QDateEdit>("dtpDespatch")->setDate(QDate(2027, 6, 5));
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(child<QDateEdit>("dtpDespatch")->date(), QDate(2027, 6, 3));
}

TEST_F(frmDeliveryDataTest, PrintRefusesAnOrderThatNeedsItsCustomsPermit)
{
    // A permit of blanks is refused like an empty one. When no permit is required, the press goes
    // through without one.
    struct Case
    {
        const char *what, *required, *permit;
        bool refused;
    } cases[] = {{"required, none typed", "Y", "", true},
                 {"required, only blanks", "Y", "   ", true},
                 {"required and typed", "Y", "P-77", false},
                 {"not required", "N", "", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeLists();
        open(QStringLiteral("DO"), QStringLiteral("SO1"));
        // Set after the dialog has opened, so the check at Print reads the Tag as it stands at
        // that moment.
        setTag(child<LookupCombo>("cboCustomType"), QString::fromLatin1(c.required));
        child<QLineEdit>("txtCustomPermit")->setText(QString::fromLatin1(c.permit));
        // No copy box is filled, so an accepted press makes the saves and prints no document.
        db.answerStatus("sales_order_despatch_data_update", 0, "saved");
        db.answerStatus("sales_order_transport_order_generate", 0, "updated");
        db.answerStatus("sales_order_customs_update", 0, "saved");
        form->cmdMultiPrint_Click();
        const bool shown = messages.texts().join(u'\n').contains(u"Customs Permit Required.");
        EXPECT_EQ(shown, c.refused);
        if (c.refused) {
            EXPECT_TRUE(messages.texts().join(u'\n').contains(u"Please update."));
            // The permit is checked before the first save, so a refused press leaves the database
            // untouched.
            EXPECT_TRUE(db.calls().isEmpty()) << "nothing is saved: " << db.calls().join(u'\n').toStdString();
            EXPECT_TRUE(Tag(child<QPushButton>("cmdMultiPrint")).isEmpty());
        } else {
            EXPECT_EQ(db.callsTo("sales_order_despatch_data_update").size(), 1);
            // The declaration call depends on a typed permit and not on the requirement: P-77
            // gives one call, an empty permit none.
            EXPECT_EQ(db.callsTo("sales_order_customs_update").size(), c.permit[0] ? 1 : 0);
            EXPECT_EQ(Tag(child<QPushButton>("cmdMultiPrint")), u"P");
        }
        form.reset();
        db.clearAnswers();
    }
}

TEST_F(frmDeliveryDataTest, PrintSavesThenGeneratesTheOrdersDeliveryOrder)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"), QStringLiteral("D"));
    child<LookupCombo>("cboCarrier")->setCurrentText(QStringLiteral("DHL"));
    child<LookupCombo>("cboShipMode")->setCurrentText(QStringLiteral("SEA"));
    child<QLineEdit>("txtVessel")->setText(QStringLiteral("MV A"));
    child<QLineEdit>("txtVoyage")->setText(QStringLiteral("V-12"));
    child<LookupCombo>("cboContainer")->setCurrentText(QStringLiteral("C1"));
    child<QLineEdit>("txtBL")->setText(QStringLiteral("BL1"));
    child<QLineEdit>("txtAWB")->setText(QStringLiteral("AWB1"));
    child<QLineEdit>("txtHAWB")->setText(QStringLiteral("HAWB1"));
    child<LookupCombo>("cboVehicle")->setCurrentText(QStringLiteral("TRK1"));
    child<LookupCombo>("cboRoute")->setCurrentText(QStringLiteral("R01"));
    child<LookupCombo>("cboDriver")->setCurrentText(QStringLiteral("DRV01"));
    child<QDateEdit>("dtpDelivery")->setDate(QDate(2027, 3, 7));
    child<QDateEdit>("dtpDespatch")->setDate(QDate(2027, 3, 5));
    // Box 2 alone is filled, so a single document, the delivery order, is expected further down.
    copyBox(2)->setText(QStringLiteral("1"));
    // Throws away what opening the dialog left in the queue, so the press gets the answers below
    // and no others.
    db.clearAnswers();
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    db.answerStatus("sales_order_transport_order_generate", 0, "updated");
    db.answerStatus("update_load_summary", 0, "Y", "SO1");
    db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {{0, "generated", "SO1", "DO77"}});
    db.answer("generic_sp_get", {"value"}, {{"OUT-"}});
    form->cmdMultiPrint_Click();

    const QStringList order = procedures();
    // indexOf gives -1 for a procedure that was not called.
    auto at = [&](const char *name) { return order.indexOf(QString::fromLatin1(name)); };
    // With the first call known to be there, the chain below also proves the others: a missing one
    // has position -1 and cannot be greater than the one before it. It is fatal because a missing
    // first call would make the first comparison pass wrongly.
    ASSERT_GE(at("sales_order_despatch_data_update"), 0) << order.join(u' ').toStdString();
    EXPECT_LT(at("sales_order_despatch_data_update"), at("sales_order_transport_order_generate"));
    EXPECT_LT(at("sales_order_transport_order_generate"), at("update_load_summary"));
    EXPECT_LT(at("update_load_summary"), at("generate_do"));

    // Every value in its place (whitespace aside).
    EXPECT_EQ(flat(db.callsTo("sales_order_despatch_data_update").value(0)),
              u"sales_order_despatch_data_updateN'ACME',N'SO1',{d'2027-03-05'},{d'2027-03-07'},N'DHL',N'SEA',N'MVA',"
              u"N'V-12',N'C1',N'BL1',N'AWB1',N'HAWB1',N'TRK1',N'R01',N'DRV01',N'CLERK1'");
    const QString transport = db.callsTo("sales_order_transport_order_generate").value(0);
    EXPECT_TRUE(transport.contains(u"'10:00'") && transport.contains(u"'15:00'") && transport.contains(u"'Per Sales Order'"))
        << transport.toStdString();
    // The quotation marks are part of the text counted, so SO1 inside a longer value does not
    // count.
    EXPECT_EQ(transport.count(u"'SO1'"), 3) << "order, load reference and transport order carry the order number";
    // The order goes into a load of its own, keyed by its number.
    EXPECT_EQ(flat(db.callsTo("update_load_summary").value(0)),
              u"update_load_summaryN'ACME',N'SO1',N'SO1',NULL,N'CLERK1',N'DHL',N'C1',N'TRK1',N'R01',N'DRV01'");
    EXPECT_EQ(flat(db.callsTo("generate_do").value(0)), u"generate_doN'SO1',NULL,N'CLERK1',{d'2027-03-05'}");
    EXPECT_EQ(child<QLineEdit>("txtDO")->text(), u"DO77") << "the number the generation answered";
    ASSERT_EQ(printedDocuments(), QStringList{QStringLiteral("REPORT_TEMPLATE_DO")});
    // The report's parameter 1 has to be DO77, the number the generation answered, and not the
    // sales order number SO1 that the same answer carries.
    EXPECT_TRUE(Report_Engine().parameterList().contains(qMakePair(1, QStringLiteral("DO77"))))
        << "the delivery order just generated is the one printed";
    EXPECT_EQ(Tag(child<QPushButton>("cmdMultiPrint")), u"P");
    EXPECT_TRUE(db.callsTo("sales_order_customs_update").isEmpty()) << "no permit typed, no customs call";
}

// A second press prints the delivery order again (the generation answers
// the same number, the order's load is not filled again) but mails its
// advice only when the database answers that it has not gone out.
TEST_F(frmDeliveryDataTest, ASecondPressMailsNoSecondAdvice)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"), QStringLiteral("D"));
    copyBox(2)->setText(QStringLiteral("1"));
    db.clearAnswers();
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    db.answerStatus("sales_order_transport_order_generate", 0, "updated");
    db.answerStatus("update_load_summary", 0, "Y", "SO1");
    db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {{0, "generated", "SO1", "DO77"}});
    // The database answers that the advice is to be sent, then that it went out.
    db.answerStatus("delivery_order_advice_mark", 0, "Delivery advice of DO77 to be sent.");
    db.answerStatus("delivery_order_advice_mark", 1, "Delivery advice of DO77 sent before.");
    // Counts the lookups of the advice's file type setting as a sign that an advice was prepared,
    // as the test has no mailbox to look into.
    const auto advices = [&] {
        int n = 0;
        for (const QString &call : db.callsTo("client_parameter_tbl_get"))
            n += call.contains(u"DELIVERY_ASN_FILETYPE") ? 1 : 0;
        return n;
    };
    form->cmdMultiPrint_Click();
    // Fatal, because the check after the second press expects the same count of 1 and would prove
    // nothing if the first press had mailed no advice.
    ASSERT_EQ(advices(), 1) << "the first press mails the advice";
    form->cmdMultiPrint_Click();
    EXPECT_EQ(db.callsTo("generate_do").size(), 2);
    EXPECT_EQ(printedDocuments().count(QStringLiteral("REPORT_TEMPLATE_DO")), 2);
    EXPECT_EQ(advices(), 1) << "no second advice for the same delivery order";
    // value(1) is the second press's call. It gives an empty text when there was none, so the
    // comparison fails cleanly without reading past the end of the list.
    EXPECT_EQ(flat(db.callsTo("delivery_order_advice_mark").value(1)),
              u"delivery_order_advice_markN'CLERK1',N'ACME',N'DO77'");
    EXPECT_EQ(db.callsTo("update_load_summary").size(), 1) << "the completed load is not filled again";
    EXPECT_TRUE(db.callsTo("sales_orders_ext_doc_attach_update").isEmpty()) << "no PDF template, nothing attached";
    for (const QString &mark : db.callsTo("delivery_order_advice_mark"))
        EXPECT_FALSE(mark.contains(u"'ASN'")) << "no copies, no shipping notice";
}

// The invoice is printed only under the number its generation answered: a
// second press, which the generation refuses (the order is invoiced), prints
// no second invoice. Load documents and the invoice need a delivery order.
TEST_F(frmDeliveryDataTest, TheInvoiceFollowsItsGenerationAndTheDeliveryOrder)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"), QStringLiteral("D"));
    copyBox(2)->setText(QStringLiteral("1"));
    copyBox(5)->setText(QStringLiteral("1"));
    // The invoice box was just set to 1. Taking the delivery order back to 0 has to reset it to 0
    // and lock it, since an invoice is generated for a delivery order.
    copyBox(2)->setText(QStringLiteral("0"));
    EXPECT_EQ(copyBox(5)->text(), u"0") << "no delivery order asked for: no invoice";
    EXPECT_TRUE(isControlLocked(copyBox(5)));
    copyBox(2)->setText(QStringLiteral("1"));
    EXPECT_FALSE(isControlLocked(copyBox(5)));
    // Typed again after the reset above, so that the press asks for an invoice.
    copyBox(5)->setText(QStringLiteral("1"));
    copyBox(3)->setText(QStringLiteral("1"));
    db.clearAnswers();
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    db.answerStatus("sales_order_transport_order_generate", 0, "updated");
    db.answerStatus("update_load_summary", 0, "Y", "SO1");
    db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {{0, "generated", "SO1", "DO77"}});
    // The first press gets invoice INV1. The second gets the refusal queued below, whose invoice
    // number is empty and which names INV1 only in its second message.
    db.answer("generate_invoice", {"SQLstatus", "sqlmsg", "sqlmsg2", "invoice_no"}, {{0, "generated", "", "INV1"}});
    db.answer("generate_invoice", {"SQLstatus", "sqlmsg", "sqlmsg2", "invoice_no"},
              {{-1, "Error! Sales order SO1 is invoiced already.", "INV1", ""}});
    form->cmdMultiPrint_Click();
    // The whole list is compared, so this fixes the order as well: delivery order, load manifest,
    // then invoice.
    EXPECT_EQ(printedDocuments(),
              (QStringList{QStringLiteral("REPORT_TEMPLATE_DO"), QStringLiteral("REPORT_TEMPLATE_LM"),
                           QStringLiteral("REPORT_TEMPLATE_INV")}));
    // The invoice is generated for DO77, the number from the generation in the same press, so the
    // delivery order has to be generated before it.
    EXPECT_EQ(flat(db.callsTo("generate_invoice").value(0)), u"generate_invoiceN'ACME',N'SO1',N'DO77',NULL,N'CLERK1'");

    // Leaves just the second press's template lookups to look at; the first press's invoice would
    // otherwise still be found.
    db.clearCalls();
    form->cmdMultiPrint_Click();
    EXPECT_FALSE(printedDocuments().contains(QStringLiteral("REPORT_TEMPLATE_INV")));
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"invoiced already"));
}

// The load manifest and the load summary print what the order's truck load
// holds: each records the load first, with the dialog's transport, its
// status and the despatch date as a date. A refused record is shown and the
// document still prints.
TEST_F(frmDeliveryDataTest, LoadDocumentsRecordTheOrdersTruckLoadFirst)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"));
    child<LookupCombo>("cboCarrier")->setCurrentText(QStringLiteral("DHL"));
    child<LookupCombo>("cboContainer")->setCurrentText(QStringLiteral("C1"));
    child<LookupCombo>("cboVehicle")->setCurrentText(QStringLiteral("TRK1"));
    child<LookupCombo>("cboRoute")->setCurrentText(QStringLiteral("R01"));
    child<LookupCombo>("cboDriver")->setCurrentText(QStringLiteral("DRV01"));
    // Delivery and despatch dates differ, so the 5 March expected in the load records below can
    // only be the despatch date.
    child<QDateEdit>("dtpDelivery")->setDate(QDate(2027, 3, 7));
    child<QDateEdit>("dtpDespatch")->setDate(QDate(2027, 3, 5));
    copyBox(2)->setText(QStringLiteral("1"));
    copyBox(3)->setText(QStringLiteral("1"));
    // Box 4, the carrier order, lies between the manifest and the summary and shows that a
    // document about the load need not record it.
    copyBox(4)->setText(QStringLiteral("1"));
    copyBox(6)->setText(QStringLiteral("1"));
    db.clearAnswers();
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    db.answerStatus("sales_order_transport_order_generate", 0, "updated");
    db.answerStatus("update_load_summary", 0, "Y", "SO1");
    db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {{0, "generated", "SO1", "DO77"}});
    // The manifest's record takes this answer and the summary's record the refusal queued next, so
    // one press shows both outcomes.
    db.answerStatus("truck_load_update", 0, "Load SO1 saved (MANIFEST).");
    db.answerStatus("truck_load_update", -1, "Error! You are not authorised for this function.");
    form->cmdMultiPrint_Click();

    // The %1 is the status. The other values have to be the same in both records, as both come
    // from the dialog's transport fields.
    const QString values = QStringLiteral("N'ACME',N'SO1',N'DHL',N'C1',N'R01',N'TRK1',N'DRV01',N'%1',N'CLERK1',{d'2027-03-05'}");
    const QStringList records = db.callsTo("truck_load_update");
    // Fatal, because the two elements are read by index below.
    ASSERT_EQ(records.size(), 2) << "the carrier order records nothing";
    EXPECT_EQ(flat(records[0]), QStringLiteral("truck_load_update") + values.arg(QStringLiteral("MANIFEST")));
    EXPECT_EQ(flat(records[1]), QStringLiteral("truck_load_update") + values.arg(QStringLiteral("SUMMARY")));
    // Each record goes before its document's print.
    const QStringList calls = db.calls();
    // Gives the position of the first call that contains the text, or -1 when there is none. It
    // searches the arguments too, since the two load records share a procedure name and differ in
    // their status.
    const auto first = [&](const QString &part) {
        for (int i = 0; i < calls.size(); ++i)
            if (calls[i].contains(part))
                return i;
        return -1;
    };
    EXPECT_LT(first(QStringLiteral("'MANIFEST'")), first(QStringLiteral("REPORT_TEMPLATE_LM")));
    EXPECT_LT(first(QStringLiteral("REPORT_TEMPLATE_CARRIER_ORDER")), first(QStringLiteral("'SUMMARY'")));
    EXPECT_LT(first(QStringLiteral("'SUMMARY'")), first(QStringLiteral("REPORT_TEMPLATE_LS")));
    EXPECT_TRUE(printedDocuments().contains(QStringLiteral("REPORT_TEMPLATE_LS"))) << "printed after the refusal";
    EXPECT_TRUE(messages.texts().join(u'|').contains(u"not authorised")) << messages.texts().join(u'|').toStdString();
}

// Every answer is read before anything prints: a refusal anywhere prints
// nothing, and a delivery order number left on the dialog by an earlier
// press is never printed in place of one that was refused.
TEST_F(frmDeliveryDataTest, PrintStopsAtRefusalsAndPrintsNothing)
{
    // The four statuses follow the steps of a press: save, transport order, load, generation. A -1
    // refuses that step, and the two flags say how far the press gets. With the load refused, for
    // example, the transport order has been sent and the generation is not.
    struct Case
    {
        const char *what;
        int saveStatus, transportStatus, joinStatus, generateStatus;
        bool transportSent, generateSent;
        const char *shown;
    } cases[] = {
        {"despatch data refused", -1, 0, 0, 0, false, false, "Error! Sales order SO1 is CLOSED."},
        {"transport order refused", 0, -1, 0, 0, true, false, "Error! Transport order refused."},
        {"load refused", 0, 0, -1, 0, true, false, "Error! Sales order SO1 is in despatch load L9."},
        {"generation refused", 0, 0, 0, -1, true, true, "Customs Permit Required."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeLists();
        open(QStringLiteral("DO"), QStringLiteral("SO1"));
        // Stands for the number an earlier press left behind; a refused press may neither print
        // under it nor replace it.
        child<QLineEdit>("txtDO")->setText(QStringLiteral("DO-EARLIER"));
        // Asks for a copy in each box the dialog has, so any document that slipped past a refusal
        // would appear in the list of printed ones.
        for (int box = 0; box < frmDeliveryData::CopyBoxes; ++box)
            copyBox(box)->setText(QStringLiteral("1"));
        db.answerStatus("sales_order_despatch_data_update", c.saveStatus,
                        c.saveStatus ? "Error! Sales order SO1 is CLOSED." : "saved");
        db.answer("sales_order_transport_order_generate", {"SQLstatus", "sqlmsg", "sqlmsg2", "transport_order"},
                  {{c.transportStatus, c.transportStatus ? "Error! Transport order refused." : "updated", "", "TO1"}});
        db.answerStatus("update_load_summary", c.joinStatus,
                        c.joinStatus ? "Error! Sales order SO1 is in despatch load L9." : "Y");
        // The refused answer carries a number too, DO-REFUSED. The dialog has to go by the status
        // and not by whether a number is present.
        db.answer("generate_do", {"SQLstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"},
                  {{c.generateStatus, c.generateStatus ? "Customs Permit Required." : "generated", "SO1", "DO-REFUSED"}});
        form->cmdMultiPrint_Click();
        EXPECT_EQ(db.callsTo("sales_order_transport_order_generate").size(), c.transportSent ? 1 : 0);
        EXPECT_EQ(db.callsTo("generate_do").size(), c.generateSent ? 1 : 0);
        EXPECT_TRUE(printedDocuments().isEmpty()) << printedDocuments().join(u' ').toStdString();
        // Print stays unmarked even when earlier steps of the press were stored, as with a refused
        // load, so the opener does not take the press for a finished one.
        EXPECT_TRUE(Tag(child<QPushButton>("cmdMultiPrint")).isEmpty());
        EXPECT_TRUE(messages.texts().join(u'\n').contains(QString::fromLatin1(c.shown)))
            << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(child<QLineEdit>("txtDO")->text(), u"DO-EARLIER") << "a refused generation writes no number";
        form.reset();
        db.clearAnswers();
    }
}

TEST_F(frmDeliveryDataTest, NoDeliveryOrderCopyGeneratesNothing)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"));
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    db.answerStatus("sales_order_transport_order_generate", 0, "updated");
    form->cmdMultiPrint_Click();
    // The load is filled for the delivery order's sake, so without a copy in box 2 the press ends
    // after the saves.
    EXPECT_TRUE(db.callsTo("update_load_summary").isEmpty());
    EXPECT_TRUE(db.callsTo("generate_do").isEmpty());
    EXPECT_EQ(Tag(child<QPushButton>("cmdMultiPrint")), u"P") << "the saves count as the press";
}

TEST_F(frmDeliveryDataTest, CopyBoxesStepBetweenNoneAndNine)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"));
    // From 8 the first click gives 9, and the second changes nothing.
    copyBox(0)->setText(QStringLiteral("8"));
    form->udnCopy_UpClick(0);
    form->udnCopy_UpClick(0);
    EXPECT_EQ(copyBox(0)->text(), u"9");
    // A typed 12 is already above the button's limit. The click neither raises it nor pulls it
    // down to 9.
    copyBox(1)->setText(QStringLiteral("12"));
    form->udnCopy_UpClick(1);
    EXPECT_EQ(copyBox(1)->text(), u"12") << "typing more is accepted, the button stops at 9";
    copyBox(2)->setText(QStringLiteral("0"));
    // The other end of the range: a click down at 0 stays at 0, so a negative number of copies
    // cannot come from the button.
    form->udnCopy_DownClick(2);
    EXPECT_EQ(copyBox(2)->text(), u"0");
}

TEST_F(frmDeliveryDataTest, DoneRecordsATypedDeclarationAndStaysOpenWhenItIsRefused)
{
    // With no number typed, Done closes without a call. A typed one is sent, and the answer's
    // status decides whether the dialog may close.
    struct Case
    {
        const char *what, *permit;
        int status;
        bool sent, closed;
    } cases[] = {{"no number", "", 0, false, true}, {"recorded", "P-1", 0, true, true}, {"refused", "P-1", -1, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeLists();
        open(QStringLiteral("SOE"), QStringLiteral("SO1"));
        child<QLineEdit>("txtCustomPermit")->setText(QString::fromLatin1(c.permit));
        db.answerStatus("sales_order_customs_update", c.status, c.status ? "Error! refused" : "Customs declaration updated.");
        form->cmdUpdate_Click();
        EXPECT_EQ(db.callsTo("sales_order_customs_update").size(), c.sent ? 1 : 0);
        EXPECT_EQ(form->isVisible(), !c.closed);
        // Done leaves the Tag at N, even when the declaration is refused; Y is kept for Cancel.
        EXPECT_EQ(Tag(child<QPushButton>("cmdAbort")), u"N");
        // The typed number survives in each case: the opener can read it after the dialog has
        // closed, and the user can correct it after a refusal.
        EXPECT_EQ(child<QLineEdit>("txtCustomPermit")->text(), QString::fromLatin1(c.permit));
        form.reset();
        db.clearAnswers();
    }
}

TEST_F(frmDeliveryDataTest, CancelSavesNothing)
{
    codeLists();
    open(QStringLiteral("DO"), QStringLiteral("SO1"));
    child<QLineEdit>("txtCustomPermit")->setText(QStringLiteral("P-1"));
    form->cmdAbort_Click();
    // Y is how an opener that reads the Tag learns that the dialog was cancelled.
    EXPECT_EQ(Tag(child<QPushButton>("cmdAbort")), u"Y");
    EXPECT_FALSE(form->isVisible());
    // A permit was typed, so the customs update would have something to send; Cancel has to skip
    // it like the other saves.
    for (const char *save : {"sales_order_despatch_data_update", "sales_order_customs_update", "generate_do"})
        EXPECT_TRUE(db.callsTo(QString::fromLatin1(save)).isEmpty()) << save;
}

// Openers exchange values with the dialog by form name: their values go
// over the load's defaults, and only Done gives the fields and dates back;
// Cancel or closing the window gives nothing (a Print made before is still
// reported to the opener that asks for it).
TEST_F(frmDeliveryDataTest, OnlyDoneGivesTheExchangedValuesBack)
{
    // Remembered so that the end of the test removes the screen only if this test added it, and
    // the registry is left as it was found.
    const bool registered = ScreenRegistry::instance().contains(QStringLiteral("frmDeliveryData"));
    if (!registered)
        ScreenRegistry::instance().add(QStringLiteral("frmDeliveryData"), [] { return new frmDeliveryData; });
    namespace dd = despatchdata;
    // Dates travel as text in the form year-month-day, both on the way in and on the way back.
    const DialogValues values{{dd::Mode, QStringLiteral("SOE")},  {dd::Client, QStringLiteral("ACME")},
                              {dd::SalesOrder, QStringLiteral("SO1")}, {dd::Carrier, QStringLiteral("DHL")},
                              {dd::Vehicle, QStringLiteral("TRK1")},   {dd::DespatchDate, QStringLiteral("2027-03-01")},
                              {dd::DeliveryDate, QStringLiteral("2027-03-04")}};
    enum Leave { Done, Cancel, CloseWindow };
    for (Leave leave : {Done, Cancel, CloseWindow}) {
        SCOPED_TRACE(int(leave));
        codeLists();
        db.answer("generic_sp_get", {"value"}, {{"N"}});
        QString offeredCarrier, offeredMode;
        QDate offeredDespatch;
        // Set up before the exchange starts, because the exchange does not return until the dialog
        // closes. The handler runs while the dialog is open and stores what it saw in the
        // variables above.
        handleNextModal([&](QWidget *dialog) {
            offeredCarrier = dialog->findChild<QComboBox *>("cboCarrier")->currentText();
            offeredDespatch = dialog->findChild<QDateEdit *>("dtpDespatch")->date();
            offeredMode = Tag(dialog);
            // Vehicle and delivery date are changed, while carrier and despatch date stay as
            // offered. Done has to return all four: TRK9 and 9 March as edited, DHL and 1 March as
            // given.
            dialog->findChild<QComboBox *>("cboVehicle")->setCurrentText("TRK9");
            dialog->findChild<QDateEdit *>("dtpDelivery")->setDate(QDate(2027, 3, 9));
            // Marks a press of Print without making one, which would need the answers of the whole
            // print sequence.
            setTag(dialog->findChild<QPushButton *>("cmdMultiPrint"), QStringLiteral("P"));
            if (leave == Done)
                dialog->findChild<QPushButton *>("cmdUpdate")->click();
            else if (leave == Cancel)
                dialog->findChild<QPushButton *>("cmdAbort")->click();
            else
                dialog->close();
        });
        DialogValues cancelled;
        const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values, &cancelled);
        EXPECT_EQ(offeredCarrier, u"DHL");
        EXPECT_EQ(offeredDespatch, QDate(2027, 3, 1));
        EXPECT_EQ(offeredMode, u"SOE");
        if (leave == Done) {
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->value(dd::Vehicle), u"TRK9");
            EXPECT_EQ(back->value(dd::Carrier), u"DHL");
            EXPECT_EQ(back->value(dd::DeliveryDate), u"2027-03-09");
            EXPECT_EQ(back->value(dd::DespatchDate), u"2027-03-01");
        } else {
            // The result is empty for Cancel and for closing the window alike. The print mark
            // comes back through the separate cancelled values, so an opener can still learn that
            // documents went out.
            EXPECT_FALSE(back.has_value()) << "nothing comes back without Done";
            EXPECT_EQ(cancelled.value(dd::Printed), u"P");
        }
        db.clearAnswers();
    }
    if (!registered)
        ScreenRegistry::instance().remove(QStringLiteral("frmDeliveryData"));
}

// The despatch screen's hand-over: what goes in, what comes back.
class DespatchHandOverTest : public frmDeliveryDataTest
{
protected:
    void SetUp() override
    {
        frmDeliveryDataTest::SetUp();
        screen = std::make_unique<frmDeliveryOrder>();
        ctl<LookupCombo>(screen, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        ctl<QLineEdit>(screen, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        screen->despatchData()[despatchdata::Carrier] = QStringLiteral("DHL");
        screen->despatchData()[despatchdata::Voyage] = QStringLiteral("V-1");
        screen->despatchData()[despatchdata::CustomsRequired] = QStringLiteral("Y");
        screen->despatchData()[despatchdata::CustomPermit] = QString();
        // dateValue turns the date into the form in which the map keeps it. Both dates lie in the
        // past of 2027's spring figures used here, 1 and 4 March, so they differ from the dialog's
        // default of today.
        screen->despatchData()[despatchdata::DespatchDate] = despatchdata::dateValue(QDate(2027, 3, 1));
        screen->despatchData()[despatchdata::DeliveryDate] = despatchdata::dateValue(QDate(2027, 3, 4));
        // Drops the calls made while the screen was built and filled, so that a test starts with
        // an empty record.
        db.clearCalls();
    }
    void TearDown() override
    {
        // The screen goes before the base fixture is torn down, for the same reason as the dialog.
        screen.reset();
        frmDeliveryDataTest::TearDown();
    }
    std::unique_ptr<frmDeliveryOrder> screen;
};

TEST_F(DespatchHandOverTest, DoneReadsBackCancelKeepsAndPrintReturnsToTheList)
{
    // readBack says whether the dialog's fields replace the screen's data, printed whether the
    // screen drops the order afterwards. Done does the first, Print the second and Cancel neither.
    struct Case
    {
        const char *what, *button;
        bool readBack, printed;
    } cases[] = {{"Done", "cmdUpdate", true, false}, {"Cancel", "cmdAbort", false, false}, {"Print", "cmdMultiPrint", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeLists();
        db.answer("work_in_progress_check", {"nCount"}, {{0}});
        db.answer("generic_sp_get", {"value"}, {{"N"}});
        db.answerStatus("sales_order_despatch_data_update", 0, "saved");
        db.answerStatus("sales_order_transport_order_generate", 0, "updated");
        db.answerStatus("sales_order_customs_update", 0, "saved");
        // Set again for each case, because a return after Print empties this box.
        ctl<QLineEdit>(screen, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        QString seenTag, seenText, seenVoyage;
        handleNextModal([&](QWidget *w) {
            auto *dlg = qobject_cast<frmDeliveryData *>(w);
            // Inside the handler a fatal failure leaves the handler only; the test itself goes on
            // after the dialog call.
            ASSERT_NE(dlg, nullptr);
            seenTag = Tag(dlg->findChild<QComboBox *>("cboCustomType"));
            seenText = dlg->findChild<QComboBox *>("cboCustomType")->currentText();
            seenVoyage = dlg->findChild<QLineEdit *>("txtVoyage")->text();
            EXPECT_EQ(dlg->findChild<QDateEdit *>("dtpDespatch")->date(), QDate(2027, 3, 1)) << "the order's date, not the load's today";
            dlg->findChild<QComboBox *>("cboCarrier")->setCurrentText(QStringLiteral("FEDEX"));
            dlg->findChild<QLineEdit *>("txtVoyage")->setText(QStringLiteral("V-2"));
            dlg->findChild<QLineEdit *>("txtCustomPermit")->setText(QStringLiteral("P-9"));
            dlg->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
            // Print leaves the dialog open, so the handler has to close it or the screen's call
            // would not return. Closing through Cancel also shows that a print counts although the
            // edited fields are dropped.
            if (std::string(c.button) == "cmdMultiPrint")
                dlg->cmdAbort_Click();
        });
        screen->cmdDeliveryData_Click();
        EXPECT_EQ(seenTag, u"Y") << "the permit flag goes in the Tag";
        EXPECT_NE(seenText, u"Y") << "not in the text";
        EXPECT_EQ(seenVoyage, u"V-1");
        // Only Done brings FEDEX back. After Print the screen keeps DHL, although the press itself
        // sent the changed carrier to be saved.
        EXPECT_EQ(screen->despatchData().value(despatchdata::Carrier), c.readBack ? u"FEDEX" : u"DHL");
        EXPECT_EQ(screen->despatchData().value(despatchdata::Voyage), c.readBack ? u"V-2" : u"V-1");
        EXPECT_EQ(screen->despatchData().value(despatchdata::CustomPermit), c.readBack ? u"P-9" : u"");
        EXPECT_EQ(screen->despatchData().value(despatchdata::CustomsRequired), u"Y") << "never read back";
        EXPECT_EQ(ctl<QLineEdit>(screen, "txtSalesOrder")->text().isEmpty(), c.printed);
        // Puts back the data that the Done case changed, so the next case again starts from DHL,
        // V-1 and no permit.
        screen->despatchData()[despatchdata::Carrier] = QStringLiteral("DHL");
        screen->despatchData()[despatchdata::Voyage] = QStringLiteral("V-1");
        screen->despatchData()[despatchdata::CustomPermit].clear();
        db.clearAnswers();
    }
}

} // namespace

namespace {

TEST_F(DespatchHandOverTest, EachClickedOrderBringsItsOwnRouteVoyageAndDriver)
{
    // (The fixture's despatch data were never stored: the click drops them, agreed.)
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    FlexGrid *g = ctl<FlexGrid>(screen, "grdSO");
    g->setCols(14);
    g->setRows(3);
    // Row 0 is the heading, so the two orders are in rows 1 and 2; column 2 holds the order
    // number.
    g->setFixedRows(1);
    g->setTextMatrix(1, 2, QStringLiteral("SO1"));
    g->setTextMatrix(2, 2, QStringLiteral("SO2"));
    db.answer("get_sales_order", {"SQLstatus", "sqlmsg", "Carrier"}, {{0, "", "DHL"}});
    // The first click gets R1, V1 and D1, the second a row of nulls, which has to end up as empty
    // texts and not leave the first order's values standing.
    db.answer("get_sales_order2", {"route", "voyage_no", "driver"}, {{"R1", "V1", "D1"}});
    db.answer("get_sales_order2", {"route", "voyage_no", "driver"}, {{QVariant(), QVariant(), QVariant()}});
    g->setRow(1);
    screen->grdSO_Click();
    EXPECT_EQ(QStringList({screen->despatchData().value(despatchdata::Route),
                           screen->despatchData().value(despatchdata::Voyage),
                           screen->despatchData().value(despatchdata::Driver)}), QStringList({"R1", "V1", "D1"}));
    g->setRow(2);
    screen->grdSO_Click();
    EXPECT_EQ(QStringList({screen->despatchData().value(despatchdata::Route),
                           screen->despatchData().value(despatchdata::Voyage),
                           screen->despatchData().value(despatchdata::Driver)}), QStringList({"", "", ""}))
        << "nothing of the order clicked before";
}

} // namespace

namespace {

// The truck loading screen's hand-over: the load's transport data goes in,
// Done gives it back to the load (shown or not), and the load's despatch
// data call sends what came back.
TEST_F(frmDeliveryDataTest, TruckLoadingHandsItsLoadDataOverAndSendsWhatComesBack)
{
    // Built before the code lists are queued, so no lookup made while the screen is being built
    // can take an answer meant for the dialog.
    auto screen = std::make_unique<frmTruckLoading>();
    ctl<LookupCombo>(screen, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<QLineEdit>(screen, "txtCarrier")->setText(QStringLiteral("DHL"));
    ctl<QLineEdit>(screen, "txtVehicle")->setText(QStringLiteral("TRK-1"));
    codeLists();
    QString seenCarrier, seenVehicle;
    handleNextModal([&](QWidget *w) {
        auto *dlg = qobject_cast<frmDeliveryData *>(w);
        ASSERT_NE(dlg, nullptr);
        seenCarrier = dlg->findChild<QComboBox *>("cboCarrier")->currentText();
        seenVehicle = dlg->findChild<QComboBox *>("cboVehicle")->currentText();
        dlg->findChild<QComboBox *>("cboCarrier")->setCurrentText(QStringLiteral("FEDEX"));
        dlg->findChild<QLineEdit *>("txtVoyage")->setText(QStringLiteral("V-9"));
        // The screen is asked for this value through loadAWB() below, whereas the carrier and the
        // vehicle are read from its text boxes.
        dlg->findChild<QLineEdit *>("txtAWB")->setText(QStringLiteral("AWB-7"));
        dlg->findChild<QPushButton *>("cmdUpdate")->click();
    });
    screen->cmdDeliveryData_Click();
    EXPECT_EQ(seenCarrier, "DHL");
    EXPECT_EQ(seenVehicle, "TRK-1");
    EXPECT_EQ(ctl<QLineEdit>(screen, "txtCarrier")->text(), "FEDEX");
    // The vehicle was not touched in the dialog, so Done returns it as it was handed over.
    EXPECT_EQ(ctl<QLineEdit>(screen, "txtVehicle")->text(), "TRK-1");
    EXPECT_EQ(screen->loadAWB(), "AWB-7");

    // Given and not stored: Clear asks first, No keeps it (unshown data too).
    messages.clear();
    // Queued before Clear is called, because the question is answered during that call.
    messages.answer(Msg::No);
    screen->cmdClear();
    EXPECT_EQ(messages.texts().join(u'|'), QStringLiteral("Changes may be lost when cleared. Proceed?"));
    EXPECT_EQ(screen->loadAWB(), "AWB-7");
    EXPECT_EQ(ctl<QLineEdit>(screen, "txtCarrier")->text(), "FEDEX");

    db.clearCalls();
    db.answerStatus("sales_order_despatch_data_update", 0, "saved");
    // Storing the data on the order is also what ends the warning: the Clear further down no
    // longer asks.
    screen->Update_Despatch_Data(QStringLiteral("ACME"), QStringLiteral("SO1"));
    const QStringList sent = db.callsTo("sales_order_despatch_data_update");
    ASSERT_EQ(sent.size(), 1);
    const QStringList args = callArgs(sent[0]);
    // Fatal, because the arguments are read by position. Counting from 0 they are client, order,
    // despatch date, delivery date, carrier, shipping mode, vessel, voyage, container, BL, AWB,
    // HAWB, vehicle, route, driver and user, so the carrier is 4, the voyage 7, the AWB 10 and the
    // vehicle 12.
    ASSERT_EQ(args.size(), 16) << sent[0].toStdString();
    EXPECT_EQ(args[4], "FEDEX");
    EXPECT_EQ(args[7], "V-9");
    EXPECT_EQ(args[10], "AWB-7");
    EXPECT_EQ(args[12], "TRK-1");

    // Stored on the order: Clear asks nothing.
    messages.clear();
    // Called the same way as before, but now it goes through without a question and empties the
    // load's data, including the AWB.
    screen->cmdClear();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(screen->loadAWB().isEmpty()) << "a cleared screen starts the next load without the last one's data";
    EXPECT_TRUE(ctl<QLineEdit>(screen, "txtCarrier")->text().isEmpty());
}

} // namespace
