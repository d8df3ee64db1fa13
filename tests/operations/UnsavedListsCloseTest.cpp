// Screens and dialogs whose lists (rows added or taken out) are stored only
// by their save or confirmation: closing them with such a change unsaved asks
// "Changes may be lost when closed. Proceed?"; No keeps the window open with
// the change; nothing changed, or everything saved, closes without a word.
#include "interfaces/frmUDFInterface.h"
#include "operations/frmWhseTaskAttribute.h"
#include "output/frmGridTitle.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

const QString kAsked = QStringLiteral("Changes may be lost when closed. Proceed?");

class UnsavedListsCloseTest : public ScreenFixture
{
protected:
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        std::function<void(QWidget *)> change; // a row added to a list the save stores
        std::function<int(QWidget *)> rows;    // the rows of that list
        std::function<void(QWidget *)> save;
    };

    // Closes the window as the close box or Esc does; whether it went.
    static bool close(QWidget *w)
    {
        const QPointer<QWidget> kept(w);
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            if (dialog->isVisible())
                dialog->reject();
            QCoreApplication::processEvents();
            return !kept || !kept->isVisible();
        }
        const bool closed = w->close();
        QCoreApplication::processEvents();
        return closed;
    }

    frmGridTitle *gridTitle()
    {
        auto *f = open<frmGridTitle>(QStringLiteral("frmGridTitle"), QStringLiteral("mnuGridTitle"));
        // One grid key of one column to order.
        auto *defaults = child<FlexGrid>(f, "grdDefault");
        defaults->setRows(2);
        defaults->setTextMatrix(1, 0, QStringLiteral("1"));
        defaults->setTextMatrix(1, 1, QStringLiteral("Item"));
        defaults->setTextMatrix(1, 2, QStringLiteral("N"));
        f->Grid_Key = QStringLiteral("ITEMS");
        return f;
    }

    frmWhseTaskAttribute *taskAttribute()
    {
        auto *d = new frmWhseTaskAttribute; // (the main window it sits over owns it)
        d->Load();
        child<QLineEdit>(d, "txtItemNo")->setText(QStringLiteral("CEREAL-500"));
        child<QLineEdit>(d, "txtReqdQty")->setText(QStringLiteral("10"));
        d->show();
        QCoreApplication::processEvents();
        return d;
    }

    frmUDFInterface *udfInterface()
    {
        auto *f = open<frmUDFInterface>(QStringLiteral("frmUDFInterface"), QStringLiteral("mnuUdfInterfaceSetup"));
        auto *fields = child<FlexGrid>(f, "grdAvail");
        fields->setRows(2);
        fields->setTextMatrix(1, 0, QStringLiteral("order_no"));
        return f;
    }
};

TEST_F(UnsavedListsCloseTest, ClosingWithAnUnsavedListChangeAsksAndNoKeepsIt)
{
    const Case cases[] = {
        {"grid columns",
         [this] { return gridTitle(); },
         [](QWidget *w) {
             auto *f = static_cast<frmGridTitle *>(w);
             child<FlexGrid>(f, "grdDefault")->setRow(1);
             f->grdDefault_Click();
         },
         [](QWidget *w) { return child<FlexGrid>(w, "grdUser")->Rows() - 1; },
         [](QWidget *w) { static_cast<frmGridTitle *>(w)->cmdSave(); }},
        {"alternate picks",
         [this] { return taskAttribute(); },
         [this](QWidget *w) {
             db.answerStatus("stock_attribute_check", 0);
             child<QLineEdit>(w, "txtQty")->setText(QStringLiteral("10"));
             static_cast<frmWhseTaskAttribute *>(w)->Add_Pick_Line();
         },
         [](QWidget *w) { return child<FlexGrid>(w, "Grid")->Rows() - 1; },
         [this](QWidget *w) {
             db.answerStatus("movements_pick_alternate_update", 0);
             db.answerStatus("close_picks_alternate", 0);
             static_cast<frmWhseTaskAttribute *>(w)->cmdConfirmTask_Click();
         }},
        {"export definition",
         [this] { return udfInterface(); },
         [](QWidget *w) {
             auto *f = static_cast<frmUDFInterface *>(w);
             f->tabOption_Click(0); // into the select criteria
             f->grdAvail_Click(1);
         },
         [](QWidget *w) { return child<FlexGrid>(w, "grdSelect")->Rows() - 1; },
         [this](QWidget *w) {
             auto *f = static_cast<frmUDFInterface *>(w);
             f->tabOption_Click(1); // and the fields required
             f->grdAvail_Click(1);
             f->grdSelect_Click(1);
             child<QLineEdit>(f, "txtSelectName")->setText(QStringLiteral("Order"));
             auto *op = child<QComboBox>(f, "cboSelectOperator");
             op->addItem(QStringLiteral("="));
             op->setCurrentIndex(op->count() - 1);
             f->cmdUpdate_Click();
             child<QComboBox>(f, "cboExportOption")->setEditText(QStringLiteral("ORDERS OUT"));
             db.answerStatus("udf_export_master_update", 0, QStringLiteral("Export definition saved."));
             f->cmdSave();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Changed and closed: asked; No keeps the window and the change.
        QPointer<QWidget> w = c.open();
        ASSERT_FALSE(w.isNull());
        c.change(w);
        ASSERT_EQ(c.rows(w), 1) << "the change was not made";
        messages.clear();
        messages.answer(Msg::No);
        EXPECT_FALSE(close(w)) << "closed with the change unsaved";
        EXPECT_EQ(messages.texts(), QStringList{kAsked});
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(c.rows(w), 1) << "No did not keep the change";
        // Yes lets it go.
        messages.clear();
        messages.answer(Msg::Yes);
        EXPECT_TRUE(close(w));
        EXPECT_EQ(messages.texts(), QStringList{kAsked});

        // Nothing changed: no question.
        w = c.open();
        ASSERT_FALSE(w.isNull());
        messages.clear();
        EXPECT_TRUE(close(w));
        EXPECT_FALSE(messages.texts().contains(kAsked)) << "asked with nothing changed";

        // Changed and saved: no question.
        w = c.open();
        ASSERT_FALSE(w.isNull());
        c.change(w);
        messages.clear();
        c.save(w); // (a confirmation closes its dialog itself)
        if (!w.isNull())
            EXPECT_TRUE(close(w)) << messages.texts().join(u'|').toStdString();
        EXPECT_FALSE(messages.texts().contains(kAsked)) << "asked after a save";
    }
}

} // namespace
