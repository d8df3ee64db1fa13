// The program's two date forms, and the one reader of typed and shown dates.
#include "core/DateBoxes.h"

#include "core/ControlState.h"
#include "core/RecordBinding.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include "support/ScriptedMessages.h"
#include <QLocale>

#include <gtest/gtest.h>

namespace wms::test {

TEST(DateBoxes, TwoDateFormsFromOnePlace)
{
    const ProgramValues before = Program();
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    Program().Long_Date_Format = QStringLiteral("dd MMMM yyyy");
    const QDate date(2026, 12, 13);
    EXPECT_EQ(shortDateText(date), QStringLiteral("13/12/2026"));
    EXPECT_EQ(longDateText(date), QStringLiteral("13 December 2026"));
    EXPECT_EQ(shortDateTimeText(QDateTime(date, QTime(9, 5))), QStringLiteral("13/12/2026 09:05"));
    EXPECT_TRUE(shortDateText(QDate()).isEmpty());
    EXPECT_TRUE(longDateText(QDate()).isEmpty());
    EXPECT_EQ(dateBoxValue(QStringLiteral("13 December 2026")), QStringLiteral("2026-12-13"));
    EXPECT_TRUE(dateBoxValue(QStringLiteral("31/02/2026")).isEmpty());
    EXPECT_EQ(shownDate(QStringLiteral("2026-12-13")), QStringLiteral("13/12/2026"));
    Program() = before;
}

// The one date reader, as every screen, SQL_Value "DATE" and the date check
// use it: each text read under a German and an American default locale,
// with the program's forms as it sets them at start and the workstation's
// order of day and month as its typed date form.
TEST(DateBoxes, OneReaderForEveryTypedOrShownDate)
{
    struct Case {
        const char *text;
        const char *typedForm; // the workstation's short date, four-digit year
        QDate expected;        // invalid: not a date
    };
    const QDate dec13(2026, 12, 13), mar4(2027, 3, 4), apr3(2027, 4, 3);
    const Case cases[] = {
        // the program's shown form and its long form
        {"13 Dec 2026", "dd/MM/yyyy", dec13},
        {"13 dec 2026", "dd/MM/yyyy", dec13},
        {"13 December 2026", "dd/MM/yyyy", dec13},
        {"13-Dec-2026", "dd/MM/yyyy", dec13},
        // the workstation's order of day and month decides "3/4/2027"
        {"13/12/2026", "dd/MM/yyyy", dec13},
        {"3/4/2027", "dd/MM/yyyy", apr3},
        {"03/04/2027", "dd/MM/yyyy", apr3},
        {"3/4/2027", "M/d/yyyy", mar4},
        {"03/04/2027", "MM/dd/yyyy", mar4},
        {"31.12.2027", "dd.MM.yyyy", QDate(2027, 12, 31)},
        {"3.4.2027", "dd.MM.yyyy", apr3},
        // a day-first workstation never swaps an impossible month into a day
        {"12/13/2026", "dd/MM/yyyy", QDate()},
        // ISO and the usual day-first forms, whatever the workstation
        {"2026-12-13", "M/d/yyyy", dec13},
        {"13-12-2026", "M/d/yyyy", dec13},
        {"13.12.2026", "M/d/yyyy", dec13},
        {"1/2/2026", "dd/MM/yyyy", QDate(2026, 2, 1)},
        {"20261213", "dd/MM/yyyy", dec13},
        // two-digit years are this century's
        {"05.03.26", "dd.MM.yyyy", QDate(2026, 3, 5)},
        {"3/4/27", "dd/MM/yyyy", apr3},
        {"3/4/27", "M/d/yyyy", mar4},
        {"13/12/99", "dd/MM/yyyy", QDate(2099, 12, 13)},
        // a time after the date is ignored
        {"13/12/2026 14:30", "dd/MM/yyyy", dec13},
        {"3/4/2027 2:30 PM", "M/d/yyyy", mar4},
        {" 2026-12-13T00:00:00", "dd/MM/yyyy", dec13},
        {"2026-12-13T14:30:00.250+01:00", "dd/MM/yyyy", dec13},
        // blank, impossible and unreadable texts: no date
        {"", "dd/MM/yyyy", QDate()},
        {"  ", "dd/MM/yyyy", QDate()},
        {"31/02/2026", "dd/MM/yyyy", QDate()},
        {"2026-13-01", "dd/MM/yyyy", QDate()},
        {"tomorrow", "dd/MM/yyyy", QDate()},
        {"13/12", "dd/MM/yyyy", QDate()},
        {"1/1/0027", "dd/MM/yyyy", QDate()}, // no year a date literal carries
        {"13 Dez 2026", "dd.MM.yyyy", QDate()}, // month names are English, whatever the default locale
    };
    const ProgramValues before = Program();
    const QLocale defaultBefore;
    Program().Short_Date_Format = ShownDateFormat;
    Program().Long_Date_Format = ShownDateFormat;
    for (const QLocale &defaultLocale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(defaultLocale);
        for (const Case &c : cases) {
            Program().Typed_Date_Format = QString::fromLatin1(c.typedForm);
            const QString text = QString::fromLatin1(c.text);
            const std::string where = defaultLocale.name().toStdString() + " " + c.typedForm + " \"" + c.text + "\"";
            EXPECT_EQ(boxDate(text), c.expected) << where;
            EXPECT_EQ(SQL_Value(text, TypeCode::DATE),
                      c.expected.isValid() ? QStringLiteral(" {d'%1'}").arg(c.expected.toString(Qt::ISODate)) : QStringLiteral("NULL"))
                << where;
            EXPECT_EQ(Validate_Date_Text(text), c.expected.isValid() || text.trimmed().isEmpty()) << where;
        }
    }
    QLocale::setDefault(defaultBefore);
    Program() = before;
}

TEST(DateBoxes, DateLoadedFromAnAnswerShowsTheShortDateAndIsSentBackAsTheSameDate)
{
    const QDate date(2026, 1, 2); // day and month differ: a swap shows
    const ResultSet rows = ResultSet::fromRows({QStringLiteral("birth_date"), QStringLiteral("name"), QStringLiteral("leave_date")},
                                               {{date, QStringLiteral("2026-01-02"), QVariant(QMetaType(QMetaType::QDate))}});
    const struct {
        const char *format;
        const char *shown;
    } cases[] = {{"dd/MM/yyyy", "02/01/2026"}, {"MM/dd/yyyy", "01/02/2026"}, {"dd MMM yyyy", "02 Jan 2026"}};
    for (const auto &c : cases) {
        Program().Short_Date_Format = QString::fromLatin1(c.format);
        QLineEdit dateBox, textBox, blankBox;
        blankBox.setText(QStringLiteral("stale"));
        RecordBinding fields;
        fields.bind(&dateBox, QStringLiteral("Birth_Date"))
            .bind(&textBox, QStringLiteral("name"))
            .bind(&blankBox, QStringLiteral("leave_date"));
        fields.load(rows);
        EXPECT_EQ(dateBox.text(), QString::fromLatin1(c.shown)) << c.format;
        EXPECT_EQ(dateArgument(&dateBox), QVariant(date)) << c.format;
        EXPECT_EQ(SQL_Value(dateArgument(&dateBox), TypeCode::DATE).trimmed(), QStringLiteral("{d'2026-01-02'}")) << c.format;
        // A text column stays as answered; a null date leaves the box blank.
        EXPECT_EQ(textBox.text(), QStringLiteral("2026-01-02")) << c.format;
        EXPECT_TRUE(blankBox.text().isEmpty()) << c.format;
        EXPECT_FALSE(dateArgument(&blankBox).isValid()) << c.format;
    }
}

// The kit's date box takes a whole date typed over it (Ctrl+A first), in any
// form the date reader reads, and keeps it: at once when its year is whole
// (a save sent while the focus stays in the box sends it), and in the
// program's form once the box is left. A text that is no date is refused
// with a message and stays in the box; the date keeps its last value.
TEST(DateBoxes, ADateBoxKeepsAWholeDateTypedOverIt)
{
    const ProgramValues before = Program();
    Program().Short_Date_Format = ShownDateFormat;
    Program().Long_Date_Format = ShownDateFormat;
    Program().Typed_Date_Format = QStringLiteral("dd/MM/yyyy");
    struct Case {
        const char *typed;
        QDate whileTyped; // the box's date before it is left
        QDate kept;       // after Tab (invalid: refused, the old date kept)
        const char *shown;
    };
    const QDate dec15(2026, 12, 15), nov30(2026, 11, 30);
    const Case cases[] = {
        {"30 Nov 2026", nov30, nov30, "30 Nov 2026"},
        {"30 november 2026", nov30, nov30, "30 Nov 2026"},
        {"30/11/2026", nov30, nov30, "30 Nov 2026"},
        {"30.11.2026", nov30, nov30, "30 Nov 2026"},
        {"2026-11-30", nov30, nov30, "30 Nov 2026"},
        // a two-digit year is read once the box is left
        {"30/11/26", dec15, nov30, "30 Nov 2026"},
        {"31 Feb 2026", dec15, QDate(), "31 Feb 2026"},
        {"soon", dec15, QDate(), "soon"},
    };
    for (const Case &c : cases) {
        ScriptedMessages messages;
        QWidget window;
        auto *box = makeDateBox(&window, QStringLiteral("dtpDue"));
        auto *other = new QLineEdit(&window);
        other->move(0, 40);
        box->setDate(dec15);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        EXPECT_EQ(box->text(), QStringLiteral("15 Dec 2026"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->date(), c.whileTyped) << c.typed;
        EXPECT_EQ(box->findChild<QLineEdit *>()->text(), QString::fromLatin1(c.typed)) << "shows what is typed";
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(box->date(), c.kept.isValid() ? c.kept : dec15) << c.typed;
        EXPECT_EQ(box->findChild<QLineEdit *>()->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(messages.boxes().size(), c.kept.isValid() ? 0 : 1) << c.typed;
    }
    Program() = before;
}

// A box that may be blank: emptied, it holds no date, and SQL_Value sends none.
TEST(DateBoxes, AnEmptiedDateBoxThatMayBeBlankHoldsNoDate)
{
    QWidget window;
    auto *box = makeDateBox(&window, QStringLiteral("dtpDue"), true);
    EXPECT_TRUE(box->isBlank());
    box->setDate(QDate(2026, 12, 15));
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_TRUE(box->isBlank());
    EXPECT_EQ(SQL_Value(box, TypeCode::DATE).trimmed(), SQL_Value(QVariant(), TypeCode::DATE).trimmed());
    QTest::keyClicks(box, QStringLiteral("1 Mar 2027"));
    EXPECT_EQ(box->date(), QDate(2027, 3, 1));
}

} // namespace wms::test
