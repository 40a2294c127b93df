#include <gtest/gtest.h>

#include <string>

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

// A lock that cannot be made is told apart from one another process holds,
// and the reason names the file and the system's error.
TEST(NamedLock, FailuresSayWhatFailed) {
  testsupport::TestTempDir dir;
  const std::string base = dir.path().substr(0, dir.path().size() - 1);  // without the final "/"
  os::NamedLock* first = os::CreateNamedLock("held", base.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(dir.WriteFile("file-not-folder", "x"));
  struct Case {
    const char* name;
    std::string directory;
    bool held;
    std::string reason;
  };
  const Case cases[] = {
      {"held", base, true, "Another instance holds the lock file " + base + "/held."},
      {"x", dir / "missing-folder", false,
       "The lock file " + (dir / "missing-folder") + "/x cannot be opened: No such file or directory."},
      {"x", dir / "file-not-folder", false,
       "The lock file " + (dir / "file-not-folder") + "/x cannot be opened: Not a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    os::NamedLockFailure failure;
    EXPECT_EQ(os::CreateNamedLock(c.name, c.directory.c_str(), &failure), nullptr);
    EXPECT_EQ(failure.heldElsewhere, c.held);
    EXPECT_EQ(std::string(failure.reason), c.reason);
  }
  os::CloseNamedLock(first);
}

}  // namespace
