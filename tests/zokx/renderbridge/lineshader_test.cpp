// The line renderer's shader set: loaded from "ROOT:/data/line.fx" when the
// build's data folder is the root, and a start-up without that file still
// brings the bridge up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "file/rxfilesystem.h"
#include "nullrenderengine.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxlineshaderset.h"
#include "renderbridge/zorxpolygon.h"
#include "testtempdir.h"

namespace {

// Makes `directory` the current directory and "ROOT:" for the test's life.
class RootAt {
 public:
  explicit RootAt(const std::string& directory) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_ = cwd;
    ok_ = chdir(directory.c_str()) == 0;
    rxDestroyFileSystem();  // one left by an earlier test names another "ROOT:"
    rxCreateFileSystem();
  }
  ~RootAt() {
    rxDestroyFileSystem();
    if (!old_.empty() && chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
  }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(BridgeLineShaders, LoadedFromTheDataFolderAndOptionalAtStartup) {
  testsupport::TestTempDir empty;
  struct Case {
    const char* name;
    std::string root;
    bool present;
  } cases[] = {
      {"compiled files present", QEL_BUILD_ROOT, true},
      {"no data folder", empty.path(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RootAt root(c.root);
    ASSERT_TRUE(root.ok());
    zorxSetRenderEngineHooks(&testsupport::kNullRenderEngine);
    ASSERT_EQ(zorxInitialize(64, 32, 0, 0, 1), 0);

    // Start-up made both renderers whatever the line shaders did.
    ASSERT_NE(zorxGetPolygonRenderer(), nullptr);
    ASSERT_NE(zorxGetPolygonRenderer()->state, nullptr);
    zorxPolygonRenderer* line = zorxGetLineRenderer();
    ASSERT_NE(line, nullptr);
    auto* set = dynamic_cast<zorxLineShaderSet*>(line->state);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(line->layoutCount, 1u);
    EXPECT_EQ(set->vertex3d.Stage() != nullptr, c.present);
    EXPECT_EQ(set->vertex2d.Stage() != nullptr, c.present);
    EXPECT_EQ(set->pixel.Stage() != nullptr, c.present);
    if (c.present) {
      EXPECT_TRUE(EndsWith(set->vertex3d.SourceName().c_str(), "/data/out/lineVS_3D.fxo"));
      EXPECT_TRUE(EndsWith(set->vertex2d.SourceName().c_str(), "/data/out/lineVS_2D.fxo"));
      EXPECT_TRUE(EndsWith(set->pixel.SourceName().c_str(), "/data/out/linePS.fxo"));
      ASSERT_NE(set->constants.Buffer(), nullptr);
      EXPECT_EQ(set->constants.Size(), 64u);
      ASSERT_EQ(set->buffers.constantBuffers.size(), 1u);
      EXPECT_EQ(set->buffers.constantBuffers.at(0), &set->constants);
    } else {
      // The missing file is the failure a further set-up reports.
      zorxPolygonRenderer other;
      EXPECT_EQ(static_cast<rxResult>(other.InitLine()), kRxErrorFileAccess);
      other.Release();
      EXPECT_EQ(set->constants.Buffer(), nullptr);
      EXPECT_TRUE(set->buffers.constantBuffers.empty());
    }

    zorxTerminate();
    EXPECT_EQ(zorxGetLineRenderer(), nullptr);
    zorxSetRenderEngineHooks(nullptr);
  }
}

}  // namespace
