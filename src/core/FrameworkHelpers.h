/*
 * Stateless inline helpers that build procedure call text, read the current login and find a
 * form's MDI window.
 */
#pragma once

// Small helpers the screen framework's parts share; not for screens.

#include "core/Session.h"

#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace wms::framework {

// Nothing is put between the name and the first literal: "Proc " with "1" and "2" gives "Proc 1,
// 2".
inline QString call(const QString &procedure, std::initializer_list<QString> literals)
{
    QString text = procedure;
    bool first = true;
    for (const QString &literal : literals) {
        if (!first)
            text += QLatin1String(", ");
        text += literal;
        first = false;
    }
    return text;
}

inline bool isBaseLanguage()
{
    // No login gives an empty language, which counts as the base one.
    const QString language = Current_Login() ? Current_Login()->User_Language.trimmed() : QString();
    return language.isEmpty() || language.compare(QLatin1String("VANTREL"), Qt::CaseInsensitive) == 0;
}

inline bool userSignedOn()
{
    const SessionData *session = Current_Login();
    return session && session->Signed_On && !session->User_ID.isEmpty();
}

// A form with no parent, or another kind of parent, gives nullptr.
inline QMdiSubWindow *subWindowOf(QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

} // namespace wms::framework
