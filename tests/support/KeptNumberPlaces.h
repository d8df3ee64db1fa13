#pragma once

#include "core/NumberText.h"

#include <utility>

namespace wms::test {

// Number places a test sets for itself, put back when it ends, also when an
// assertion ends it early, so the next test of the binary sees the places
// it had before.
class KeptNumberPlaces
{
public:
    explicit KeptNumberPlaces(NumberPlaces places)
        : m_before(numberPlaces())
    {
        setNumberPlaces(std::move(places));
    }
    ~KeptNumberPlaces() { setNumberPlaces(m_before); }
    KeptNumberPlaces(const KeptNumberPlaces &) = delete;
    KeptNumberPlaces &operator=(const KeptNumberPlaces &) = delete;

private:
    NumberPlaces m_before;
};

} // namespace wms::test
