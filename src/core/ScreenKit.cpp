#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/LineChoice.h"

#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/PickerButton.h"
#include "core/ValueHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QFocusEvent>
#include <QTabBar>
#include <QSpinBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <utility>

namespace wms {

QLineEdit *makeLineEdit(QWidget *parent, const QString &name, int maxLength, const QString &toolTip)
{
    auto *box = makeNamed<QLineEdit>(parent, name);
    if (maxLength > 0) {
        limitTextLength(box, maxLength);
        // Never squeezed narrower than its value (a short box up to its length).
        const int shown = std::min(maxLength, LookupCombo::kKeyCharactersShown);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shown, u'X')) + 12);
    }
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

LookupCombo *makeCombo(QWidget *parent, const QString &name, bool editable, const QString &toolTip)
{
    auto *box = makeNamed<LookupCombo>(parent, name);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

QLabel *makeLabel(QWidget *parent, const QString &caption, const QString &name)
{
    auto *label = new QLabel(caption, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

void addField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field, int span)
{
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, grid->parentWidget());
        label->setBuddy(field); // names the field in messages about it
        // Beside its field however wide the caption column grows.
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, col * 2);
    }
    grid->addWidget(field, row, col * 2 + 1, 1, span * 2 - 1);
}

void wrapCaptionOf(QWidget *field)
{
    for (QLabel *label : field->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == field)
            label->setWordWrap(true);
}

namespace {
} // namespace


bool numberBoxesValid(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes) {
        // A box checked for a number holds one: it takes only a number from now on.
        takeNumbersOnly(box);
        if (!box || box->text().trimmed().isEmpty() || numberText(box->text()).has_value())
            continue;
        Show_Message(QStringLiteral("Error! Please enter a number."), fieldCaption(box) + QStringLiteral(": ") + box->text(),
                     Msg::Critical);
        Set_Focus_Safe(box);
        return false;
    }
    return true;
}

bool lineChosenToDelete(const QString &lineKey)
{
    if (!lineKey.trimmed().isEmpty())
        return true;
    titledBox(QStringLiteral("Please select the line to delete from the list."), Msg::Information);
    return false;
}

void fitDateText(QLineEdit *box)
{
    if (!box)
        return;
    // The widest day and month names, with the box's frame and margins.
    int widest = 0;
    const QFontMetrics metrics(box->font());
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, metrics.horizontalAdvance(shortDateText(QDate(2088, month, 28))));
    const QMargins margins = box->textMargins() + box->contentsMargins();
    const int frame = box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    box->setMinimumWidth(std::max(box->minimumWidth(), widest + margins.left() + margins.right() + frame + 8));
}

namespace {
constexpr const char *TakesTypedDateProperty = "wmsTakesTypedDate";

// Shows the date typed into a text box in the program's form once the box is
// left (the focus moved on, not a window or popup shown over it).
class TypedDateWatch : public QObject
{
public:
    explicit TypedDateWatch(QLineEdit *box)
        : QObject(box)
        , m_box(box)
    {
        // The text as the user last typed it (changed while the box has the
        // focus): what the screen writes itself (a date it shows, with or
        // without its time) is its own.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (m_box && m_box->hasFocus())
                m_typed = text;
        });
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::FocusOut)
            return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        const QString text = std::exchange(m_typed, QString());
        if (text.isEmpty() || m_box->text() != text || m_box->isReadOnly() || text.contains(u':'))
            return false;
        const QDate date = boxDate(text);
        if (date.isValid() && text != shortDateText(date))
            m_box->setText(shortDateText(date));
        return false;
    }

private:
    QPointer<QLineEdit> m_box;
    QString m_typed;
};
} // namespace

void takeTypedDate(QLineEdit *box)
{
    if (!box || box->property(TakesTypedDateProperty).toBool())
        return;
    box->setProperty(TakesTypedDateProperty, true);
    new TypedDateWatch(box);
}

bool namedForDate(const QLineEdit *box)
{
    if (!box)
        return false;
    const QString name = box->objectName();
    return name.startsWith(QLatin1String("dtp"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("Date"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("Expiry"), Qt::CaseInsensitive);
}

void fitCodeText(QComboBox *box, const QString &widest)
{
    if (!box)
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QSize text(box->fontMetrics().horizontalAdvance(widest) + 8, box->fontMetrics().height());
    const QSize needed = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box);
    box->setMinimumWidth(std::max(box->minimumWidth(), needed.width()));
}

void fitNameText(QLineEdit *box, int characters)
{
    if (!box)
        return;
    QStyleOptionFrame option;
    option.initFrom(box);
    // The box's margin of two pixels on either side of its text, and its frame.
    const QSize text(box->fontMetrics().averageCharWidth() * characters + 4 + box->textMargins().left()
                         + box->textMargins().right(),
                     box->fontMetrics().height());
    const QSize needed = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box);
    box->setMinimumWidth(std::max(box->minimumWidth(), needed.width()));
}

bool dateBoxesValid(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes) {
        if (!box || box->text().trimmed().isEmpty() || boxDate(box->text()).isValid())
            continue;
        Show_Message(QStringLiteral("Specified Date INVALD"),
                     fieldCaption(box) + QStringLiteral(": ") + box->text() + QStringLiteral("\nPlease rectify."), Msg::Critical);
        Set_Focus_Safe(box);
        return false;
    }
    return true;
}

QVariant dateArgument(const QLineEdit *box)
{
    const QDate d = box ? boxDate(box->text()) : QDate();
    return d.isValid() ? QVariant(d) : QVariant();
}

namespace {
QString upperTyped(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= 97 && c.unicode() <= 255)
            c = c.toUpper();
    return out;
}

// A text box takes no more than the maximum; typing past it says so.
void sayWhenFull(QLineEdit *box, int maximum)
{
    box->setMaxLength(maximum);
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, maximum] {
        if (box->text().size() >= maximum)
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), textLimitMessage(maximum), box);
    });
}

// A multi-line box refuses a typed or pasted change that would take it past
// the maximum, and says so; a text the program loads is kept whole.
template <typename Box>
void refuseLongText(Box *box, int maximum)
{
    auto accepted = std::make_shared<QString>(box->toPlainText());
    QObject::connect(box, &Box::textChanged, box, [box, maximum, accepted] {
        const QString text = box->toPlainText();
        // A text put in whole (setPlainText) leaves nothing to undo; an edit does.
        if (text.size() <= maximum || !box->document()->isUndoAvailable()) {
            *accepted = text;
            return;
        }
        const int cursor = std::min<int>(box->textCursor().position(), int(accepted->size()));
        const QSignalBlocker block(box);
        box->setPlainText(*accepted);
        QTextCursor at = box->textCursor();
        at.setPosition(std::max(0, cursor - int(text.size() - accepted->size())));
        box->setTextCursor(at);
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), textLimitMessage(maximum), box);
    });
}
} // namespace

void upperCaseTyping(QLineEdit *box)
{
    selectCodeOnClick(box);
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = upperTyped(text);
        if (upper != text) {
            const int cursor = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(cursor);
        }
    });
}

void upperCaseTyping(QComboBox *box)
{
    selectCodeOnClick(box);
    if (box->lineEdit())
        upperCaseTyping(box->lineEdit());
}

void makeReadOnly(QLineEdit *box)
{
    box->setReadOnly(true);
    Set_Control_Locked(box, true, 0);
}

void describeButton(QAbstractButton *button, const QString &opens)
{
    button->setToolTip(opens);
    button->setAccessibleName(opens);
}

void limitTextLength(QWidget *box, int maximum)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        sayWhenFull(line, maximum);
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        sayWhenFull(combo->lineEdit(), maximum);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        refuseLongText(plain, maximum);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        refuseLongText(rich, maximum);
}

QString textLimitMessage(int maximum)
{
    return QStringLiteral("This box holds at most %1 characters.").arg(maximum);
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip)
{
    auto *b = makeNamed<QPushButton>(parent, name);
    b->setText(caption);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip)
{
    auto *box = makeNamed<QCheckBox>(parent, name);
    box->setText(caption);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

QTabBar *makeTabs(QWidget *parent, const QString &name, const QList<std::pair<QString, QString>> &tabs)
{
    auto *bar = makeNamed<QTabBar>(parent, name);
    for (const auto &[caption, key] : tabs)
        bar->setTabData(bar->addTab(caption), key);
    return bar;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *g = makeNamed<QGroupBox>(parent, name);
    g->setTitle(caption);
    return g;
}

namespace {

// Bare arrows: the box's value is only the step pressed, never a number to
// read, so no text is shown (a clipped "0" read as a stray character).
class UpDownArrows : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    // As narrow as the arrows, yet with the few pixels of text room every
    // box keeps (no box is squeezed to nothing under its arrows).
    void fitToArrows()
    {
        constexpr int narrowest = 22, room = 6;
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, narrowest, std::max(sizeHint().height(), 1));
        const int field = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this).width();
        setFixedWidth(narrowest + std::max(0, room - field));
    }

protected:
    QString textFromValue(int) const override { return {}; }
};

} // namespace

QSpinBox *makeUpDown(QWidget *parent, const QString &name, QObject *context, std::function<void(bool up)> pressed)
{
    // The box the arrows step (the text box made just before them, beside
    // which they stand) holds a count: it takes only a number.
    if (parent) {
        const QList<QLineEdit *> boxes = parent->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        if (!boxes.isEmpty())
            takeNumbersOnly(boxes.last());
    }
    auto *arrows = new UpDownArrows(parent);
    arrows->setObjectName(name);
    arrows->setRange(-1, 1);
    arrows->setValue(0);
    arrows->setButtonSymbols(QSpinBox::UpDownArrows);
    arrows->fitToArrows();
    // The arrows are for the mouse: Tab goes from box to box past them (the
    // box beside them takes the count typed), and a click on them leaves the
    // cursor where it was.
    arrows->setFocusPolicy(Qt::NoFocus);
    QObject::connect(arrows, &QSpinBox::valueChanged, context, [arrows, pressed](int step) {
        if (step == 0)
            return;
        {
            QSignalBlocker block(arrows);
            arrows->setValue(0);
        }
        pressed(step > 0);
    });
    return arrows;
}

QWidget *withButton(QWidget *field, QAbstractButton *button)
{
    auto *cell = new QWidget(field->parentWidget());
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(field, 1);
    row->addWidget(button);
    markPickerButton(field, button);
    return cell;
}

void addKeyedTab(QTabBar *tabs, const QString &caption, const QString &key, const QString &toolTip)
{
    const int i = tabs->addTab(caption);
    tabs->setTabData(i, key);
    if (!toolTip.isEmpty())
        tabs->setTabToolTip(i, toolTip);
}

QString currentTabKey(const QTabBar *tabs)
{
    return tabs->currentIndex() < 0 ? QString() : tabs->tabData(tabs->currentIndex()).toString().toUpper();
}


void emptyCombo(QComboBox *box)
{
    box->clear();
    box->setEditText(QString());
}

} // namespace wms
