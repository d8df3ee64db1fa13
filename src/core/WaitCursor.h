#pragma once

namespace wms {

// The hourglass while a call runs. release() puts the normal pointer back
// early, before a message box is shown; the destructor does it otherwise.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void release();

private:
    bool m_set = false;
};

} // namespace wms
