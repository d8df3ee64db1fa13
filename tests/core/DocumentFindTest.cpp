// A Find's answer by a document's key: with a row nothing is touched; without
// one the document shown is cleared, the key typed stays, and an unknown key
// is named (a failed read, already reported, is not named again).
#include "core/DocumentFind.h"

#include "core/ResultSet.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace wms::test {

TEST(DocumentFind, AnUnknownKeyClearsTheDocumentKeepsTheKeyAndSaysSo)
{
    ResultSet found({QStringLiteral("trip_no")});
    found.appendRow({QStringLiteral("T1")});
    const ResultSet none({QStringLiteral("trip_no")});
    struct Case
    {
        const char *name;
        std::optional<ResultSet> rows;
        const char *what;
        bool found, cleared;
        const char *message; // nullptr: none
    } cases[] = {
        {"a row", found, "Trip", true, false, nullptr},
        {"no row", none, "Trip", false, true, "Trip T9 not found."},
        {"a failed read", std::nullopt, "Trip", false, true, nullptr},
        {"no row of a key that may name nothing", none, "", false, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        QComboBox key;
        key.setEditable(true);
        QLineEdit vessel;
        vessel.setText(QStringLiteral("MV ONE"));
        key.setEditText(QStringLiteral("T9"));
        const bool answer = documentFound(c.rows, &key, QString::fromLatin1(c.what), [&] {
            key.clear();
            key.setEditText(QString());
            vessel.clear();
        });
        EXPECT_EQ(answer, c.found);
        EXPECT_EQ(key.currentText(), QStringLiteral("T9")) << "the key typed stays";
        EXPECT_EQ(vessel.text().isEmpty(), c.cleared);
        if (c.message) {
            ASSERT_EQ(messages.boxes().size(), 1);
            EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(messages.boxes().isEmpty());
        }
    }
}

} // namespace wms::test
