// The part of a sample record that a fixed-position field takes, as the
// layouts page shows it while a field is edited.
#include "interfaces/frmUDFInterface.h"

#include <gtest/gtest.h>

using namespace wms;

TEST(FixedPositionSample, CutsTheFieldFromTheSampleAsTyped)
{
    const struct
    {
        const char *sample, *start, *width, *expected;
    } cases[] = {
        {"ABCDEFGH", "3", "4", "CDEF"},
        {"ABCDEFGH", "5", "4", "EFGH"}, // ends on the last character
        {"ABCDEFGH", "6", "4", ""},     // one beyond the end
        {"ABCDEFGH", "1", "8", "ABCDEFGH"},
        {"ABCDEFGH", "", "4", ""},
        {"ABCDEFGH", "0", "4", ""},
        {"ABCDEFGH", "-2", "4", ""},
        {"ABCDEFGH", "3", "0", ""},
        {"ABCDEFGH", "2.5", "1", "B"}, // a half goes to the even neighbour
        {"ABCDEFGH", "3.5", "1", "D"},
        {"ABCDEFGH", " 3 ", "2", "CD"},
        {"ABCDEFGH", "3X", "2", "CD"}, // the number at the text's beginning
        {"ABCDEFGH", "X3", "2", ""},
        {"", "1", "1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixedPositionSample(QString::fromLatin1(c.sample), QString::fromLatin1(c.start), QString::fromLatin1(c.width)),
                  QString::fromLatin1(c.expected))
            << c.sample << " start " << c.start << " width " << c.width;
}
