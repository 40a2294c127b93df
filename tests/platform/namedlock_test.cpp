#include <gtest/gtest.h>

#include "os/namedlock.h"
#include "testtempdir.h"

namespace {

TEST(NamedLock, SecondHolderIsRefusedUntilTheFirstCloses) {
  testsupport::TestTempDir dir;
  os::NamedLock* first = os::CreateNamedLock("DOVA:ApplicationLock", dir.path().c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(os::CreateNamedLock("DOVA:ApplicationLock", dir.path().c_str()), nullptr);
  os::NamedLock* other = os::CreateNamedLock("another/name", dir.path().c_str());
  EXPECT_NE(other, nullptr);
  os::CloseNamedLock(first);
  os::NamedLock* again = os::CreateNamedLock("DOVA:ApplicationLock", dir.path().c_str());
  EXPECT_NE(again, nullptr);
  os::CloseNamedLock(again);
  os::CloseNamedLock(other);
  os::CloseNamedLock(nullptr);
  EXPECT_EQ(os::CreateNamedLock("", dir.path().c_str()), nullptr);
  EXPECT_EQ(os::CreateNamedLock("x", (dir / "missing-folder").c_str()), nullptr);
}

}  // namespace
