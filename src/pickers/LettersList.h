#pragma once

class QWidget;

namespace wms {

// True for a grid the kit has filled as a letters list (Load_Prefix_Grid,
// pickers/GridLayout.h): the letters beside a master screen's list of codes.
// Tests find the screens with a letters list through it.
bool isLettersList(const QWidget *grid);

} // namespace wms
