// Xlib's headers define names (KeyPress, FocusIn, None, Bool, Status) that
// Qt's use as well: this file includes no Qt header past XTestInput.h and is
// compiled on its own (SKIP_UNITY_BUILD_INCLUSION, tests/app/CMakeLists.txt).
#include "XTestInput.h"

#include <QStringList>
#include <QThread>

#include <vector>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace wms::test {

namespace {

// A request on a window that went meanwhile (a box closed) is no reason to
// end the test process, as Xlib's own handler would.
int xtestInputIgnoreError(Display *, XErrorEvent *)
{
    // Xlib ignores this value; what counts is that the handler returns. The failed call then
    // reports through its own result, so mapState() on a closed window gets 0 from
    // XGetWindowAttributes and answers with an empty string.
    return 0;
}

struct XTestKey
{
    // 0 stands for no key, since X keycodes start at 8.
    KeyCode code = 0;
    bool shift = false;
};

} // namespace

// Keeps the Xlib state out of the header, which then needs no X11 include. A null display means
// not connected, and the calls that reach the server test it first.
struct XTestInput::Private
{
    Display *display = nullptr;
    QString error;
    // Looked up in open(); 0 when the keyboard has no left Shift, and then key() and type() add
    // none.
    KeyCode shiftCode = 0;

    // False lets the server create a name it does not know yet, so a property nobody has set still
    // gets a usable atom.
    Atom atom(const char *name) const { return XInternAtom(display, name, False); }

    // The key of a keysym on this keyboard, and whether it needs Shift.
    XTestKey keyOf(KeySym sym) const
    {
        XTestKey key;
        if (sym == NoSymbol)
            return key;
        const KeyCode code = XKeysymToKeycode(display, sym);
        if (code == 0)
            return key;
        // Looks at the first layout group, plain level before shifted. On a US layout 'a' is level
        // 0 of its key and 'A' level 1: both give the same code, the second with shift true. A
        // symbol found on both levels is pressed without Shift.
        if (XkbKeycodeToKeysym(display, code, 0, 0) == sym) {
            key.code = code;
        } else if (XkbKeycodeToKeysym(display, code, 0, 1) == sym) {
            key.code = code;
            key.shift = true;
        } else {
            // Found on another level (a modifier's own keysym): pressed as it is.
            key.code = code;
        }
        return key;
    }

    // A name as xdotool takes it: its modifier aliases, a keysym's name, or
    // one character.
    static KeySym symOf(const QString &name)
    {
        static const struct
        {
            const char *alias, *sym;
        } aliases[] = {{"ctrl", "Control_L"}, {"control", "Control_L"}, {"shift", "Shift_L"},
                       {"alt", "Alt_L"},      {"super", "Super_L"},     {"meta", "Meta_L"}};
        QByteArray text = name.toLatin1();
        for (const auto &alias : aliases)
            if (text.compare(alias.alias, Qt::CaseInsensitive) == 0)
                text = alias.sym;
        const KeySym sym = XStringToKeysym(text.constData());
        if (sym != NoSymbol)
            return sym;
        // Punctuation ends up here: "/" is no keysym name (that is "slash"), so its character is
        // looked up. A longer unknown name gives NoSymbol, which keyOf() turns into code 0.
        return name.size() == 1 ? charSym(name.at(0)) : NoSymbol;
    }

    static KeySym charSym(QChar c)
    {
        if (c == u'\n')
            return XK_Return;
        if (c == u'\t')
            return XK_Tab;
        const char16_t u = c.unicode();
        // Printable Latin-1 characters have keysyms equal to their code; the rest take the Unicode
        // form below, so U+0416 becomes 0x1000416.
        if ((u >= 0x20 && u <= 0x7e) || (u >= 0xa0 && u <= 0xff))
            return KeySym(u);
        return KeySym(0x1000000 | u);
    }

    void send(KeyCode code, bool down) { XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime); }
};

XTestInput::XTestInput()
    : d(std::make_unique<Private>())
{
}

// Defined here because unique_ptr needs Private to be a complete type to delete it.
XTestInput::~XTestInput()
{
    close();
}

bool XTestInput::open(const QString &display)
{
    close();
    // Xlib keeps one handler per process, not per connection, and close() leaves this one set.
    XSetErrorHandler(xtestInputIgnoreError);
    d->display = XOpenDisplay(display.toLocal8Bit().constData());
    if (!d->display) {
        d->error = QStringLiteral("cannot connect to display %1").arg(display);
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d->display, &event, &error, &major, &minor)) {
        d->error = QStringLiteral("display %1 has no XTEST extension").arg(display);
        // Makes isOpen() false as well; the reason survives, as close() does not touch the error
        // text.
        close();
        return false;
    }
    d->shiftCode = XKeysymToKeycode(d->display, XK_Shift_L);
    return true;
}

void XTestInput::close()
{
    if (d->display)
        XCloseDisplay(d->display);
    d->display = nullptr;
}

bool XTestInput::isOpen() const
{
    return d->display != nullptr;
}

QString XTestInput::error() const
{
    return d->error;
}

QPoint XTestInput::pointer()
{
    if (!d->display)
        return {-1, -1};
    Window rootReturn = 0, child = 0;
    int x = -1, y = -1, wx = 0, wy = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(d->display, DefaultRootWindow(d->display), &rootReturn, &child, &x, &y, &wx, &wy, &mask))
        return {-1, -1};
    return {x, y};
}

void XTestInput::moveTo(const QPoint &at)
{
    if (!d->display)
        return;
    XTestFakeMotionEvent(d->display, DefaultScreen(d->display), at.x(), at.y(), CurrentTime);
    XSync(d->display, False);
}

void XTestInput::click(int button)
{
    if (!d->display)
        return;
    // Released a moment after it is pressed, as a finger does (and xdotool).
    XTestFakeButtonEvent(d->display, unsigned(button), True, CurrentTime);
    // Without this sync the press could wait in Xlib's buffer through the sleep and reach the
    // server together with the release.
    XSync(d->display, False);
    QThread::msleep(12);
    XTestFakeButtonEvent(d->display, unsigned(button), False, CurrentTime);
    XSync(d->display, False);
}

bool XTestInput::key(const QString &combo)
{
    if (!d->display)
        return false;
    // Every name is resolved before the first event goes out, so an unknown one cannot leave a
    // modifier held down. split() keeps empty parts: back() below has an element, and "ctrl++" is
    // refused, the plus key being named "plus".
    std::vector<XTestKey> keys;
    for (const QString &name : combo.split(u'+')) {
        const XTestKey k = d->keyOf(Private::symOf(name));
        if (k.code == 0) {
            d->error = QStringLiteral("no key %1 on the keyboard").arg(name);
            return false;
        }
        keys.push_back(k);
    }
    // A character of the upper level (xdotool's "key A") is pressed with Shift.
    const bool shift = keys.back().shift && d->shiftCode;
    // "ctrl+A" goes out as Shift, Control, a down, then a, Control, Shift up. In "shift+Tab" Shift
    // is itself in the list and Tab is on the plain level, so no extra Shift is added.
    if (shift)
        d->send(d->shiftCode, true);
    for (const XTestKey &k : keys)
        d->send(k.code, true);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        d->send(k->code, false);
    if (shift)
        d->send(d->shiftCode, false);
    XSync(d->display, False);
    return true;
}

bool XTestInput::keyDown(const QString &name)
{
    const XTestKey k = d->display ? d->keyOf(Private::symOf(name)) : XTestKey();
    if (k.code == 0)
        return false;
    // The server holds the key down until it is released, as by a matching keyUp().
    d->send(k.code, true);
    XSync(d->display, False);
    return true;
}

bool XTestInput::keyUp(const QString &name)
{
    const XTestKey k = d->display ? d->keyOf(Private::symOf(name)) : XTestKey();
    if (k.code == 0)
        return false;
    d->send(k.code, false);
    XSync(d->display, False);
    return true;
}

bool XTestInput::type(const QString &text, int delayMs)
{
    if (!d->display)
        return false;
    std::vector<XTestKey> keys;
    for (const QChar c : text) {
        const XTestKey k = d->keyOf(Private::charSym(c));
        if (k.code == 0) {
            d->error = QStringLiteral("no key types \"%1\"").arg(c);
            return false;
        }
        keys.push_back(k);
    }
    for (const XTestKey &k : keys) {
        if (k.shift && d->shiftCode)
            d->send(d->shiftCode, true);
        d->send(k.code, true);
        // The delay is split around the release: 15 gives 7 ms held and 8 ms before the next key.
        // Syncing before each sleep makes the server see the gap; with 0 there is no pause and the
        // final XSync is enough.
        if (delayMs > 0) {
            XSync(d->display, False);
            QThread::msleep(delayMs / 2);
        }
        d->send(k.code, false);
        if (k.shift && d->shiftCode)
            d->send(d->shiftCode, false);
        if (delayMs > 0) {
            XSync(d->display, False);
            QThread::msleep(delayMs - delayMs / 2);
        }
    }
    XSync(d->display, False);
    return true;
}

void XTestInput::setRootCardinal(const char *property, quint32 value)
{
    if (!d->display)
        return;
    // Format 32 passes each value as a long.
    const long data = long(value);
    XChangeProperty(d->display, DefaultRootWindow(d->display), d->atom(property), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&data), 1);
    XSync(d->display, False);
}

QList<quint32> XTestInput::property(quint32 window, const char *property)
{
    QList<quint32> values;
    if (!d->display || window == 0)
        return values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // 4096 counts 32-bit units, so at most that many values come back. An unset property still
    // succeeds, with format 0, and yields the empty list.
    const int status = XGetWindowProperty(d->display, Window(window), d->atom(property), 0, 4096, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data);
    if (status == Success && data && format == 32) {
        // Xlib returns format 32 data as an array of long, which is 8 bytes on 64-bit Linux, so it
        // cannot be walked as quint32.
        const long *longs = reinterpret_cast<const long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            values << quint32(longs[i]);
    }
    if (data)
        XFree(data);
    return values;
}

QList<quint32> XTestInput::rootProperty(const char *name)
{
    return property(root(), name);
}

QString XTestInput::mapState(quint32 window)
{
    XWindowAttributes attributes;
    if (!d->display || window == 0 || !XGetWindowAttributes(d->display, Window(window), &attributes))
        return {};
    switch (attributes.map_state) {
    case IsViewable:
        return QStringLiteral("IsViewable");
    case IsUnviewable:
        return QStringLiteral("IsUnviewable");
    // This spelling, with a capital M, differs from Xlib's own IsUnmapped; callers compare with
    // the text as returned here.
    default:
        return QStringLiteral("IsUnMapped");
    }
}

quint32 XTestInput::inputFocus()
{
    if (!d->display)
        return 0;
    Window window = None;
    int revert = 0;
    XGetInputFocus(d->display, &window, &revert);
    // PointerRoot means the focus follows the pointer, so no one window holds it; None is already
    // 0.
    return window == PointerRoot ? 0 : quint32(window);
}

quint32 XTestInput::root() const
{
    return d->display ? quint32(DefaultRootWindow(d->display)) : 0;
}

void XTestInput::sync()
{
    if (d->display)
        XSync(d->display, False);
}

} // namespace wms::test
