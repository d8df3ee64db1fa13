#pragma once

#include <functional>

class QWidget;

namespace wms {

// The kit's steps that run on every form (screen or dialog) at its load, its
// Clear and its Find: the kit's rules install them once, FormBase (core/
// FormBase.h) runs them.

// A step of the kit that runs on every form once its own load steps have run
// (its boxes built and given their own rules): the kit's rules that apply to
// every box of a kind (core/LookupCombo.h: lookup boxes take typed codes).
void onEveryFormLoaded(std::function<void(QWidget *form)> step);
// A step of the kit that runs on every form after the screen's own Clear
// (the toolbar's Clear - F6, or a screen's `runCommand("cmdClear")`), before
// the focus goes to the first empty key box: the kit's rules over what a
// cleared screen shows (pickers/Lookup.h: an emptied code names nothing).
void onEveryClear(std::function<void(QWidget *form)> step);
// A step of the kit that runs on every form as its Clear begins (the user
// agreed to drop what it holds), before the screen's own Clear: what the
// screen's Clear must never read (pickers/Lookup.h: a code typed and not
// taken, which would otherwise run its client's or company's reads).
void onEveryClearStart(std::function<void(QWidget *form)> step);
// A check of the kit that runs on every form as its Find (Get, F7) begins,
// before the screen's own Find: false stops the Find (the check said why:
// pickers/Lookup.h, a code typed and not taken is found or said, as leaving
// its box would, so nothing is read under an unknown code unsaid).
void onEveryFindStart(std::function<bool(QWidget *form)> check);

// Runs the kit's steps of every Clear on a form its screen has just cleared
// (the Clear of F6 runs them by itself; focusKeyBoxAfterSaveClear runs them
// for the clear after a save). False when the form closed meanwhile.
bool runEveryClearStep(QWidget *form);

// What FormBase runs: the load steps on a form its own load steps have
// built; the Clear's first steps as its Clear begins; the Find's checks as
// its Find begins (false: a check stopped it, or the form closed). Each stops
// once the form is gone.
void runEveryFormLoadedStep(QWidget *form);
void runEveryClearStartStep(QWidget *form);
bool runEveryFindStartCheck(QWidget *form);

} // namespace wms
