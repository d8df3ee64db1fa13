// A screen's own refusal of a box left empty or wrong (checked before any
// call to the database) puts the cursor in the box its message names, so the
// keys typed next (a scanner's code) land there and not where the cursor
// happened to be. Screens of several folders, through their own commands, on
// the real database.
#include "core/ControlText.h"
#include "core/FormBase.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>

#include <functional>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Signs on once for the test and shows the main frame, on which the test then opens one screen
// after another. The messages a screen puts up are read back from the messages recorder, so a
// refusal is checked by its text.
class RefusalFocusDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // When the sign-on does not succeed, neither the warehouse nor the main frame is set up.
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // Joins the recorded messages with a bar, as the text of a failed check. With nothing recorded
    // it is empty.
    std::string boxes() const { return messages.texts().join(u'|').toStdString(); }
};

using Step = std::function<void(QWidget *)>;

// The search goes down through nested frames and tab pages. It gives null for an unknown name, so
// callers check the result before using it.
QWidget *named(QWidget *form, const char *name)
{
    return form->findChild<QWidget *>(QString::fromLatin1(name));
}

// A failed ASSERT leaves only this function: the failure is recorded, but the prepare step that
// called it goes on with its next line. ASSERT also needs a function that returns void.
void setText(QWidget *form, const char *box, const QString &text)
{
    QWidget *w = named(form, box);
    ASSERT_NE(w, nullptr) << box;
    setControlText(w, text);
}

// The step keeps the bare pointer, not a copy of the name, so pass a string literal or something
// else that outlives the step. Qt ignores click() on a disabled button, and then the expected
// message never comes.
Step press(const char *button)
{
    return [button](QWidget *form) {
        auto *b = form->findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}

// The Return key pressed in a box (a scanner's code ends with it).
Step enterIn(const char *box)
{
    return [box](QWidget *form) {
        QWidget *w = named(form, box);
        ASSERT_NE(w, nullptr) << box;
        // sendEvent delivers straight to the box, wherever the focus is, and returns once the key
        // is handled, so the event can live on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
    };
}

// A lookup box's list asked for (F4 or its button).
Step dropDown(const char *box)
{
    return [box](QWidget *form) {
        auto *combo = form->findChild<LookupCombo *>(QString::fromLatin1(box));
        ASSERT_NE(combo, nullptr) << box;
        // Calling an empty std::function would throw, so a box with no handler is reported as a
        // failure instead.
        ASSERT_TRUE(bool(combo->onDropDown)) << box;
        combo->onDropDown();
    };
}

// These four use the cast without checking it. The test asserts that the form is a FormBase before
// it runs a command.
Step save() { return [](QWidget *form) { dynamic_cast<FormBase *>(form)->cmdSave(); }; }
Step get() { return [](QWidget *form) { dynamic_cast<FormBase *>(form)->cmdGet(); }; }
Step print() { return [](QWidget *form) { dynamic_cast<FormBase *>(form)->cmdPrint(); }; }
Step deleteRecord() { return [](QWidget *form) { dynamic_cast<FormBase *>(form)->cmdDelete(); }; }

// The screen, how it is made ready (the named box left empty or wrong), the
// box the cursor is in when the command is given, the command, what the
// screen says and the box it names.
struct Refusal
{
    const char *name;
    const char *form, *option, *tag;
    Step prepare;
    // May be null: the test then clears the focus instead of setting it.
    const char *from;
    Step command;
    // Compared with whole messages, so it must match to the last character and stop.
    const char *said;
    const char *box;
    bool confirmFirst = false; // the command asks first (answered Yes)
};

std::vector<Refusal> refusals()
{
    return {
        {"equipment number", "frmEquipment", "mnuEquipment", "",
         [](QWidget *f) {
             // The type is filled and the number empty, so the number is what must be refused. The
             // next row swaps the two.
             setText(f, "txtEquipmentType", QStringLiteral("VESSEL"));
             setText(f, "txtEquipmentNo", QString());
             setText(f, "txtDescription", QStringLiteral("A crew boat"));
         },
         "txtDescription", save(), "Please specify Equipment Number.", "txtEquipmentNo"},
        {"equipment type", "frmEquipment", "mnuEquipment", "",
         [](QWidget *f) {
             setText(f, "txtEquipmentType", QString());
             setText(f, "txtEquipmentNo", QStringLiteral("VSL77"));
         },
         "txtEquipmentNo", save(), "Please specify Equipment Type.", "txtEquipmentType"},
        {"credit note company", "frmK7VNoteCredit", "mnuCreditNote", "",
         [](QWidget *f) { setText(f, "cboCompany", QString()); }, "cboDebitNote", save(), "Please specify company.",
         "cboCompany"},
        {"consumer name", "frmCRMWarranty2", "mnuCRMwarranty", "",
         [](QWidget *f) {
             // A box on a hidden page cannot hold the focus, so the page is turned before the
             // cursor is placed.
             chooseTab(f->findChild<QTabBar *>(QStringLiteral("tabPage")), QStringLiteral("CONSUMER"));
             setText(f, "txtName", QString());
         },
         "txtNRIC", save(), "Name cannot be blank", "txtName"},
        {"receipt to print", "frmReceipt", "mnuIncoming", "",
         [](QWidget *f) { setText(f, "cboReceiptNo", QString()); }, "cboClient", print(), "Please specify Receipt Number.",
         "cboReceiptNo"},
        {"user group to delete", "frmUserGroup", "mnuAdminGroup", "",
         [](QWidget *f) { setText(f, "txtGroupID", QString()); }, "txtDescription",
         deleteRecord(), "Please specify User Group.", "txtGroupID",
         true},
        {"product key", "frmProduct", "mnuItem", "",
         [](QWidget *f) {
             // The message names two boxes. The client is filled, so the cursor belongs in the
             // second, the empty item.
             setText(f, "cboClient", QStringLiteral("ACME"));
             setText(f, "cboItem", QString());
         },
         "cboClient", deleteRecord(), "Please specify Client and Item No.",
         "cboItem"},
        {"owner transfer client", "frmItemOwnerTransfer", "mnuOwnerItemTrf", "",
         [](QWidget *f) { setText(f, "cboClient", QString()); }, "cboOrder", press("cmdProcess"),
         "Please specify Client to transfer FROM.", "cboClient"},
        {"pallet to query", "frmQueryPltLoc", "mnuQryPallet", "g_fQueryPallet",
         [](QWidget *f) { setText(f, "cboPltLoc", QString()); }, "cboWarehouse", get(), "Error! Pallet No must be specified.",
         "cboPltLoc"},
        {"customer to pack for", "frmPackCtnItem", "mnuCartonItemPack", "",
         [](QWidget *f) {
             setText(f, "cboClient", QStringLiteral("ACME"));
             setText(f, "cboCustomer", QString());
         },
         "cboClient", get(), "Please specify Customer.", "cboCustomer"},
        {"vessel of a voyage", "frmPsgrMove", "mnuPsgrEmbark", "g_fPsgrEmbark",
         [](QWidget *f) {
             // Both boxes are empty and the cursor starts in the trip, so staying in the first
             // empty box does not pass: it has to move on to the vessel.
             setText(f, "cboTripNo", QString());
             setText(f, "cboVessel", QString());
         },
         "cboTripNo", press("cmdVoyage"), "Please specify vessel name", "cboVessel"},
        {"trip of a passenger scanned", "frmPsgrMove", "mnuPsgrEmbark", "g_fPsgrEmbark",
         [](QWidget *f) {
             setText(f, "cboTripNo", QString());
             setText(f, "txtPassengerNo", QStringLiteral("PSG001"));
         },
         "txtPassengerNo", enterIn("txtPassengerNo"), "Please specify / update trip number", "cboTripNo"},
        {"user group description", "frmUserGroup", "mnuAdminGroup", "",
         [](QWidget *f) {
             setText(f, "cboWarehouse", QStringLiteral("WH01"));
             setText(f, "txtGroupID", QStringLiteral("ADMINISTRATORS"));
             setText(f, "txtDescription", QString());
         },
         "txtGroupID", save(), "Description must be provided!", "txtDescription"},
        {"destination warehouse of a pallet relocation", "frmStockMaintain", "mnuTransfer", "g_fTransfer",
         [](QWidget *f) {
             // The message says only "Warehouse", and the screen has two. The source one holds
             // WH01, so the empty destination is the one meant.
             setText(f, "cboWarehouse", QStringLiteral("WH01"));
             setText(f, "cboDestWhse", QString());
         },
         "cboDestPallet", dropDown("cboDestLocation"), "Error! Warehouse must be specified.", "cboDestWhse"},
        {"item of a sales order line's stock query", "frmSOEntry", "mnuEditSO", "",
         [](QWidget *f) {
             setText(f, "cboClient", QStringLiteral("ACME"));
             setText(f, "cboOrder", QStringLiteral("SO-REFUSAL"));
             chooseTab(f->findChild<QTabBar *>(QStringLiteral("tabPage")), QStringLiteral("DETAIL"));
             setText(f, "cboItem", QString());
         },
         "txtQty2", press("cmdStockQuery"), "Please specify Item Code.", "cboItem"},
    };
}

bool holds(const QWidget *box, const QWidget *focus)
{
    // An editable combo keeps its cursor in an inner line edit, so a focused child, or a widget
    // whose focus proxy is the box, counts as the box. No focus at all gives false.
    return focus && box && (focus == box || box->isAncestorOf(focus) || focus->focusProxy() == box);
}

QString nameOf(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("<none>");
}

TEST_F(RefusalFocusDbTest, ARefusalOfABoxPutsTheCursorInThatBox)
{
    for (const Refusal &r : refusals()) {
        SCOPED_TRACE(r.name);
        QWidget *form = Open_Screen(QString::fromLatin1(r.form), QString::fromLatin1(r.option), QStringLiteral("Refusal"),
                                    QString::fromLatin1(r.tag));
        QCoreApplication::processEvents();
        ASSERT_NE(form, nullptr) << boxes();
        ASSERT_NE(dynamic_cast<FormBase *>(form), nullptr);
        // Qt reports a focus widget only for the active window, so this comes before the cursor is
        // placed.
        form->activateWindow();
        r.prepare(form);
        QCoreApplication::processEvents();
        QWidget *box = named(form, r.box);
        ASSERT_NE(box, nullptr) << r.box;
        // The cursor elsewhere: in another box, or (no other box) nowhere.
        if (r.from) {
            QWidget *from = named(form, r.from);
            ASSERT_NE(from, nullptr) << r.from;
            from->setFocus(Qt::OtherFocusReason);
        } else if (QWidget *focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        QCoreApplication::processEvents();
        // Had the cursor started in the named box, the last check would pass without the screen
        // moving it.
        ASSERT_FALSE(holds(box, QApplication::focusWidget())) << "the cursor starts in " << nameOf(QApplication::focusWidget()).toStdString();

        // Drops what opening and preparing the screen may have said, so only the command's
        // messages count.
        messages.clear();
        if (r.confirmFirst)
            messages.answer(Msg::Yes);
        // The answer is queued beforehand because the question is asked during this call.
        r.command(form);
        // A focus change left to the event loop gets its turn before the check.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // EXPECT, unlike the ASSERTs above, lets the remaining rows run after a failure.
        EXPECT_TRUE(messages.texts().contains(QString::fromLatin1(r.said))) << boxes();
        EXPECT_TRUE(holds(box, QApplication::focusWidget()))
            << "the cursor is in " << nameOf(QApplication::focusWidget()).toStdString() << ", not " << r.box;

        form->close();
        QCoreApplication::processEvents();
        // processEvents does not carry out deleteLater, so a closed form awaiting it is deleted
        // here, before the next row opens a screen, perhaps the same one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
