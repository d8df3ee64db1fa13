#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QGroupBox;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;

// Per-user grid columns: a user picks a grid key and either builds a new
// order of its columns by clicking the default columns in turn, or gives a
// single column a width of its own (in characters).
class frmGridTitle : public Screen
{
    Q_OBJECT

public:
    explicit frmGridTitle(QWidget *parent = nullptr);
    ~frmGridTitle() override;

    void cmdSave() override;
    void cmdClear() override;

    QString Grid_Key;
    QString Tab_Mode;

    // The handlers of the screen's controls.
    void tabPage_Click();
    void Grid_Click();
    void grdDefault_Click();
    void grdUser_Click();
    void txtUserWidth_Change();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QTabBar *tabPage;
    FlexGrid *Grid;
    FlexGrid *grdDefault;
    QGroupBox *fraResequence;
    FlexGrid *grdUser;
    QGroupBox *fraResize;
    QLineEdit *txtColNo;
    QLineEdit *txtColumnName;
    QLineEdit *txtColWidth;
    QLineEdit *txtUserWidth;
    RecordBinding m_resize;

    void Save_Resequence();
    void Save_Resize();

    int m_highlighted = 0;
    // An order built or a width typed and not yet saved.
    bool m_unsaved = false;
};

} // namespace wms
