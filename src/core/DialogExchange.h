#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace wms {

class RecordBinding;

// The values a dialog takes and gives, by field name.
using DialogValues = QMap<QString, QString>;

// A dialog opened from several screens takes its presets and gives its
// answer through its binding: openers never reach into its controls by name.
// A Dialog subclass adds this interface and binds the fields an opener may
// preset or read back; values that are no control (a mode, a key) come
// through takeValues and go back through givenValues.
class BoundDialog
{
public:
    virtual ~BoundDialog() = default;
    virtual const RecordBinding &exchangeBinding() const = 0;
    // Presets besides the bound fields, before the dialog first shows.
    virtual void takeValues(const DialogValues &values) { (void)values; }
    // Answers besides the bound fields, after the dialog closed.
    virtual DialogValues givenValues() const { return {}; }
};

// Opens the registered dialog formName modally with the values put in (its
// bound fields and takeValues); answers every bound field's text and the
// given values when it closed accepted, nothing when it was cancelled. A
// form that is not registered, or is no bound dialog, tells the user and
// answers nothing.
std::optional<DialogValues> exchangeWithDialog(const QString &formName, const DialogValues &values);

// As above; a dialog that was cancelled still hands its given values to
// givenWhenCancelled (when not null): one that did something lasting before
// it was left, such as printing, says so there.
std::optional<DialogValues> exchangeWithDialog(const QString &formName, const DialogValues &values,
                                               DialogValues *givenWhenCancelled);

} // namespace wms
