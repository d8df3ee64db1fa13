// A Find that finds nothing leaves no other document on the screen.
#include "core/DocumentFind.h"

#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FormBase.h"
#include "core/KeyBox.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/UnsavedEdits.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

namespace wms {

namespace {
// The client the screen of a key box works on: its client box (cboClient or
// txtClient), empty when it has none.
QString screenClient(const QWidget *keyControl)
{
    const FormBase *form = FormBase::of(keyControl);
    const QWidget *screen = form ? form->formWidget() : keyControl->window();
    for (const char *name : {"cboClient", "txtClient"}) {
        if (const auto *box = screen ? screen->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr)
            return controlText(box).trimmed();
    }
    return QString();
}

// Why a key that found nothing names a row the user may not see (a document
// or item outside the user's clients or the group's limits): the refusal a
// call naming it answers; or why a document's number found nothing under the
// screen's client: it is another client's ("... belongs to client ...").
// Empty when it names no such row. Asked only for the
// documents and items the database knows by these words.
QString keyRefusal(const QWidget *keyControl, const QString &what, const QString &key)
{
    static const QSet<QString> asked = {QStringLiteral("Receipt"),     QStringLiteral("Sales order"),
                                        QStringLiteral("Transfer order"), QStringLiteral("Order"),
                                        QStringLiteral("Kit order"),   QStringLiteral("Works order"),
                                        QStringLiteral("Stock take"),  QStringLiteral("Returns advice"),
                                        QStringLiteral("Item"),        QStringLiteral("Pallet")};
    if (!asked.contains(what) || !workingDatabase())
        return QString();
    const auto rows = ExecuteSQL(QStringLiteral("key_refusal_get ") + SQL_Value(what, TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(key, TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(screenClient(keyControl), TypeCode::C));
    return rows && rows->rowCount() > 0 ? rows->text(0, u"refusal").trimmed() : QString();
}
} // namespace

QString keyRefusalText(QWidget *keyControl, const QString &what)
{
    const QString key = keyControl ? controlText(keyControl).trimmed() : QString();
    return key.isEmpty() ? QString() : keyRefusal(keyControl, what, key);
}

bool keyRefused(QWidget *keyControl, const QString &what)
{
    const QString key = keyControl ? controlText(keyControl).trimmed() : QString();
    const QString refusal = key.isEmpty() ? QString() : keyRefusal(keyControl, what, key);
    if (refusal.isEmpty())
        return false;
    Show_Message(refusal, QString(), Msg::Exclamation);
    return true;
}

bool documentFound(const std::optional<ResultSet> &rows, QWidget *keyControl, const QString &what,
                   const std::function<void()> &clearDocument, QString *refusal)
{
    if (refusal)
        refusal->clear();
    if (rows && rows->rowCount() > 0) {
        // A typed key's document over what is typed on the screen: asked
        // now that it is known to be found; No shows nothing of it.
        const QPointer<QWidget> held(keyControl);
        if (!foundKeyMayShow(keyControl) || (keyControl && !held))
            return false;
        keyShowsDocument(keyControl, true);
        return true;
    }
    documentNotFound(keyControl, what, clearDocument, rows.has_value(), refusal);
    return false;
}

void documentNotFound(QWidget *keyControl, const QString &what, const std::function<void()> &clearDocument,
                      bool answered, QString *refusal)
{
    if (refusal)
        refusal->clear();
    const QString key = keyControl ? controlText(keyControl).trimmed() : QString();
    noteKeyNotFound(keyControl);
    // A key typed over no document of its box shown, where the user typed a
    // new document's header: all of it is the user's, kept; the key is said.
    // Over a document shown the document is cleared: no save acts on it
    // under the key now typed.
    // A typed key over a document shown with edits made to it: a key said
    // unknown drops none of them (the document stays under its own key); a
    // key that starts a new document (nothing said) clears them once the
    // user agrees.
    const bool keepsShownEdits = answered && !key.isEmpty() && keyControl && unknownKeyKeepsShownEdits(keyControl);
    if (keepsShownEdits && what.isEmpty()) {
        const QPointer<QWidget> held(keyControl);
        if (!keyMayLoadOverEdits(keyControl) || !held) {
            unknownKeyKeptWork(held);
            return;
        }
    }
    const bool keepsTypedWork =
        answered && !key.isEmpty() && !what.isEmpty() && keyControl
        && ((keepsShownEdits && !what.isEmpty()) || unknownKeyKeepsTypedWork(keyControl));
    if (keepsTypedWork)
        unknownKeyKeptWork(keyControl);
    else {
        if (clearDocument)
            clearDocument();
        keyShowsDocument(keyControl, false);
        // What the clearing wrote is no edit: nothing typed was in it (a
        // document shown unchanged, or nothing typed over none).
        if (keyControl)
            fieldsSettledAround(keyControl);
    }
    if (keyControl)
        setControlText(keyControl, key);
    if (!answered || key.isEmpty() || what.isEmpty())
        return;
    const QString why = keyControl ? keyRefusal(keyControl, what, key) : QString();
    if (refusal)
        *refusal = why;
    const QPointer<QWidget> held(keyControl);
    Show_Message(why.isEmpty() ? what + u' ' + key + QStringLiteral(" not found.") : why, QString(),
                 Msg::Exclamation);
    // The document shown with its edits stays under its own key.
    if (keepsShownEdits && held)
        putBackShownKey(held);
    // The key said unknown stays in its box, selected for correcting: the
    // Tab or click that left the box does not carry the cursor on.
    if (held)
        keepForCorrecting(held);
}

} // namespace wms
