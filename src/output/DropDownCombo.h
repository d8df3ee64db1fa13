#pragma once

#include <QComboBox>

namespace wms {

// A combo box whose drop-down (the arrow, or F2) opens a lookup instead of
// its own list: it tells the screen through dropDown() and shows no list.
class DropDownCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownCombo(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void dropDown();
};

} // namespace wms
