/*
 * Tests the on-screen preview of a report and the rendering of its pages to images. Documents come
 * from three sources: a stock template run as a job against scripted database answers, a small
 * template parsed from text and laid out directly, and a document built by hand from one draw
 * item. The window tests drive the real widgets, found by object name, through clicks, keys and
 * resizes, and read back page, zoom and label. The rendering tests look at pixels, so they judge
 * what is painted and not what the layout recorded.
 */
#include "OutputTestSupport.h"

#include "output/ReportDocument.h"
#include "output/ReportJob.h"
#include "output/ReportLayout.h"
#include "output/ReportTemplate.h"
#include "output/ReportPreviewWindow.h"
#include "support/RecordingDatabase.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Runs the whole path of a job, with the answers to both procedures queued before the job opens.
// The EXPECT macros are used because the ASSERT ones need a function returning void, so a failure
// here does not stop the function and each caller checks the pointer for null.
std::shared_ptr<const ReportDocument> threePages()
{
    wms::test::RecordingDatabase db;
    db.answer(QStringLiteral("procedure_allowed_check"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("proc_name")},
              QList<QVariantList>{{0, QString(), QString(), QStringLiteral("rpt_test_stock")}});
    QList<QVariantList> rows;
    // The row count decides the page count: these 120 rows must fill exactly three pages of the
    // template, which the window test asserts before it turns any.
    for (int i = 1; i <= 120; ++i)
        rows.append({QStringLiteral("W1"), QStringLiteral("ITEM%1").arg(i), QStringLiteral("Item"), QStringLiteral("1")});
    db.answer(QStringLiteral("rpt_test_stock"),
              {QStringLiteral("warehouse"), QStringLiteral("item_no"), QStringLiteral("description"), QStringLiteral("qty")},
              rows);
    ReportJob job;
    // The && keeps the order open, log on, start, and skips the later steps once one fails.
    EXPECT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt"))) && job.logOn(&db)
                && job.start());
    return job.document();
}

TEST(ReportPreviewWindow, TurnsPagesAndClosesItself)
{
    auto document = threePages();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->pageCount(), 3);
    // QPointer turns null when the window is destroyed, which is what lets the last check see the
    // deletion without touching freed memory.
    QPointer<ReportPreviewWindow> window = new ReportPreviewWindow(document);
    window->show();
    auto *label = window->findChild<QLabel *>(QStringLiteral("lblPage"));
    auto *next = window->findChild<QToolButton *>(QStringLiteral("cmdNextPage"));
    auto *first = window->findChild<QToolButton *>(QStringLiteral("cmdFirstPage"));
    ASSERT_TRUE(label && next && first);
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(first->isEnabled());
    next->click();
    EXPECT_EQ(window->currentPage(), 2);
    wms::test::pressKey(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(next->isEnabled());
    wms::test::pressKey(window, Qt::Key_PageUp);
    EXPECT_EQ(window->currentPage(), 2);
    // A page number beyond the end is held at the last page: 99 gives 3.
    window->showPage(99);
    EXPECT_EQ(window->currentPage(), 3);
    window->findChild<QComboBox *>(QStringLiteral("cboZoom"))->setCurrentIndex(5);
    EXPECT_DOUBLE_EQ(window->zoom(), 2.0);
    wms::test::pressKey(window, Qt::Key_Escape);
    // Deletion on close is posted as a deferred event, and no event loop runs here to deliver it,
    // so it is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr) << "the window deletes itself when closed";
}

TEST(ReportDocument, RendersAPageAtAnyResolution)
{
    auto document = threePages();
    ASSERT_NE(document, nullptr);
    const QImage low = document->renderPage(0, 50);
    const QImage high = document->renderPage(0, 150);
    // 150 over 50 dpi gives three times the width; the tolerance covers rounding to whole pixels.
    EXPECT_NEAR(double(high.width()) / low.width(), 3.0, 0.01);
    // Something is drawn: not every pixel is white.
    bool inked = false;
    // Sampling every fourth pixel each way keeps the scan short, and both loops stop at the first
    // ink found.
    for (int y = 0; y < high.height() && !inked; y += 4)
        for (int x = 0; x < high.width() && !inked; x += 4)
            inked = high.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inked);
}

// A text that runs past its box (a preview's font a little wider than the
// print resolution's the layout measured) shows whole: nothing is clipped,
// as designed or as the lines the layout broke it into.
TEST(ReportDocument, TextRunningPastItsBoxIsNotClipped)
{
    // Empty lines mean the text is drawn as designed; otherwise the given lines are drawn, the
    // first of which alone is wider than the box.
    struct Case
    {
        const char *name;
        QStringList lines;
        Qt::Alignment align;
    } cases[] = {{"one line, left", {}, Qt::AlignLeft},
                 {"one line, centred", {}, Qt::AlignHCenter},
                 {"broken lines", {QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), QStringLiteral("W")}, Qt::AlignLeft}};
    for (const Case &c : cases) {
        ReportDocument document;
        document.pages.append(ReportPage());
        ReportDrawItem item;
        item.kind = ReportDrawItem::Text;
        // The box spans 60 to 80 mm across and 20 to 32 mm down, the figures the ink checks below
        // are built on.
        item.rect = QRectF(60, 20, 20, 12); // mm; the text needs about 70 mm
        item.text = c.lines.isEmpty() ? QStringLiteral("WWWWWWWWWWWWWWWWWWWW") : c.lines.join(QString());
        item.lines = c.lines;
        item.style.fontSize = 12;
        item.style.align = c.align;
        document.pages.first().items.append(item);
        const double dpi = 100;
        const QImage page = document.renderPage(0, dpi);
        // At 100 dpi this is about 3.94 pixels per mm, so the scanned band of 20 to 32 mm covers
        // pixel rows 78 to 124.
        const double pixelsPerMm = dpi / 25.4;
        // Ink right of the box (and left of it when centred).
        auto inkBetween = [&](double fromMm, double toMm) {
            for (int y = int(20 * pixelsPerMm); y < int(32 * pixelsPerMm); ++y)
                for (int x = int(fromMm * pixelsPerMm); x < int(toMm * pixelsPerMm); ++x)
                    if (page.pixelColor(x, y) != Qt::white)
                        return true;
            return false;
        };
        // The scans start 2 mm outside the box, at 82 and 58 mm, so ink touching an edge does not
        // count. Centred on 70 mm, a text of about 70 mm reaches from roughly 35 to 105 mm and
        // must show on both sides.
        EXPECT_TRUE(inkBetween(82, 130)) << c.name;
        if (c.align == Qt::AlignHCenter)
            EXPECT_TRUE(inkBetween(10, 58)) << c.name;
    }
}

} // namespace

// A page on paper of the given orientation, one text on it.
std::shared_ptr<const ReportDocument> onePage(const char *orientation)
{
    // Collects the message of either step, parsing or layout, for the failure output; a failure in
    // either ends in a null result.
    QString error;
    ReportLayoutInput input;
    input.report = ReportTemplate::parse(QStringLiteral(R"(<report name="Sheet">
  <page size="A4" orientation="%1" margins="10 10 10 10"/>
  <section kind="detail" height="10"><text x="0" y="0" w="60" h="5">Amount</text></section>
</report>)")
                                             .arg(QLatin1String(orientation))
                                             .toUtf8(),
                                         QString(), &error);
    EXPECT_NE(input.report, nullptr) << error.toStdString();
    // The layout runs only with a parsed template, since the check above reports a null one but
    // does not return.
    std::optional<ReportDocument> document = input.report ? layoutReport(input, &error) : std::nullopt;
    EXPECT_TRUE(document.has_value()) << error.toStdString();
    return document ? std::make_shared<const ReportDocument>(std::move(*document)) : nullptr;
}

// In a window of a 1024x768 screen a landscape page (297 mm, some 1,120
// pixels at 100%) opens at the largest zoom at which its whole width shows,
// so its right-hand columns are in sight; a portrait page stays at 100%; a
// zoom the user chose stays when the window is resized.
TEST(ReportPreviewWindow, APageOpensWholeInTheWindowsWidth)
{
    // At 75% the landscape page is some 840 pixels wide and fits the 1024 of the window; the
    // portrait page, 210 mm or about 790 pixels, already fits at 100%.
    for (const auto &[orientation, zoom] : {std::pair{"landscape", 0.75}, std::pair{"portrait", 1.0}}) {
        auto document = onePage(orientation);
        ASSERT_NE(document, nullptr);
        std::unique_ptr<ReportPreviewWindow> window(new ReportPreviewWindow(document));
        // The unique_ptr owns the window here, so closing it must not delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1024, 740);
        window->show();
        // Lets the pending show, resize and layout events run, so that the zoom and the widths
        // read below are settled.
        QCoreApplication::processEvents();
        auto *scroll = window->findChild<QScrollArea *>(QStringLiteral("scrPages"));
        auto *page = window->findChild<QWidget *>(QStringLiteral("picPage"));
        ASSERT_TRUE(scroll && page);
        EXPECT_DOUBLE_EQ(window->zoom(), zoom) << orientation;
        EXPECT_LE(page->width(), scroll->viewport()->width()) << orientation << ": the page is cut at its right";
        if (QLatin1String(orientation) == QLatin1String("landscape")) {
            window->findChild<QComboBox *>(QStringLiteral("cboZoom"))->setCurrentIndex(2); // 100%, the user's choice
            // At 900 pixels the landscape page cannot fit at 100%, so a window still fitting
            // itself would change the zoom. The portrait page would prove nothing, being at 100%
            // already.
            window->resize(900, 700);
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(window->zoom(), 1.0) << "the user's zoom stays";
        }
    }
}
