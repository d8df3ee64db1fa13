#pragma once

#include "core/Dialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace wms {

// "Setup - Enabling Order Amendment": edits a client's order amendment mask.
// The mask goes in and comes out through the Tag of cmdUpdate; an empty Tag
// on the way out (Cancel, the close box) leaves the mask as it was.
class frmOrderStatus : public Dialog
{
    Q_OBJECT

public:
    explicit frmOrderStatus(QWidget *parent = nullptr);

    void InitCheckBox();
    void cmdUpdate_Click();
    void cmdAbort_Click();

    // Runs the dialog on a mask: the new mask, or an empty text when nothing changes.
    static QString editMask(const QString &mask, QWidget *parent = nullptr);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QGroupBox *fraStatus;
    std::array<QCheckBox *, 10> chkStatus{};
    QPushButton *cmdUpdate, *cmdAbort;

};

} // namespace wms
