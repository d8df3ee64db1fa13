// A Find by a key the database does not know, on the transport screens: the
// document shown before leaves the screen (so that no save or scan acts on
// it under the new number), the key typed stays, and the user is told.
#include "transport/frmAWB.h"
#include "transport/frmNBDespatch.h"
#include "transport/frmPsgrCharter.h"
#include "transport/frmPsgrMove.h"
#include "transport/frmTransportOrder.h"

#include "core/ControlText.h"
#include "core/LookupCombo.h"
#include "core/Screen.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

// Puts five transport screens through the same steps: load a stored document, type an unknown key
// over its number, and Find again. Each table entry names the screen, the read it makes, the
// stored row and the boxes to watch, and one loop runs them all against answers queued in the
// fixture's db. The three trip entries share these column names, and their stored rows must list
// 19 values in this same order.
const QStringList kTripColumns = {"trip_no",       "movement_type", "trip_date", "trip_time",     "Status",
                                  "origin",        "Destination",   "VESSEL",    "voyage",        "Driver",
                                  "Remark",        "Client",        "create_date", "complete_date", "complete_time",
                                  "contact_person", "Phone",        "trip_type2", "bill_unit"};

class UnknownDocumentKeyTest : public ScreenFixture
{
};

TEST_F(UnknownDocumentKeyTest, AnUnknownKeyClearsTheDocumentShownAndSaysSo)
{
    // The columns and stored values pair up by position, so a column added to one needs a value in
    // the other.
    struct Case
    {
        const char *name, *form, *option, *modeTag;
        const char *procedure;          // the Find's read
        QStringList columns;            // its answer
        QVariantList stored;            // a stored document
        // A screen may need several keys, but only keyBox is typed over. For the air waybill, 618
        // and SIN stay while 12345678 becomes 87654321.
        QStringList keys;               // key boxes: name=value of the stored one
        const char *keyBox, *unknownKey; // the box typed over, the unknown key
        // These must be boxes the stored row really fills, since an empty one stops the test at
        // the first check.
        QStringList shownBoxes;         // boxes the stored document fills
        const char *message;
    } cases[] = {
        {"trip, passenger movement", "frmPsgrMove", "mnuPsgrEmbark", "g_fPsgrEmbark", "trip_master_get", kTripColumns,
         {"TRP01", "EMBARK", "2026-12-14", "08:00", "OPEN", "SGP", "BTM", "MV ONE", "V1", "CAPT1", "calm", "",
          "2026-12-01", "", "", "", "", "", ""},
         {"cboTripNo=TRP01"}, "cboTripNo", "TRP99", {"cboVessel", "txtVoyage"}, "Trip TRP99 not found."},
        {"trip, charter", "frmPsgrCharter", "mnuPsgrCharter", "", "trip_master_get", kTripColumns,
         {"TRP01", "CHARTERED", "2026-12-14", "08:00", "OPEN", "SGP", "BTM", "MV ONE", "V1", "CAPT1", "calm", "ACME",
          "2026-12-01", "", "", "", "", "", ""},
         {"cboTripNo=TRP01"}, "cboTripNo", "TRP99", {"cboVessel", "txtVoyage"}, "Trip TRP99 not found."},
        {"trip, vessel loading", "frmNBDespatch", "mnuNBDespatch", "", "trip_master_get", kTripColumns,
         {"TRP01", "SCHEDULED", "2026-12-14", "08:00", "OPEN", "SGP", "BTM", "MV ONE", "V1", "CAPT1", "calm", "",
          "2026-12-01", "", "", "", "", "", ""},
         {"cboTripNo=TRP01"}, "cboTripNo", "TRP99", {"cboVessel", "txtVoyage"}, "Trip TRP99 not found."},
        {"air waybill", "frmAWB", "mnuAirWaybill", "", "airwaybill_master_get",
         {"Client", "Consignee", "airport_departure", "requested_flight", "requested_date", "execute_date"},
         {"ACME", "FAIRMART", "SINGAPORE CHANGI", "SQ221", "2026-12-14", "2026-12-15"},
         {"cboAirline=618", "cboCountry=SIN", "cboAirWaybill=12345678"}, "cboAirWaybill", "87654321",
         {"cboClient", "txtAirportDeparture", "txtRequestedFlight"}, "Air waybill 87654321 not found."},
        {"transport order", "frmTransportOrder", "mnuTransportOrder", "", "tms_transport_order_get",
         {"ORDER_TYPE", "order_date", "Order_Status", "client_ref"},
         {"ROAD", "2026-12-14", "WAITING", "REF-1"},
         {"cboClient=ACME", "cboOrder=TO01"}, "cboOrder", "TO99", {"txtClientRef"},
         "Transport order TO99 not found."},
    };
    for (const Case &c : cases) {
        // Adds the entry's name to any failure, as all five share the same assertions.
        SCOPED_TRACE(c.name);
        auto *form = dynamic_cast<Screen *>(open<Screen>(QString::fromLatin1(c.form), QString::fromLatin1(c.option),
                                                         QString::fromLatin1(c.modeTag)));
        ASSERT_NE(form, nullptr);
        // Each key is split at its first equals sign: "cboOrder=TO01" puts TO01 into the box
        // cboOrder.
        for (const QString &key : c.keys)
            setControlText(ctl<QWidget>(form, key.section(u'=', 0, 0).toLatin1().constData()), key.section(u'=', 1));
        // The stored document, then nothing for the unknown key.
        db.clearAnswers();
        // The layout has to be queued again because clearAnswers has just dropped whatever was set
        // up for opening the screen.
        answerGridLayout(db, 26);
        // Both answers belong to the same procedure and are used in order: the first Find gets the
        // stored row, the second gets no rows.
        db.answer(QString::fromLatin1(c.procedure), c.columns, {c.stored});
        db.answer(QString::fromLatin1(c.procedure), c.columns, {});
        form->cmdGet();
        // Proves the boxes were filled to begin with; otherwise finding them empty after the
        // second Find would mean nothing. A failure here ends the whole test, so later entries do
        // not run.
        for (const QString &box : c.shownBoxes)
            ASSERT_FALSE(controlText(ctl<QWidget>(form, box.toLatin1().constData())).isEmpty())
                << "the stored document shows " << box.toStdString();

        auto *key = ctl<QWidget>(form, c.keyBox);
        setControlText(key, QString::fromLatin1(c.unknownKey));
        // Messages from opening and from the first Find are dropped, so the box checked below must
        // come from the second one.
        messages.clear();
        form->cmdGet();
        EXPECT_EQ(controlText(key), QString::fromLatin1(c.unknownKey)) << "the key typed stays";
        for (const QString &box : c.shownBoxes)
            EXPECT_TRUE(controlText(ctl<QWidget>(form, box.toLatin1().constData())).isEmpty())
                << box.toStdString() << " of the document shown before";
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        // The screen is closed before the next entry opens its own, as all of them share one
        // fixture.
        form->close();
    }
}

} // namespace
