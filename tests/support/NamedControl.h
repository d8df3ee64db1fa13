#pragma once

#include "support/UiDriver.h"

namespace wms::test {

// child() for a form held by pointer or smart pointer.
template <typename T, typename Form>
T *ctl(const Form &form, const char *name)
{
    return child<T>(&*form, name);
}

} // namespace wms::test
