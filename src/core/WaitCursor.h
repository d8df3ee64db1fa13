#pragma once

namespace wms {

// The hourglass while the program works for the user. One is shown per user
// action, not per call: the first WaitCursor of an action sets it and it stays
// until control returns to the event loop (the action is over), so a loop of
// calls does not flicker the pointer or pay for a change on every call.
// release() puts the normal pointer back at once, before a message box.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor() = default;
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void release();

    // Whether the action's hourglass is up.
    static bool isShown();
};

} // namespace wms
