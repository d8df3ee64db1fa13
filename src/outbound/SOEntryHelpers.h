/*
 * Wraps the login, message box and result set calls so that callers get an empty string, not a
 * check to write, when the login, row or column is missing.
 */
#pragma once

// Small helpers shared by the source files of the sales order screen.

#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <optional>

namespace wms::soentry {

inline const QString kDataEntry = QStringLiteral("DATA ENTRY");

inline QString userId()
{
    return Current_Login() ? Current_Login()->User_ID : QString();
}

inline int ask(const QString &text, int style)
{
    return Messages().showBox(style, Program().App_Title, text);
}

inline void box(const QString &text, int icon)
{
    Messages().showBox(icon | Msg::OkOnly, Program().App_Title, text);
}

// Rows count from zero: with two rows, asking for row 2 gives an empty string.
inline QString col(const std::optional<ResultSet> &rows, QStringView column, int row = 0)
{
    return rows && rows->rowCount() > row && rows->hasColumn(column) ? rows->text(row, column) : QString();
}

} // namespace wms::soentry
