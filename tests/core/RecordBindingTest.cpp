// A bound record remembers what the database holds: a box the database
// refused a change of shows the stored text again, whatever was typed.
#include "support/SignedOnFixture.h"

#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "core/ResultSet.h"

#include <QLineEdit>

using namespace wms;
using namespace wms::test;

namespace {

using RecordBindingTest = SignedOnFixture;

ResultSet storedNote()
{
    return ResultSet::fromRows({QStringLiteral("Currency"), QStringLiteral("Remark")},
                               {{QStringLiteral("SGD"), QStringLiteral("as stored")}});
}

Result_Protocol refusal(const char *message)
{
    Result_Protocol answer;
    answer.answered = true;
    answer.SQLstatus = -1;
    answer.sqlmsg = QString::fromLatin1(message);
    return answer;
}

// Only the column restored goes back; what else was typed stays.
TEST_F(RecordBindingTest, ARestoredColumnShowsWhatWasLoadedAndNothingElseMoves)
{
    LookupCombo currency;
    currency.setEditable(true);
    QLineEdit remark;
    RecordBinding record;
    record.bind(&currency, QStringLiteral("Currency")).bind(&remark, QStringLiteral("Remark"));
    record.load(storedNote());
    currency.setEditText(QStringLiteral("JPY"));
    remark.setText(QStringLiteral("typed"));
    EXPECT_EQ(record.storedText(QStringLiteral("currency")), QStringLiteral("SGD"));
    EXPECT_TRUE(record.restore(QStringLiteral("Currency")));
    EXPECT_EQ(currency.currentText(), QStringLiteral("SGD"));
    EXPECT_EQ(remark.text(), QStringLiteral("typed"));
    EXPECT_FALSE(record.restore(QStringLiteral("Currency"))) << "already the stored one";

    // A save taken without a reload: what is shown is what is stored.
    currency.setEditText(QStringLiteral("USD"));
    record.markStored();
    currency.setEditText(QStringLiteral("JPY"));
    record.restore(QStringLiteral("Currency"));
    EXPECT_EQ(currency.currentText(), QStringLiteral("USD"));

    record.clear();
    EXPECT_TRUE(record.storedText(QStringLiteral("Currency")).isEmpty());
}

// After a refusal only the currency's refusal takes the typed currency back:
// another refusal (a bad date) leaves it for the user to save again.
TEST_F(RecordBindingTest, OnlyTheCurrencysRefusalTakesTheTypedCurrencyBack)
{
    LookupCombo currency;
    currency.setEditable(true);
    RecordBinding record;
    record.bind(&currency, QStringLiteral("Currency"));
    const struct
    {
        const char *message;
        const char *shown;
    } cases[] = {{"Error! The currency of payable AP1 is SGD.", "SGD"},
                 {"Error! Please specify the debit note date.", "JPY"}};
    for (const auto &c : cases) {
        record.load(storedNote());
        currency.setEditText(QStringLiteral("JPY"));
        restoreRefusedCurrency(record, QStringLiteral("Currency"), refusal(c.message));
        EXPECT_EQ(currency.currentText(), QString::fromLatin1(c.shown)) << c.message;
    }
}

// Where the screen knows the document holds its currency, another one is
// refused before anything is sent, in the database's words; a document that
// holds none, or the same currency typed again, passes.
TEST_F(RecordBindingTest, AHeldCurrencyIsRefusedBeforeSending)
{
    LookupCombo currency;
    currency.setEditable(true);
    RecordBinding record;
    record.bind(&currency, QStringLiteral("Currency"));
    const struct
    {
        bool held;
        const char *typed;
        bool allowed;
        const char *shown;
    } cases[] = {{true, "JPY", false, "SGD"}, {false, "JPY", true, "JPY"}, {true, " sgd", true, " sgd"}};
    for (const auto &c : cases) {
        record.load(storedNote());
        currency.setEditText(QString::fromLatin1(c.typed));
        messages.clear();
        EXPECT_EQ(currencyChangeAllowed(record, QStringLiteral("Currency"), c.held, QStringLiteral("debit note DN1")),
                  c.allowed)
            << c.held << c.typed;
        EXPECT_EQ(currency.currentText(), QString::fromLatin1(c.shown)) << c.held << c.typed;
        if (!c.allowed) {
            EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! The currency of debit note DN1 is SGD.")))
                << messages.lastBox().text.toStdString();
            EXPECT_EQ(messages.lastBox().style, Msg::Critical);
        } else {
            EXPECT_TRUE(messages.boxes().isEmpty());
        }
    }
}

} // namespace
