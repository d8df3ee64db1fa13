// A save never overwrites a stored record the screen did not show.
#include "core/RecordKey.h"

#include "core/Executor.h"
#include "core/Messages.h"

#include <QStringList>

#include <iterator>
#include <utility>

namespace wms {

RecordKey::RecordKey(QString what, std::function<QString()> key, std::function<bool()> exists,
                     std::function<void()> load)
    : m_what(std::move(what))
    , m_key(std::move(key))
    , m_exists(std::move(exists))
    , m_load(std::move(load))
{
}

QString RecordKey::current() const
{
    return m_key().trimmed().toUpper();
}

void RecordKey::loaded()
{
    m_loaded = current();
}

void RecordKey::forget()
{
    m_loaded.clear();
}

bool RecordKey::maySave()
{
    const QString key = current();
    if (key.isEmpty() || key == m_loaded || !m_exists())
        return true;
    const QString shown = m_key().section(u'\x1f', -1).trimmed();
    if (Show_Message(m_what + u' ' + shown + QStringLiteral(" already exists. Show it to change it?"), QString(),
                     Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        == Msg::Yes)
        m_load();
    return false;
}

QString recordKeyOf(std::initializer_list<QString> parts)
{
    if (parts.size() == 0 || std::data(parts)[parts.size() - 1].trimmed().isEmpty())
        return QString();
    QStringList kept;
    for (const QString &part : parts)
        kept << part.trimmed();
    return kept.join(u'\x1f');
}

bool anyRow(const QString &callText)
{
    const auto rows = ExecuteSQL(callText);
    return rows && rows->rowCount() > 0;
}

} // namespace wms
