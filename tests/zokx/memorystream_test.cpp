#include "zokxmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MemoryStream, SeeksFromEachOrigin) {
  char block[16] = "0123456789";
  struct Case {
    int32_t offset, origin, position, length;
  };
  // Applied in order on one stream of capacity 16 and length 10 after the
  // first SetLengthToPosition.
  zokxMemoryStream s(block, 16);
  s.Seek(10, 0);
  ASSERT_EQ(s.SetLengthToPosition(), 10);
  const Case cases[] = {
      {4, 2, 6, 10},                                   // counts back from the end
      {3, 0, 3, 10},   {2, 1, 5, 10}, {-7, 1, 0, 10},  // never before the start
      {12, 0, 12, 12},                                 // past the length: the length follows
      {40, 0, 16, 16},                                 // never past the capacity
      {0, 2, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.origin));
    EXPECT_EQ(s.Seek(c.offset, c.origin), c.position);
    EXPECT_EQ(s.Tell(), c.position);
    EXPECT_EQ(s.GetLength(), c.length);
  }
}

TEST(MemoryStream, ReadsAndWritesStayInsideTheBlock) {
  char block[8] = {};
  zokxMemoryStream s(block, 8);
  EXPECT_EQ(s.Write("abcdef", 6), 6);
  EXPECT_EQ(s.Write("ghijkl", 6), 2);  // the excess is dropped
  EXPECT_EQ(std::string(block, 8), "abcdefgh");
  EXPECT_EQ(s.Write("x", 1), 0);
  s.Seek(4, 0);
  EXPECT_EQ(s.SetLengthToPosition(), 4);
  s.Seek(1, 0);
  char out[8] = {};
  EXPECT_EQ(s.Read(out, 8), 3);  // only up to the length
  EXPECT_EQ(std::string(out, 3), "bcd");
  EXPECT_EQ(s.Read(out, 8), 0);

  char target[4] = {};
  zokxMemoryStream small(target, 4);
  s.Seek(0, 0);
  EXPECT_EQ(s.ReadTo(&small, 10), 4);  // min(count, length - position), and what the target took
  EXPECT_EQ(std::string(target, 4), "abcd");
  EXPECT_EQ(s.Tell(), 4);
  small.Seek(0, 0);
  s.Seek(6, 0);
  EXPECT_EQ(s.WriteFrom(&small, 10), 2);  // min(count, capacity - position)
  EXPECT_EQ(std::string(block, 8), "abcdefab");
  EXPECT_EQ(s.GetLength(), 8);
}

}  // namespace
