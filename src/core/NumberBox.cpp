#include "core/NumberBox.h"
#include "core/FigureBoxes.h"

#include "core/AppFilter.h"
#include "core/ControlEvents.h"
#include "core/Decimal.h"
#include "core/NumberText.h"
#include "core/ValueHelpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

namespace wms {

namespace {

const char *const NumbersOnlyProperty = "wmsNumbersOnly";
const char *const WholeNumberProperty = "wmsWholeNumber";

bool writesNumbers(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit() && c != u'.' && c != u',' && c != u'-' && c != u'+' && c != u' ')
            return false;
    return true;
}

class NumbersOnly final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        const QString text = press->text();
        if (text.isEmpty() || !text.at(0).isPrint()
            || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        if (!takesNumbersOnly(box))
            return false;
        // A whole-number box (a count of days) takes a point typed too: what
        // is typed stays as typed ("12.5" never turns into 125) and the save
        // says a fraction (numberBoxesValid).
        if (writesNumbers(text))
            return false;
        // Refused where it is typed: the box keeps its number, and says why.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                           QStringLiteral("This box takes a number: \"%1\" is not typed.").arg(text), box);
        return true;
    }
};

} // namespace

void numberBoxesTakeNumbersOnly()
{
    installAppFilterOnce<NumbersOnly>();
}

void takeNumbersOnly(QLineEdit *box)
{
    if (box)
        box->setProperty(NumbersOnlyProperty, true);
}

void takeWholeNumbersOnly(QLineEdit *box)
{
    if (!box)
        return;
    box->setProperty(NumbersOnlyProperty, true);
    box->setProperty(WholeNumberProperty, true);
}

bool isWholeNumberBox(const QWidget *box)
{
    return isMarkedNumberBox(box) && box->property(WholeNumberProperty).toBool();
}

bool takesNumbersOnly(const QWidget *box)
{
    return isMarkedNumberBox(box) && !static_cast<const QLineEdit *>(box)->isReadOnly() && box->isEnabled();
}

bool isMarkedNumberBox(const QWidget *box)
{
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    if (!edit)
        return false;
    // (The text box of a combo or a spin box is theirs: a code, a date.)
    if (qobject_cast<const QComboBox *>(edit->parentWidget()) || qobject_cast<const QAbstractSpinBox *>(edit->parentWidget()))
        return false;
    return edit->property(NumbersOnlyProperty).toBool() || (edit->alignment() & Qt::AlignRight);
}

void showMoneyWhenLeft(QLineEdit *box, std::function<QString()> currency)
{
    if (!box)
        return;
    takeNumbersOnly(box);
    onFocusOut(box, [box, currency = std::move(currency)] {
        // (Read as every number box's text is, in the workstation's separators.)
        const std::optional<QString> typed = numberText(box->text());
        const std::optional<Decimal> amount = typed ? Decimal::fromPlainText(*typed) : std::nullopt;
        if (amount)
            box->setText(moneyText(*amount, currency ? currency() : QString(), Digits::Every));
    });
}

} // namespace wms
