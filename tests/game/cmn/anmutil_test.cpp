// Animation players made from a loaded container file, and coordinates
// found by name in them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/zokxanm.h"
#include "charactermodelbuilder.h"
#include "cmn/cmnanmutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"

namespace {

struct AnmDeleter {
  void operator()(zokxAnm* anm) const { zokxDestroy(anm); }
};
using AnmPtr = std::unique_ptr<zokxAnm, AnmDeleter>;

TEST(AnmUtil, PlayersComeFromLoadedDocumentsAndCoordinatesByExactName) {
  testsupport::TgbinLoadSystem sys;
  testsupport::CharacterModelBuilder tst("1tst01");
  const std::string motions = "data/spc/1tst01mot.tgbin";
  ASSERT_TRUE(sys.Write(tst.BodyPath(), tst.BodyFile()));
  ASSERT_TRUE(sys.Write(motions, tst.MotionFile({{"stand", 3000}, {"glow", 3000, false, 0.0f, false, false, true}})));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(tst.BodyPath().c_str(), false), nullptr);

  EXPECT_EQ(cmnAnmUtil::CreateAnm(motions.c_str(), "stand"), nullptr) << "not loaded yet";
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(motions.c_str(), false), nullptr);
  EXPECT_EQ(cmnAnmUtil::CreateAnm(motions.c_str(), "walk"), nullptr) << "no such chunk";
  EXPECT_EQ(cmnAnmUtil::CreateAnm(nullptr, "stand"), nullptr);

  AnmPtr stand(cmnAnmUtil::CreateAnm(motions.c_str(), "stand"));
  ASSERT_NE(stand, nullptr);
  AnmPtr first(cmnAnmUtil::CreateAnm(motions.c_str(), nullptr));
  EXPECT_NE(first, nullptr) << "a null name takes the first animation";

  // Coordinates of the bound body clump, by their full name only.
  const std::string spine = tst.CoordName("spine1");
  zokxTransformNode* node = cmnAnmUtil::FindCoord(stand.get(), spine.c_str());
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->entry->GetName(), spine.c_str());
  EXPECT_EQ(cmnAnmUtil::FindCoord(stand.get(), "spine1"), nullptr) << "a part of the name is no match";
  EXPECT_EQ(cmnAnmUtil::FindCoord(stand.get(), (spine + "x").c_str()), nullptr);
  EXPECT_EQ(cmnAnmUtil::FindCoord(nullptr, spine.c_str()), nullptr);
  EXPECT_EQ(cmnAnmUtil::FindCoord(stand.get(), nullptr), nullptr);

  stand.reset();
  first.reset();
  zokxTgbinDocManager::Get().Release(motions.c_str());
  zokxTgbinDocManager::Get().Release(tst.BodyPath().c_str());
}

}  // namespace
