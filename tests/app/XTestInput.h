// Real keyboard and mouse input sent from the test's own process through the
// X server's XTEST extension: the server takes each key and button as a device
// brings it and hands it to the window in front (the window manager and the
// program see no difference), with no process started per step. The same
// connection sets the root window's properties and reads the windows' ones.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

namespace wms::test {

class XTestInput
{
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput &) = delete;
    XTestInput &operator=(const XTestInput &) = delete;

    // Connects to the display (":5"); false, with why in error(), when it
    // cannot or the server has no XTEST.
    bool open(const QString &display);
    void close();
    bool isOpen() const;
    QString error() const;

    // The pointer's place on the screen.
    QPoint pointer();
    // Moves the pointer there; back once the server has moved it.
    void moveTo(const QPoint &at);
    // Presses and releases a mouse button where the pointer is.
    void click(int button = 1);

    // A key by its name as xdotool names it ("Return", "F12", "y", "ctrl+a",
    // "shift+Tab", "alt+F4"): the modifiers pressed first, released last.
    // False (and nothing sent) when a name is no key of the keyboard.
    bool key(const QString &combo);
    bool keyDown(const QString &name);
    bool keyUp(const QString &name);
    // The text typed key by key (Shift held for the characters that need
    // it), `delayMs` between one key's press and release and the next key.
    // False (and nothing sent) when a character is on no key.
    bool type(const QString &text, int delayMs);

    // Sets a 32-bit CARDINAL property of the root window.
    void setRootCardinal(const char *property, quint32 value);
    // A window's 32-bit property (CARDINAL or WINDOW values); empty when unset.
    QList<quint32> property(quint32 window, const char *property);
    QList<quint32> rootProperty(const char *property);
    // A window's map state as the server tells it ("IsViewable",
    // "IsUnMapped", "IsUnviewable"); empty when there is no such window.
    QString mapState(quint32 window);
    // The window that holds the keyboard as the server tells it (0 for none).
    quint32 inputFocus();
    quint32 root() const;

    // Waits until the server has handled every request sent.
    void sync();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace wms::test
