#include <gtest/gtest.h>
TEST(WhseTask, Placeholder) { SUCCEED(); }
