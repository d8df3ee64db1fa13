#pragma once

#include "setup/WhseSetupPage.h"
#include "core/RecordBinding.h"
#include "core/RecordKey.h"

#include <QString>

class QGroupBox;
class QLineEdit;

namespace wms {

class LookupCombo;

class WhseSetupLitePage : public WhseSetupPage
{
    Q_OBJECT
public:
    explicit WhseSetupLitePage(frmWhseSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void loadList() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;
    void rowClicked(int row) override;

    void setUpPage();
    void Load_Lite_List();
    void Load_Lite_Record();
    void Redefine_Lite_Location();
    void Delete_Lite_Location();
    void Clear_Lite_Fields();
    int keptRow() const { return m_keptRow; }

private:
    QGroupBox *fraLite;
    QLineEdit *txtLiteLocation, *txtLiteHeight, *txtLiteWidth, *txtLiteDepth, *txtLiteVolume, *txtLiteWeight;
    LookupCombo *cboLiteZone, *cboLiteStatus;

    void dimensionChanged();
    void weightChanged();

    int m_keptRow = 0;
    // The location's usable dimensions, volume and weight, read from its row;
    // the zone and status pick from their lists.
    RecordBinding m_fields;
    // The attributes this page does not show, as the location holds them:
    // a save writes them back unchanged (empty until a location is read).
    struct Kept
    {
        QString checkDigit, palletUnit, multiSku, bonded, storage;
        QString phyHeight, phyWidth, phyDepth; // the page shows the usable dimensions only
    } m_kept;
    // The location shown: a save under another code that names a stored
    // location asks first (its attributes this page does not show would
    // otherwise take the fixed values).
    RecordKey m_shown;

    QString liteRead() const;
    void loadTypedLocation();
};

} // namespace wms
