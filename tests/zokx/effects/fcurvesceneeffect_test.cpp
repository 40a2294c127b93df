// Scene-effect curve sets loaded from the Binary chunks of a container file.
#include <gtest/gtest.h>

#include <string>

#include "effects/zokxfcurve.h"
#include "effects/zokxfcurvemanager.h"
#include "effects/zokxfcurvesceneeffect.h"
#include "fcurvetextwriter.h"
#include "sceneeffectcurvefile.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

using testsupport::FcurveTextWriter;
using testsupport::TgbinLoadSystem;

namespace {

std::string Curve(size_t padTo = 0) {
  FcurveTextWriter w("FCURVE_TYPE_SOFTFOCUS");
  w.records = {"0,1.0", "30,2.0"};
  std::string text = w.Write();
  // Further records of the last frame lengthen the text to the size wanted.
  while (padTo != 0 && text.size() < padTo) text += "30,2.0\n";
  if (padTo != 0) text.resize(padTo, '\n');
  return text;
}

class SceneEffectCurves : public ::testing::Test {
 protected:
  SceneEffectCurves() : sys_(1) {}
  bool Load(const std::string& path, const std::vector<uint8_t>& file) {
    if (!sys_.Write(path + ".tgbin", file)) return false;
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    return TgbinLoadSystem::WaitDone(path.c_str()) == 2u;
  }
  TgbinLoadSystem sys_;
};

TEST_F(SceneEffectCurves, LoadsTheSlotsWhoseChunksExist) {
  const uint32_t before = zokxFcurveManager::GetCount();
  ASSERT_TRUE(Load("data/fx/st01", testsupport::SceneEffectCurveFile("st01", {{"_dof", Curve()}, {"_fog", Curve()}})));
  {
    zokxFcurveSceneEffect set(2);
    EXPECT_EQ(set.screenIndex, 2);
    EXPECT_TRUE(set.Load("data/fx/st01", "st01", true));
    for (int32_t i = 0; i < kZokxSceneEffectSlots; ++i) {
      EXPECT_EQ(set.handles[i] != -1, i == 0 || i == 11) << i;
      EXPECT_EQ(set.switches[i], 1);
    }
    EXPECT_NE(zokxFcurveManager::GetCurve(set.handles[11]), nullptr);

    zokxFcurveSceneEffect other(0);
    EXPECT_FALSE(other.Load("data/fx/st01", "st02", true));  // no chunk of that base name
    for (int32_t handle : other.handles) EXPECT_EQ(handle, -1);
    EXPECT_FALSE(other.Load("data/fx/missing", "st01", true));  // no document

    // Without the flag every other slot gets its type's default curve.
    zokxFcurveSceneEffect defaults(0);
    EXPECT_TRUE(defaults.Load("data/fx/st01", "st01", false));
    for (int32_t handle : defaults.handles) EXPECT_NE(handle, -1);
  }
  EXPECT_EQ(zokxFcurveManager::GetCount(), before);  // every curve released with its set
  zokxTgbinDocManager::Get().Release("data/fx/st01");
}

TEST_F(SceneEffectCurves, LongTextsAndLongBaseNames) {
  const std::string longBase(300, 'b');
  const std::string cut = longBase.substr(0, 255);
  ASSERT_TRUE(Load("data/fx/long", testsupport::SceneEffectCurveFile(
                                       "fx", {{"_dof", Curve(255)}, {"_blur", Curve(256)}, {"_glare", Curve(4000)}})));
  ASSERT_TRUE(Load("data/fx/base", testsupport::SceneEffectCurveFile(cut, {{"_omb", Curve()}})));
  zokxFcurveSceneEffect set(0);
  EXPECT_TRUE(set.LoadSlot(0, "data/fx/long", "fx"));
  EXPECT_TRUE(set.LoadSlot(1, "data/fx/long", "fx"));
  EXPECT_TRUE(set.LoadSlot(4, "data/fx/long", "fx"));
  EXPECT_FALSE(set.LoadSlot(41, "data/fx/long", "fx"));
  // Only the first 255 characters of a base name count.
  EXPECT_TRUE(set.LoadSlot(3, "data/fx/base", longBase.c_str()));
  zokxTgbinDocManager::Get().Release("data/fx/long");
  zokxTgbinDocManager::Get().Release("data/fx/base");
}

}  // namespace
