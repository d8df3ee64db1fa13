#pragma once

#include "core/Messages.h"

#include <QHash>
#include <QList>

#include <functional>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace wms::test {

// A message service for tests: every box is recorded and answered from a
// queue (the style's default button when the queue is empty); sounds and
// speech are recorded, never played. It installs itself while it lives.
class ScriptedMessages final : public MessageService
{
public:
    struct Box
    {
        int style = 0;
        QString title;
        QString text;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    int showBox(int style, const QString &title, const QString &text) override;
    void playSound(const QString &file) override { m_sounds << file; }
    bool speak(const QString &text) override;

    // The next boxes are answered with these (Msg::Yes, Msg::No ...), in order.
    void answer(int button) { m_answers.enqueue(button); }
    // Every box whose text starts with `start` is answered with `button`
    // in place of its default (when no answer is queued) until
    // answerByText(start) takes it back: steps that go on through a question
    // whose default keeps things as they are.
    void answerByText(const QString &start, int button) { m_byText.insert(start, button); }
    void answerByText(const QString &start) { m_byText.remove(start); }
    void setSpeechWorks(bool works) { m_speechWorks = works; }
    // Runs as each box shows (what the screen looks like behind it).
    void whileShown(std::function<void(const Box &)> look) { m_whileShown = std::move(look); }

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    Box lastBox() const { return m_boxes.isEmpty() ? Box() : m_boxes.last(); }
    const QStringList &sounds() const { return m_sounds; }
    const QStringList &spoken() const { return m_spoken; }
    void clear();

private:
    MessageService *m_previous = nullptr;
    QList<Box> m_boxes;
    QQueue<int> m_answers;
    QHash<QString, int> m_byText;
    QStringList m_sounds;
    QStringList m_spoken;
    bool m_speechWorks = true;
    std::function<void(const Box &)> m_whileShown;
};

} // namespace wms::test
