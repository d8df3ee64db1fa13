#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace wms {

class ResultSet;

// Screen labels in the user's language: "~" + base label + "~" and the
// translated label, "&" written as "|" in both, loaded at sign-on.
struct FieldLabelLists
{
    QString Language;
    QStringList lstFL_OrgName;
    QStringList lstFL_UdName;

    void clear();
    void add(const QString &orgName, const QString &udName);
    // Position of the label (compared without case), -1 when missing.
    int find(const QString &text) const;

private:
    QHash<QString, int> m_index; // lower-cased entry -> first position
    qsizetype m_indexed = 0;      // entries added through add()
};

FieldLabelLists &fieldLabels();
// The lists take the labels of a language (the org_name and ud_name rows of
// "get_field_label ": loadFieldLabels, core/FieldLabelsLoad.h); a label
// missed before is recorded again when it is missed in them.
void takeFieldLabels(const QString &language, const ResultSet &rows);

// The text in the signed-on user's language; unchanged in the base language.
// A missing label is recorded once per run ("update_missing_label ", by the
// recorder the executor installs: core/Executor.cpp).
QString Translate(const QString &text);
// How Translate records a label it misses. The executor installs its call of
// "update_missing_label " as the program starts (the labels sit below it:
// the messages it shows are translated); without one nothing is recorded.
using MissingLabelRecorder = void (*)(const QString &language, const QString &text);
void recordMissingLabelsBy(MissingLabelRecorder record);

} // namespace wms
