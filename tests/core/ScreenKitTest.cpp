#include "core/ScreenKit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace wms::test {

// Every kind of text control keeps within its column's length, typed or set.
TEST(ScreenKit, TextLengthLimitHoldsForEveryTextControl)
{
    const QString longText = QStringLiteral("ABCDEFGHIJ");
    QLineEdit line;
    limitTextLength(&line, 4);
    line.setText(longText);
    EXPECT_EQ(line.text(), QStringLiteral("ABCD"));

    QComboBox combo;
    combo.setEditable(true);
    limitTextLength(&combo, 4);
    combo.setEditText(longText);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABCD"));

    QPlainTextEdit plain;
    limitTextLength(&plain, 4);
    plain.setPlainText(longText);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("ABCD"));

    QTextEdit rich;
    limitTextLength(&rich, 4);
    rich.setPlainText(longText);
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("ABCD"));
    rich.setPlainText(QStringLiteral("AB"));
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("AB"));
}

TEST(ScreenKit, ControlTextReadsAndWritesEachKind)
{
    QWidget parent;
    QLineEdit line(&parent);
    QLabel label(&parent);
    QPlainTextEdit plain(&parent);
    QTextEdit rich(&parent);
    QCheckBox check(&parent);
    for (QWidget *w : std::initializer_list<QWidget *>{&line, &label, &plain, &rich, &check}) {
        setControlText(w, QStringLiteral("BIN 4"));
        EXPECT_EQ(controlText(w), QStringLiteral("BIN 4")) << w->metaObject()->className();
        EXPECT_TRUE(isTextControl(w));
    }
    EXPECT_FALSE(isTextControl(&parent));
    EXPECT_EQ(controlText(&parent), QString());
}

// A list box shows only its items: a text not in it is added and selected; "" clears.
TEST(ScreenKit, ListComboTakesTextAsItsSelection)
{
    QComboBox list;
    list.addItems({QStringLiteral("A"), QStringLiteral("B")});
    setControlText(&list, QStringLiteral("B"));
    EXPECT_EQ(list.currentIndex(), 1);
    setControlText(&list, QStringLiteral("Z"));
    EXPECT_EQ(list.currentText(), QStringLiteral("Z"));
    EXPECT_EQ(list.count(), 3);
    setControlText(&list, QString());
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(ScreenKit, LookupComboRunsItsLookupInsteadOfItsList)
{
    QWidget parent;
    LookupCombo *combo = makeCombo(&parent, QStringLiteral("cboZone"));
    EXPECT_EQ(combo->objectName(), QStringLiteral("cboZone"));
    EXPECT_TRUE(combo->isEditable());
    int lookups = 0;
    combo->onDropDown = [&] { ++lookups; };
    combo->showPopup();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(combo->view()->isVisible(), false);
}

TEST(ScreenKit, KeyBoxTypesUpperCase)
{
    QLineEdit *box = makeLineEdit(nullptr, QStringLiteral("txtCode"), 6);
    std::unique_ptr<QLineEdit> owner(box);
    upperCaseTyping(box);
    box->setFocus();
    box->insert(QStringLiteral("ab-c"));
    emit box->textEdited(box->text());
    EXPECT_EQ(box->text(), QStringLiteral("AB-C"));
    EXPECT_EQ(box->maxLength(), 6);
}

} // namespace wms::test
