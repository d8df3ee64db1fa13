#include "core/Session.h"

namespace wms {

namespace {
SessionData g_defaultSession;
SessionData *g_session = &g_defaultSession;
Database *g_database = nullptr;
} // namespace

ProgramValues &Program()
{
    static ProgramValues values;
    return values;
}

SessionData *Current_Login() { return g_session; }

void installSession(SessionData *session) { g_session = session ? session : &g_defaultSession; }

Database *Working_Database() { return g_database; }

void installWorkingDatabase(Database *database) { g_database = database; }

} // namespace wms
