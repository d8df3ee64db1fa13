#include "core/ControlText.h"

#include "core/AppFilter.h"
#include "core/DateBox.h"
#include "core/DateBoxes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace wms {

namespace {

// A text put into a box the user is not in shows from its start (a long
// description reads "Ground Coffee 1kg", not its end). The box the user types
// into keeps its cursor where it is.
void showFromStart(QLineEdit *box)
{
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

// The same for every text box of the program, however the program wrote to it
// (setText, a combo's setCurrentText, a load): a change the user did not
// type, in a box the user is not in, shows the text from its start. A box's
// own typing (its textEdited comes before its textChanged) keeps its cursor.
class WrittenTextFromStart final : public QObject
{
public:
    static void install() { installAppFilterOnce<WrittenTextFromStart>(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                watch(line);
        return false;
    }

public:
    using QObject::QObject;

private:
    static void watch(QLineEdit *line)
    {
        static const char *const watchedProperty = "wmsShowsWrittenTextFromStart";
        static const char *const typedProperty = "wmsTextTypedNow";
        // A date or spin box places its own cursor in its sections.
        if (line->property(watchedProperty).toBool() || qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
            return;
        line->setProperty(watchedProperty, true);
        // What the typing's own steps write back (upper case) counts as typed
        // until the key is done.
        QObject::connect(line, &QLineEdit::textEdited, line, [line] {
            if (line->property(typedProperty).toBool())
                return;
            line->setProperty(typedProperty, true);
            QMetaObject::invokeMethod(line, [line] { line->setProperty(typedProperty, false); }, Qt::QueuedConnection);
        });
        QObject::connect(line, &QLineEdit::textChanged, line, [line] {
            if (!line->property(typedProperty).toBool())
                showFromStart(line);
        });
        showFromStart(line);
    }
};

} // namespace

void showWrittenTextFromStart()
{
    WrittenTextFromStart::install();
}

QString controlText(const QWidget *control)
{
    if (const auto *dates = qobject_cast<const QDateEdit *>(control))
        return dates->text();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return {};
}

void setControlText(QWidget *control, const QString &text)
{
    if (auto *dates = qobject_cast<QDateEdit *>(control)) {
        // A date written as text (an answer's cell, a stored text) is the
        // box's date; no date leaves a box that may be blank blank.
        const QDate date = boxDate(text);
        if (auto *box = qobject_cast<DateBox *>(dates))
            box->showDate(date);
        else if (date.isValid())
            dates->setDate(date);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setText(text);
        showFromStart(line);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            if (combo->lineEdit())
                showFromStart(combo->lineEdit());
        } else {
            const int index = combo->findText(text, Qt::MatchExactly);
            if (index >= 0) {
                combo->setCurrentIndex(index);
            } else if (!text.isEmpty()) {
                combo->insertItem(0, text);
                combo->setCurrentIndex(0);
            } else {
                combo->setCurrentIndex(-1);
            }
        }
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
    }
}

bool isTextControl(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control)
        || qobject_cast<const QLabel *>(control) || qobject_cast<const QPlainTextEdit *>(control)
        || qobject_cast<const QTextEdit *>(control) || qobject_cast<const QAbstractButton *>(control);
}

} // namespace wms
