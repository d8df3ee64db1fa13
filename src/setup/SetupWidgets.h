#pragma once

#include <QComboBox>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace wms::setup {

// A combo box whose drop-down opens a lookup instead of its own list, as the
// layout screens' code boxes do. Without a handler it drops down as usual.
class LookupComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LookupComboBox(QWidget *parent = nullptr);
    std::function<void()> onDropDown;
    void showPopup() override;
};

// Creates a control of the given type, named for the field access rules,
// translation and tests.
template <typename T>
T *makeNamed(QWidget *parent, const char *name)
{
    T *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit *makeLineEdit(QWidget *parent, const char *name, int maxLength = 0, const QString &toolTip = {});
LookupComboBox *makeCombo(QWidget *parent, const char *name, bool editable = true, const QString &toolTip = {});
QLabel *makeLabel(QWidget *parent, const QString &caption, const char *name = nullptr);

// Key boxes: every typed character with a code from 97 to 255 arrives in upper case.
void upperCaseTyping(QLineEdit *box);
void upperCaseTyping(QComboBox *box);

// A box the user may not type into (a date set through its button, a
// computed value): read-only, on the tool-tip background.
void makeReadOnly(QLineEdit *box);

// Adds "caption  widget" to a grid layout row at the given column pair.
void addField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field, int span = 1);

// Before a save: every non-blank box holds a number. The first that does not
// is refused with a message naming its field and gets the focus; a
// non-number would otherwise be stored as null, and a misplaced separator
// would change the value. Blank boxes pass (they are sent as null).
bool numberBoxesValid(std::initializer_list<QLineEdit *> boxes);

// The text of a combo box: its typed text, else its current item.
QString comboText(const QComboBox *combo);

// The date a date box shows ("" when blank or not a date), read in the short
// date format or as ISO text, for SQL_Value "DATE".
QString dateBoxValue(const QString &text);
// A stored date (ISO text) in the short date format; other texts unchanged.
QString shownDate(const QString &stored);
// A date box as the argument of a "DATE" literal: its date, or Null when blank.
QVariant dateArgument(const QLineEdit *box);

// The printer chosen in the printer dialog: the dialog's printer name,
// also when the user cancels it. Tests replace the chooser.
QString choosePrinterName(QWidget *parent);
void setPrinterChooser(std::function<QString(QWidget *)> chooser);

// A file chosen in the open-file dialog; empty when cancelled. Tests replace the chooser.
QString chooseOpenFile(QWidget *parent, const QString &caption);
void setOpenFileChooser(std::function<QString(QWidget *, const QString &)> chooser);

} // namespace wms::setup
