/*
 * Answers message boxes from a script and records what was shown or spoken. Installed instances
 * form a chain through m_previous, so they must be destroyed in reverse order of creation.
 */
#include "support/ScriptedMessages.h"

namespace wms::test {

namespace {
MessageService *g_installed = nullptr;
}

ScriptedMessages::ScriptedMessages()
    : m_previous(g_installed)
{
    g_installed = this;
    installMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    g_installed = m_previous;
    installMessageService(m_previous);
}

int ScriptedMessages::showBox(int style, const QString &title, const QString &text)
{
    m_boxes.append({style, title, text});
    // The box is already recorded here, and an answer the callback queues can be used for this
    // same box.
    if (m_whileShown)
        m_whileShown(m_boxes.last());
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    for (auto it = m_byText.cbegin(); it != m_byText.cend(); ++it)
        if (text.startsWith(it.key()))
            return it.value();
    return Msg::defaultAnswer(style);
}

bool ScriptedMessages::speak(const QString &text)
{
    if (!m_speechWorks)
        return false;
    m_spoken << text;
    return true;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Box &b : m_boxes)
        out << b.text;
    return out;
}

void ScriptedMessages::clear()
{
    // Answers set by text, the callback and the speech setting stay in force.
    m_boxes.clear();
    m_answers.clear();
    m_sounds.clear();
    m_spoken.clear();
}

} // namespace wms::test
