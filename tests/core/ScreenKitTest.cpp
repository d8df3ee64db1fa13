#include "core/FigureBoxes.h"
#include "core/ScreenKit.h"

#include "core/DateBox.h"
#include "core/FittedFont.h"
#include "core/KeyBox.h"

#include "core/MessageBoxService.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

}

// A multi-line box takes typing up to its column's length and refuses more,
// with a word; nothing it already holds is cut (a text the program loads is
// kept whole, a change in the middle never drops the end).
template <typename Box>
void refusesPastItsLength()
{
    QWidget window;
    auto *box = new Box(&window);
    limitTextLength(box, 6);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(QToolTip::text(), textLimitMessage(6));
    QTextCursor middle = box->textCursor();
    middle.setPosition(2);
    box->setTextCursor(middle);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ABCDEF")) << "the end is never dropped";
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("AxCDEF"));
    box->setPlainText(QStringLiteral("A stored remark longer than the box"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("A stored remark longer than the box")) << "loaded text kept whole";
}

TEST(ScreenKit, ABoxRefusesTextPastItsLengthWithAWord)
{
    refusesPastItsLength<QPlainTextEdit>();
    refusesPastItsLength<QTextEdit>();

    QWidget window;
    QLineEdit *box = makeLineEdit(&window, QStringLiteral("txtLot"), 4);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QToolTip::hideText();
    QTest::keyClicks(box, QStringLiteral("ABCDE"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCD"));
    EXPECT_EQ(QToolTip::text(), textLimitMessage(4));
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

// A text the program puts into a box the user is not in shows from its start;
// in the box the user is in, and while typing, the cursor stays where it types.
TEST(ScreenKit, WrittenTextShowsFromItsStartTypingKeepsItsCursor)
{
    QWidget form;
    auto *grid = new QGridLayout(&form);
    LookupCombo *description = makeCombo(&form, QStringLiteral("cboItemDescr"), true);
    QLineEdit *remark = makeLineEdit(&form, QStringLiteral("txtRemark"));
    QLineEdit *other = makeLineEdit(&form, QStringLiteral("txtOther"));
    addField(grid, 0, 0, QStringLiteral("Description"), description);
    addField(grid, 1, 0, QStringLiteral("Remark"), remark);
    addField(grid, 2, 0, QStringLiteral("Other"), other);
    description->setMaximumWidth(60);
    remark->setMaximumWidth(60);
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    const QString text = QStringLiteral("Ground Coffee 1kg, whole beans");
    struct Case {
        const char *what;
        QWidget *control;
        QLineEdit *box;
    };
    const Case cases[] = {{"combo", description, description->lineEdit()}, {"box", remark, remark}};
    for (const Case &c : cases) {
        other->setFocus(); // the program writes while the user is elsewhere
        QCoreApplication::processEvents();
        setControlText(c.control, text);
        EXPECT_EQ(c.box->cursorPosition(), 0) << c.what << ": the start shows";
        // Typing into the box, focused or not, goes where the cursor is, key after key.
        setControlText(c.control, QString());
        QTest::keyClicks(c.box, QStringLiteral("WH01"));
        EXPECT_EQ(controlText(c.control), QStringLiteral("WH01")) << c.what;
        c.box->setFocus();
        QCoreApplication::processEvents();
        setControlText(c.control, text);
        EXPECT_EQ(c.box->cursorPosition(), text.size()) << c.what << ": the box in use keeps the usual cursor";
        QTest::keyClicks(c.box, QStringLiteral(" x"));
        EXPECT_EQ(controlText(c.control), text + QStringLiteral(" x")) << c.what;
    }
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

// The caption a message names a box by: its label, else a tool tip that
// names it, else its object name's words; never a hint on filling the box
// ("Leave Blank for all items NOPE not found.").
TEST(ScreenKit, AFieldIsNamedByItsLabelOrNameNeverByAHint)
{
    struct Case {
        const char *name, *label, *tip, *caption;
    };
    const Case cases[] = {
        {"cboItem", "Product ID", "Narrow listing by Product ID prefix", "Product ID"},
        {"cboCountry", "Country  ", "", "Country"},
        {"cboItem", "", "Product Code", "Product Code"},
        {"txtWholeUnit", "", "Unit of Measure (Whole)", "Unit of Measure (Whole)"},
        {"cboItem", "", "Leave Blank for all items", "Item"},
        {"cboCode", "", "Customer - Leave BLANK if all customers is required", "Code"},
        {"txtPriority", "", "Task Priority :  0 (highest)  - 99 (lowest)", "Priority"},
        {"txtAllocationSeq", "", "Value from 1 to 99 only", "Allocation Seq"},
        {"txtCheckAmount", "", "", "Check Amount"},
        {"dtpCheckDate", "", "", "Check Date"},
        {"cboABCclass", "", "Leave Blank for All", "ABCclass"},
        {"Combo1", "", "", "Combo1"},
    };
    for (const Case &c : cases) {
        QWidget form;
        auto *grid = new QGridLayout(&form);
        auto *box = new QLineEdit(&form);
        box->setObjectName(QString::fromLatin1(c.name));
        box->setToolTip(QString::fromLatin1(c.tip));
        if (*c.label)
            addField(grid, 0, 0, QString::fromLatin1(c.label), box);
        else
            grid->addWidget(box, 0, 0);
        EXPECT_EQ(fieldCaption(box).toStdString(), c.caption) << c.name << " / " << c.tip;
    }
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

namespace wms::test {

// Key boxes have room for a whole key, also with an empty list, and a message
// box shows its whole title.
TEST(ScreenKit, KeyBoxesAndMessageTitlesShowTheirWholeText)
{
    QWidget form;
    auto *grid = new QGridLayout(&form);
    LookupCombo *receipt = makeCombo(&form, QStringLiteral("cboReceiptNo"));
    QLineEdit *client = makeLineEdit(&form, QStringLiteral("txtClient"), 10);
    QLineEdit *remark = makeLineEdit(&form, QStringLiteral("txtRemark"));
    addField(grid, 0, 0, QStringLiteral("Receipt #"), receipt);
    addField(grid, 0, 1, QStringLiteral("Client"), client);
    addField(grid, 0, 2, QStringLiteral("Remark"), remark);
    form.resize(10, 10); // as small as the layout allows
    form.show();
    QCoreApplication::processEvents();
    receipt->setEditText(QStringLiteral("RC00000002"));
    const int key = receipt->fontMetrics().horizontalAdvance(QStringLiteral("RC00000002"));
    EXPECT_GT(receipt->lineEdit()->width(), key) << "the whole receipt number shows";
    EXPECT_GT(client->width(), client->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW")) * 3 / 4);

    const QString title = QStringLiteral("Warehouse Management System");
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(QStringLiteral("Saved."));
    fitTitleWidth(box);
    box.show();
    QCoreApplication::processEvents();
    QFont bold = box.font();
    bold.setBold(true);
    EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(title));
}

} // namespace wms::test

namespace wms::test {

// A key box loads a key the user typed, once, on Tab or Enter; never a key
// the program put in, a key passed through unchanged, or an emptied box.
TEST(ScreenKit, AKeyBoxLoadsOnlyWhatTheUserTyped)
{
    QWidget form;
    LookupCombo *box = makeCombo(&form, QStringLiteral("cboKey"));
    upperCaseTyping(box);
    QLineEdit *next = makeLineEdit(&form, QStringLiteral("txtNext"));
    auto *grid = new QGridLayout(&form);
    grid->addWidget(box, 0, 0);
    grid->addWidget(next, 0, 1);
    form.show();
    QApplication::setActiveWindow(&form);
    QStringList loaded;
    loadTypedKey(box, [&] { loaded << box->currentText(); });
    EXPECT_TRUE(isKeyBox(box));
    EXPECT_FALSE(isKeyBox(next));

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab1"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(loaded, QStringList({QStringLiteral("AB1")}));
    EXPECT_EQ(QApplication::focusWidget(), next);

    // Passing through, and a key put in by a list's choice.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    setOnlyItem(box, QStringLiteral("CHOSEN"));
    box->setFocus();
    next->setFocus();
    EXPECT_EQ(loaded.size(), 1);

    // Enter loads (a scanner ends with it) and the Tab after it does not again.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("K2"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(loaded, QStringList({QStringLiteral("AB1"), QStringLiteral("K2")}));

    // An emptied box loads nothing.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(loaded.size(), 2);
}

// The first click into a code box that holds the focus already (a screen
// opened or cleared with the cursor in it) selects the code, so the next
// code typed replaces it; the click after that places the cursor.
TEST(ScreenKit, TheFirstClickIntoAFilledCodeBoxSelectsItsCode)
{
    QWidget form;
    QLineEdit *code = makeLineEdit(&form, QStringLiteral("txtCode"));
    upperCaseTyping(code);
    auto *grid = new QGridLayout(&form);
    grid->addWidget(code, 0, 0);
    form.show();
    QApplication::setActiveWindow(&form);
    code->setText(QStringLiteral("OBR"));
    code->setFocus(Qt::OtherFocusReason);
    code->setCursorPosition(3);
    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, code->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(code->selectedText(), QStringLiteral("OBR"));
    QTest::keyClicks(code, QStringLiteral("acme"));
    EXPECT_EQ(code->text(), QStringLiteral("ACME"));

    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, code->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(code->selectedText().isEmpty());

    // Keys that arrive with the click, before the program has run its
    // queued work (a scanner, a busy workstation), replace the code whole:
    // the first of them is never selected and overwritten by the next.
    code->clearFocus();
    QApplication::processEvents();
    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, code->height() / 2));
    QTest::keyClicks(code, QStringLiteral("beta"));
    QApplication::processEvents();
    EXPECT_EQ(code->text(), QStringLiteral("BETA"));
}

// A box that selects its text on focus (a pallet or a quantity scanned over
// the last one): a scan that arrives with the focus replaces the text whole.
TEST(ScreenKit, ABoxThatSelectsOnFocusIsReplacedByKeysThatComeWithTheFocus)
{
    QWidget form;
    QLineEdit *before = makeLineEdit(&form, QStringLiteral("txtBefore"));
    QLineEdit *pallet = makeLineEdit(&form, QStringLiteral("txtPallet"));
    selectTextOnFocus(pallet);
    auto *grid = new QGridLayout(&form);
    grid->addWidget(before, 0, 0);
    grid->addWidget(pallet, 1, 0);
    form.show();
    QApplication::setActiveWindow(&form);
    pallet->setText(QStringLiteral("P0001"));
    before->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClicks(pallet, QStringLiteral("P0002"));
    QApplication::processEvents();
    EXPECT_EQ(pallet->text(), QStringLiteral("P0002"));
    EXPECT_TRUE(pallet->selectedText().isEmpty());

    before->setFocus(Qt::OtherFocusReason);
    pallet->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(pallet->selectedText(), QStringLiteral("P0002"));

    // Tab and then a click into it: the next scan still replaces it.
    QTest::mouseClick(pallet, Qt::LeftButton, {}, QPoint(4, pallet->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(pallet, QStringLiteral("P0003"));
    EXPECT_EQ(pallet->text(), QStringLiteral("P0003"));
}

// A box that shows a number (a default "0", a quantity, a copy count) takes
// the number typed after a click or Tab into it as its whole value: "100"
// over a "0" is 100, never 1000. Keys that come with the click replace it
// too; the second click places the cursor; a text that is no number, a
// read-only box and a code box keep their own ways.
TEST(ScreenKit, ANumberBoxEnteredByClickOrTabTakesWhatIsTypedWhole)
{
    selectNumbersOnEntry();
    QWidget form;
    auto *grid = new QGridLayout(&form);
    QLineEdit *before = makeLineEdit(&form, QStringLiteral("txtBefore"));
    QLineEdit *quantity = makeLineEdit(&form, QStringLiteral("txtQty2"));
    auto *copies = makeNamed<QSpinBox>(&form, QStringLiteral("udnCopy"));
    auto *rate = makeNamed<QDoubleSpinBox>(&form, QStringLiteral("txtRate"));
    copies->setRange(0, 999);
    rate->setRange(0, 999);
    grid->addWidget(before, 0, 0);
    grid->addWidget(quantity, 1, 0);
    grid->addWidget(copies, 2, 0);
    grid->addWidget(rate, 3, 0);
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    const auto lineOf = [](QWidget *box) {
        auto *spin = qobject_cast<QAbstractSpinBox *>(box);
        return spin ? spin->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(box);
    };
    const auto textOf = [](QWidget *box) {
        auto *spin = qobject_cast<QAbstractSpinBox *>(box);
        return spin ? spin->text() : qobject_cast<QLineEdit *>(box)->text();
    };
    struct Case {
        const char *what;
        QWidget *box;
        QString shown;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {"a quantity of 0", quantity, QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("100")},
        {"a count of 5", quantity, QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("4")},
        {"an amount", quantity, QStringLiteral("545.00"), QStringLiteral("12.5"), QStringLiteral("12.5")},
        {"a copy count", copies, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3")},
        {"a rate", rate, QStringLiteral("0.00"), QStringLiteral("7"), QStringLiteral("7")},
    };
    const auto show = [](QWidget *box, const QString &text) {
        if (auto *spin = qobject_cast<QSpinBox *>(box))
            spin->setValue(text.toInt());
        else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(box))
            dspin->setValue(text.toDouble());
        else
            qobject_cast<QLineEdit *>(box)->setText(text);
    };
    for (const Case &c : cases) {
        for (const bool byClick : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byClick ? " by click" : " by Tab"));
            show(c.box, c.shown);
            before->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            if (byClick) {
                // At the box's left edge: the cursor would land before the number.
                QLineEdit *line = lineOf(c.box);
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
            } else {
                c.box->setFocus(Qt::TabFocusReason);
            }
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            EXPECT_EQ(textOf(c.box), c.expected);
        }
    }

    // Keys that arrive with the click, before the queued selection runs.
    quantity->setText(QStringLiteral("0"));
    before->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTest::mouseClick(quantity, Qt::LeftButton, {}, QPoint(2, quantity->height() / 2));
    QTest::keyClicks(quantity, QStringLiteral("40"));
    QCoreApplication::processEvents();
    EXPECT_EQ(quantity->text(), QStringLiteral("40"));
    // The next click places the cursor: a digit can be corrected in place.
    QTest::mouseClick(quantity, Qt::LeftButton, {}, QPoint(2, quantity->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(quantity->selectedText().isEmpty());

    // The program put the focus in the box (a line loaded): the first click still enters it.
    quantity->setText(QStringLiteral("0"));
    before->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    quantity->setFocus(Qt::OtherFocusReason);
    quantity->deselect();
    QCoreApplication::processEvents();
    QTest::mouseClick(quantity, Qt::LeftButton, {}, QPoint(2, quantity->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(quantity, QStringLiteral("100"));
    EXPECT_EQ(quantity->text(), QStringLiteral("100"));

    // A text that is no number and a read-only number are clicked as usual.
    for (const auto &[text, readOnly] : {std::pair{QStringLiteral("Acme"), false}, std::pair{QStringLiteral("12"), true}}) {
        SCOPED_TRACE(text.toStdString());
        quantity->setText(text);
        quantity->setReadOnly(readOnly);
        EXPECT_FALSE(isNumberBox(quantity));
        before->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QTest::mouseClick(quantity, Qt::LeftButton, {}, QPoint(2, quantity->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(quantity->selectedText().isEmpty());
    }
}

// The first typing after a number or date box is entered is its whole value
// however it was entered: Tab and then a click (the click put the cursor
// before the "0"), a default written after the focus came, the focus the
// program put there; a key that moves the cursor or a second click lets
// the user edit in place.
TEST(ScreenKit, ANumberOrDateBoxTakesTheFirstTypingWholeHoweverItWasEntered)
{
    selectNumbersOnEntry();
    QWidget form;
    auto *grid = new QGridLayout(&form);
    QLineEdit *before = makeLineEdit(&form, QStringLiteral("txtBefore"));
    QLineEdit *quantity = makeLineEdit(&form, QStringLiteral("txtQty2"));
    DateBox *date = makeDateBox(&form, QStringLiteral("txtDateTo"));
    grid->addWidget(before, 0, 0);
    grid->addWidget(quantity, 1, 0);
    grid->addWidget(date, 2, 0);
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    QLineEdit *dateLine = date->findChild<QLineEdit *>();
    const auto clickAt = [](QLineEdit *line, int x) {
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QCoreApplication::processEvents();
    };
    struct Case {
        const char *what;
        QWidget *box;
        std::function<void()> enter;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {"Tab, then a click before the 0", quantity,
         [&] {
             quantity->setText(QStringLiteral("0"));
             quantity->setFocus(Qt::TabFocusReason);
             QCoreApplication::processEvents();
             clickAt(quantity, 2);
         },
         QStringLiteral("10"), QStringLiteral("10")},
        {"Tab into an empty box, then its default 0 written", quantity,
         [&] {
             quantity->clear();
             quantity->setFocus(Qt::TabFocusReason);
             QCoreApplication::processEvents();
             quantity->setText(QStringLiteral("0"));
             quantity->setCursorPosition(0);
         },
         QStringLiteral("10"), QStringLiteral("10")},
        {"the program put the focus there, the cursor before the 0", quantity,
         [&] {
             quantity->setText(QStringLiteral("0"));
             quantity->setFocus(Qt::OtherFocusReason);
             QCoreApplication::processEvents();
             quantity->setCursorPosition(0);
         },
         QStringLiteral("10"), QStringLiteral("10")},
        {"a click, then a second click places the cursor", quantity,
         [&] {
             quantity->setText(QStringLiteral("0"));
             clickAt(quantity, 2);
             QTest::qWait(QApplication::doubleClickInterval() + 50);
             clickAt(quantity, 2);
         },
         QStringLiteral("1"), QStringLiteral("10")},
        {"Tab, then End: typed after the number", quantity,
         [&] {
             quantity->setText(QStringLiteral("5"));
             quantity->setFocus(Qt::TabFocusReason);
             QCoreApplication::processEvents();
             QTest::keyClick(quantity, Qt::Key_End);
         },
         QStringLiteral("0"), QStringLiteral("50")},
        {"a date box: Tab, then a click in its date", date,
         [&] {
             date->setDate(QDate(2026, 12, 16));
             date->setFocus(Qt::TabFocusReason);
             QCoreApplication::processEvents();
             clickAt(dateLine, dateLine->width() / 2);
         },
         QStringLiteral("20 Dec 2026"), QStringLiteral("2026-12-20")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        before->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        c.enter();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QCoreApplication::processEvents();
        const QString text = c.box == date ? date->typedDate().toString(Qt::ISODate) : quantity->text();
        EXPECT_EQ(text.toStdString(), c.expected.toStdString());
    }
}

// Every text box shows a text the program writes into it from its start
// while the user is elsewhere, however it is written (setText, a combo's
// setCurrentText), and a box the user types into keeps its cursor.
TEST(ScreenKit, EveryBoxShowsAWrittenTextFromItsStart)
{
    showWrittenTextFromStart();
    QWidget form;
    auto *grid = new QGridLayout(&form);
    QLineEdit *other = makeLineEdit(&form, QStringLiteral("txtOther"));
    QLineEdit *box = makeLineEdit(&form, QStringLiteral("txtClientName"));
    LookupCombo *combo = makeCombo(&form, QStringLiteral("cboItemName"), true);
    grid->addWidget(other, 0, 0);
    grid->addWidget(box, 1, 0);
    grid->addWidget(combo, 2, 0);
    box->setMaximumWidth(60);
    combo->setMaximumWidth(60);
    form.show();
    QApplication::setActiveWindow(&form);
    other->setFocus();
    QCoreApplication::processEvents();
    const QString text = QStringLiteral("Ground Coffee 1kg, whole beans");
    box->setText(text);
    EXPECT_EQ(box->cursorPosition(), 0);
    combo->setCurrentText(text);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    // Typing goes on where it types, in the box the user is in and out of it.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("WH01"));
    EXPECT_EQ(box->text(), QStringLiteral("WH01"));
    box->setFocus();
    QCoreApplication::processEvents();
    box->setText(text);
    EXPECT_EQ(box->cursorPosition(), text.size());
}

// A value drawn into a fixed room keeps its font while it fits and otherwise
// gets the largest smaller font in which it fits whole: never elided.
TEST(ScreenKit, FontFittingShrinksOnlyAsFarAsTheTextNeeds)
{
    QFont base = QApplication::font();
    base.setPointSizeF(10);
    const QString code = QStringLiteral("#WAYBILLIDW0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2");
    const double natural = QFontMetricsF(base).horizontalAdvance(code);
    struct Case
    {
        const char *name;
        QString text;
        double width;
        bool smaller;
    } cases[] = {{"fits", code, natural + 1, false},
                 {"a little too wide", code, natural * 0.9, true},
                 {"far too wide", code, natural / 4, true},
                 {"empty", QString(), 10, false},
                 {"no room known yet", code, 0, false}};
    for (const Case &c : cases) {
        const QFont fitted = fontFitting(base, c.text, c.width);
        EXPECT_EQ(fitted.pointSizeF() < base.pointSizeF(), c.smaller) << c.name;
        if (c.width > 0)
            EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(c.text), c.width) << c.name;
        if (c.smaller) // as large as fits: a step larger would not
            EXPECT_GT(fitted.pointSizeF(), base.pointSizeF() * (c.width / natural) * 0.9) << c.name;
    }
}

// A push button with the focus answers Return and Enter (keypad) as Space:
// it is clicked once; a disabled one is not, nor does a box's Enter click
// anything.
TEST(ScreenKit, AFocusedButtonAnswersEnterAsAClick)
{
    buttonsAnswerEnter();
    QWidget form;
    auto *grid = new QGridLayout(&form);
    QLineEdit *box = makeLineEdit(&form, QStringLiteral("txtBox"));
    QPushButton *button = makeButton(&form, QStringLiteral("cmdPayment"), QStringLiteral("Post Payment"));
    grid->addWidget(box, 0, 0);
    grid->addWidget(button, 1, 0);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, &form, [&clicks] { ++clicks; });
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();

    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "Return";
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2) << "Enter";
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3) << "Space, as before";
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(clicks, 3) << "Enter in a box";
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 3) << "a disabled button";
}

// A whole-number box (a count of days) refuses a decimal point or comma
// typed as a number box refuses a letter, and its save check refuses a
// fraction put in otherwise; a number box takes them. A figure box left
// holding no number is said and kept, never emptied.
TEST(ScreenKit, AWholeNumberBoxTakesNoFractionAndABadFigureIsSaidAndKept)
{
    numberBoxesTakeNumbersOnly();
    QWidget form;
    QLineEdit *days = makeLineEdit(&form, QStringLiteral("txtShelfLife"));
    QLineEdit *weight = makeLineEdit(&form, QStringLiteral("txtWeight"));
    takeWholeNumbersOnly(days);
    takeNumbersOnly(weight);
    form.show();
    QApplication::setActiveWindow(&form);
    const struct
    {
        QLineEdit *box;
        const char *typed, *shown;
    } typing[] = {
        {days, "1.5", "1.5"}, {days, "1,5", "1,5"}, {days, "-30", "-30"}, {days, "3x0", "30"},
        {weight, "1.5", "1.5"}, {weight, "3x0", "30"},
    };
    for (const auto &c : typing) {
        SCOPED_TRACE(c.typed);
        c.box->clear();
        c.box->setFocus();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(isWholeNumberBox(days));
    EXPECT_FALSE(isWholeNumberBox(weight));

    // Pasted past the typing rule: the save's check says it.
    const struct
    {
        QLineEdit *box;
        const char *held;
        bool valid;
        const char *said;
    } saves[] = {
        {days, "1.5", false, "Error! Please enter a whole number."},
        {days, "30.00", true, nullptr},
        {days, "30", true, nullptr},
        {weight, "1.5", true, nullptr},
        {weight, "1.2.3", false, "Error! Please enter a number."},
    };
    for (const auto &c : saves) {
        SCOPED_TRACE(c.held);
        ScriptedMessages messages;
        c.box->setText(QString::fromLatin1(c.held));
        EXPECT_EQ(numberBoxesValid({c.box}), c.valid);
        if (c.said) {
            ASSERT_EQ(messages.boxes().size(), 1);
            // (The box's detail names the field and what it holds.)
            EXPECT_TRUE(messages.lastBox().text.startsWith(QString::fromLatin1(c.said))) << messages.lastBox().text.toStdString();
        } else {
            EXPECT_TRUE(messages.boxes().isEmpty());
        }
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.held));
    }

    for (const char *bad : {"1.2.3", "-", "."}) {
        SCOPED_TRACE(bad);
        ScriptedMessages messages;
        weight->setText(QString::fromLatin1(bad));
        sayBadFigureAndKeepIt(weight, QStringLiteral("Weight must be a number."), false);
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("Weight must be a number."));
        EXPECT_EQ(weight->text(), QString::fromLatin1(bad)) << "kept for correcting";
    }
    ScriptedMessages quiet;
    weight->setText(QStringLiteral("2.5"));
    sayBadFigureAndKeepIt(weight, QStringLiteral("Weight must be a number."), false);
    EXPECT_TRUE(quiet.boxes().isEmpty());
}

} // namespace wms::test
