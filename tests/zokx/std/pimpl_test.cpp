// The owning implementation holder: one implementation per holder, copied
// member for member, deleted with the holder.
#include <gtest/gtest.h>

#include "std/zokxpimpl.h"

namespace {

struct Counted {
  static int live;
  explicit Counted(int v = 0) : value(v) { ++live; }
  Counted(const Counted& other) : value(other.value) { ++live; }
  Counted& operator=(const Counted& other) = default;
  ~Counted() { --live; }
  int value;
};
int Counted::live = 0;

TEST(Pimpl, OwnsCopiesAndAssignsItsImplementation) {
  {
    zokxPimpl<Counted> a(7);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(a->value, 7);
    EXPECT_EQ(Counted::live, 1);

    zokxPimpl<Counted> b(a);
    EXPECT_EQ(Counted::live, 2);
    EXPECT_NE(b.Get(), a.Get()) << "a copy has its own implementation";
    b->value = 9;
    EXPECT_EQ(a->value, 7);

    Counted* kept = a.Get();
    a = b;
    EXPECT_EQ(a.Get(), kept) << "assignment copies into the existing implementation";
    EXPECT_EQ(a->value, 9);
    a = a;
    EXPECT_EQ(a->value, 9);
    EXPECT_EQ(Counted::live, 2);

    zokxPimpl<Counted> c;
    EXPECT_EQ(c->value, 0);
  }
  EXPECT_EQ(Counted::live, 0) << "every holder deleted its implementation";
}

}  // namespace
