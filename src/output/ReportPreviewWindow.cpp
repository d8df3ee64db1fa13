/*
 * Shows a laid-out report one page at a time and passes it on to printing and export. Buttons and
 * keys go through showPage, which limits the page number, and updatePage, which refreshes the
 * label, the buttons and the page view. The zoom lives in the combo box as item data: a change
 * there runs applyZoom, which resizes the page view inside the scroll area. Resizing the window
 * picks a zoom through fitZoom until the user picks one; m_zoomFitting tells the two apart.
 */
#include "output/ReportPreviewWindow.h"

#include "output/ReportDocument.h"
#include "output/ReportExport.h"
#include "output/ReportPrinters.h"

#include "core/DialogParent.h"
#include "core/Messages.h"
#include "core/PrintSupport.h"
#include "core/ScreenKit.h"
#include "core/Session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

// One page of the report on screen, drawn at the chosen zoom.
class ReportPageView : public QWidget
{
public:
    explicit ReportPageView(const ReportDocument &document, QWidget *parent)
        : QWidget(parent), m_document(document)
    {
        // paintEvent fills the whole widget, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int index)
    {
        m_index = index;
        update();
    }

    void setZoom(double zoom)
    {
        m_zoom = zoom;
        const QSizeF paper = m_document.paperSize();
        // Millimetres become pixels by the logical dpi: a sheet 210 mm wide at zoom 1.0 and 96 dpi
        // takes 794 pixels, plus 12 on either side, 818 in all.
        const double pixelsPerMm = m_zoom * logicalDpiX() / 25.4;
        setFixedSize(int(std::lround(paper.width() * pixelsPerMm)) + 2 * kMargin,
                     int(std::lround(paper.height() * pixelsPerMm)) + 2 * kMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRectF sheet(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
        painter.fillRect(sheet, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_document.paintPage(painter, m_index, sheet);
    }

public:
    static constexpr int kMargin = 12;

private:
    // Only a reference: the window's shared pointer must keep the document alive while this view
    // paints.
    const ReportDocument &m_document;
    int m_index = 0;
    double m_zoom = 1.0;
};

namespace {
// The window's text-only tool buttons.
QToolButton *toolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = makeNamed<QToolButton>(parent, name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
} // namespace

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const ReportDocument> document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(std::move(document))
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Program().App_Title);

    m_first = toolButton(QStringLiteral("cmdFirstPage"), tr("|<"), this);
    m_previous = toolButton(QStringLiteral("cmdPreviousPage"), tr("<"), this);
    m_next = toolButton(QStringLiteral("cmdNextPage"), tr(">"), this);
    m_last = toolButton(QStringLiteral("cmdLastPage"), tr(">|"), this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    // The factor is kept as item data, so zoom() need not parse the label. The ascending order
    // makes index 0 the smallest, which fitZoom falls back on.
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%. It is set before the signal is connected, so it does not count as the
    // user's choice.
    m_zoom->setCurrentIndex(2);
    auto *print = toolButton(QStringLiteral("cmdPrintReport"), tr("Print..."), this);
    auto *exportButton = toolButton(QStringLiteral("cmdExportReport"), tr("Export..."), this);
    auto *close = toolButton(QStringLiteral("cmdCloseReport"), tr("Close"), this);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last, m_zoom})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(exportButton);
    bar->addWidget(close);

    m_view = new ReportPageView(*m_document, this);
    m_view->setObjectName(QStringLiteral("picPage"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPages"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_document->pageCount()); });
    // A change made by fitZoom arrives here too; the flag keeps it from ending the automatic
    // fitting, while the page still takes the new zoom.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_zoomFitting)
            m_zoomChosen = true;
        applyZoom();
    });
    connect(print, &QToolButton::clicked, this, &ReportPreviewWindow::printReport);
    connect(exportButton, &QToolButton::clicked, this, &ReportPreviewWindow::exportReport);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    applyZoom();
    updatePage();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

double ReportPreviewWindow::zoom() const
{
    return m_zoom->currentData().toDouble();
}

void ReportPreviewWindow::showPage(int page)
{
    // Callers pass m_page - 1 or m_page + 1 unchecked, and the clamp holds them in range. The
    // inner max keeps the upper bound at 1 for an empty document, since std::clamp needs a lower
    // bound that is not above the upper one.
    m_page = std::clamp(page, 1, std::max(1, m_document->pageCount()));
    updatePage();
}

void ReportPreviewWindow::updatePage()
{
    // Without pages the label reads "Page 0 of 0" and all four buttons are off, as m_page is 1 and
    // count is 0.
    const int count = m_document->pageCount();
    m_pageLabel->setText(tr("Page %1 of %2").arg(count ? m_page : 0).arg(count));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
    m_view->setPage(m_page - 1);
}

void ReportPreviewWindow::applyZoom()
{
    m_view->setZoom(zoom());
}

void ReportPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_zoomChosen)
        fitZoom();
}

// Measures with maximumViewportSize, which takes the scroll bars as hidden, so the choice does not
// flip as they come and go.
void ReportPreviewWindow::fitZoom()
{
    // The room across the view, less a vertical scroll bar (a page is
    // usually taller than the window).
    const int room = m_scroll->maximumViewportSize().width() - m_scroll->verticalScrollBar()->sizeHint().width();
    const double paper = m_document->paperSize().width() * logicalDpiX() / 25.4;
    int best = -1;
    for (int i = 0; i < m_zoom->count(); ++i) {
        const double z = m_zoom->itemData(i).toDouble();
        // The margins are fixed pixels and do not scale. A page 297 mm wide is 1122.5 pixels at 96
        // dpi: with a room of 1000, 75% needs 842 + 24 = 866 and fits, 100% needs 1147 and does
        // not, so 75% is taken.
        if (z <= 1.0 && std::lround(paper * z) + 2 * ReportPageView::kMargin <= room
            && (best < 0 || z > m_zoom->itemData(best).toDouble()))
            best = i;
    }
    if (best < 0)
        best = 0; // the smallest offered
    if (best == m_zoom->currentIndex())
        return;
    m_zoomFitting = true;
    // The change signal is handled during this call, so the flag has to be set before it and
    // cleared after it.
    m_zoom->setCurrentIndex(best);
    m_zoomFitting = false;
}

void ReportPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(m_document->pageCount());
            return;
        }
        break;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Closed, the preview hands the keyboard back to the screen it was asked from.
void ReportPreviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // WA_DeleteOnClose destroys this window, so the lambda carries its own copy of m_return and is
    // tied to qApp; tied to the window, the call would be dropped with it. The zero timer runs it
    // once control is back in the event loop.
    if (event->isAccepted())
        QTimer::singleShot(0, qApp, [back = m_return] { back.restore(); });
}

void ReportPreviewWindow::printReport()
{
    const AskingWindow asking(this);
    QString why;
    PrintSupport *support = printSupport(&why);
    const PrinterEntry current = currentPrinter();
    std::unique_ptr<QPrinter> printer = support ? printerSystem().makePrinter(current) : nullptr;
    // No print module and no printer both end here. Past this check support is not null, because a
    // printer is made only when it is there.
    if (!printer) {
        titledBox(support ? tr("There is no printer to print on.") : why, Msg::Critical);
        return;
    }
    const QPageLayout layout = m_document->pageLayout();
    support->prepare(*printer, m_document->title, &layout);
    PrintSupport::PageChoice pages;
    if (!support->execDialog(*printer, this, std::max(1, m_document->pageCount()), &pages))
        return;
    int from = 1, to = m_document->pageCount();
    // Any other choice prints the whole report. Current means the page on screen, so with page 3
    // shown both from and to are 3.
    if (pages.range == PrintSupport::PageChoice::Pages) {
        from = pages.from;
        to = pages.to;
    } else if (pages.range == PrintSupport::PageChoice::Current) {
        from = to = m_page;
    }
    if (!m_document->paintAll(*printer, from, to))
        titledBox(tr("The report could not be printed on %1.").arg(support->printerName(*printer)), Msg::Critical);
}

void ReportPreviewWindow::exportReport()
{
    const AskingWindow asking(this);
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, tr("Export Report"), Current_Login()->DataPath,
                                                tr("PDF file (*.pdf);;Spreadsheet (*.xls)"), &filter);
    if (path.isEmpty())
        return;
    // A name that isExportFileName does not accept gets the ending of the chosen filter: "stock"
    // becomes stock.xls under the spreadsheet filter and stock.pdf otherwise.
    if (!isExportFileName(path))
        path += filter.contains(QLatin1String("xls")) ? QStringLiteral(".xls") : QStringLiteral(".pdf");
    QString error;
    if (!exportReportDocument(*m_document, path, &error))
        titledBox(error, Msg::Critical);
}

} // namespace wms

#include "moc_ReportPreviewWindow.cpp"
