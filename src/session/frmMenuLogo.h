#pragma once

#include "core/Screen.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace wms {

class MenuRights;

// The menu page: the signed-on user's menu tree. Choosing an option (double
// click or Enter) hands its menu option name to the router. It stays open
// behind the screens; Return never closes it.
class frmMenuLogo : public Screen
{
    Q_OBJECT
public:
    explicit frmMenuLogo(QWidget *parent = nullptr);

    // Fills the tree from the rights; the first menu (the System menu when
    // the user has it) is opened.
    void loadMenu(const MenuRights &rights);
    // The option of a tree entry; empty for a menu.
    static QString optionOf(const QTreeWidgetItem *item);
    // Chooses the option as a double click would.
    void chooseOption(const QString &optionName);

private:
    QLabel *lblCompany;
    QTreeWidget *tvwMenu;

    void choose(QTreeWidgetItem *item);
};

} // namespace wms
