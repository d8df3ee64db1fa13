#pragma once

// Small helpers shared by the despatch and delivery confirmation screens.

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"

#include <QDateTime>
#include <QTabBar>

#include <optional>

namespace wms::despatch {

inline void addTab(QTabBar *tabs, const QString &caption, const QString &key, const QString &tip = {})
{
    const int i = tabs->addTab(caption);
    tabs->setTabData(i, key);
    if (!tip.isEmpty())
        tabs->setTabToolTip(i, tip);
}

inline QString tabKey(const QTabBar *tabs)
{
    return tabs->currentIndex() < 0 ? QString() : tabs->tabData(tabs->currentIndex()).toString().toUpper();
}

// The index of the tab with that key; -1 when none has it.
inline int tabIndex(const QTabBar *tabs, const QString &key)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The status of a changing call's answer row; -1 without a row.
inline int answerStatus(const std::optional<ResultSet> &rows)
{
    return rows && rows->rowCount() > 0 && rows->hasColumn(u"SQLstatus") ? rows->text(0, u"SQLstatus").toInt() : -1;
}

// Empties a grid to its title row.
inline void emptyGrid(FlexGrid *grid)
{
    grid->setRows(grid->FixedRows());
}

// A despatch session number: the user's ID and "yyMMddHHmmss". Two starts
// within one second never share a number: a time already handed out moves
// on by one second.
inline QString despatchSessionNo(const QString &userId)
{
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTime();
    now = now.addMSecs(-now.time().msec());
    if (last.isValid() && now <= last)
        now = last.addSecs(1);
    last = now;
    return userId + now.toString(QStringLiteral("yyMMddHHmmss"));
}

} // namespace wms::despatch
