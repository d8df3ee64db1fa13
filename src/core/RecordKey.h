#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QObject;
class QWidget;

#include <functional>
#include <memory>
#include <initializer_list>

namespace wms {

// The key of the record a master or setup screen shows. A key typed after
// Clear names a new record until it is loaded or saved; were the database
// to hold a record under it already, the save would overwrite that record
// with the screen's empty fields. So a save under a key the screen did not
// load looks first: when a record stands under the key, the user is asked
// whether to show it ("<what> <key> already exists. Show it to change it?");
// Yes loads it, to be changed and saved again; No (the default) keeps the
// screen as typed.
// Either way nothing is sent.
class RecordKey
{
public:
    // key: the key the screen shows now (several boxes joined as the screen
    // likes); exists: whether a record stands under it (the screen's own
    // read); load: the screen's own load of the key shown.
    RecordKey(QString what, std::function<QString()> key, std::function<bool()> exists, std::function<void()> load);

    // The screen shows the stored record of the key now typed (after a load
    // or a save that the database took).
    void loaded();
    // The screen shows no stored record (Clear, a key that found nothing).
    void forget();
    // True when a save may go: the key is the record shown, or no record
    // stands under it.
    bool maySave();
    // The key box left (Tab, Return, a click elsewhere) with a key typed: a
    // record stored under it shows as stored, as Find shows it; entries
    // typed since the last load or Clear are not lost unasked (the same
    // question as a save's, Yes loads, No keeps the screen as typed). A key
    // of no record, or of the record shown, does nothing.
    void keyLeft();
    // Entries the user types, picks or ticks in the form's boxes (other than
    // keyBoxes and the boxes inside them, multi-line boxes too; a combo box's
    // typing also once the kit makes it take typing after this call) since
    // the last load or Clear count as edits for keyLeft.
    void watchEdits(QWidget *form, std::initializer_list<const QWidget *> keyBoxes);
    // A change that no box's signal tells (a row the user added to or removed
    // from a list the record keeps, stored with its save) counts as an edit too.
    void markEdited() { m_edited = true; }
    // Entries made since the last load, save or Clear: what a close or a
    // Clear would lose unasked.
    bool edited() const { return m_edited; }

private:
    QString current() const;
    // A record stands under the key typed, other than the one shown.
    bool anotherStored() const;
    // "<what> <key> already exists. Show it to change it?": Yes shows it.
    void askToShow();

    QString m_what;
    std::function<QString()> m_key;
    std::function<bool()> m_exists;
    std::function<void()> m_load;
    QString m_loaded;
    bool m_edited = false;
    bool m_leaving = false;
    QPointer<QWidget> m_form; // whose fields a load or a save settles

    // Expires with this object: what follows a question checks it first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// `typed` runs for each text the user types into the combo box: into the
// line edit it has now, or one it is given later (a list-only box that the
// kit makes take typing once its list is loaded). Connected in `context`.
void onComboTyped(QComboBox *box, QObject *context, std::function<void()> typed);

// A key of several parts (the owner's first, the code last), none while the
// code is blank: a record without a code is a new one.
QString recordKeyOf(std::initializer_list<QString> parts);

// Whether a read answers a row (a failed read answers none).
bool anyRow(const QString &callText);

} // namespace wms
