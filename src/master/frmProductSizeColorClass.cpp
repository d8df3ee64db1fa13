/*
 * Edits the list of values allowed for one attribute (size, colour or class) of a client's product
 * group and sub-category. The opener passes client, group and sub-category as properties, which
 * Form_Activate takes over before the first load. Changing the attribute or the sub-category loads
 * the list again, and a clicked row puts its value into the value box. Add and Remove both go
 * through change(), which sends that box to a stored procedure and reloads the list when the
 * change is accepted.
 */
#include "master/frmProductSizeColorClass.h"

#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "pickers/Lookup.h"
#include "core/TypeCodes.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

WMS_REGISTER_FORM(frmProductSizeColorClass);

using TypeCode::C;

frmProductSizeColorClass::frmProductSizeColorClass(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmProductSizeColorClass"));
    setWindowTitle(QStringLiteral("Product Group Attributes"));
    auto line = [this](const char *name) {
        auto *l = new QLineEdit(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    txtClient = line("txtClient");
    txtProdGrp = line("txtProdGrp");
    txtClient->setReadOnly(true);
    txtProdGrp->setReadOnly(true);
    txtValue = line("txtValue");
    auto *subCategory = makeCombo(this, QStringLiteral("cboSubCategory"));
    subCategory->onDropDown = [this, subCategory] {
        Select_Parameter(QStringLiteral("Sub Category"), subCategory);
        Load_Attribute_Values();
    };
    // The hook is set through the local pointer above, because the member's type, QComboBox, has
    // no onDropDown.
    cboSubCategory = subCategory;
    cboAttribute = new QComboBox(this);
    cboAttribute->setObjectName(QStringLiteral("cboAttribute"));
    // Filled before the signal is connected further down: the first entry moves the index from -1
    // to 0, and a connected handler would then use the grid before it is created.
    cboAttribute->addItems({QStringLiteral("SIZE"), QStringLiteral("COLOR"), QStringLiteral("CLASS")});
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *add = new QPushButton(QStringLiteral("Add"), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    auto *remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("cmdRemoved"));
    auto *g = new QGridLayout(this);
    const QList<QPair<QString, QWidget *>> rows = {
        {QStringLiteral("Client"), txtClient}, {QStringLiteral("Product Group"), txtProdGrp},
        {QStringLiteral("Sub-Category"), cboSubCategory}, {QStringLiteral("Attribute Type"), cboAttribute},
        {QStringLiteral("Value"), txtValue}};
    int r = 0;
    for (const auto &[caption, w] : rows) {
        g->addWidget(new QLabel(caption, this), r, 0);
        g->addWidget(w, r++, 1);
    }
    g->addWidget(add, r, 0);
    g->addWidget(remove, r++, 1);
    // By now r is 6, five fields and the button row, so the grid spans the full height beside
    // them.
    g->addWidget(Grid, 0, 2, r, 1);
    connect(cboAttribute, &QComboBox::currentIndexChanged, this, [this] { Load_Attribute_Values(); });
    connect(cboSubCategory->lineEdit(), &QLineEdit::editingFinished, this, [this] { Load_Attribute_Values(); });
    connect(add, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRemoved_Click(); });
    upperCaseTyping(txtValue);
    onEnterKey(txtValue, [this] { cmdAdd_Click(); });
    connect(Grid, &FlexGrid::clicked, this, [this] {
        if (Grid->Rows() < 2)
            return;
        m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
        txtValue->setText(Grid->TextMatrix(Grid->Row(), 0));
    });
}

void frmProductSizeColorClass::Form_Activate()
{
    // The opener hands its values over as properties before showing the dialog.
    if (txtClient->text().isEmpty()) {
        txtClient->setText(property("client").toString());
        txtProdGrp->setText(property("productGroup").toString());
        cboSubCategory->setEditText(property("subCategory").toString());
        Setup_Gridbox(QStringLiteral("VALUES"), 0, Grid, this);
    }
    // Runs on each activation, while the opener's values are taken only as long as the client box
    // is empty. A sub-category chosen since then is therefore not overwritten.
    Load_Attribute_Values();
}

void frmProductSizeColorClass::Load_Attribute_Values()
{
    // Callers need no check of the answer: no result closes the dialog, while a result without
    // rows is a valid empty list and leaves just the first row.
    Grid->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_size_color_class_get"))
                               .arg(txtClient->text(), C).arg(txtProdGrp->text(), C)
                               .arg(cboSubCategory->currentText(), C).arg(cboAttribute->currentText(), C));
    if (!rows) {
        // No answer at all: the lists cannot be kept here, and the dialog closes.
        reject();
        Show_Message(QStringLiteral("Function is not enabled."), {}, Msg::Information);
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r)
        Grid->AddItem(rows->text(r, u"attribute_value"));
    // The heading is fixed only when values stand below it: one row gives 0 fixed rows, three rows
    // give 1.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// A refused change shows the database's texts and keeps the typed value.
bool frmProductSizeColorClass::change(const QString &procedure)
{
    // Both procedures take the same six arguments in this order, so adding and removing differ
    // only in the name passed in.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(procedure)
                      .arg(signedOnUserId(), C).arg(txtClient->text(), C)
                      .arg(txtProdGrp->text(), C).arg(cboSubCategory->currentText(), C)
                      .arg(cboAttribute->currentText(), C).arg(txtValue->text(), C),
                  true, &answer);
    // Success needs at least one answered row and a status not below zero; an empty answer counts
    // as refused.
    if (answer.rows.isEmpty() || answer.SQLstatus < 0)
        return false;
    Load_Attribute_Values();
    txtValue->clear();
    Set_Focus_Safe(txtValue);
    return true;
}

void frmProductSizeColorClass::cmdAdd_Click()
{
    // After an accepted add the end of a long list is brought into view: with 25 rows the top row
    // becomes 15, showing rows 15 to 24. A refused add does not scroll.
    if (change(QStringLiteral("product_size_color_class_update")) && Grid->Rows() > 10)
        Grid->setTopRow(Grid->Rows() - 10);
}

void frmProductSizeColorClass::cmdRemoved_Click()
{
    // Removes the value in the box, typed or taken from a clicked row. The result is not needed,
    // since change() has already dealt with both outcomes.
    change(QStringLiteral("product_size_color_class_delete"));
}

} // namespace wms

#include "moc_frmProductSizeColorClass.cpp"
