#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace wms {

// One page of a tabbed or multi-mode screen: the shell (toolbar, tabs, mode)
// keeps one page per tab or mode and hands the toolbar's commands to the page
// in front. A page owns its controls and its part of the save; the shell
// never reaches into them. A page class keeps a pointer to its own shell
// where it needs the shell's shared parts (a shared list, the record key).
class ScreenPage : public QObject
{
    Q_OBJECT
public:
    explicit ScreenPage(const QString &key, QObject *parent = nullptr)
        : QObject(parent)
        , m_key(key)
    {
    }

    // The tab or mode key the page stands for.
    const QString &key() const { return m_key; }
    // The frame shown while the page is in front.
    virtual QWidget *frame() const = 0;
    // The toolbar letters the page offers.
    virtual QString toolbarLetters() const { return QStringLiteral("CDGS"); }
    // The page comes to the front: grid layouts and the choices it needs.
    virtual void showPage() {}
    // Whether coming to the front fills the shared list (a page may fill it itself).
    virtual bool listsOnShow() const { return true; }
    // Whether the page works on the shared list; false when it covers it.
    virtual bool usesList() const { return true; }
    // Whether a double click marks (and unmarks) a list row.
    virtual bool marksRows() const { return false; }

    // The toolbar's commands.
    virtual void loadList() {}
    virtual void getRecord() {}
    virtual void saveRecord() {}
    virtual void deleteRecord() {}
    virtual void clearRecord() {}
    virtual void printRecord() {}
    // A row of the shared list was clicked (rows from 1).
    virtual void rowClicked(int row) { Q_UNUSED(row); }
    // A row was marked or unmarked by a double click.
    virtual void rowMarked(int row) { Q_UNUSED(row); }

    // The last highlighted row of the shared list (for Highlight_Grid_Row).
    int lastRow = 0;

private:
    QString m_key;
};

} // namespace wms
