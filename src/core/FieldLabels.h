#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace wms {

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
// Loads the labels of a language ("get_field_label "); does nothing when the
// lists already hold it. False when the call failed.
bool loadFieldLabels(const QString &language);

// The text in the signed-on user's language; unchanged in the base language.
// A missing label is recorded once per run ("update_missing_label ").
QString Translate(const QString &text);

} // namespace wms
