/*
 * Turns the user's menu rights into a tree and hands the option picked there to MenuOptionCall.
 * loadMenu stores under OptionRole the name of each option, or an empty text for a menu, and
 * choose reads that text to tell the two apart. An entry activated in the tree and a name passed
 * to chooseOption both go through choose, except that a name not found in the tree goes straight
 * to MenuOptionCall.
 */
#include "session/frmMenuLogo.h"

#include "core/Messages.h"
#include "session/LoginClass.h"
#include "session/MenuRights.h"
#include "session/MenuRouter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wms {

namespace {
// Keeps the option name apart from the visible text, which is translated and so cannot serve as a
// key.
constexpr int OptionRole = Qt::UserRole + 1;
}

frmMenuLogo::frmMenuLogo(QWidget *parent)
    : Screen(parent)
    , lblCompany(new QLabel(this))
    , tvwMenu(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmMenuLogo"));
    setWindowTitle(QStringLiteral("Menu"));
    setCaptionFromStatusBar(false);
    setToolbarLetters(QLatin1String(""));
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    QFont font = lblCompany->font();
    font.setBold(true);
    lblCompany->setFont(font);
    tvwMenu->setObjectName(QStringLiteral("tvwMenu"));
    tvwMenu->setHeaderHidden(true);
    tvwMenu->setColumnCount(1);
    tvwMenu->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCompany);
    layout->addWidget(tvwMenu, 1);
    connect(tvwMenu, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item, int) { choose(item); });
    resize(320, 480);
}

void frmMenuLogo::loadMenu(const MenuRights &rights)
{
    tvwMenu->clear();
    if (const LoginClass *login = Login())
        lblCompany->setText(login->Company.isEmpty() ? login->ReportCompany : login->Company);
    // A std::function, because the lambda has to call itself by name to go down into submenus. The
    // recursion ends at entries that are not menus, so the rights must not place a menu inside
    // itself.
    std::function<void(QTreeWidgetItem *, const QString &)> addChildren = [&](QTreeWidgetItem *parent,
                                                                              const QString &menu) {
        for (const MenuEntry &e : rights.children(menu)) {
            auto *item = new QTreeWidgetItem(parent, {Translate(e.description)});
            item->setData(0, OptionRole, e.isMenu ? QString() : e.name);
            item->setToolTip(0, e.name);
            if (e.isMenu)
                addChildren(item, e.name);
        }
    };
    QTreeWidgetItem *system = nullptr;
    for (const MenuEntry &top : rights.topMenus()) {
        auto *item = new QTreeWidgetItem(tvwMenu, {Translate(top.description)});
        item->setData(0, OptionRole, QString());
        addChildren(item, top.name);
        // A top menu without entries is left out; deleting the item also takes it out of the tree.
        // This comes before the choice below, so system never points to a deleted item.
        if (item->childCount() == 0) {
            delete item;
            continue;
        }
        // The first menu kept stands in until mnuTopSystem replaces it: with menus A,
        // mnuTopSystem, B, system is A, then mnuTopSystem, and B leaves it alone.
        if (!system || top.name == QLatin1String("mnuTopSystem"))
            system = item;
    }
    if (system) {
        system->setExpanded(true);
        tvwMenu->setCurrentItem(system);
    }
}

QString frmMenuLogo::optionOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, OptionRole).toString() : QString();
}

void frmMenuLogo::choose(QTreeWidgetItem *item)
{
    const QString option = optionOf(item);
    // Empty for a menu and also for a null item, hence the second check.
    if (option.isEmpty()) {
        if (item)
            item->setExpanded(!item->isExpanded());
        return;
    }
    MenuOptionCall(option, item->text(0));
}

void frmMenuLogo::chooseOption(const QString &optionName)
{
    for (QTreeWidgetItemIterator it(tvwMenu); *it; ++it) {
        if (optionOf(*it).compare(optionName, Qt::CaseInsensitive) == 0) {
            tvwMenu->setCurrentItem(*it);
            choose(*it);
            return;
        }
    }
    // Not in the tree: the call is still made, but without the entry's text as second argument.
    MenuOptionCall(optionName);
}

} // namespace wms

#include "moc_frmMenuLogo.cpp"
