#pragma once

#include <QDateEdit>

namespace wms {

// The kit's date box: it shows its date in the program's date form and takes
// a whole date typed over it, in any form the date reader reads (core/
// DateBoxes.h: "30 Nov 2026", the workstation's "30/11/2026", ISO ...), as a
// text box does; the up and down keys and the calendar still step and pick.
// A typed date with its whole year is the box's date at once (what a save
// sends even while the focus stays in the box); leaving the box, Return and
// a step read the rest (a two-digit year) and show the date in the program's
// form. A text that is no date is refused with a message naming the field,
// and kept in the box for the user to mend. A box that may be blank shows its
// minimum date as a blank, and an emptied box is that blank.
class DateBox : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // The box may be blank: 1 Jan 1900, its minimum, shows as a blank and
    // SQL_Value sends it as no date.
    void allowBlank();
    bool mayBeBlank() const;
    bool isBlank() const;
    void setBlank();
    // An answered date: the box holds it; no date (invalid) leaves a box
    // that may be blank blank, and one that may not with the date it has.
    void showDate(const QDate &date);

    // The date the text in the box stands for (what it will hold once read):
    // invalid for a blank or unreadable text.
    QDate typedDate() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    void stepBy(int steps) override;

private:
    enum class Reading { Typing, Finished };
    // Reads the typed text into the date; false for a finished text that is no
    // date (left in the box).
    bool readTyped(Reading reading);
    bool typedTextShown() const;
    void refuse(const QString &typed);
};

// A named kit date box in the program's date form with its calendar, holding
// today (or the blank, for a box that may be blank).
DateBox *makeDateBox(QWidget *parent, const QString &name, bool mayBeBlank = false);

} // namespace wms
