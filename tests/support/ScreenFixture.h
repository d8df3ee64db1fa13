#pragma once

#include "core/ScreenFramework.h"
#include "pickers/PickerSession.h"
#include "support/GridLayoutAnswer.h"
#include "support/SignedOnFixture.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace wms::test {

// Puts back the session values the pickers read and move (current client,
// company and warehouse, grid settings), as a fresh sign-on leaves them.
inline void resetPickerSession()
{
    pickers::setSessionValuesForTest({});
    pickers::setCurrentClient({});
    pickers::setCurrentCompany({});
    pickers::setCurrentWarehouse({});
}

// A signed-on clerk of group STORES (level 50) at a main window, on warehouse
// WH01. Every grid is laid out with 26 columns, wide enough for any list of
// the business screens.
class ScreenFixture : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        session.User_Group = QStringLiteral("STORES");
        session.AccessLvl = 50;
        resetPickerSession();
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        answerGridLayout(db, 26);
        showMainFrame();
    }

    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &modeTag = {})
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test"), modeTag));
        QCoreApplication::processEvents();
        return w;
    }

    // The literals of a call text in order: "N'x'" gives x (a doubled
    // apostrophe inside as one), NULL and numbers as written.
    static QStringList literalsOf(const QString &callText)
    {
        QStringList out;
        static const QRegularExpression literal(
            QStringLiteral("N'((?:[^']|'')*)'|\\bNULL\\b|\\bnull\\b|-?[0-9]+(\\.[0-9]+)?"));
        const int start = callText.indexOf(u' ');
        auto it = literal.globalMatch(callText.mid(start < 0 ? 0 : start));
        while (it.hasNext()) {
            const auto m = it.next();
            out << (m.captured(0).startsWith(u'N') && m.captured(0).size() > 1 && m.captured(0).at(1) == u'\''
                        ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))
                        : m.captured(0));
        }
        return out;
    }
};

} // namespace wms::test
