#pragma once

// Small helpers shared by the source files of the receipt screen.

#include "inbound/frmReceipt.h"

#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <optional>

namespace wms::receipt {

inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kManual = QStringLiteral("MANUAL");

frmReceipt::CommandStarter &commandStarter();

inline QString userId()
{
    return Current_Login() ? Current_Login()->User_ID : QString();
}

// A box titled with the program's title; answers the button pressed.
inline int ask(const QString &text, int style)
{
    return Messages().showBox(style, Program().App_Title, text);
}

inline void box(const QString &text, int icon)
{
    Messages().showBox(icon | Msg::OkOnly, Program().App_Title, text);
}

inline QString firstText(const std::optional<ResultSet> &rows, QStringView column)
{
    return rows && rows->rowCount() > 0 && rows->hasColumn(column) ? rows->text(0, column) : QString();
}

} // namespace wms::receipt
