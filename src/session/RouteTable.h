#pragma once

#include <QList>
#include <QString>

namespace wms {

// Where a menu option leads: the form by its name and, for a screen that keeps
// one instance per mode, the mode tag ("g_f" + mode). An empty tag means a
// single-instance screen.
struct MenuRoute
{
    QString optionName;
    QString formName;
    QString modeTag;

    bool isMultiMode() const { return !modeTag.isEmpty(); }
};

// Every menu option of the program with its form and mode tag.
const QList<MenuRoute> &menuRoutes();
// The route of an option (names compared without case); nullptr when unknown.
const MenuRoute *findMenuRoute(const QString &optionName);

} // namespace wms
