#pragma once

// Small helpers shared by the source files of the receipt screen.

#include "inbound/frmReceipt.h"

#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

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

// A box and the button beside it, as one grid cell, so that the button sits
// at its box and never over another field's caption.
inline QWidget *withButton(QWidget *field, QPushButton *button)
{
    auto *cell = new QWidget(field->parentWidget());
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(field, 1);
    row->addWidget(button);
    return cell;
}

// Runs a look-up into the box; a look-up closed without a choice leaves the
// box as the clerk typed it instead of emptying it.
template <typename Lookup>
void lookupKeepingTyped(QComboBox *box, Lookup &&lookup)
{
    const QString typed = box->currentText();
    lookup();
    if (box->currentText().trimmed().isEmpty() && !typed.trimmed().isEmpty())
        box->setCurrentText(typed);
}

} // namespace wms::receipt
