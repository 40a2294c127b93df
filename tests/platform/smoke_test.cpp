#include <gtest/gtest.h>

// Keeps the test program alive until the platform layers bring their own tests.
TEST(Build, Links) { SUCCEED(); }
