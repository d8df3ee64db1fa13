#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace wms {

class frmWhseSetup;

// One page of the warehouse setup screen, named by its tab key. A page builds
// its frame and keeps its controls under their given names; the screen hands
// the toolbar commands and the clicks on its shared list to the page in front.
class WhseSetupPage : public QObject
{
    Q_OBJECT
public:
    WhseSetupPage(frmWhseSetup *form, const QString &key);

    const QString &key() const { return m_key; }
    // The frame shown while the page is in front.
    virtual QWidget *frame() const = 0;
    // The toolbar the page offers.
    virtual QString toolbarLetters() const { return QStringLiteral("CDGS"); }
    // The page comes to the front: grid layouts and the choices it needs.
    virtual void showPage() {}
    // Whether coming to the front fills the shared list (a page may fill it itself).
    virtual bool listsOnShow() const { return true; }
    // Whether the page works on the shared list; false when it covers it.
    virtual bool usesList() const { return true; }
    // Whether a double click marks (and unmarks) a list row.
    virtual bool marksRows() const { return false; }

    virtual void loadList() {}
    virtual void getRecord() {}
    virtual void saveRecord() {}
    virtual void deleteRecord() {}
    virtual void clearRecord() {}
    // A row of the shared list was clicked (rows from 1).
    virtual void rowClicked(int row) { Q_UNUSED(row); }
    // A row was marked or unmarked by a double click.
    virtual void rowMarked(int row) { Q_UNUSED(row); }

    // The last highlighted row of the shared list (for Highlight_Grid_Row).
    int lastRow = 0;

protected:
    frmWhseSetup *m_form;

private:
    QString m_key;
};

} // namespace wms
