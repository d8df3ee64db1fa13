#pragma once

#include "core/ScreenPage.h"

class QGroupBox;
class QLabel;
class QTabBar;

namespace wms {

class frmQueryItem;
class LookupCombo;

// The item inquiry's Serial Query tab: ten kinds of search (sub-tabs), a
// from and a to box whose meaning and lookup follow the kind, and the serial
// number and serial movement queries.
class QueryItemSerialPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QueryItemSerialPage(frmQueryItem *shell);

    QWidget *frame() const override;
    // The sub-tab's range boxes and grid layout (tabSerial Click).
    void showPage() override;
    void getRecord() override { Run_Serial_Query(); }

    QString subTabKey() const;
    QString rangeFrom() const;
    QString rangeTo() const;
    void Run_Serial_Query();
    void Get_Serial_Numbers();
    void Get_Serial_Movements();
    // The lookup of a range box (0 from, 1 to) for the sub-tab in front.
    void Lookup_Serial_Criterion(int index);
    // The call of the serial number query for the criteria as they stand;
    // empty (after a message) when a delivery date is no date.
    QString serialCall() const;

private:
    void Set_Serial_Range_Labels(const QString &rangeWord, bool enabled);

    frmQueryItem *m_shell;
    QGroupBox *fraSerial;
    QTabBar *tabSerial;
    LookupCombo *cboSerial[2];
    QLabel *lblSerial[2];
};

} // namespace wms
