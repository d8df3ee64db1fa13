#pragma once

#include <QProxyStyle>

namespace wms {

// The program's style: the platform's own, except that the icons of a
// toolbar's extension button (shown only when a toolbar does not fit) are
// made the first time one is drawn. Making them loads every image format
// plugin, which every start would otherwise pay for with the main window's
// toolbar.
class DeferredIconStyle final : public QProxyStyle
{
public:
    explicit DeferredIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace wms
