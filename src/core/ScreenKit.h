#pragma once

// The building blocks every screen uses: named controls, labelled rows, key
// boxes (core/KeyBox.h), read-only boxes and text-length limits. A screen file includes this
// header for them and for the lookup combo, the control-text reader and
// writer and the type codes.

#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBox.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/TypeCodes.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QSpinBox;
class QTabBar;
class QWidget;

namespace wms {

// Creates a control of the given type, named for the field access rules,
// translation and tests.
template <typename T>
T *makeNamed(QWidget *parent, const QString &name)
{
    T *w = new T(parent);
    w->setObjectName(name);
    return w;
}

// A named text box; maxLength 0 leaves its length open.
QLineEdit *makeLineEdit(QWidget *parent, const QString &name, int maxLength = 0, const QString &toolTip = {});
// The length of a copy-count box beside its up-down arrows.
inline constexpr int CopyCountLength = 2;
// A named lookup combo (typed text is never inserted as an item).
LookupCombo *makeCombo(QWidget *parent, const QString &name, bool editable = true, const QString &toolTip = {});
QLabel *makeLabel(QWidget *parent, const QString &caption, const QString &name = {});
// A named push button with its caption and (when given) its tool tip.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip = {});
// A named check box with its caption and (when given) its tool tip.
QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip = {});
// Empties a combo box: no items and no text.
void emptyCombo(QComboBox *box);
// A named frame with its caption.
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption = {});
// A named up-down control that only steps: each press hands true (up) or
// false (down) to the handler and the control goes back to 0 (the box
// beside it holds the value).
QSpinBox *makeUpDown(QWidget *parent, const QString &name, QObject *context, std::function<void(bool up)> pressed);
// A box and the button beside it, as one grid cell, so that the button sits
// at its box and never over another field's caption. The button is the box's
// picker (markPickerButton): Tab passes it, F2 in the box presses it.
QWidget *withButton(QWidget *field, QAbstractButton *button);

// Tabs that carry a key (the page they stand for) besides their caption.
// A named tab bar with its tabs, each a caption and its key.
QTabBar *makeTabs(QWidget *parent, const QString &name, const QList<std::pair<QString, QString>> &tabs);
void addKeyedTab(QTabBar *tabs, const QString &caption, const QString &key, const QString &toolTip = {});
// The key of the current tab in upper case; empty without one.
QString currentTabKey(const QTabBar *tabs);

// Adds "caption  widget" to a grid layout row at the given column pair; the
// field spans `span` column pairs.
void addField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field, int span = 1);
// A field's long caption wraps onto lines of its own when its column is
// squeezed, so a screen stays narrow enough for a 1024x768 window.
void wrapCaptionOf(QWidget *field);


// Before a save: every non-blank box holds a number. The first that does not
// is refused with a message naming its field and gets the focus; a
// non-number would otherwise be stored as null, and a misplaced separator
// would change the value. Blank boxes pass (they are sent as null).
bool numberBoxesValid(std::initializer_list<QLineEdit *> boxes);
// The same for date boxes: every non-blank box holds a date the date reader
// reads; the first that does not is refused ("Specified Date INVALD") and
// gets the focus, so typed text is never sent as no date.
bool dateBoxesValid(std::initializer_list<QLineEdit *> boxes);
// A date box as the argument of a "DATE" literal: its date, or Null when
// blank (or unreadable: check the box with dateBoxesValid first).
QVariant dateArgument(const QLineEdit *box);

// A text box that holds a date is wide enough for the widest date in the
// program's form, so that no part of it is ever scrolled out of sight.
void fitDateText(QLineEdit *box);
// A text box that holds a date: when the user leaves it after typing, a date it reads shows in the program's form at
// once ("20/12/2026" becomes "20 Dec 2026"), as the kit's date box does and
// as the saved date is read back. A text that is no date (or a date with a
// time) is left as typed: the save refuses it (dateBoxesValid). Every form
// gives it to its text boxes named for a date (Apply_Form_Language:
// "dtp...", "...Date", "...Expiry"); a screen gives it to a date box of
// another name.
void takeTypedDate(QLineEdit *box);
// A text box whose name says it holds a date ("dtp...", "...Date", "...Expiry").
bool namedForDate(const QLineEdit *box);
// A code box at least as wide as the widest code it shows (a default the
// program puts in, as "MISCELLANEOUS"), with its frame and drop-down button.
void fitCodeText(QComboBox *box, const QString &widest);

// A box that shows a name beside its code (a client's) is wide enough for a
// name of that many characters, so a usual name shows whole.
void fitNameText(QLineEdit *box, int characters = 30);

// Key boxes: every typed character with a code from 97 to 255 arrives in
// upper case, and the first click selects the code (selectCodeOnClick).
void upperCaseTyping(QLineEdit *box);
void upperCaseTyping(QComboBox *box);

// A box the user may not type into (a date set through its button, a
// computed value): read-only, with the read-only look (showReadOnlyBoxesAsSuch).
void makeReadOnly(QLineEdit *box);

// A button without a caption of its own ("...") says what it opens, in its
// tool tip and to screen readers.
void describeButton(QAbstractButton *button, const QString &opens);

// Keeps a text control within the length of the column it is saved to: a text
// box or typed combo takes no more; a multi-line box refuses a typed or pasted
// change that would go past it and says so (textLimitMessage), and keeps a
// longer text the program puts in whole, so that nothing is cut unseen.
void limitTextLength(QWidget *box, int maximum);
QString textLimitMessage(int maximum);

} // namespace wms
