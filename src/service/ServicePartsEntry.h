#pragma once

#include "core/ScreenPage.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace wms {

class FlexGrid;
class LookupCombo;

// The parts and service lines of a service job and the line being entered,
// as both the service request and the service action screens show them. The
// figures follow every change of quantity, price, discount or GST rate,
// worked out exactly from the typed values; a typed discount amount stands
// until the quantity, the price or the rate changes. The database computes
// the stored amounts itself, and a refused line stays in the boxes to be put
// right. With totals, the job's total amount and GST total are the sums of
// its stored lines.
class ServicePartsEntry : public ScreenPage
{
    Q_OBJECT
public:
    QWidget *frame() const override;
    void showPage() override;

    void fillWarehouses(const QString &client);

protected:
    ServicePartsEntry(QWidget *shell, const QString &layoutKey, bool withTotals);

    virtual QString client() const = 0;
    virtual QString consumerNo() const = 0;
    virtual QString jobNo() const = 0;

    // writeDiscount false: the discount amount box is being typed into.
    void computeAmounts(bool writeDiscount = true);
    // Reads the job's lines (none without a job), keeping the top row.
    void loadLines();
    // Sends the line; true when the database took it (the list is read again
    // and the entry emptied).
    bool saveLine();
    void clearEntry();
    void clearLines();
    // The job's clear: no warehouse or location, no discount rate, GST
    // amount or totals, the GST rate of the configuration.
    void resetEntryForJob();

    // Rows 0 to 4 of the entry, for a screen to add its own boxes or button.
    QGridLayout *entryLayout() const { return m_entry; }

    QGroupBox *fraParts;
    QLineEdit *txtLineNo, *txtPartsName, *txtQty, *txtUnitPrice, *txtLineAmount, *txtDiscountRate,
        *txtDiscountAmount, *txtNetAmount, *txtGSTrate, *txtGSTamount;
    QLineEdit *txtTotalAmount = nullptr, *txtGSTtotal = nullptr;
    LookupCombo *cboPartsCode, *cboWarehouse, *cboLocation;
    FlexGrid *grdParts;

private:
    void cboLocation_DropDown();
    // The currency of the job's money: its client's company's.
    QString jobCurrency() const;

    QString m_layoutKey;
    QGridLayout *m_entry;
    bool m_discountTyped = false;
};

} // namespace wms
