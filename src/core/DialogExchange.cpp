#include "core/DialogExchange.h"

#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "core/ScreenRegistry.h"

#include <QDialog>

#include <memory>

namespace wms {

std::optional<DialogValues> exchangeWithDialog(const QString &formName, const DialogValues &values)
{
    std::unique_ptr<QWidget> form(ScreenRegistry::instance().create(formName));
    auto *dialog = qobject_cast<QDialog *>(form.get());
    auto *bound = dynamic_cast<BoundDialog *>(form.get());
    if (!dialog || !bound) {
        Show_Message(dialogNotAvailableText(formName), QString(), Msg::Information);
        return std::nullopt;
    }
    bound->exchangeBinding().setValues(values);
    bound->takeValues(values);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    DialogValues answer = bound->exchangeBinding().values();
    const DialogValues given = bound->givenValues();
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        answer.insert(it.key(), it.value());
    return answer;
}

} // namespace wms
