#include "core/MessageBoxService.h"

#include "core/DialogParent.h"
#include "core/FocusReturn.h"
#include "core/Messages.h"
#include "core/SharedLibrary.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>

#include <algorithm>

namespace wms {

void fitTitleWidth(QMessageBox &box)
{
    // The title bar's own icon and buttons take room beside the text.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void fitBoxToScreen(QMessageBox &box)
{
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int room = screen->availableGeometry().height() - 80; // the title bar and a margin
    if (box.sizeHint().height() <= room)
        return;
    // The whole text scrolls in the details; the box shows as many of its
    // first lines as fit (found by halving), marked as cut.
    const QString whole = box.text();
    const QStringList lines = whole.split(u'\n');
    box.setDetailedText(whole);
    const auto shown = [&](qsizetype count) { return lines.mid(0, count).join(u'\n') + u'\n' + QChar(0x2026); };
    qsizetype fits = 1, tooMany = lines.size();
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        box.setText(shown(middle));
        (box.sizeHint().height() <= room ? fits : tooMany) = middle;
    }
    box.setText(shown(fits));
}

namespace {

// A box shown over the middle of the window it hangs from, once it has
// its size.
class CentredMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            centreOnParent(this);
    }
};

// The program's service: QMessageBox, QSoundEffect and QTextToSpeech.
class WindowMessageService final : public MessageService
{
public:
    int showBox(int style, const QString &title, const QString &text) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return Msg::defaultAnswer(style);
        // On the heap: a parent that goes while the box runs takes the box
        // along, and the guard then deletes nothing.
        QWidget *parent = dialogParent();
        const OwnedDialog<QMessageBox> owned(new CentredMessageBox(parent));
        QMessageBox &box = *owned.get();
        box.setWindowTitle(title);
        box.setText(text);
        switch (style & Msg::IconMask) {
        case Msg::Critical: box.setIcon(QMessageBox::Critical); break;
        case Msg::Question: box.setIcon(QMessageBox::Question); break;
        case Msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Msg::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Button { QMessageBox::StandardButton button; int answer; };
        static const QList<QList<Button>> sets = {
            {{QMessageBox::Ok, Msg::Ok}},
            {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Cancel}},
            {{QMessageBox::Abort, Msg::Abort}, {QMessageBox::Retry, Msg::Retry}, {QMessageBox::Ignore, Msg::Ignore}},
            {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Cancel}},
            {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}},
            {{QMessageBox::Retry, Msg::Retry}, {QMessageBox::Cancel, Msg::Cancel}},
        };
        const int set = qMin(style & Msg::ButtonMask, int(sets.size()) - 1);
        const QList<Button> &buttons = sets.at(set);
        for (const Button &b : buttons)
            box.addButton(b.button);
        const int which = qMin((style & Msg::DefaultMask) >> 8, int(buttons.size()) - 1);
        box.setDefaultButton(buttons.at(which).button);
        const bool hasCancel = std::any_of(buttons.cbegin(), buttons.cend(),
                                           [](const Button &b) { return b.answer == Msg::Cancel; });
        if (hasCancel)
            box.setEscapeButton(QMessageBox::Cancel);
        else if (buttons.size() == 1)
            box.setEscapeButton(buttons.first().button);
        fitTitleWidth(box);
        fitBoxToScreen(box);
        const FocusReturn back(parent);
        box.exec();
        back.restore();
        if (!owned) // never answered: as if left with Escape
            return hasCancel ? Msg::Cancel
                : std::any_of(buttons.cbegin(), buttons.cend(), [](const Button &b) { return b.answer == Msg::No; })
                ? Msg::No
                : Msg::defaultAnswer(style);
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Button &b : buttons)
            if (b.button == clicked)
                return b.answer;
        return Msg::defaultAnswer(style);
    }

    void playSound(const QString &file) override
    {
        if (!QFileInfo::exists(file) || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (const auto play = media().play)
            play(&file);
    }

    bool speak(const QString &text) override
    {
        const auto say = media().speak;
        return say && say(&text);
    }

private:
    // Sounds and speech live in a module loaded the first time one is wanted;
    // without it the program stays silent.
    struct Media
    {
        void (*play)(const QString *) = nullptr;
        bool (*speak)(const QString *) = nullptr;
    };
    static const Media &media()
    {
        static const Media loaded = [] {
            Media m;
            if (const auto library = SharedLibrary::loadModule(QStringLiteral("wms_media"))) {
                m.play = reinterpret_cast<void (*)(const QString *)>(library->resolve("wms_media_play"));
                m.speak = reinterpret_cast<bool (*)(const QString *)>(library->resolve("wms_media_speak"));
            }
            return m;
        }();
        return loaded;
    }
};

} // namespace

MessageService &windowMessageService()
{
    static WindowMessageService service;
    return service;
}

} // namespace wms
