/*
 * Holds the program-wide values and the pointers to the current session and the working database.
 * The session pointer is never null: it starts at a plain default object, and installing null goes
 * back to it. Neither installed object is owned here, so its owner must install another, or null,
 * before destroying it.
 */
#include "core/Session.h"

#include <QLocale>

namespace wms {

namespace {
SessionData g_defaultSession;
SessionData *g_session = &g_defaultSession;
Database *g_database = nullptr;
} // namespace

ProgramValues &Program()
{
    // Numbers are typed and shown with the workstation's separators.
    static ProgramValues values = [] {
        ProgramValues v;
        const QLocale locale = QLocale::system();
        v.Decimal_Separator = locale.decimalPoint();
        v.Thousands_Separator = locale.groupSeparator();
        return v;
    }();
    return values;
}

SessionData *Current_Login() { return g_session; }

void installSession(SessionData *session) { g_session = session ? session : &g_defaultSession; }

QString supportUserId() { return g_session->Support_User_ID.trimmed().toUpper(); }

bool isSupportUser()
{
    // A blank user ID never matches, even when the configured ID is blank too.
    const QString user = g_session->User_ID.trimmed();
    return !user.isEmpty() && user.compare(supportUserId(), Qt::CaseInsensitive) == 0;
}

Database *workingDatabase() { return g_database; }

void installWorkingDatabase(Database *database) { g_database = database; }

QString signedOnUserId()
{
    return Current_Login() ? Current_Login()->User_ID : QString();
}

} // namespace wms
