// The tool box's item attribute exclusion list: for one client, customer,
// item and attribute type, the attribute values the item comes in and
// those excluded for the customer; each move between the lists is stored
// at once.
#include "setup/UtilityTool.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

class AttributeExclusionTool final : public UtilityTool
{
public:
    explicit AttributeExclusionTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("ATTRIBUTE_EXCLUSION")})
    {
        fraAttributeExclude = addFrame(QStringLiteral("fraAttributeExclude"));
        cboAttributeCustomer = makeCombo(fraAttributeExclude, QStringLiteral("cboAttributeCustomer"));
        txtAttributeCustName = makeLineEdit(fraAttributeExclude, QStringLiteral("txtAttributeCustName"));
        cboAttributeItem = makeCombo(fraAttributeExclude, QStringLiteral("cboAttributeItem"));
        cboAttributeType = makeCombo(fraAttributeExclude, QStringLiteral("cboAttributeType"));
        grdAttribute = makeNamed<FlexGrid>(fraAttributeExclude, QStringLiteral("grdAttribute"));
        grdExclusion = makeNamed<FlexGrid>(fraAttributeExclude, QStringLiteral("grdExclusion"));
        cmdSelect = makeButton(fraAttributeExclude, QStringLiteral("cmdSelect"), QStringLiteral(">"));
        cmdDeSelect = makeButton(fraAttributeExclude, QStringLiteral("cmdDeSelect"), QStringLiteral("<"));
        auto *grid = new QGridLayout(fraAttributeExclude);
        addField(grid, 0, 0, Translate(QStringLiteral("Customer")), cboAttributeCustomer);
        grid->addWidget(txtAttributeCustName, 0, 2);
        addField(grid, 1, 0, Translate(QStringLiteral("Item Code")), cboAttributeItem);
        addField(grid, 2, 0, Translate(QStringLiteral("Attribute Type")), cboAttributeType);
        grid->addWidget(grdAttribute, 3, 0, 2, 2);
        grid->addWidget(cmdSelect, 3, 2);
        grid->addWidget(cmdDeSelect, 4, 2);
        grid->addWidget(grdExclusion, 3, 3, 2, 1);

        cboAttributeCustomer->onDropDown = [this] {
            Select_Customer(cboAttributeCustomer, codeText(), cboAttributeCustomer->currentText(), QStringLiteral("CODE"),
                            txtAttributeCustName);
            Load_Excluded_Attributes();
        };
        // A customer typed shows its name and its exclusions as the list's
        // choice does; an unknown one shows none of the customer before.
        showTypedCodeName(cboAttributeCustomer, txtAttributeCustName,
                          {QStringLiteral("Customer"),
                           [this](const QString &code) { return Get_Customer_Name(codeText(), code); },
                           [this] { Load_Excluded_Attributes(); }, [this] { Load_Excluded_Attributes(); }});
        cboAttributeItem->onDropDown = [this] {
            QString search = cboAttributeItem->currentText();
            Select_Item(cboAttributeItem, codeText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
            Load_Active_Attributes();
            Load_Excluded_Attributes();
        };
        cboAttributeType->onDropDown = [this] {
            Select_Parameter(QStringLiteral("ATTRIBUTE_TYPE"), cboAttributeType);
            Load_Active_Attributes();
            Load_Excluded_Attributes();
        };
        QObject::connect(cmdSelect, &QPushButton::clicked, this, [this] { excludeCurrent(); });
        QObject::connect(cmdDeSelect, &QPushButton::clicked, this, [this] { includeCurrent(); });
        QObject::connect(grdAttribute, &FlexGrid::cellDoubleClicked, this, [this] {
            m_boldRow = Highlight_Grid_Row(m_boldRow, grdAttribute);
            excludeCurrent();
        });
        QObject::connect(grdExclusion, &FlexGrid::cellDoubleClicked, this, [this] { includeCurrent(); });
    }

    void setUp() override
    {
        showFrame(fraAttributeExclude);
        updateButton()->hide();
        Setup_Gridbox(QStringLiteral("UTILITYMISCELACTIVELIST"), 1, grdAttribute);
        Setup_Gridbox(QStringLiteral("UTILITYMISCELEXCLUDELIST"), 1, grdExclusion);
    }

private:
    Procedure_Call_Text withKeys(const QString &procedure, bool customer = true) const
    {
        using namespace TypeCode;
        Procedure_Call_Text call(procedure);
        call.arg(codeText(), C);
        if (customer)
            call.arg(cboAttributeCustomer->currentText(), C);
        call.arg(cboAttributeItem->currentText(), C).arg(cboAttributeType->currentText(), C);
        return call;
    }

    static void fill(FlexGrid *grid, const std::optional<ResultSet> &rows)
    {
        grid->setRows(1);
        if (rows) {
            for (int r = 0; r < rows->rowCount(); ++r) {
                const QString attribute = rows->text(r, u"attribute_no").trimmed();
                if (attribute.isEmpty())
                    continue;
                const int row = grid->Rows();
                grid->setRows(row + 1);
                grid->setTextMatrix(row, 0, attribute);
            }
        }
        grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    }

    void Load_Active_Attributes()
    {
        fill(grdAttribute, ExecuteSQL(withKeys(QStringLiteral("product_attribute_active_get"), false)));
    }

    void Load_Excluded_Attributes()
    {
        fill(grdExclusion, ExecuteSQL(withKeys(QStringLiteral("product_attribute_exclusion_get"))));
    }

    void send(const QString &procedure, FlexGrid *grid)
    {
        if (grid->Rows() < 2 || grid->Row() < 1)
            return;
        Procedure_Call_Text call = withKeys(procedure);
        call.arg(grid->TextMatrix(grid->Row(), 0), TypeCode::C).arg(signedOnUserId(), TypeCode::C);
        Run_Procedure(call, true);
        Load_Excluded_Attributes();
    }

    void excludeCurrent() { send(QStringLiteral("product_attribute_exclusion_update"), grdAttribute); }
    void includeCurrent() { send(QStringLiteral("product_attribute_exclusion_delete"), grdExclusion); }

    QGroupBox *fraAttributeExclude = nullptr;
    LookupCombo *cboAttributeCustomer = nullptr;
    QLineEdit *txtAttributeCustName = nullptr;
    LookupCombo *cboAttributeItem = nullptr;
    LookupCombo *cboAttributeType = nullptr;
    FlexGrid *grdAttribute = nullptr;
    FlexGrid *grdExclusion = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdDeSelect = nullptr;
    int m_boldRow = 0;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(AttributeExclusionTool);

} // namespace wms
