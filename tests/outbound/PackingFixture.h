#pragma once

// What the packing, shipment and truck loading screen tests share: a form
// of their own with a clerk signed on over the recording database, and the
// arguments of a recorded call text.

#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnFixture.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace wms::test {

// The arguments of a call text after its procedure name: texts unquoted,
// dates as yyyy-MM-dd, NULL and numbers as written.
inline QStringList callArgs(const QString &call)
{
    static const QRegularExpression literal(
        QStringLiteral("N'((?:[^']|'')*)'|\\{d\\s*'([^']*)'\\}|\\bNULL\\b|-?[0-9]+(?:\\.[0-9]+)?"));
    QStringList out;
    const int start = call.indexOf(u' ');
    auto it = literal.globalMatch(call.mid(start < 0 ? 0 : start));
    while (it.hasNext()) {
        const auto m = it.next();
        out << (m.hasCaptured(1) ? m.captured(1) : m.hasCaptured(2) ? m.captured(2) : m.captured(0));
    }
    return out;
}

// A screen built on its own (no main window) with CLERK1 signed on over the
// recording database; the form goes before the database and the session.
template <typename Form>
class RecordedFormTest : public SignedOnFixture
{
protected:
    // The shared set-up, then the clerk at the given access level.
    void signOn(int accessLevel)
    {
        SignedOnFixture::SetUp();
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = accessLevel;
        session.Signed_On = true;
        pickers::setSessionValuesForTest({});
    }

    void TearDown() override
    {
        form.reset();
        SignedOnFixture::TearDown();
    }

    std::unique_ptr<Form> form;
};

} // namespace wms::test
