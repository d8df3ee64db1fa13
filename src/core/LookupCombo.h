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

    void showPopup() override;
};

// A box whose value is chosen from its list (a variance's reason code): a
// click into its text opens the list, as its arrow and F4 do, and typing
// into the closed box still takes a code.
void opensListOnClick(LookupCombo *box);

// A lookup's choice as the combo's one item, selected (nothing for a blank one).
void setOnlyItem(QComboBox *combo, const QString &text);

} // namespace wms
