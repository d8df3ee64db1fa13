#pragma once

#include "core/FocusReturn.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace wms {

class ReportDocument;
class ReportPageView;

// The report engine's output window: a top-level window titled with the
// application title that shows a laid-out report page by page, with page
// turning, zoom, printing and exporting. It deletes itself when closed; the
// report object keeps a guarded pointer to it (Report_Window).
class ReportPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreviewWindow(std::shared_ptr<const ReportDocument> document, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    const ReportDocument &document() const { return *m_document; }
    int currentPage() const { return m_page; } // from 1
    void showPage(int page);
    double zoom() const;

    // The toolbar commands (also reached through the window's buttons).
    void printReport();
    void exportReport();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updatePage();
    void applyZoom();
    // Until the user chooses a zoom, the page is shown at the largest zoom
    // offered, at most 100%, at which its whole width fits the window: a
    // landscape page on a screen of 1024 pixels shows whole, never cut at
    // its right-hand side.
    void fitZoom();

    std::shared_ptr<const ReportDocument> m_document;
    FocusReturn m_return; // the screen the preview was asked from
    int m_page = 1;
    QToolButton *m_first;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_last;
    QLabel *m_pageLabel;
    QComboBox *m_zoom;
    bool m_zoomChosen = false;  // the user chose a zoom: it stays
    bool m_zoomFitting = false; // the window is choosing it
    QScrollArea *m_scroll;
    ReportPageView *m_view;
};

} // namespace wms
