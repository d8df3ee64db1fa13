/*
 * Runs a registered dialog like a function call: values go in, the dialog runs modally, and a
 * merged map of answers comes back, or nothing. The shorter overload passes null for the cancelled
 * values.
 */
#include "core/DialogExchange.h"

#include "core/DialogParent.h"
#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "core/ScreenRegistry.h"

#include <QDialog>

#include <memory>

namespace wms {

std::optional<DialogValues> exchangeWithDialog(const QString &formName, const DialogValues &values)
{
    return exchangeWithDialog(formName, values, nullptr);
}

std::optional<DialogValues> exchangeWithDialog(const QString &formName, const DialogValues &values,
                                               DialogValues *givenWhenCancelled)
{
    const OwnedDialog<QWidget> form(ScreenRegistry::instance().create(formName));
    auto *dialog = qobject_cast<QDialog *>(form.get());
    // BoundDialog is no QObject, so this sideways cast needs dynamic_cast.
    auto *bound = dynamic_cast<BoundDialog *>(form.get());
    if (!dialog || !bound) {
        Show_Message(dialogNotAvailableText(formName), QString(), Msg::Information);
        return std::nullopt;
    }
    bound->exchangeBinding().setValues(values);
    bound->takeValues(values);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!form) // taken along by its parent while it ran: it gave nothing
        return std::nullopt;
    if (!accepted) {
        // Written only on a cancel; after any other outcome the caller's map is untouched.
        if (givenWhenCancelled)
            *givenWhenCancelled = bound->givenValues();
        return std::nullopt;
    }
    DialogValues answer = bound->exchangeBinding().values();
    const DialogValues given = bound->givenValues();
    // insert replaces, so a given value wins over a bound field of the same name: bound "1" and
    // given "2" answer "2".
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        answer.insert(it.key(), it.value());
    return answer;
}

} // namespace wms
