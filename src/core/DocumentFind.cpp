// A Find that finds nothing leaves no other document on the screen.
#include "core/DocumentFind.h"

#include "core/ControlText.h"
#include "core/Messages.h"

#include <QWidget>

namespace wms {

bool documentFound(const std::optional<ResultSet> &rows, QWidget *keyControl, const QString &what,
                   const std::function<void()> &clearDocument)
{
    if (rows && rows->rowCount() > 0)
        return true;
    documentNotFound(keyControl, what, clearDocument, rows.has_value());
    return false;
}

void documentNotFound(QWidget *keyControl, const QString &what, const std::function<void()> &clearDocument,
                      bool answered)
{
    const QString key = keyControl ? controlText(keyControl).trimmed() : QString();
    if (clearDocument)
        clearDocument();
    if (keyControl)
        setControlText(keyControl, key);
    if (answered && !key.isEmpty() && !what.isEmpty())
        Show_Message(what + u' ' + key + QStringLiteral(" not found."), QString(), Msg::Exclamation);
}

} // namespace wms
