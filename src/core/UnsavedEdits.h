#pragma once

#include "core/Messages.h" // Losing

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>

class QWidget;

namespace wms {

// A screen with unsaved edits asks before anything drops them: one rule of
// the kit for every screen. A screen's record is what its RecordBindings
// list; a bound box holds an unsaved edit when the user typed into it,
// picked or ticked in it since the record was last loaded, saved
// (markStored) or cleared, and it no longer shows what it showed before the
// first of those changes. A box of the screen's key (loadTypedKey,
// markKeyBox) holds the key, not an edit.
//
// Clear (the toolbar's, F6), Return (F12), closing the screen's window and
// a key typed into a key box that loads another document then ask "Changes
// may be lost when cleared. Proceed?" ("... when closed. ..." for Return and
// closing) first, No its default button (a Return typed on keeps the work):
// No keeps the screen as it is (a key typed goes back to the one shown). The screen's own question of the same words (mayLoseChanges)
// is not asked again once the kit's was answered Yes; with no bound box
// edited the screen's own question still asks for what only it knows (lines
// of a list). A dialog keeps its own Cancel.

// The widget is a form whose record edits the kit keeps (FormBase does it).
void keepsRecordEdits(QWidget *form);
// The control is a field of its form's record (RecordBinding::bind).
void watchRecordField(QWidget *control);
// Every box inside `container` that takes typing, a pick or a tick (text
// boxes and areas, combo boxes, tick boxes, spin boxes) is a field of its
// form's record, but the boxes of `except` and those inside them (its key,
// a search): the boxes a save reads, on a screen whose save reads them one
// by one rather than from a RecordBinding.
void watchRecordFieldsIn(QWidget *container, std::initializer_list<const QWidget *> except = {});
// The control holds its form's key (loadTypedKey, markKeyBox): typing into
// it is no edit of the record.
void watchRecordKeyField(QWidget *control);
// A box Clear puts the cursor in (markKeyBox) that starts a new line (a
// receipt line's product): what is typed into it is an edit of the line,
// not a key that loads one.
void startsALine(QWidget *box);
// The fields show the record as stored now (a load, a save taken, a clear):
// nothing typed into them before is an edit any more.
void recordFieldsSettled(const QList<QWidget *> &controls);
// The boxes of a line page show one line: whenever some of them settle (a
// line loaded or emptied), every watched box of the page does.
void linePageBoxesSettleTogether(QWidget *page);
// The same for every field of the form.
void formFieldsSettled(QWidget *form);
// The form was cleared: no key box of it shows its document
// (keyShowsDocument).
void formShowsNoDocument(QWidget *form);

// A save the database took: the fields of the form shown now (the page in
// front with the shell's boxes) hold what is stored; a page behind keeps
// its edits (FormBase runs it after a Save that had its calls taken and
// none refused).
void shownFieldsSaved(QWidget *form);

// Work of the form that no box of its record shows (values a dialog gave
// back, held until a call of the screen stores them): while `unsaved`
// answers true the form holds an unsaved edit as a box typed into does
// (hasUnsavedEdits), and Clear, Return, closing and another key ask before
// they drop it. The screen keeps what is stored beside it and drops it
// itself (its clear, the next document's load).
void keepsUnsavedWork(QWidget *form, std::function<bool()> unsaved);

// True for a field of its form's record that is not a box of its key.
bool isRecordField(const QWidget *control);
// True when a bound field of the form holds an unsaved edit.
bool hasUnsavedEdits(const QWidget *form);
// What the user typed into the record fields of the form holding `inForm`
// (each edited field and its text), to be put back by keepTypedWork when a
// step that took nothing (a list escaped) wrote over it.
struct TypedWork
{
    QList<QPair<QPointer<QWidget>, QString>> fields;
};
TypedWork typedWorkIn(QWidget *inForm);
// What every text box and combo of the form shows (a combo's own text box is
// its combo's), edited or not: a name, a unit or a figure a code filled in
// beside it too, to be put back by keepTypedWork after a list escaped.
TypedWork shownWorkIn(QWidget *inForm);
void keepTypedWork(const TypedWork &work);
// The bound fields of the form that hold an unsaved edit (tests name them).
QList<QWidget *> editedFields(const QWidget *form);
// Whether the form may drop what is typed: at once when nothing is, else
// when the user answers Yes ("asked" tells whether the question was asked).
bool editsMayDrop(QWidget *form, Losing how, bool *asked = nullptr);
// A key typed into the key box is about to load another record over the
// form's edits: true when it may (nothing edited, or Yes); on No the key
// box shows the key it showed before the typing, its text selected (a key
// typed where no document of the box is shown stays as typed, selected).
bool keyMayLoadOverEdits(QWidget *keyBox);

// Whether the key box's document is shown: set when a load by the box's key
// found its document (documentFound, a typed key's load that said no key
// unknown), unset by Clear and by a key that found nothing and cleared.
void keyShowsDocument(QWidget *keyBox, bool shown);
bool keyShowsDocumentNow(const QWidget *keyBox);
// A key typed into the key box found no document. When no document of the
// box is shown (the box was empty, cleared, or held a key said unknown) and
// the form holds what the user typed (a new document's header), everything
// on the form is the user's: true, and the edits a Yes to "load over them"
// agreed to drop count as edits again (nothing was dropped). False when the
// form shows the box's document (or nothing typed): it is cleared as before.
bool unknownKeyKeepsTypedWork(QWidget *keyBox);
// A key was said to find nothing (documentNotFound); the count of them, for
// a typed key's load to tell whether its key found its document.
void noteKeyNotFound(QWidget *keyBox);
quint64 keysNotFound();
// Another record is about to be loaded over the form's edits by a road that
// types no key: a row picked in a list of the form's records (a grid whose
// current row is the record shown, FlexGrid::followShownRecord), Get, or a
// code picked from a lookup's list into a box of the form's key. True when
// it may (nothing edited, or Yes to "Changes may be lost when cleared.
// Proceed?", after which nothing typed before is an edit); "asked" tells
// whether the question was asked. On No nothing changes.
bool recordMayLoadOverEdits(QWidget *inForm, bool *asked = nullptr);
// A line is about to be loaded into the boxes inside `lineBoxes` (a row of
// a list of lines clicked, FlexGrid::loadsRowInto): asked as
// recordMayLoadOverEdits asks, but only for the edits of those boxes; Yes
// leaves them holding no edit, the screen's other edits still standing.
bool rowMayLoadOverEdits(QWidget *lineBoxes, bool *asked = nullptr);
// A value the user picked from a lookup's list (or any list the program
// shows) for the box is an edit as a value typed is: noted before the
// pick is written, the box holds an edit when it then shows another value.
// Any widget inside the field will do (its text box, the box in focus).
void noteUserPick(QWidget *box);

// A key typed into a key box is looked up before anything is asked
// (loadTypedKey): its load reads the key first. A document found that would
// be shown over the form's edits asks then (foundKeyMayShow; documentFound
// runs it): No keeps the screen as it was, the key typed back to the one
// shown. A key that finds nothing asks nothing (documentNotFound): it is
// said and drops nothing typed (over a document shown with edits, the
// document stays and its key comes back; a key that starts a new document
// over them asks first, as its clearing drops them).
void keyLookupStarts(QWidget *keyBox);
// The typed key's load is over: true when its document was kept back (No).
bool keyLookupEnds(QWidget *keyBox);
// True while the key typed into the box is being looked up and nothing was asked yet.
bool keyLookupPending(const QWidget *keyBox);
// True while the key typed into the box is being looked up and its document,
// found, was kept back (No): the load does nothing more, says nothing.
bool keyLoadKeptBack(const QWidget *keyBox);
// The key typed into the box found nothing and what was typed on the screen
// was kept (documentNotFound cleared nothing).
void unknownKeyKeptWork(QWidget *keyBox);
// True while the key typed into the box is being looked up and the screen
// was left as it was: its document kept back (No), or the key said unknown
// over what is typed. A load that reads more after its key (lines, lists)
// reads nothing then.
bool keyLoadLeftScreen(const QWidget *keyBox);
// The key typed into the box found its document: true when it may be shown
// (no typed key's lookup, nothing edited, or Yes); on No the box shows the
// key it showed before the typing and nothing else changes.
bool foundKeyMayShow(QWidget *keyBox);
// The key typed into the box found nothing. True when the form shows the
// box's document with edits made to it: nothing is cleared, the key said
// unknown goes back to the document's (putBackShownKey).
bool unknownKeyKeepsShownEdits(QWidget *keyBox);
void putBackShownKey(QWidget *keyBox);
// The fields of the form holding `inForm` show nothing the user typed (a
// document cleared that held no edit).
void fieldsSettledAround(QWidget *inForm);

// A code picked from a lookup's list for the box: when the box holds its
// form's key, the pick loads that record (the one shown again, when the
// code is the key it shows), asked first as recordMayLoadOverEdits asks.
bool pickMayLoadOverEdits(QWidget *box, const QString &code);


} // namespace wms
