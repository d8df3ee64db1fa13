/*
 * Builds the input controls of the setup screens and converts and checks what they hold. The make
 * functions create named controls, and addField places them in a grid with a caption tied to each
 * as its buddy; numberBoxesValid later finds that caption again to name a refused box. Dates pass
 * between the short date format on screen and ISO text for the database. The printer and file
 * dialogs go through replaceable choosers that are kept for the life of the program.
 */
#include "setup/SetupWidgets.h"

#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace wms::setup {

LookupComboBox::LookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void LookupComboBox::showPopup()
{
    // The handler replaces the popup entirely: the combo's own list does not open unless the
    // handler opens it.
    if (onDropDown)
        onDropDown();
    else
        QComboBox::showPopup();
}

QLineEdit *makeLineEdit(QWidget *parent, const char *name, int maxLength, const QString &toolTip)
{
    auto *box = makeNamed<QLineEdit>(parent, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

LookupComboBox *makeCombo(QWidget *parent, const char *name, bool editable, const QString &toolTip)
{
    auto *box = makeNamed<LookupComboBox>(parent, name);
    box->setEditable(editable);
    // With Qt's default policy, pressing Enter in an editable box would add the typed text to the
    // list.
    box->setInsertPolicy(QComboBox::NoInsert);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

QLabel *makeLabel(QWidget *parent, const QString &caption, const char *name)
{
    auto *label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

namespace {
QString upperTyped(const QString &text)
{
    QString out = text;
    // Each character is replaced by exactly one other, so the text keeps its length and a cursor
    // position taken before stays valid. "ab1" becomes "AB1"; characters above 255 stay as typed.
    for (QChar &c : out)
        if (c.unicode() >= 97 && c.unicode() <= 255)
            c = c.toUpper();
    return out;
}
} // namespace

void upperCaseTyping(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = upperTyped(text);
        if (upper != text) {
            // setText puts the cursor at the end, so typing in the middle of a text needs the old
            // position back. It does not emit textEdited, so this handler is not entered again.
            const int cursor = box->cursorPosition();
            box->setText(upper);
            box->setCursorPosition(cursor);
        }
    });
}

void upperCaseTyping(QComboBox *box)
{
    // Only an editable combo has a line edit, so setEditable(true) must come before this call;
    // otherwise nothing is connected.
    if (box->lineEdit())
        upperCaseTyping(box->lineEdit());
}

void makeReadOnly(QLineEdit *box)
{
    box->setReadOnly(true);
    Set_Control_Locked(box, true, 0);
}

void addField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field, int span)
{
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, grid->parentWidget());
        label->setBuddy(field);
        grid->addWidget(label, row, col * 2);
    }
    // Each column pair takes two grid columns, one for the caption and one for the field. At col 0
    // with span 2 the caption is in column 0 and the field covers columns 1 to 3.
    grid->addWidget(field, row, col * 2 + 1, 1, span * 2 - 1);
}

namespace {
QString fieldCaption(const QLineEdit *box)
{
    // The caption is the label whose buddy is this box, as addField sets it. Without one the tool
    // tip is used, then the object name without its "txt", so "txtWidth" gives "Width".
    if (box->parentWidget())
        for (const QLabel *label : box->parentWidget()->findChildren<QLabel *>())
            if (label->buddy() == box && !label->text().isEmpty())
                return label->text();
    if (!box->toolTip().isEmpty())
        return box->toolTip();
    QString name = box->objectName();
    return name.startsWith(QLatin1String("txt")) ? name.mid(3) : name;
}
} // namespace

bool numberBoxesValid(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes) {
        // Null entries are skipped like blank boxes, and checking stops at the first bad box, so
        // the user sees one message at a time.
        if (!box || box->text().trimmed().isEmpty() || numberText(box->text()).has_value())
            continue;
        Show_Message(QStringLiteral("Error! Please enter a number."), fieldCaption(box) + QStringLiteral(": ") + box->text(),
                     Msg::Critical);
        Set_Focus_Safe(box);
        return false;
    }
    return true;
}

QString comboText(const QComboBox *combo)
{
    return combo->isEditable() ? combo->currentText() : combo->currentText();
}

QString dateBoxValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // The first format that fits wins, so a text that could be read in more than one way is taken
    // in the short date format.
    QDate d = QDate::fromString(t, Program().Short_Date_Format);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd MMM yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString shownDate(const QString &stored)
{
    // Ten characters are the date part of an ISO text, so "2024-03-05T10:20:00" is read as
    // 2024-03-05 and the time is dropped.
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(Program().Short_Date_Format) : stored;
}

QVariant dateArgument(const QLineEdit *box)
{
    const QString iso = dateBoxValue(box->text());
    // Text that is not a date also gives Null, because dateBoxValue returns an empty string for
    // it.
    return iso.isEmpty() ? QVariant() : QVariant(QDate::fromString(iso, Qt::ISODate));
}

namespace {
std::function<QString(QWidget *)> &printerChooser()
{
    // The static is created on first use and returned by reference, so the setter can assign to
    // it. While it is empty the real dialog opens; setting an empty function brings the dialog
    // back.
    static std::function<QString(QWidget *)> chooser;
    return chooser;
}
std::function<QString(QWidget *, const QString &)> &fileChooser()
{
    static std::function<QString(QWidget *, const QString &)> chooser;
    return chooser;
}
} // namespace

QString choosePrinterName(QWidget *parent)
{
    if (printerChooser())
        return printerChooser()(parent);
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.exec();
    return printer.printerName();
}

void setPrinterChooser(std::function<QString(QWidget *)> chooser)
{
    printerChooser() = std::move(chooser);
}

QString chooseOpenFile(QWidget *parent, const QString &caption)
{
    if (fileChooser())
        return fileChooser()(parent, caption);
    return QFileDialog::getOpenFileName(parent, caption);
}

void setOpenFileChooser(std::function<QString(QWidget *, const QString &)> chooser)
{
    fileChooser() = std::move(chooser);
}

} // namespace wms::setup

#include "moc_SetupWidgets.cpp"
