#pragma once

#include <QComboBox>

#include <functional>

namespace wms {

// A combo box whose drop-down (the arrow, or F2) opens a lookup instead of
// its own list: with onDropDown set it runs that and shows no list; without
// it the box drops down as usual. makeCombo (core/ScreenKit.h) builds one
// that never inserts typed text as an item.
class LookupCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit LookupCombo(QWidget *parent = nullptr);

    // The characters of a key a combo always has room for (at most the
    // configured key-field length).
    static constexpr int kKeyCharactersShown = 12;

    std::function<void()> onDropDown;

    // Runs onDropDown. A lookup list it shows that is escaped, closed
    // unanswered or that offers nothing (noteListShown, chosen false) leaves
    // the box holding what it held as the drop-down began, whatever the
    // screen's drop-down did to its text meanwhile.
    void showPopup() override;
};

// Told by the lookup list (pickers/Lookup.h, Popup_Search) each time it
// shows (or would show, offering nothing): whether a row was chosen and
// taken (a row the user then kept back, keeping what is typed rather than
// load the record picked, is none).
void noteListShown(bool chosen);

// A box whose value is chosen from its list (a variance's reason code): a
// click into its text opens the list, as its arrow and F4 do, and typing
// into the closed box still takes a code.
void opensListOnClick(LookupCombo *box);

// True for a box the kit made a code box (pickers/Lookup.h, takeTypedCode):
// a code typed into it is found in its lookup or said. Tests and the input
// probe find every one of a screen through it.
bool isTypedCodeBox(const QWidget *box);
void setTypedCodeBox(QWidget *box, bool on);
// A lookup box whose screen checks a typed code itself as the box is left
// (its own message: "Item <code> not found.", its own clearing): the kit's
// rule over every lookup box leaves it to the screen.
void checksItsOwnCode(QWidget *box);
bool checksItsOwnCodeBox(const QWidget *box);

// A lookup's choice as the combo's one item, selected (nothing for a blank one).
void setOnlyItem(QComboBox *combo, const QString &text);

} // namespace wms
