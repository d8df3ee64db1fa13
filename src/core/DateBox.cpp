#include "core/DateBox.h"

#include "core/DateBoxes.h"
#include "core/FieldCaption.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

namespace wms {

namespace {

const QDate kBlankDate(1900, 1, 1);

// The keys that edit the text as in a text box: the section logic of a date
// edit would otherwise put each typed character into the section under the
// caret, so that a whole date typed over the box keeps only some of it.
bool editsText(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// A typed date is taken while typing once its year is whole: "30/11/20" on
// the way to "30/11/2026" is not yet a date of its own.
bool yearWhole(const QString &text)
{
    static const QRegularExpression fourDigits(QStringLiteral("\\d{4}"));
    return text.contains(fourDigits);
}

} // namespace

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(Program().Short_Date_Format);
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

void DateBox::allowBlank()
{
    setMinimumDate(kBlankDate);
    setSpecialValueText(QStringLiteral(" "));
}

bool DateBox::mayBeBlank() const
{
    return !specialValueText().isEmpty();
}

bool DateBox::isBlank() const
{
    return mayBeBlank() && date() == minimumDate();
}

void DateBox::setBlank()
{
    setDate(minimumDate());
}

void DateBox::showDate(const QDate &date)
{
    if (date.isValid())
        setDate(date);
    else if (mayBeBlank())
        setBlank();
}

QDate DateBox::typedDate() const
{
    if (!typedTextShown())
        return isBlank() ? QDate() : date();
    return boxDate(lineEdit()->text());
}

bool DateBox::typedTextShown() const
{
    const QString text = lineEdit()->text();
    if (isBlank())
        return text != specialValueText() && !text.trimmed().isEmpty();
    return text != textFromDateTime(dateTime());
}

bool DateBox::readTyped(Reading reading)
{
    if (!typedTextShown())
        return true;
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    const int caret = edit->cursorPosition();
    const QString text = typed.trimmed();
    QDate date;
    if (text.isEmpty()) {
        if (!mayBeBlank())
            return reading == Reading::Typing;
        date = minimumDate();
    } else {
        date = boxDate(text);
        if (!date.isValid() || date < minimumDate() || date > maximumDate())
            return reading == Reading::Typing;
        if (reading == Reading::Typing && !yearWhole(text))
            return true;
    }
    setDate(date);
    if (reading == Reading::Typing) {
        // The box goes on showing what is being typed; the program's form
        // comes when the box is left.
        const QSignalBlocker block(edit);
        edit->setText(typed);
        edit->setCursorPosition(caret);
    }
    return true;
}

void DateBox::refuse(const QString &typed)
{
    Show_Message(QStringLiteral("Specified Date INVALD"),
                 fieldCaption(this) + QStringLiteral(": ") + typed + QStringLiteral("\nPlease rectify."), Msg::Critical);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (editsText(event)) {
        {
            const QSignalBlocker block(lineEdit());
            static_cast<QObject *>(lineEdit())->event(event);
        }
        readTyped(Reading::Typing);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab leaves the box as it leaves a text box (a date edit would step
        // through its sections, or stay put while it shows its blank).
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!readTyped(Reading::Finished)) {
            refuse(lineEdit()->text());
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (readTyped(Reading::Finished))
            setDate(date()); // the program's form again, so that a step finds its sections
        break;
    default:
        break;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Tabbed into, the whole date is selected, so that a date typed replaces it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason)
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    // Another window in front (a message of another program, the user's
    // Alt+Tab): the date is not finished; the text typed and the cursor stay
    // as they were for the user's return, and leaving the box reads it.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        static_cast<QObject *>(lineEdit())->event(event);
        QWidget::focusOutEvent(event);
        return;
    }
    const QString typed = lineEdit()->text();
    const bool shown = typedTextShown();
    if (readTyped(Reading::Finished)) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    QDateEdit::focusOutEvent(event);
    if (!shown)
        return;
    // A text that is no date stays in the box (the date keeps its last value).
    {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(typed);
    }
    // The calendar: the text waits for the user.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    QTimer::singleShot(0, this, [box = QPointer<DateBox>(this), typed] {
        if (!box || box->lineEdit()->text() != typed)
            return;
        box->refuse(typed);
        if (!box)
            return; // its screen closed while the message waited
        box->setFocus(Qt::OtherFocusReason);
        const QSignalBlocker block(box->lineEdit());
        box->lineEdit()->setText(typed);
        box->lineEdit()->selectAll();
    });
}

QValidator::State DateBox::validate(QString &text, int &) const
{
    if (mayBeBlank() && text == specialValueText())
        return QValidator::Acceptable;
    const QDate date = boxDate(text);
    if (date.isValid() && date >= minimumDate() && date <= maximumDate())
        return QValidator::Acceptable;
    // Anything on the way to a date: digits, month names, separators.
    static const QRegularExpression dateLike(QStringLiteral("^[\\p{L}\\d\\s/.,:\\-]*$"));
    return dateLike.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void DateBox::fixup(QString &) const
{
    // A text that is no date is refused with a message, never rewritten.
}

QDateTime DateBox::dateTimeFromText(const QString &text) const
{
    if (mayBeBlank() && (text == specialValueText() || text.trimmed().isEmpty()))
        return minimumDateTime();
    const QDate date = boxDate(text);
    return date.isValid() ? date.startOfDay() : QDateEdit::dateTimeFromText(text);
}

void DateBox::stepBy(int steps)
{
    if (readTyped(Reading::Finished) && typedTextShown())
        setDate(date());
    QDateEdit::stepBy(steps);
}

DateBox *makeDateBox(QWidget *parent, const QString &name, bool mayBeBlank)
{
    auto *box = new DateBox(parent);
    box->setObjectName(name);
    if (mayBeBlank) {
        box->allowBlank();
        box->setBlank();
    }
    return box;
}

} // namespace wms
