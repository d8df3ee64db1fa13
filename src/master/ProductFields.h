/*
 * Describes the controls of the product record as two constant tables joined by control name.
 * Product_Fields ties a control to the column that fills it, to the way it is shown and to its
 * caption, and productField scans that table to find one row. Record_Call names the controls again
 * for the way back, as an ordered list of values for the update call. The two orders are
 * independent, so moving a row in one table does not move it in the other. A control that is
 * renamed has to be renamed in both tables, since nothing but the text of the name links them.
 */
#pragma once

namespace wms::master {

// The controls of the item record: how each is shown and the column that
// "get_product_info" answers for it.
enum class FieldKind { Text, Combo, List, Flag };

// One row of Product_Fields. The strings are literals that live as long as the program, so rows
// and pointers into them can be kept freely.
struct ProductField
{
    // The key that productField compares, exactly and with regard to case. The first matching row
    // wins, so a second row with the same name would never be found.
    const char *control;
    // Often differs from the control's name, as in txtUpdateBy, which is filled from "maker", or
    // txtStd, filled from "landed_price". Derive neither from the other.
    const char *column;
    FieldKind kind;
    const char *caption;
    // Zero on the combo, list and flag rows, and also on text rows such as txtShelfLife and
    // txtNetWeight, so it cannot be read there as a length of its own.
    int maxLength;
};

// In the order the load fills them (the order matters: the rules of the
// serial tab and the expiry flag see the values filled before them).
inline constexpr ProductField Product_Fields[] = {
    {"cboItemDescription", "description", FieldKind::Combo, "Product Description", 0},
    {"txtReorder", "reorder_level", FieldKind::Text, "Reorder Level", 10},
    {"txtMaxStock", "max_stock", FieldKind::Text, "Maximum Stock", 10},
    {"txtPalletCfg", "pallet_config", FieldKind::Text, "Pallet Configuration", 30},
    {"txtTolerance", "tolerance", FieldKind::Text, "Tolerance (%)", 5},
    {"txtSample", "sample_size", FieldKind::Text, "QA Sample Size", 10},
    {"txtPickTolerance", "pick_tolerance", FieldKind::Text, "OverPick Qty", 5},
    {"txtQuarantineDay", "quarantine_day", FieldKind::Text, "Quarantine (Days)", 5},
    {"cboAlternate", "alternate_code", FieldKind::Combo, "Alternate Code", 0},
    {"cboSubstitute", "substitute", FieldKind::Combo, "Substitute Item", 0},
    {"txtNumSerial", "num_serial", FieldKind::Text, "Serial # EACH", 3},
    {"txtPreAlert", "expiry_prealert", FieldKind::Text, "Pre Alert", 3},
    {"txtShelfLife", "shelf_life", FieldKind::Text, "Shelf Life", 0},
    {"chkZone", "auto_zoning", FieldKind::Flag, "Auto Zoning", 0},
    {"txtStackFactor", "stack_factor", FieldKind::Text, "Stack Factor", 0},
    {"txtNestingFactor", "nesting_factor", FieldKind::Text, "Nesting Factor", 0},
    {"txtNetWeight", "net_weight", FieldKind::Text, "Net Weight (Unit)", 0},
    {"cboHScode", "hs_code", FieldKind::Combo, "HS Code", 0},
    {"cboHSCodeRegion", "hs_code_region", FieldKind::Combo, "Region HS Code", 0},
    {"mskDegreeFr", "degree_fr", FieldKind::Text, "\u00b0 From", 0},
    {"mskDegreeTo", "degree_to", FieldKind::Text, "\u00b0 To", 0},
    {"chkDualUOM", "dual_uom", FieldKind::Flag, "Dual UOM", 0},
    {"chkBatch", "batch_no", FieldKind::Flag, "Batch Tracking", 0},
    {"chkLot", "lot_no", FieldKind::Flag, "Lot Tracking", 0},
    {"chkExpiry", "expiry_dt", FieldKind::Flag, "Expiry Date", 0},
    {"chkProd", "production_dt", FieldKind::Flag, "Production Date", 0},
    {"chkSize", "item_size", FieldKind::Flag, "Item Size", 0},
    {"chkColor", "item_color", FieldKind::Flag, "Item Color", 0},
    {"chkClass", "item_class", FieldKind::Flag, "Item Class", 0},
    {"chkWeight", "weight_required", FieldKind::Flag, "Weight", 0},
    {"chkDimensions", "dimensions", FieldKind::Flag, "Dimensions", 0},
    {"chkSupplier", "supplier", FieldKind::Flag, "Supplier", 0},
    {"chkAmbiance", "strict_ambiance_flag", FieldKind::Flag, "Strict Ambiance", 0},
    {"chkOwner", "owner", FieldKind::Flag, "Stock Owner", 0},
    {"chkCountryOrigin", "country_origin", FieldKind::Flag, "Country of Origin", 0},
    {"chkNonStandardPack", "nonstandard_pack", FieldKind::Flag, "PrePack Qty", 0},
    {"cboBillingGrp", "billing_group", FieldKind::List, "Billing Group", 0},
    {"cboGrade", "default_grade", FieldKind::List, "Receipt Grade", 0},
    {"cboStatus", "status", FieldKind::List, "Product Status", 0},
    {"cboBrand", "brand", FieldKind::Combo, "Brand", 0},
    {"cboProdGrp", "product_group", FieldKind::Combo, "Product Group", 0},
    {"cboCategory", "category", FieldKind::Combo, "Category", 0},
    {"cboSubCategory", "sub_category", FieldKind::Combo, "Sub Category", 0},
    {"cboSubCategory1", "sub_category_1", FieldKind::Combo, "Sub Category 1", 0},
    {"cboSubCategory2", "sub_category_2", FieldKind::Combo, "Sub Category 2", 0},
    {"cboSubCategory3", "sub_category_3", FieldKind::Combo, "Sub Category 3", 0},
    {"cboSubCategory4", "sub_category_4", FieldKind::Combo, "Sub Category 4", 0},
    {"cboSubCategory5", "sub_category_5", FieldKind::Combo, "Sub Category 5", 0},
    {"chkBonded", "bonded_flag", FieldKind::Flag, "Bonded Goods", 0},
    {"cboPickSeq", "pick_seq", FieldKind::Combo, "Density Sequence", 0},
    {"cboCurrency", "currency", FieldKind::Combo, "Currency", 0},
    {"txtFOB", "fob_price", FieldKind::Text, "FOB ", 13},
    {"txtStd", "landed_price", FieldKind::Text, "Landed", 13},
    {"txtOther", "ex_work_price", FieldKind::Text, "Ex-Work", 13},
    {"txtRetail", "retail_price", FieldKind::Text, "Retail", 13},
    {"txtDealer", "dealer_price", FieldKind::Text, "Dealer", 13},
    {"txtExport", "export_price", FieldKind::Text, "Export", 13},
    {"txtCreateBy", "create_by", FieldKind::Text, "Create by", 0},
    {"txtCreateDate", "create_date", FieldKind::Text, "Date Created", 0},
    {"txtLastUpdate", "last_update", FieldKind::Text, "Last Updated", 0},
    {"txtUpdateBy", "maker", FieldKind::Text, "Updated by", 0},
    {"cboImageFile", "image_filename", FieldKind::Combo, "Image Filename", 0},
    {"chkDGflag", "dg_flag", FieldKind::Flag, "Dangerous Goods", 0},
    {"txtUNcode", "un_code", FieldKind::Text, "UN Code", 40},
    {"txtHazChemCode", "hazchem_code", FieldKind::Text, "HazChem Code", 40},
    {"cboProductClass", "product_class", FieldKind::List, "Product Class", 0},
    {"mskHumidity", "humidity", FieldKind::Text, "Humidity (%)", 0},
    {"txtShipPacking", "ship_packing", FieldKind::Text, "Ship Packing", 0},
    {"cboOriginCountry", "origin_country", FieldKind::Combo, "Country Made", 0},
    {"txtItemVersion", "item_version", FieldKind::Text, "Product Version", 0},
    {"chkCatchWeight", "catch_weight_flag", FieldKind::Flag, "Catch Weight", 0},
    {"cboIMOclass", "imo_class", FieldKind::Combo, "IMO Class", 0},
    {"cboABCclass", "abc_classification", FieldKind::Combo, "ABC Movement", 0},
    {"cboABCvalue", "abc_value", FieldKind::Combo, "ABC Value", 0},
    {"txtCycleCount", "cycle_count_frequency", FieldKind::Text, "Count Frequency", 0},
};

// The field of a control, by its name (every name asked for is in the table).
inline const ProductField &productField(const char *control)
{
    // A plain scan from the top, comparing character by character. The name must be a non-null,
    // terminated string, because it is read without a check.
    for (const auto &f : Product_Fields) {
        const char *a = f.control, *b = control;
        // Stops at the end of the row's name or at the first difference. If the name asked for is
        // the shorter one, its terminator differs from the row's character, so the loop never
        // reads past it.
        while (*a && *a == *b)
            ++a, ++b;
        // Equal here only if both names ended together. Asked for "cboSubCategory1", the row
        // "cboSubCategory" stops with its terminator against '1' and is passed over, so a common
        // beginning is not enough.
        if (*a == *b)
            return f;
    }
    // An unknown name yields the first row, cboItemDescription, and no error. The reference is
    // therefore valid in every case, but a misspelt name shows up only as the wrong caption and
    // column.
    return Product_Fields[0];
}

// "product_master_update" values 4 to 64 (1 to 3: user, client, item) and their type codes, in the
// procedure's order (retail, export, dealer price).
struct CallValue
{
    // Spelled as in Product_Fields, except for tabSerial, which has no row there; productField
    // would answer it with the cboItemDescription row.
    const char *control;
    // A string and not a single character, because txtPickTolerance and txtNestingFactor carry the
    // two-character codes "C#" and "N#".
    const char *type;
};
// The position is the meaning: index i is value i + 4, so cboProductClass at index 0 is value 4
// and txtNestingFactor at index 60 is value 64. A row added, dropped or moved shifts the values
// behind it. Swapping neighbours of the same type, such as txtExport and txtDealer, would still
// look well formed but store each price as the other. Some controls of Product_Fields, such as
// cboHScode, txtNetWeight and chkAmbiance, are not part of this call.
inline constexpr CallValue Record_Call[] = {
    {"cboProductClass", "C"}, {"cboItemDescription", "C"}, {"txtPalletCfg", "C"}, {"cboBrand", "C"},
    {"cboProdGrp", "C"}, {"cboCategory", "C"}, {"cboSubCategory", "C"}, {"cboSubCategory1", "C"},
    {"cboSubCategory2", "C"}, {"cboSubCategory3", "C"}, {"cboSubCategory4", "C"}, {"cboSubCategory5", "C"},
    {"txtTolerance", "N"}, {"txtReorder", "N"}, {"txtMaxStock", "N"}, {"txtSample", "N"}, {"txtPreAlert", "N"},
    {"txtNumSerial", "N"}, {"txtShelfLife", "N"}, {"chkZone", "C"}, {"txtStackFactor", "N"}, {"chkDualUOM", "C"},
    {"chkBonded", "C"}, {"chkBatch", "C"}, {"chkLot", "C"}, {"chkExpiry", "C"}, {"chkProd", "C"}, {"chkSize", "C"},
    {"chkColor", "C"}, {"chkClass", "C"}, {"chkWeight", "C"}, {"chkDimensions", "C"}, {"tabSerial", "C"},
    {"chkSupplier", "C"}, {"chkOwner", "C"}, {"chkCountryOrigin", "C"}, {"chkNonStandardPack", "C"},
    {"cboAlternate", "C"}, {"cboSubstitute", "C"}, {"cboBillingGrp", "C"}, {"cboGrade", "C"}, {"cboPickSeq", "C"},
    {"cboStatus", "C"}, {"cboCurrency", "C"}, {"txtFOB", "N"}, {"txtStd", "N"}, {"txtOther", "N"},
    {"txtRetail", "N"}, {"txtExport", "N"}, {"txtDealer", "N"}, {"cboABCclass", "C"}, {"cboABCvalue", "C"},
    {"txtCycleCount", "N"}, {"cboImageFile", "C"}, {"chkDGflag", "C"}, {"txtUNcode", "C"}, {"txtHazChemCode", "C"},
    {"cboIMOclass", "C"}, {"txtPickTolerance", "C#"}, {"txtQuarantineDay", "N"}, {"txtNestingFactor", "N#"},
};

} // namespace wms::master
