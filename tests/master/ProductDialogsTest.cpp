// The product master's dialogs over the recording database: the nesting
// factor calculator, the unit set-up wizard and the attribute series generator.
#include "master/frmAttributeGenerator.h"
#include "master/frmNestingCalculator.h"
#include "master/frmProductSizeColorClass.h"
#include "master/frmProductUomHelp.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "support/NamedControl.h"
#include "support/SignedOnFixture.h"

#include <QComboBox>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Starts each test with a fresh signed-on user over the recording database, so that a dialog's
// calls can be answered in advance and read back afterwards.
class ProductDialogsTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the session is replaced as a whole. The user must be
        // set after that, because assigning a new SessionData would wipe it. SUPER1 is the name
        // the generator test looks for at the end of its call.
        SignedOnFixture::SetUp();
        session = SessionData();
        session.User_ID = QStringLiteral("SUPER1");
        session.Signed_On = true;
    }
    // Prepares the answer to one settings lookup: a row with status 0 and the value as text.
    void config(const char *code, const char *value)
    {
        db.answer(QStringLiteral("get_system_config  N'%1'").arg(QLatin1String(code)),
                  {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")}, {{0, QString::fromLatin1(value)}});
    }

};

// The factor is the whole's volume over the loose volume times the loose quantity: 10 x 10 x 30 =
// 3000 against 1000 x 10 = 10000 gives 0.3. Blank whole measures give 0 and a whole height of 300
// gives 3; both are refused and the caller's box stays at 1.
TEST_F(ProductDialogsTest, TheCalculatorWritesOnlyAFactorThatPassesTheFieldRule)
{
    QWidget caller;
    auto *factorBox = new QLineEdit(&caller);
    factorBox->setObjectName(QStringLiteral("txtNestingFactor"));
    factorBox->setText(QStringLiteral("1"));
    struct Case
    {
        const char *wl, *ww, *wh, *wq, *ll, *lw, *lh, *lq;
        const char *factor;  // shown
        // The value cmdOK_Click returns, which is not quite the same as a write: with a loose
        // quantity of 0 no factor is shown, the click still returns true and the caller's box
        // keeps its 1.
        bool written;
        const char *result;  // the caller's box afterwards
    } cases[] = {
        {"10", "10", "30", "1", "10", "10", "10", "10", "0.3", true, "0.3"},
        {"5", "5", "5", "1", "5", "5", "5", "1", "1", true, "1"},
        {"10", "10", "30", "1", "10", "10", "10", "0", "", true, "1"},
        {"", "", "", "1", "10", "10", "10", "10", "0", false, "1"},
        {"10", "10", "300", "1", "10", "10", "10", "10", "3", false, "1"},
        // Nine places, the last rounded half away from zero.
        {"10", "10", "20", "1", "10", "10", "10", "3", "0.666666667", true, "0.666666667"},
    };
    for (const auto &c : cases) {
        // Reset for each row, since this box outlives the dialog and the 0.3 of an earlier row
        // would blur what the next one wrote.
        factorBox->setText(QStringLiteral("1"));
        frmNestingCalculator dialog;
        // The dialog gets the caller as a QObject pointer in a dynamic property, not the box
        // itself. The caller has to outlive the dialog, which holds here because the dialog is
        // local to the loop.
        dialog.setProperty("frmCaller", QVariant::fromValue<QObject *>(&caller));
        child<QLineEdit>(&dialog, "txtWholeLength")->setText(QString::fromLatin1(c.wl));
        child<QLineEdit>(&dialog, "txtWholeWidth")->setText(QString::fromLatin1(c.ww));
        child<QLineEdit>(&dialog, "txtWholeHeight")->setText(QString::fromLatin1(c.wh));
        child<QLineEdit>(&dialog, "txtWholeQty")->setText(QString::fromLatin1(c.wq));
        child<QLineEdit>(&dialog, "txtLooseLength")->setText(QString::fromLatin1(c.ll));
        child<QLineEdit>(&dialog, "txtLooseWidth")->setText(QString::fromLatin1(c.lw));
        child<QLineEdit>(&dialog, "txtLooseHeight")->setText(QString::fromLatin1(c.lh));
        child<QLineEdit>(&dialog, "txtLooseQty")->setText(QString::fromLatin1(c.lq));
        // No button has been pressed yet: the factor follows the boxes as their text is set.
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtFactor")->text(), QString::fromLatin1(c.factor)) << c.wh << " " << c.lq;
        EXPECT_EQ(dialog.cmdOK_Click(), c.written) << c.factor;
        EXPECT_EQ(factorBox->text(), QString::fromLatin1(c.result)) << c.factor;
        if (!c.written) {
            EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("Valid VALUE > 0 to 1")), true);
        }
    }
}

// Level 0 comes from the PALLET settings and level 1 is derived from it. Lengths are divided by
// the cube root of the quantity and cut to whole millimetres: 1200 / 2.154 = 556.99 gives 556, and
// 1000 gives 464. The weight is split evenly, 500 / 10 = 50.
TEST_F(ProductDialogsTest, TheWizardWritesTheLevelsInUseIntoTheCallersGrid)
{
    config("PALLET HEIGHT", "1200");
    config("PALLET DEPTH", "1000");
    config("PALLET WIDTH", "1000");
    config("PALLET WEIGHT", "500");
    config("PALLET QTY", "10");
    config("PALLET UOM", "CTN");
    db.answer(QStringLiteral("get_uom"), {QStringLiteral("UOM")}, {{QStringLiteral("CTN")}, {QStringLiteral("EA")}, {QStringLiteral("PALLET")}});
    QWidget caller;
    auto *grid = new FlexGrid(&caller);
    grid->setObjectName(QStringLiteral("grdUOM"));
    grid->setCols(10);
    // Three rows to begin with, so a refused attempt shows as a count still at 3 and a successful
    // one as 4: row 0 plus three levels.
    grid->setRows(3);
    frmProductUomHelp dialog;
    dialog.setProperty("frmCaller", QVariant::fromValue<QObject *>(&caller));
    dialog.Load();
    EXPECT_EQ(child<QComboBox>(&dialog, "cboUOM_0")->currentText(), QStringLiteral("PALLET"));
    EXPECT_TRUE(dialog.levelInUse(1));
    EXPECT_FALSE(dialog.levelInUse(2));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtHeight_1")->text(), QStringLiteral("556"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtWidth_1")->text(), QStringLiteral("464"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtWeight_1")->text(), QStringLiteral("50"));
    EXPECT_EQ(child<QComboBox>(&dialog, "cboUOM_1")->currentText(), QStringLiteral("CTN"));

    // Incomplete: nothing written.
    child<QLineEdit>(&dialog, "txtQty_1")->setText(QStringLiteral("12"));
    // The rule is called by hand after the quantity is set, and level 2 is in use once it has run.
    // That level is still incomplete, so generating is refused until its unit and weight are
    // filled in below.
    dialog.Quantity_Rule(1);
    ASSERT_TRUE(dialog.levelInUse(2));
    EXPECT_FALSE(dialog.cmdUOMGenerate_Click());
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("Please ensure all fields are specified.")), true);

    Find_In_List(QStringLiteral("EA"), child<QComboBox>(&dialog, "cboUOM_2"));
    child<QLineEdit>(&dialog, "txtWeight_2")->setText(QStringLiteral("4"));
    ASSERT_TRUE(dialog.cmdUOMGenerate_Click());
    ASSERT_EQ(grid->Rows(), 4);
    // The values of columns 0, 1, 2 and 9. Each level's unit is the packing of the next one, and
    // the lowest level holds itself once, EA 1 EA. Column 9 marks the top as PALLET and the bottom
    // as LOOSE and is blank between them.
    const char *expected[3][4] = {{"PALLET", "10", "CTN", "PALLET"}, {"CTN", "12", "EA", ""}, {"EA", "1", "EA", "LOOSE"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid->TextMatrix(r + 1, 0), QString::fromLatin1(expected[r][0]));
        EXPECT_EQ(grid->TextMatrix(r + 1, 1), QString::fromLatin1(expected[r][1]));
        EXPECT_EQ(grid->TextMatrix(r + 1, 2), QString::fromLatin1(expected[r][2]));
        EXPECT_EQ(grid->TextMatrix(r + 1, 9), QString::fromLatin1(expected[r][3]));
    }
}

// On a workstation that writes a decimal comma the wizard reads its settings
// (plain numbers) and what is typed as the same numbers, and writes the level
// below in the workstation's notation: never a figure read as 0 or 25.
struct GermanWizardCase
{
    const char *setting; // PALLET WEIGHT as stored
    const char *typed;   // typed over it afterwards (nullptr: none)
    const char *quantity;
    // Text expected in the weight boxes of level 0 and level 1, decimal comma included: 500 over a
    // quantity of 8 must read 62,5.
    const char *shown, *below;
};

// Runs the wizard under a German default locale. The locale and Program() both outlive a test, so
// the fixture has to put them back or later tests would read numbers differently.
class GermanWizardTest : public ProductDialogsTest, public ::testing::WithParamInterface<GermanWizardCase>
{
protected:
    void SetUp() override
    {
        ProductDialogsTest::SetUp();
        // Copied before the separators are loaded, so the copy still holds the values that
        // TearDown must restore.
        saved = Program();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        loadLocaleSeparators(QLocale());
    }
    void TearDown() override
    {
        // Restored before the base class tears down, so its clean-up runs under the same locale as
        // its set-up.
        QLocale::setDefault(before);
        Program() = saved;
        ProductDialogsTest::TearDown();
    }
    // A default-constructed QLocale copies the current default. GoogleTest constructs the fixture
    // before it calls SetUp, so this holds the locale from before the switch.
    const QLocale before;
    ProgramValues saved;
};

TEST_P(GermanWizardTest, ReadsAndWritesNumbersInTheWorkstationsNotation)
{
    const GermanWizardCase &c = GetParam();
    // The setting has a decimal point although the point groups thousands in this locale. Read by
    // the locale's rules it would become 12005; the box must show 1200,5.
    config("PALLET HEIGHT", "1200.5");
    config("PALLET DEPTH", "1000");
    config("PALLET WIDTH", "1000");
    config("PALLET WEIGHT", c.setting);
    config("PALLET QTY", c.quantity);
    config("PALLET UOM", "CTN");
    frmProductUomHelp dialog;
    dialog.Load();
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtHeight_0")->text(), QStringLiteral("1200,5"));
    auto *weight = child<QLineEdit>(&dialog, "txtWeight_0");
    // A typed weight replaces the one from the settings, and Quantity_Rule(0) works out the level
    // below again. 1.000 is a thousand in this notation, so over 8 it gives 125, while the typed
    // text itself stays as it is.
    if (c.typed) {
        weight->setText(QString::fromLatin1(c.typed));
        dialog.Quantity_Rule(0);
    }
    EXPECT_EQ(weight->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtWeight_1")->text(), QString::fromLatin1(c.below));
}

INSTANTIATE_TEST_SUITE_P(Weights, GermanWizardTest,
                         ::testing::Values(GermanWizardCase{"2.5", nullptr, "2", "2,5", "1,25"},
                                           GermanWizardCase{"500", nullptr, "8", "500", "62,5"},
                                           GermanWizardCase{"800", "2,5", "2", "2,5", "1,25"},
                                           GermanWizardCase{"800", "1.000", "8", "1.000", "125"},
                                           GermanWizardCase{"800", "0,1", "3", "0,1", "0,033333333"}));

TEST_F(ProductDialogsTest, TheGeneratorKeepsARefusedSeriesAndSendsNoPalletSuffixAlone)
{
    namespace key = attributegenerator;
    frmAttributeGenerator dialog;
    // The receipt hands its line; its pallet box is blank.
    dialog.takeValues({{key::Mode, QStringLiteral("Receipt")},
                       {key::Client, QStringLiteral("ACME")},
                       {key::Document, QStringLiteral("R001")},
                       {key::Item, QStringLiteral("CEREAL-500")},
                       {key::Pallet, QString()}});
    dialog.Load();
    // The mode was handed over as Receipt; the dialog turns it into capitals, and the title and
    // the call below carry it that way.
    EXPECT_EQ(dialog.Mode, QStringLiteral("RECEIPT"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Series Generator - RECEIPT"));
    child<QLineEdit>(&dialog, "txtReqdAttributeType")->setText(QStringLiteral("SERIAL"));
    child<QLineEdit>(&dialog, "txtStart")->setText(QStringLiteral("1"));
    child<QLineEdit>(&dialog, "txtEnd")->setText(QStringLiteral("5"));
    // Status -1 makes cmdProcess_Click return false. The end value must survive that, so the
    // series can be corrected without typing it again.
    db.answerStatus(QStringLiteral("attribute_series_generate"), -1, QStringLiteral("exists already"));
    EXPECT_FALSE(dialog.cmdProcess_Click());
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtEnd")->text(), QStringLiteral("5"));
    const QString call = db.lastCall();
    EXPECT_TRUE(call.startsWith(QStringLiteral("attribute_series_generate N'ACME',  N'RECEIPT',  N'CEREAL-500'")))
        << call.toStdString();
    // The blank pallet box goes as NULL, not as the suffix alone.
    EXPECT_TRUE(call.endsWith(QStringLiteral("NULL, NULL,  N'SUPER1'"))) << call.toStdString();
    // The refusal is dropped before the accepting answer is set. The boxes are unchanged, so the
    // second click differs from the first only by the reply.
    db.clearAnswers();
    db.answerStatus(QStringLiteral("attribute_series_generate"), 0, QStringLiteral("5 attribute values generated."));
    EXPECT_TRUE(dialog.cmdProcess_Click());
}

} // namespace

// Return in the value box adds the value once: a refused value is said once,
// not sent again by the dialog's default button after its box is answered.
TEST_F(ProductDialogsTest, ReturnInTheAttributeValueBoxSendsTheValueOnce)
{
    frmProductSizeColorClass dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto *value = child<QLineEdit>(&dialog, "txtValue");
    value->setFocus();
    value->setText(QStringLiteral("RED"));
    db.answerStatus(QStringLiteral("product_size_color_class_update"), -1, QStringLiteral("Error! Value exists already."));
    // Calls made while the dialog opened are dropped, so the count covers the key press alone.
    db.clearCalls();
    // In a Qt dialog a Return that the box does not consume also presses the default button, so
    // one key press could reach the same save twice, once through the box and once through the
    // button.
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(db.callsTo(QStringLiteral("product_size_color_class_update")).size(), 1);
}
