/*
 * Holds one program-wide set of base labels with their translations, and answers lookups from it.
 * takeFieldLabels refills the set from a result set; Translate then searches it and returns the
 * translation, or the text itself after handing the miss to the recorder. The set, the misses
 * already noted and the recorder are function statics, created on first use.
 */
#include "core/FieldLabels.h"

#include "core/ResultSet.h"
#include "core/Session.h"

#include <QSet>

namespace wms {

namespace {

QSet<QString> &recordedMisses()
{
    static QSet<QString> misses;
    return misses;
}

MissingLabelRecorder &missingLabelRecorder()
{
    static MissingLabelRecorder record = nullptr;
    return record;
}

bool isBaseLanguage(const QString &language)
{
    const QString l = language.trimmed();
    return l.isEmpty() || l.compare(QLatin1String("VANTREL"), Qt::CaseInsensitive) == 0;
}

// Gives a text the form add() stores, lower-cased: "&Save" becomes "~|save~".
QString labelKey(const QString &text)
{
    QString t = text;
    t.replace(u'&', u'|');
    return (u'~' + t + u'~').toLower();
}

} // namespace

void FieldLabelLists::clear()
{
    Language.clear();
    lstFL_OrgName.clear();
    lstFL_UdName.clear();
    m_index.clear();
    m_indexed = 0;
}

void FieldLabelLists::add(const QString &orgName, const QString &udName)
{
    QString org = orgName;
    org.replace(u'&', u'|');
    QString ud = udName;
    ud.replace(u'&', u'|');
    const QString entry = u'~' + org + u'~';
    // The index grows only while it is in step with the lists. Once rows were appended directly
    // the counts differ, and find() scans instead.
    if (m_indexed == lstFL_OrgName.size()) {
        // The first of two equal labels wins, as a search from the top finds it.
        if (!m_index.contains(entry.toLower()))
            m_index.insert(entry.toLower(), int(lstFL_OrgName.size()));
        ++m_indexed;
    }
    lstFL_OrgName << entry;
    lstFL_UdName << ud;
}

int FieldLabelLists::find(const QString &text) const
{
    if (m_indexed != lstFL_OrgName.size()) {
        // The lists were filled directly: look them up in order.
        const QString key = labelKey(text);
        for (qsizetype i = 0; i < lstFL_OrgName.size(); ++i)
            if (lstFL_OrgName.at(i).startsWith(key, Qt::CaseInsensitive))
                return int(i);
        return -1;
    }
    return m_index.value(labelKey(text), -1);
}

FieldLabelLists &fieldLabels()
{
    static FieldLabelLists lists;
    return lists;
}

void takeFieldLabels(const QString &language, const ResultSet &rows)
{
    FieldLabelLists &lists = fieldLabels();
    lists.clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        lists.add(rows.text(r, u"org_name"), rows.text(r, u"ud_name"));
    lists.Language = language.trimmed();
    recordedMisses().clear();
}

void recordMissingLabelsBy(MissingLabelRecorder record)
{
    missingLabelRecorder() = record;
}

QString Translate(const QString &text)
{
    const QString language = Current_Login()->User_Language;
    if (isBaseLanguage(language) || text.trimmed().isEmpty())
        return text;
    const FieldLabelLists &lists = fieldLabels();
    const int at = lists.find(text);
    // Lists filled directly may hold fewer translations than labels; such a label counts as
    // missing.
    if (at >= 0 && at < lists.lstFL_UdName.size()) {
        QString out = lists.lstFL_UdName.at(at);
        out.replace(u'|', u'&');
        return out;
    }
    // The separator keeps language and text from running together in the key.
    const QString missKey = language.toUpper() + u'\x1f' + text;
    if (!recordedMisses().contains(missKey)) {
        // Noted before the recorder runs, so a recorder that translates this same text does not
        // come back here without end.
        recordedMisses().insert(missKey);
        if (const MissingLabelRecorder record = missingLabelRecorder())
            record(language, text);
    }
    return text;
}

} // namespace wms
