#pragma once

#include <QString>

class QWidget;

namespace wms {

// What the kit's lower layers ask of the form that holds a widget (whether a
// box is left, what a grid is called in the log): the form's name and whether
// it clears or closes. FormBase (core/FormBase.h) answers for every screen
// and dialog.
class FormState
{
public:
    virtual ~FormState() = default;

    // The form's name: its objectName (the class name until one is set).
    virtual QString formName() const = 0;
    // True while Clear runs (from its question to the cursor placed): the
    // focus it moves leaves no box, so no box's leaving check or steps run
    // on what the Clear drops (core/ControlEvents.h).
    virtual bool isClearing() const = 0;
    // True while the screen closes and once it has closed (until shown
    // again): the focus its close moves leaves no box either.
    virtual bool isClosing() const = 0;

    // The form that holds a widget (the widget itself or an ancestor).
    static FormState *of(const QWidget *widget);

protected:
    FormState() = default;
    FormState(const FormState &) = default;
    FormState &operator=(const FormState &) = default;
};

} // namespace wms
