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

// The answer row of a changing procedure.
struct Answer
{
    bool answered = false;
    int status = -1;
    QString msg;
    QString msg2;
};

inline Answer answerOf(const std::optional<ResultSet> &rows)
{
    Answer a;
    if (!rows || rows->rowCount() == 0)
        return a;
    a.answered = true;
    a.status = rows->text(0, u"SQLstatus").toInt();
    a.msg = rows->hasColumn(u"sqlmsg") ? rows->text(0, u"sqlmsg") : QString();
    a.msg2 = rows->hasColumn(u"sqlmsg2") ? rows->text(0, u"sqlmsg2") : QString();
    return a;
}

// Shows an answer with the information icon when it is a success (status 0,
// or any status not below 0 when warnings count as done), critical otherwise.
inline void showAnswer(const Answer &a, bool warningIsDone = false)
{
    if (!a.answered)
        return;
    const bool done = warningIsDone ? a.status >= 0 : a.status == 0;
    Show_Message(a.msg, a.msg2, done ? Msg::Information : Msg::Critical);
}

} // namespace wms::receipt
