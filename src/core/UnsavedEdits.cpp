// What the user typed into a screen's record is not dropped unasked.
#include "core/UnsavedEdits.h"

#include "core/AppFilter.h"
#include "core/ControlText.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace wms {

namespace {

constexpr const char *FormProperty = "wmsKeepsRecordEdits";
constexpr const char *FieldProperty = "wmsRecordField";
constexpr const char *KeyFieldProperty = "wmsRecordKeyField";
constexpr const char *LineStartProperty = "wmsLineStartField";
constexpr const char *LineBoxesProperty = "wmsLineBoxes";
// Set on a field at the user's first change since it was settled: what it
// showed before that change.
constexpr const char *TouchedProperty = "wmsFieldTouched";
constexpr const char *ShownBeforeProperty = "wmsFieldShownBefore";
// A key box whose document the form shows (keyShowsDocument), and the key
// said unknown and kept in it with the user's typed work.
constexpr const char *ShowsDocumentProperty = "wmsKeyShowsDocument";
constexpr const char *UnknownKeptProperty = "wmsUnknownKeyKept";

// The edits a Yes to "load over them" settled, until the load is known to
// have found its document: a key that finds none drops nothing of a new
// document typed, so they count again (unknownKeyKeepsTypedWork).
struct AgreedDrop
{
    QPointer<QWidget> field;
    QString shownBefore;
};
QList<AgreedDrop> &agreedDrops()
{
    static QList<AgreedDrop> drops;
    return drops;
}

// What a field shows, for comparing: a tick box's tick, any other control's text.
QString shownValue(const QWidget *field)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(field); button && button->isCheckable())
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return controlText(field);
}

bool isField(const QWidget *w)
{
    return w && (w->property(FieldProperty).toBool() || w->property(KeyFieldProperty).toBool());
}

// The field an input event reaches: the widget itself, or the field it is
// part of (a combo's line edit or open list, a spin box's text, a text
// area's viewport), never past the form.
QWidget *fieldOf(QObject *receiver)
{
    auto *w = qobject_cast<QWidget *>(receiver);
    for (int depth = 0; w && depth < 6; ++depth, w = w->parentWidget()) {
        if (isField(w))
            return w;
        if (w->property(FormProperty).toBool())
            return nullptr;
    }
    return nullptr;
}

bool isTextEditor(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w);
}

// Keys that move on or command, and change no box.
bool changesNothing(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_F1:
    case Qt::Key_F3:
        return true;
    default:
        // F2 and F4 open a box's list or lookup; the others are commands.
        return key->key() >= Qt::Key_F5 && key->key() <= Qt::Key_F35;
    }
}

// Whether an input event may change the field it reaches.
bool mayChange(const QEvent *event, const QObject *receiver, const QWidget *field)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return !changesNothing(static_cast<const QKeyEvent *>(event));
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        // A click into a text places the cursor; one on a list's arrow, a
        // tick box or a spin box's arrows, or a middle click (paste), changes.
        const auto *w = qobject_cast<const QWidget *>(receiver);
        if (event->type() != QEvent::Wheel
            && static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return true;
        if (isTextEditor(field))
            return false;
        if (event->type() == QEvent::Wheel)
            return w && w->hasFocus();
        return !(isTextEditor(w) && w != field);
    }
    default:
        return false;
    }
}

void touch(QWidget *field)
{
    if (field->property(TouchedProperty).toBool())
        return;
    field->setProperty(ShownBeforeProperty, shownValue(field));
    field->setProperty(TouchedProperty, true);
}

void settle(QWidget *field)
{
    if (!field)
        return;
    field->setProperty(TouchedProperty, QVariant());
    field->setProperty(ShownBeforeProperty, QVariant());
}

// A field of the record, not a box of its key (a line's first box is the line's).
bool isRecordFieldNow(const QWidget *field)
{
    return field->property(FieldProperty).toBool()
        && (!field->property(KeyFieldProperty).toBool() || field->property(LineStartProperty).toBool());
}

bool holdsEdit(const QWidget *field)
{
    return isRecordFieldNow(field) && field->property(TouchedProperty).toBool()
        && shownValue(field) != field->property(ShownBeforeProperty).toString();
}

// The user's first change of a field since it was settled notes what it
// showed before it (seen before the field takes the key or click).
class FieldTouchWatch final : public QObject
{
public:
    static void install() { installAppFilterOnce<FieldTouchWatch>(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        QWidget *field = fieldOf(watched);
        if (field && field->isEnabled() && mayChange(event, watched, field))
            touch(field);
        return false;
    }

public:
    using QObject::QObject;
};

// The forms' work that no box shows (keepsUnsavedWork), by form.
QHash<const QWidget *, std::function<bool()>> &unsavedWork()
{
    static QHash<const QWidget *, std::function<bool()>> work;
    return work;
}

bool holdsUnsavedWork(const QWidget *form)
{
    const auto it = unsavedWork().constFind(form);
    return it != unsavedWork().cend() && it.value() && it.value()();
}

QWidget *formOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->property(FormProperty).toBool())
            return w;
    return nullptr;
}

QList<QWidget *> fieldsOf(const QWidget *form)
{
    QList<QWidget *> out;
    if (!form)
        return out;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (isField(w))
            out << w;
    return out;
}

} // namespace

void keepsRecordEdits(QWidget *form)
{
    if (!form)
        return;
    form->setProperty(FormProperty, true);
    FieldTouchWatch::install();
}

void watchRecordField(QWidget *control)
{
    if (!control)
        return;
    control->setProperty(FieldProperty, true);
    FieldTouchWatch::install();
}

void watchRecordFieldsIn(QWidget *container, std::initializer_list<const QWidget *> except)
{
    if (!container)
        return;
    const auto excluded = [&except](const QWidget *w) {
        for (const QWidget *e : except)
            if (e && (e == w || e->isAncestorOf(w)))
                return true;
        return false;
    };
    for (QWidget *w : container->findChildren<QWidget *>()) {
        // A combo's or spin box's own text box is the combo's, the spin box's.
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(w);
        const bool box = qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
                         || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                         || (button && button->isCheckable());
        if (box && !excluded(w) && !w->property(KeyFieldProperty).toBool())
            watchRecordField(w);
    }
}

void watchRecordKeyField(QWidget *control)
{
    if (!control)
        return;
    control->setProperty(KeyFieldProperty, true);
    FieldTouchWatch::install();
}

void recordFieldsSettled(const QList<QWidget *> &controls)
{
    // A line's boxes show one line: a line loaded or emptied through some of
    // them settles every box of its page (those the screen fills by hand too).
    QList<QWidget *> pages;
    for (QWidget *control : controls) {
        settle(control);
        for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
            if (w->property(LineBoxesProperty).toBool()) {
                if (!pages.contains(w))
                    pages << w;
                break;
            }
    }
    for (QWidget *page : pages)
        for (QWidget *field : page->findChildren<QWidget *>())
            if (field->property(FieldProperty).toBool())
                settle(field);
}

void linePageBoxesSettleTogether(QWidget *page)
{
    if (page)
        page->setProperty(LineBoxesProperty, true);
}

void formFieldsSettled(QWidget *form)
{
    recordFieldsSettled(fieldsOf(form));
}

void formShowsNoDocument(QWidget *form)
{
    for (QWidget *field : fieldsOf(form)) {
        field->setProperty(ShowsDocumentProperty, QVariant());
        field->setProperty(UnknownKeptProperty, QVariant());
    }
}

void shownFieldsSaved(QWidget *form)
{
    for (QWidget *field : fieldsOf(form))
        if (field->isVisible())
            settle(field);
}

void startsALine(QWidget *box)
{
    if (box)
        box->setProperty(LineStartProperty, true);
}

bool isRecordField(const QWidget *control)
{
    return control && isRecordFieldNow(control);
}

QList<QWidget *> editedFields(const QWidget *form)
{
    QList<QWidget *> out;
    for (QWidget *field : fieldsOf(form))
        if (holdsEdit(field))
            out << field;
    return out;
}

TypedWork typedWorkIn(QWidget *inForm)
{
    TypedWork work;
    if (QWidget *form = formOf(inForm))
        for (QWidget *field : editedFields(form))
            work.fields.append({QPointer<QWidget>(field), controlText(field)});
    return work;
}

TypedWork shownWorkIn(QWidget *inForm)
{
    TypedWork work;
    if (QWidget *form = formOf(inForm))
        for (QWidget *box : form->findChildren<QWidget *>())
            if (qobject_cast<QComboBox *>(box)
                || (qobject_cast<QLineEdit *>(box) && !qobject_cast<QComboBox *>(box->parentWidget())))
                work.fields.append({QPointer<QWidget>(box), controlText(box)});
    return work;
}

void keepTypedWork(const TypedWork &work)
{
    for (const auto &[field, text] : work.fields)
        if (field && (qobject_cast<QLineEdit *>(field.data()) || qobject_cast<QComboBox *>(field.data()))
            && controlText(field) != text)
            setControlText(field, text);
}

bool hasUnsavedEdits(const QWidget *form)
{
    for (QWidget *field : fieldsOf(form))
        if (holdsEdit(field))
            return true;
    return form && holdsUnsavedWork(form);
}

void keepsUnsavedWork(QWidget *form, std::function<bool()> unsaved)
{
    if (!form)
        return;
    const bool known = unsavedWork().contains(form);
    unsavedWork().insert(form, std::move(unsaved));
    if (!known)
        QObject::connect(form, &QObject::destroyed, [form] { unsavedWork().remove(form); });
}

bool editsMayDrop(QWidget *form, Losing how, bool *asked)
{
    if (asked)
        *asked = false;
    // A dialog keeps its own Cancel.
    if (!form || qobject_cast<QDialog *>(form) || !hasUnsavedEdits(form))
        return true;
    if (asked)
        *asked = true;
    return mayLoseChanges(true, how);
}

bool keyMayLoadOverEdits(QWidget *keyBox)
{
    const QPointer<QWidget> box(keyBox);
    QWidget *form = formOf(keyBox);
    if (!form || qobject_cast<QDialog *>(form) || !hasUnsavedEdits(form))
        return true;
    const QPointer<QWidget> kept(form);
    if (mayLoseChanges(true, Losing::Cleared)) {
        if (kept) {
            agreedDrops().clear();
            for (QWidget *field : fieldsOf(kept))
                if (holdsEdit(field))
                    agreedDrops().append({field, field->property(ShownBeforeProperty).toString()});
            formFieldsSettled(kept);
        }
        return true;
    }
    // A key typed where no document of the box is shown (over an empty box,
    // or a key said unknown) stays as typed, selected: there is none to go
    // back to.
    const QString before = box ? box->property(ShownBeforeProperty).toString().trimmed() : QString();
    if (box && !keyShowsDocumentNow(box)
        && (before.isEmpty() || before.compare(box->property(UnknownKeptProperty).toString(), Qt::CaseInsensitive) == 0)) {
        if (auto *combo = qobject_cast<QComboBox *>(box.data()); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(box.data()))
            line->selectAll();
        return false;
    }
    // The key shown before the typing comes back: the screen still shows its record.
    putBackShownKey(box);
    return false;
}

void putBackShownKey(QWidget *box)
{
    if (box && box->property(TouchedProperty).toBool()) {
        setControlText(box, box->property(ShownBeforeProperty).toString());
        settle(box);
        if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
    }
}

namespace {
// The key box whose typed key is being looked up, and what came of it.
struct KeyLookup
{
    QPointer<QWidget> box;
    bool asked = false;
    bool keptBack = false;
    bool keptWork = false;
};
KeyLookup &keyLookup()
{
    static KeyLookup lookup;
    return lookup;
}
} // namespace

void keyLookupStarts(QWidget *keyBox)
{
    keyLookup() = KeyLookup{keyBox, false, false};
}

bool keyLookupEnds(QWidget *keyBox)
{
    KeyLookup &lookup = keyLookup();
    const bool keptBack = lookup.box == keyBox && lookup.keptBack;
    if (lookup.box == keyBox)
        lookup = KeyLookup{};
    return keptBack;
}

bool keyLookupPending(const QWidget *keyBox)
{
    return keyBox && keyLookup().box == keyBox && !keyLookup().asked;
}

bool keyLoadKeptBack(const QWidget *keyBox)
{
    return keyBox && keyLookup().box == keyBox && keyLookup().keptBack;
}

void unknownKeyKeptWork(QWidget *keyBox)
{
    if (keyBox && keyLookup().box == keyBox)
        keyLookup().keptWork = true;
}

bool keyLoadLeftScreen(const QWidget *keyBox)
{
    return keyBox && keyLookup().box == keyBox && (keyLookup().keptBack || keyLookup().keptWork);
}

bool foundKeyMayShow(QWidget *keyBox)
{
    if (!keyLookupPending(keyBox))
        return true;
    keyLookup().asked = true;
    if (keyMayLoadOverEdits(keyBox))
        return true;
    keyLookup().keptBack = true;
    return false;
}

bool unknownKeyKeepsShownEdits(QWidget *keyBox)
{
    if (!keyLookupPending(keyBox) || !keyShowsDocumentNow(keyBox))
        return false;
    keyLookup().asked = true;
    QWidget *form = formOf(keyBox);
    return form && !qobject_cast<QDialog *>(form) && hasUnsavedEdits(form);
}

void fieldsSettledAround(QWidget *inForm)
{
    if (QWidget *form = formOf(inForm))
        formFieldsSettled(form);
}

void noteUserPick(QWidget *box)
{
    QWidget *field = fieldOf(box);
    // A box with a list on a screen with a record, not one of its key, is the
    // record's: what is picked into it is saved with it.
    if (!field) {
        QWidget *combo = box;
        while (combo && !qobject_cast<QComboBox *>(combo) && !combo->property(FormProperty).toBool())
            combo = combo->parentWidget();
        QWidget *form = qobject_cast<QComboBox *>(combo) ? formOf(combo) : nullptr;
        bool hasRecord = false;
        for (const QWidget *f : fieldsOf(form))
            hasRecord = hasRecord || isRecordFieldNow(f);
        if (form && !qobject_cast<QDialog *>(form) && hasRecord && combo->isEnabled()) {
            watchRecordField(combo);
            field = combo;
        }
    }
    if (field && isRecordFieldNow(field))
        touch(field);
}

void keyShowsDocument(QWidget *keyBox, bool shown)
{
    if (!keyBox)
        return;
    keyBox->setProperty(ShowsDocumentProperty, shown ? QVariant(true) : QVariant());
    keyBox->setProperty(UnknownKeptProperty, QVariant());
    // The box shows the document's key now, typed or not.
    if (shown) {
        settle(keyBox);
        agreedDrops().clear();
    }
}

namespace {
quint64 g_keysNotFound = 0;
}

void noteKeyNotFound(QWidget *)
{
    ++g_keysNotFound;
}

quint64 keysNotFound()
{
    return g_keysNotFound;
}

bool keyShowsDocumentNow(const QWidget *keyBox)
{
    return keyBox && keyBox->property(ShowsDocumentProperty).toBool();
}

bool unknownKeyKeepsTypedWork(QWidget *keyBox)
{
    // (A code box's unknown code is no document's key.)
    if (!keyBox || !keyBox->property(KeyFieldProperty).toBool())
        return false;
    const QList<AgreedDrop> agreed = agreedDrops();
    agreedDrops().clear();
    QWidget *form = formOf(keyBox);
    if (!form || keyShowsDocumentNow(keyBox))
        return false;
    // What the user typed: a box of the form (a record's or another key's)
    // typed into and showing what it did not show before, or an edit a Yes
    // agreed to drop for this load.
    bool typed = false;
    for (const AgreedDrop &drop : agreed)
        typed = typed || (drop.field && form->isAncestorOf(drop.field) && shownValue(drop.field) != drop.shownBefore);
    for (const QWidget *field : fieldsOf(form))
        typed = typed
            || (field != keyBox && field->property(TouchedProperty).toBool() && !shownValue(field).trimmed().isEmpty()
                && shownValue(field) != field->property(ShownBeforeProperty).toString());
    if (!typed)
        return false;
    keyBox->setProperty(UnknownKeptProperty, shownValue(keyBox).trimmed());
    // Nothing was dropped: what a Yes agreed to drop counts as an edit again.
    for (const AgreedDrop &drop : agreed)
        if (drop.field && form->isAncestorOf(drop.field) && shownValue(drop.field) != drop.shownBefore) {
            drop.field->setProperty(ShownBeforeProperty, drop.shownBefore);
            drop.field->setProperty(TouchedProperty, true);
        }
    return true;
}

bool recordMayLoadOverEdits(QWidget *inForm, bool *asked)
{
    if (asked)
        *asked = false;
    QWidget *form = formOf(inForm);
    if (!form || qobject_cast<QDialog *>(form))
        return true;
    // What the load writes is the record's, not the user's (a box touched and
    // put back is no edit before, and must be none after).
    if (!hasUnsavedEdits(form)) {
        formFieldsSettled(form);
        return true;
    }
    if (asked)
        *asked = true;
    const QPointer<QWidget> kept(form);
    if (!mayLoseChanges(true, Losing::Cleared))
        return false;
    if (kept)
        formFieldsSettled(kept);
    return true;
}

bool rowMayLoadOverEdits(QWidget *lineBoxes, bool *asked)
{
    if (asked)
        *asked = false;
    QWidget *form = formOf(lineBoxes);
    if (!form || qobject_cast<QDialog *>(form))
        return true;
    QList<QWidget *> lineFields;
    for (QWidget *field : fieldsOf(form))
        if (field == lineBoxes || lineBoxes->isAncestorOf(field))
            lineFields << field;
    bool edited = false;
    for (const QWidget *field : lineFields)
        edited = edited || holdsEdit(field);
    if (!edited) {
        recordFieldsSettled(lineFields);
        return true;
    }
    if (asked)
        *asked = true;
    QList<QPointer<QWidget>> kept;
    for (QWidget *field : lineFields)
        kept << field;
    if (!mayLoseChanges(true, Losing::Cleared))
        return false;
    for (const QPointer<QWidget> &field : kept)
        settle(field);
    return true;
}

bool pickMayLoadOverEdits(QWidget *box, const QString &code)
{
    // The key shown picked again loads its record again, over the edits too.
    Q_UNUSED(code);
    if (!box || !box->property(KeyFieldProperty).toBool() || box->property(LineStartProperty).toBool())
        return true;
    return recordMayLoadOverEdits(box);
}

} // namespace wms
