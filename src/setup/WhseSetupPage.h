#pragma once

#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

namespace setup {
class LocationZoningMap;
} // namespace setup

class frmWhseSetup;

// One page of the warehouse setup screen, named by its tab key. A page builds
// its frame and keeps its controls under their given names; the screen hands
// the toolbar commands and the clicks on its shared list to the page in front.
class WhseSetupPage : public ScreenPage
{
    Q_OBJECT
public:
    WhseSetupPage(frmWhseSetup *form, const QString &key);

    // The last save sent nothing at the user's word (a stored record under the
    // key typed was not to be overwritten): the list is not read again, so the
    // screen keeps what it shows.
    bool saveDeclined = false;

protected:
    // The shell's shared parts: the list, the facility code and description
    // boxes, the selected-warehouse box over the zoning map, the generate
    // button, the zoning frame and its map.
    FlexGrid *list() const;
    QLineEdit *whseBox() const;
    QLineEdit *descriptionBox() const;
    QLineEdit *selectedWhseBox() const;
    QPushButton *generateButton() const;
    QGroupBox *zoningFrame() const;
    setup::LocationZoningMap *zoningMap() const;

    frmWhseSetup *m_form;
};

} // namespace wms
