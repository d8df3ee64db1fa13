#pragma once

#include <QString>

#include <gtest/gtest.h>

namespace wms::test {

// A screen's control found by its object name (screens keep their controls
// private); a missing control fails the test.
template <typename T, typename Form>
T *ctl(const Form &form, const char *name)
{
    T *control = (&*form)->template findChild<T *>(QString::fromLatin1(name));
    if (!control)
        ADD_FAILURE() << "no control named " << name;
    return control;
}

} // namespace wms::test
