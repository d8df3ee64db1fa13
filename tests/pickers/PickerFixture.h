#pragma once

#include "support/ScreenFixture.h"

namespace wms::test {

// The signed-on clerk with the pickers' session values as a fresh sign-on
// leaves them (no current client, company or warehouse).
class PickerFixture : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        resetPickerSession();
    }
};

} // namespace wms::test
