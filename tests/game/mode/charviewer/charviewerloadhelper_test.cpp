// The character viewer's file lists over files on the test load system:
// which files are queued in what order, the colour slots found, and when
// each list counts as loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mode/gallery/charviewer/kxcharviewerloadhelper.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

using testsupport::TgbinLoadSystem;
using testsupport::TgbinWriter;

class CharViewerLoadHelper : public ::testing::Test {
 protected:
  void Put(const std::string& path) {
    TgbinWriter w;
    w.AddBinaryChunk("x", std::vector<uint8_t>(16, 1));
    ASSERT_TRUE(sys_.Write(path, w.Write())) << path;
  }
  static kxCharViewerModel Model(const std::string& chara, const std::string& model) {
    kxCharViewerModel m;
    m.charaCode = m.fileCharaCode = chara;
    m.modelCode = model;
    m.viewerFileName = chara + "_viewer";
    m.FillDerivedNames();
    return m;
  }
  bool WaitLoaded(int32_t list) {
    TgbinLoadSystem::WaitIdle();
    for (int i = 0; i < 1000; ++i) {
      const int32_t loaded = list == kxCharViewerLoadHelper::kClumpList    ? loader_.IsClumpListLoaded(0)
                             : list == kxCharViewerLoadHelper::kColourList ? loader_.IsColourListLoaded(0)
                                                                           : loader_.IsExtraListLoaded(0);
      if (loaded != 0) return true;
      TgbinLoadSystem::WaitIdle();
    }
    return false;
  }
  TgbinLoadSystem sys_;
  kxCharViewerLoadHelper loader_;
};

TEST_F(CharViewerLoadHelper, ColourSlotsFollowTheFilesFound) {
  struct Case {
    const char* name;
    const char* chara;
    const char* model;
    std::vector<std::string> files;
    int32_t found[4];
    std::vector<std::string> queued;
  } const cases[] = {
      {"colour 2 missing",
       "1cva01",
       "1cva01",
       {"data/spc/1cva01col0.tgbin", "data/spc/1cva01col1.tgbin", "data/spc/1cva01col3.tgbin"},
       {1, 1, 0, 1},
       {"data/spc/1cva01col0.tgbin", "data/spc/1cva01col1.tgbin", "data/spc/1cva01col3.tgbin"}},
      {"second colour set of 7yek01 shown as 7yek02",
       "7yek02",
       "7yek01",
       {"data/spc/7yek01col0.tgbin", "data/spc/7yek01col10.tgbin", "data/spc/7yek01col11.tgbin",
        "data/spc/7yek01col12.tgbin", "data/spc/7yek01col13.tgbin", "data/spc/7yek02acc1col0.tgbin",
        "data/spc/7yek02acc1col3.tgbin", "data/spc/7yek02acc1col10.tgbin", "data/spc/7yek02acc1tex.tgbin"},
       {1, 1, 1, 1},
       {"data/spc/7yek01col10.tgbin", "data/spc/7yek01col11.tgbin", "data/spc/7yek01col12.tgbin",
        "data/spc/7yek01col13.tgbin", "data/spc/7yek02acc1col0.tgbin", "data/spc/7yek02acc1col3.tgbin",
        "data/spc/7yek02acc1tex.tgbin"}},
      {"7yek01 as itself takes colours 0-3",
       "7yek01",
       "7yek01",
       {},
       {1, 0, 0, 0},
       // The accessory colours are the character's own: 7yek01 has none.
       {"data/spc/7yek01col0.tgbin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : c.files) Put(f);
    kxCharViewerModelList models = {Model(c.chara, c.model)};
    loader_.Resize(1);
    loader_.QueueColourFiles(0, models);
    for (int32_t s = 0; s < 4; ++s) EXPECT_EQ(loader_.IsColourFound(s), c.found[s]) << "slot " << s;
    EXPECT_EQ(loader_.GetQueuedPaths(kxCharViewerLoadHelper::kColourList, 0), c.queued);
    EXPECT_TRUE(WaitLoaded(kxCharViewerLoadHelper::kColourList));
    loader_.ReleaseAll();
  }
}

TEST_F(CharViewerLoadHelper, ClumpListHoldsTheModelItsViewerFileAccessoryAndEffects) {
  Put("data/spc/1cva01bod1.tgbin");
  Put("data/spc_viewer/1cva01_viewer.tgbin");
  Put("data/spc/1cva01acc1.tgbin");
  Put("data/spc/1cva01eff3.tgbin");
  Put("data/spc/1cvx01bod1.tgbin");
  kxCharViewerModelList models = {Model("1cva01", "1cva01")};
  // An extra model with a body and nothing else; one without any file.
  models[0].extraModelCodes = {"1cvx01", "", "1cvy01"};
  loader_.Resize(1);
  int32_t failed = 0;
  loader_.QueueClumpFiles(0, models, &failed);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(loader_.GetQueuedPaths(kxCharViewerLoadHelper::kClumpList, 0),
            (std::vector<std::string>{"data/spc/1cva01bod1.tgbin", "data/spc_viewer/1cva01_viewer.tgbin",
                                      "data/spc/1cva01acc1.tgbin", "data/spc/1cva01eff3.tgbin",
                                      "data/spc/1cvx01bod1.tgbin"}));
  ASSERT_TRUE(WaitLoaded(kxCharViewerLoadHelper::kClumpList));
  EXPECT_NE(loader_.GetLoadedClumpList(0), nullptr);

  std::vector<std::string> motions;
  EXPECT_EQ(loader_.GetMotionFiles(0, models, &motions), 1);
  EXPECT_EQ(motions, (std::vector<std::string>{"data/spc_viewer/1cva01_viewer.tgbin", "data/spc/1cva01acc1.tgbin"}));
  EXPECT_EQ(loader_.GetMotionFiles(3, models, &motions), 0);
  EXPECT_TRUE(motions.empty());
}

TEST_F(CharViewerLoadHelper, OnlyTheModelsOwnClumpFileIsRequired) {
  kxCharViewerModelList models = {Model("1cvb01", "1cvb01")};
  loader_.Resize(1);
  int32_t failed = 0;
  loader_.QueueClumpFiles(0, models, &failed);
  EXPECT_EQ(failed, 1);
  TgbinLoadSystem::WaitIdle();
  EXPECT_EQ(loader_.IsClumpListLoaded(0), 0);
  EXPECT_EQ(loader_.GetLoadedClumpList(0), nullptr);

  // A named extra file that does not exist is skipped: the list of the one
  // that does still loads, and so does a list of none.
  Put("data/spc/1cvb01_extra.tgbin");
  models[0].extraFileNames = {"1cvb01_extra", "1cvb01_gone"};
  loader_.QueueExtraFiles(0, models);
  EXPECT_EQ(loader_.GetQueuedPaths(kxCharViewerLoadHelper::kExtraList, 0),
            std::vector<std::string>{"data/spc/1cvb01_extra.tgbin"});
  EXPECT_TRUE(WaitLoaded(kxCharViewerLoadHelper::kExtraList));
  models[0].extraFileNames = {"1cvb01_gone"};
  loader_.ReleaseExtraLists();
  loader_.QueueExtraFiles(0, models);
  EXPECT_TRUE(WaitLoaded(kxCharViewerLoadHelper::kExtraList));

  // A model index outside the list leaves an empty record, loaded at once;
  // released slots count as not loaded.
  loader_.QueueColourFiles(0, {});
  EXPECT_EQ(loader_.IsColourListLoaded(0), 1);
  loader_.ReleaseColourLists();
  EXPECT_EQ(loader_.IsColourListLoaded(0), 0);
  EXPECT_EQ(loader_.IsExtraListLoaded(5), 0);
}

}  // namespace
