#pragma once

#include <QWidget>

class QLabel;

namespace wms {

// "Connecting to <profile>": shown while the program connects; it closes
// itself after three seconds.
class frmStartupNotice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 3000;

    explicit frmStartupNotice(const QString &profile, QWidget *parent = nullptr);

private:

    QLabel *lblNotice;
};

} // namespace wms
