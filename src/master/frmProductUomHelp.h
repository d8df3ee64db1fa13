#pragma once

#include "core/Dialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace wms {

// "Item UOM Setup Help": up to five packaging levels from the storage unit
// down, each lower level proposed from the one above, written into the
// caller's unit grid.
class frmProductUomHelp : public Dialog
{
    Q_OBJECT

public:
    explicit frmProductUomHelp(QWidget *parent = nullptr);

    static constexpr int Levels = 5;

    bool levelInUse(int i) const;
    void Quantity_Rule(int i);
    void Recalculate_Level(int i);
    void Weight_Rule(int i);
    void Unit_Rule(int i);
    // Writes the levels in use into the caller's grid; false when a field is missing.
    bool cmdUOMGenerate_Click();

protected:
    void Form_Load() override;

private:
    // Writes the sides of level i + 1 from those of level i holding qty of them.
    void deriveSides(int i, double qty);

    std::array<QGroupBox *, Levels> fraUOM{};
    std::array<QComboBox *, Levels> cboUOM{}, cboUOMtype{};
    std::array<QLineEdit *, Levels> txtQty{}, txtHeight{}, txtWidth{}, txtDepth{}, txtVolume{}, txtWeight{};

    bool m_writing = false;
};

} // namespace wms
