/*
 * Lets a user narrow a client's items through four lists and see the picture of the chosen one.
 * The lists form a chain: a click on one of the first three stores its column 0 value as the
 * grid's tag, reloads the next list and runs that list's handler in turn, down to the items. Those
 * tags are the filters each load sends. txtProduct is the state the rest shares: an item click
 * writes it, and the picture lookup, OK and the stock pop-up read it. Form_Load must have laid out
 * the grids before the first activation starts the chain.
 */
#include "inquiry/frmQueryItemImage.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmQueryItemImage);

namespace {
using TypeCode::C;

// A file of the image folder named by item data: never a web address, a
// network (UNC) path or a path that leaves the folder.
QString imageFolderFile(const QString &name)
{
    // Without a login the folder is empty, and every name is then answered with an empty path.
    const QString folder = Current_Login() ? Current_Login()->ImagePath.trimmed() : QString();
    const QString file = name.trimmed();
    // The folder goes through the same test as the name, so a folder written as a web address or a
    // \\host\share path gives no picture at all.
    auto remote = [](const QString &path) {
        return path.contains(QLatin1String("://")) || path.startsWith(QLatin1String("\\\\"))
               || path.startsWith(QLatin1String("//"));
    };
    if (folder.isEmpty() || file.isEmpty() || remote(folder) || remote(file))
        return QString();
    // An empty result of pathInside counts as no file, and isFile also turns down a name that
    // matches a directory.
    const QString inside = pathInside(folder, file);
    return !inside.isEmpty() && QFileInfo(inside).isFile() ? inside : QString();
}
} // namespace

frmQueryItemImage::frmQueryItemImage(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmQueryItemImage"));
    setWindowTitle(QStringLiteral("Inquiry - Item Image Query"));
    setLogsAccess(true);

    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    chkImageFlag = makeCheck(this, QStringLiteral("chkImageFlag"), QStringLiteral("Show only items with images"));
    // Checked before any list is loaded, so the first load asks with "Y".
    chkImageFlag->setChecked(true);
    auto *fraClassic = makeFrame(this, QStringLiteral("fraClassic"));
    grdBrand = makeNamed<FlexGrid>(fraClassic, QStringLiteral("grdBrand"));
    grdPGroup = makeNamed<FlexGrid>(fraClassic, QStringLiteral("grdPGroup"));
    grdCategory = makeNamed<FlexGrid>(fraClassic, QStringLiteral("grdCategory"));
    grdItem = makeNamed<FlexGrid>(fraClassic, QStringLiteral("grdItem"));
    txtProduct = makeLineEdit(fraClassic, QStringLiteral("txtProduct"));
    txtFileName = makeLineEdit(fraClassic, QStringLiteral("txtFileName"));
    txtProductDescription = makeLineEdit(fraClassic, QStringLiteral("txtProductDescription"));
    for (auto *box : {txtProduct, txtFileName, txtProductDescription})
        makeReadOnly(box);
    picImage = makeNamed<QLabel>(this, QStringLiteral("picImage"));
    picImage->setAlignment(Qt::AlignCenter);
    // showPicture scales to the label's current size, so this minimum is also the smallest area a
    // picture is fitted into.
    picImage->setMinimumSize(240, 200);
    picImage->setFrameShape(QFrame::StyledPanel);
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdStockQuery = makeButton(this, QStringLiteral("cmdStockQuery"), QStringLiteral("Stock Details"));

    auto *lists = new QGridLayout(fraClassic);
    lists->addWidget(grdBrand, 0, 0);
    lists->addWidget(grdPGroup, 0, 1);
    lists->addWidget(grdCategory, 0, 2);
    lists->addWidget(grdItem, 0, 3);
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Product"), txtProduct);
    addField(fields, 1, 0, QStringLiteral("Image File"), txtFileName);
    addField(fields, 2, 0, QStringLiteral("Description"), txtProductDescription);
    lists->addLayout(fields, 1, 0, 1, 4);
    auto *head = new QGridLayout;
    addField(head, 0, 0, QStringLiteral("Client"), txtClient);
    head->addWidget(chkImageFlag, 0, 2);
    auto *body = new QHBoxLayout;
    body->addWidget(fraClassic, 3);
    body->addWidget(picImage, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStockQuery);
    buttons->addWidget(cmdOK);
    auto *top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addLayout(body, 1);
    top->addLayout(buttons);
    resize(1000, 520);

    m_keys.bind(txtClient, QStringLiteral("client")).bind(txtProduct, QStringLiteral("item"));
    // The handlers take no row argument: they read the grid's current row, which lets the chain
    // call them directly as well as from a click.
    connect(grdBrand, &FlexGrid::cellClicked, this, [this] { grdBrand_Click(); });
    connect(grdPGroup, &FlexGrid::cellClicked, this, [this] { grdPGroup_Click(); });
    connect(grdCategory, &FlexGrid::cellClicked, this, [this] { grdCategory_Click(); });
    connect(grdItem, &FlexGrid::cellClicked, this, [this] { grdItem_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdStockQuery, &QPushButton::clicked, this, [this] { cmdStockQuery_Click(); });
}

// Until OK has been pressed the answer is empty, so a dialog closed any other way hands back no
// item.
DialogValues frmQueryItemImage::givenValues() const
{
    return m_chosen ? DialogValues{{QStringLiteral("item"), Program().Selected_Image_Item}} : DialogValues{};
}

// Each grid is laid out under the same key that is later sent as the level when its rows are
// loaded, so the two uses of a key must stay equal.
void frmQueryItemImage::Form_Load()
{
    Setup_Gridbox(QStringLiteral("QRYIMAGE_BRAND"), 0, grdBrand);
    Setup_Gridbox(QStringLiteral("QRYIMAGE_PGROUP"), 0, grdPGroup);
    Setup_Gridbox(QStringLiteral("QRYIMAGE_CATEGORY"), 0, grdCategory);
    Setup_Gridbox(QStringLiteral("QRYIMAGE_ITEM"), 0, grdItem);
}

// The lists load when the dialog first shows; coming back from the stock
// pop-up keeps the user's place in them.
void frmQueryItemImage::Form_Activate()
{
    if (m_shown)
        return;
    // Set before the loads, so an activation that arrives while they run returns at once instead
    // of starting a second chain.
    m_shown = true;
    Load_Tree_Level(grdBrand, QStringLiteral("QRYIMAGE_BRAND"));
    grdBrand_Click();
}

// Refills one list from the tags of the three upper grids, so the caller must have stored the new
// choice in its tag first. Row 0 is the heading and the data starts at row 1. The item list is the
// only one that gets no "All" row.
void frmQueryItemImage::Load_Tree_Level(FlexGrid *grid, const QString &levelKey)
{
    grid->setRows(1);
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("get_treeview_product"))
                        .arg(levelKey, C)
                        .arg(txtClient->text(), C)
                        .arg(signedOnUserId(), C)
                        .arg(chkImageFlag->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C)
                        .arg(Tag(grdBrand), C)
                        .arg(Tag(grdPGroup), C)
                        .arg(Tag(grdCategory), C));
    // The added row gives these three lists something to select even when the query finds nothing.
    // Its text is what Take_Grid_Selection stores when it is chosen, so "All Brands" itself then
    // goes to the procedure as the brand.
    if (grid == grdBrand)
        grid->AddItem(QStringLiteral("All Brands"));
    else if (grid == grdPGroup)
        grid->AddItem(QStringLiteral("All Groups"));
    else if (grid == grdCategory)
        grid->AddItem(QStringLiteral("All Categories"));
    // The heading is fixed only when a data row stands below it; row 1 is then made current,
    // because the click handler that follows reads the current row.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    if (grid->Rows() > 1)
        grid->setRow(1);
}

// Column 0 of the current row becomes the grid's tag. A list with only its heading leaves the
// earlier tag in place.
void frmQueryItemImage::Take_Grid_Selection(FlexGrid *grid)
{
    if (grid->Rows() >= 2)
        setTag(grid, grid->TextMatrix(grid->Row(), 0));
}

// The order matters: the tag is taken first because Load_Tree_Level sends it. Highlight_Grid_Row
// is given the row marked before, and its result is kept for the next call.
void frmQueryItemImage::grdBrand_Click()
{
    Take_Grid_Selection(grdBrand);
    Brand_Highlighted_Row = Highlight_Grid_Row(Brand_Highlighted_Row, grdBrand);
    Load_Tree_Level(grdPGroup, QStringLiteral("QRYIMAGE_PGROUP"));
    grdPGroup_Click();
}

void frmQueryItemImage::grdPGroup_Click()
{
    Take_Grid_Selection(grdPGroup);
    Group_Highlighted_Row = Highlight_Grid_Row(Group_Highlighted_Row, grdPGroup);
    Load_Tree_Level(grdCategory, QStringLiteral("QRYIMAGE_CATEGORY"));
    grdCategory_Click();
}

void frmQueryItemImage::grdCategory_Click()
{
    Take_Grid_Selection(grdCategory);
    Category_Highlighted_Row = Highlight_Grid_Row(Category_Highlighted_Row, grdCategory);
    // The item list is about to be replaced, so no row of it counts as marked.
    Item_Highlighted_Row = 0;
    Load_Tree_Level(grdItem, QStringLiteral("QRYIMAGE_ITEM"));
    // The chain ends here without choosing an item: the first row of the new list is current but
    // not taken. Only an item already in the box, such as one preset by the opener, has its
    // picture shown again.
    if (!txtProduct->text().trimmed().isEmpty())
        Show_Item_Picture();
}

// A click on an empty item list chooses nothing: the item shown stays.
void frmQueryItemImage::grdItem_Click()
{
    if (grdItem->Rows() < 2)
        return;
    Take_Grid_Selection(grdItem);
    Item_Highlighted_Row = Highlight_Grid_Row(Item_Highlighted_Row, grdItem);
    // The box must be filled before the picture is shown, since the lookup takes the item from it
    // and not from the grid.
    txtProduct->setText(Tag(grdItem));
    Show_Item_Picture();
}

QString frmQueryItemImage::Item_Picture_Path()
{
    if (txtProduct->text().trimmed().isEmpty())
        return QString();
    // The field list is appended as ready-made text after the client and item arguments, so it
    // carries its own leading comma and quotes.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_field_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtProduct->text(), C)
                                     .text()
                                 + QStringLiteral(", 'image_filename, image_filename, Description' "));
    // Without the item's row its boxes are emptied: they never show another item's file.
    if (!rows || rows->rowCount() == 0) {
        txtFileName->clear();
        txtProductDescription->clear();
        return QString();
    }
    QString picture = rows->text(0, u"image_filename");
    txtFileName->setText(picture);
    txtProductDescription->setText(rows->text(0, u"Description"));
    // Only the local name falls back to the placeholder, so the file name box stays empty for an
    // item without a picture. The placeholder must lie in the image folder like any other file.
    if (picture.trimmed().isEmpty())
        picture = QStringLiteral("No Image.JPG");
    return imageFolderFile(picture);
}

// The lookup is keyed by client and item, so a missing client is refused before the database is
// asked.
void frmQueryItemImage::Show_Item_Picture()
{
    if (txtClient->text().trimmed().isEmpty()) {
        refuseAt(txtClient, QStringLiteral("Plese Select Client!"), Msg::Critical);
        return;
    }
    showPicture(Item_Picture_Path());
}

void frmQueryItemImage::showPicture(const QString &file)
{
    // Cleared first, so an empty path or a file that cannot be decoded leaves a blank label rather
    // than the previous item's picture.
    picImage->clear();
    setTag(picImage, file);
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    // The format is judged by the file's content, so a PNG saved with a .jpg ending still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // The whole picture is fitted without distortion: an 800 x 400 image in a 240 x 200 label
    // becomes 240 x 120.
    if (!image.isNull())
        picImage->setPixmap(QPixmap::fromImage(image).scaled(picImage->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
}

// The item and the flag are set before accept, so both are ready when the dialog closes and
// givenValues is asked. An empty item box is accepted too.
void frmQueryItemImage::cmdOK_Click()
{
    Program().Selected_Image_Item = txtProduct->text();
    m_chosen = true;
    accept();
}

void frmQueryItemImage::cmdStockQuery_Click()
{
    if (txtClient->text().trimmed().isEmpty()) {
        refuseAt(txtClient, QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (txtProduct->text().trimmed().isEmpty()) {
        refuseAt(txtProduct, QStringLiteral("Please specify Product."), Msg::Critical);
        return;
    }
    // The pop-up takes its input by position in a list of 31 entries; the ones not set here stay
    // empty strings. What it puts in answer is not read.
    QStringList values(31);
    values[0] = txtClient->text();
    values[1] = txtProduct->text();
    values[2] = QStringLiteral("frmQueryItemImage");
    values[3] = QStringLiteral("FALSE");
    QStringList answer;
    Show_Stock_Query(values, answer);
}

} // namespace wms

#include "moc_frmQueryItemImage.cpp"
