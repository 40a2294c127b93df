// Attached parts of a character model: how a part follows, fades, withholds
// steps and shows only its head, and the sub-object set-up that gives a
// fighter the parts its own character and its opponent call for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionrow.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "battle/player/kxextraparttable.h"
#include "effects/zokxdrawenv.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterModelBuilder;
using testsupport::TgbinLoadSystem;

constexpr float kDeg = 3.14159265358979f / 180.0f;

class AttachedParts : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.anmIdTable = &ids;
    ids.AddAnimationNames();
    // No rows left by a fighter set up before (the seal fighter installs
    // its head objects as its extra parts).
    kxExtraPartTable::Get().Clear();
    system_ = zokxSystem::Create();
    system_->SetFrameRate(30);
    tst.headModel = " face";  // a head model by its name; the body is "1tst01_body"
    body = Put(tst.BodyPath(), tst.BodyFile());
    ASSERT_NE(body, nullptr);
    motionDoc = Put("data/spc/1tst01mot.tgbin", tst.MotionFile({{"stand", 3000}, {"face", 3000}, {"divhead", 3000}}));
    ASSERT_NE(motionDoc, nullptr);
    files.groupCount[0] = 1;
    files.paths[0][0] = "data/spc/1tst01mot.tgbin";
  }
  void TearDown() override {
    kxExtraPartTable::Get().Clear();
    zokxSystem::Destroy();
    kxGame::Get().owned.anmIdTable = nullptr;
  }

  zokxTgbinDocument* Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(sys.Write(path, bytes));
    return zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false);
  }
  // The model with the neutral stance (1), its face (2) and, when asked,
  // the divided-head animation (525).
  void LoadModel(kxGameObjDraw& model, bool dividedHead = false) {
    motions.assign(672, kxMotionRow{});
    std::strncpy(motions[1].motionName, "stand", 31);
    std::strncpy(motions[2].motionName, "face", 31);
    if (dividedHead) std::strncpy(motions[525].motionName, "divhead", 31);
    ASSERT_TRUE(model.Load(tst.BodyName().c_str(), body, motions.data(), 672, &files, 7, 0, 0, "1tst01"));
  }
  // One part in slot 0 playing "stand" from the description.
  kxGameObjAttachDraw* MakePart(kxGameObjDraw& model, kxGameObjAttachDesc& desc) {
    model.DeleteAttaches();
    model.attaches.assign(1, nullptr);
    model.CreateAttach(0, &desc, model.GetAnm(1, 0), "1tst01", 7, nullptr, 0);
    return model.GetAttach(0);
  }
  static bool Hidden(kxGameObjAttachDraw& part, const char* name) {
    bool hidden = false, found = false;
    zokxVector<zokxClump*> clumps;
    const uint32_t n = part.GetPlayer().FindClumps(nullptr, &clumps, true);
    for (uint32_t i = 0; i < n; ++i)
      clumps[i]->ForEachModel([&](zokxModel* m) {
        if (m->entry != nullptr && std::strcmp(m->entry->GetName(), name) == 0) {
          found = true;
          hidden = m->IsHidden();
        }
      });
    EXPECT_TRUE(found) << name;
    return hidden;
  }

  TgbinLoadSystem sys;
  kxConstParamTable ids;
  CharacterModelBuilder tst{"1tst01"};
  zokxSystem* system_ = nullptr;
  zokxTgbinDocument* body = nullptr;
  zokxTgbinDocument* motionDoc = nullptr;
  kxCharaFileTable files;
  std::vector<kxMotionRow> motions;
};

TEST_F(AttachedParts, LinkModesPlaceTheRootAndModeTwoKeepsTheLastOne) {
  kxGameObjDraw model;
  LoadModel(model);
  zokxMatrix44 given;
  given.SetTranslation(1.0f, 2.0f, 3.0f);
  struct Case {
    int32_t mode;
    zokxVector3 expected;  // root translation after an update
  } cases[] = {
      {kxGameObjAttachDesc::kFollowPosition, {0.0f, 0.0f, 100.0f}},  // the spine's position
      {kxGameObjAttachDesc::kFollowMatrix, {5.0f, 0.0f, 100.0f}},    // the spine's matrix x the local offset
      {kxGameObjAttachDesc::kNoFollow, {1.0f, 2.0f, 3.0f}},          // what it was given last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    kxGameObjAttachDesc desc;
    desc.SetLinkName("1tst01t0 spine1");
    desc.linkMode = c.mode;
    desc.offset = zokxVector3(5.0f, 0.0f, 0.0f);
    kxGameObjAttachDraw* part = MakePart(model, desc);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->loaded, 1);
    ASSERT_NE(part->GetLinkCoord(), nullptr);
    model.clump->UpdateMatrices();
    part->SetRootTransform(given);
    part->Update();
    const zokxVector3 at = part->GetPlayer().GetRootTransform().GetTranslation();
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
    EXPECT_FLOAT_EQ(at.z, c.expected.z);
  }
}

TEST_F(AttachedParts, HeadOnlyKeepsTheHeadModelsAndAFadedLinkHidesThePart) {
  kxGameObjDraw model;
  LoadModel(model);
  kxGameObjAttachDesc desc;
  desc.SetLinkName("1tst01t0 spine1");
  desc.headOnly = 1;
  kxGameObjAttachDraw* part = MakePart(model, desc);
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->ShowModel("", nullptr)) << "no model name";
  for (const char* name : {"_body", " face"}) EXPECT_TRUE(part->ShowModel(name, nullptr));
  EXPECT_FALSE(Hidden(*part, "1tst01_body"));
  part->Update();
  EXPECT_TRUE(Hidden(*part, "1tst01_body"));
  EXPECT_FALSE(Hidden(*part, "1tst01 face"));
  EXPECT_TRUE(part->IsDrawn());

  part->GetLinkCoord()->value = 0.0f;
  part->Update();
  EXPECT_EQ(part->GetAlpha(), 0.0f);
  EXPECT_FALSE(part->IsDrawn()) << "a link at opacity 0 hides the part";
  part->GetLinkCoord()->value = 1.0f;
  part->Update();
  EXPECT_TRUE(part->IsDrawn());
  part->Hide();
  EXPECT_FALSE(part->IsDrawn());
}

TEST_F(AttachedParts, AtSixtyFramesTheStepAfterArmingIsWithheldAndAddedToTheNext) {
  kxGameObjDraw model;
  LoadModel(model);
  kxGameObjAttachDesc desc;
  kxGameObjAttachDraw* part = MakePart(model, desc);
  ASSERT_NE(part, nullptr);
  struct Case {
    int32_t rate;
    std::vector<int32_t> times;  // the part's time after each update following the arming
  } cases[] = {
      {60, {50, 50, 150, 200}},  // 50 units a frame; the second step joins the third
      {30, {100, 200, 300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    system_->SetFrameRate(static_cast<uint32_t>(c.rate));
    part->SetTime(0);
    model.ArmFrameSplit();  // the model arms its shown parts
    std::vector<int32_t> times;
    for (size_t i = 0; i < c.times.size(); ++i) {
      part->Update();
      times.push_back(part->GetPlayer().frame);
    }
    EXPECT_EQ(times, c.times);
  }
}

TEST_F(AttachedParts, AVariantPairBindsTheVariantBodyAndItsFace) {
  kxGameObjDraw model;
  LoadModel(model);
  CharacterModelBuilder variant("1tst02");
  struct Case {
    const char* what;
    bool variantFile;
    bool withFace;
  } cases[] = {
      {"the variant body and a face chunk", true, true},
      {"the variant body alone", true, false},
      {"no variant body file", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.variantFile) {
      ASSERT_NE(Put(variant.BodyPath(), variant.BodyFile()), nullptr);
    }
    kxGameObjAttachDesc desc;
    desc.SetLinkName("1tst01t0 spine1");
    kxGameObjAttachDraw part(model.GetAnm(1, 0), model.clump, "1tst01t0 spine1", &desc, &model, "1tst01",
                             c.variantFile ? "1tst02" : "1tst09", c.withFace ? model.GetAnm(2, 0) : nullptr, 0);
    EXPECT_EQ(part.loaded, 1);
    EXPECT_EQ(part.GetPlayer().GetSecondClump() != nullptr, c.variantFile);
    EXPECT_EQ(part.hasFace, c.withFace ? 1 : 0);
  }
}

TEST_F(AttachedParts, PartsWithTheirOwnLookDrawInsideTheirBlocks) {
  kxGameObjDraw model;
  LoadModel(model);
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  void* before = env->GetParam(kxGameObjAttachDraw::kEdgeSlot);
  kxGameObjAttachDesc desc;
  desc.SetPartLook();
  desc.edgeWidth = 0.5f;
  MakePart(model, desc);
  const uint32_t depth = env->GetScopeDepth();
  model.DrawAttaches();
  EXPECT_EQ(env->GetScopeDepth(), depth);
  EXPECT_EQ(env->GetParam(kxGameObjAttachDraw::kEdgeSlot), before) << "the blocks are restored after the parts";
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

// The sub-object set-up of a fighter by its opponent.
TEST_F(AttachedParts, HeadCloneAgainstCharacterTwentyThree) {
  struct Case {
    int32_t own;
    bool dividedHead;
    zokxVector3 offset;
    float rotationY;
  } cases[] = {
      {7, false, {10.0f, 0.0f, 0.0f}, 0.0f},
      {17, true, {3.5f, 0.0f, 0.0f}, 0.0f},
      {23, true, {10.0f, 0.0f, 0.0f}, 20.0f},
      {99, false, {10.0f, 0.0f, 0.0f}, 0.0f},  // no row: the usual place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    kxGameObjDraw model;
    LoadModel(model, c.dividedHead);
    model.SetupSubObjects(c.own, 23);
    ASSERT_EQ(model.GetAttachCount(), 10);
    kxGameObjAttachDraw* head = model.GetAttach(0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetDesc()->linkMode, kxGameObjAttachDesc::kFollowTrall);
    EXPECT_STREQ(head->GetDesc()->linkName, "1tst01t0 trall");
    EXPECT_STREQ(head->GetDesc()->anmName, "stand");
    EXPECT_EQ(head->GetDesc()->headOnly, 1);
    EXPECT_EQ(head->hasFace, 1);
    zokxMatrix44 rotation;
    zokxMatrix44::RotationY(rotation, c.rotationY * kDeg);
    const zokxMatrix44& local = head->GetLocal();
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(local.m[r][k], rotation.m[r][k], 1e-5f) << r << k;
    }
    EXPECT_FLOAT_EQ(local.GetTranslation().x, c.offset.x);
    EXPECT_FLOAT_EQ(local.GetTranslation().y, c.offset.y);
    EXPECT_EQ(model.GetAttach(1) != nullptr, c.dividedHead) << "the body clone needs animation 525";
    EXPECT_EQ(model.GetAttach(2), nullptr);
  }
}

TEST_F(AttachedParts, OpponentsGiveTheirPartsAndEveryPartStartsHidden) {
  CharacterModelBuilder anim("1tst01");  // the fighter's own coordinates
  ASSERT_NE(
      Put("data/spc/6voq01mot1.tgbin",
          anim.MotionFile(
              {{"6voq01_hha_snail_3kaq01"}, {"6voq01_hha_snail"}, {"6voq01_hha_snail_l"}, {"6voq01_hha_snail_r"}})),
      nullptr);
  ASSERT_NE(Put("data/spc/4xaj01ghh1.tgbin", anim.MotionFile({{"4xaj01ghh1_kux_foot01"},
                                                              {"4xaj01ghh1_kux_foot02"},
                                                              {"4xaj01ghh1_kux_foot03"},
                                                              {"4xaj01ghh1_kux_foot04"}})),
            nullptr);
  kxGameObjAttachDesc extra;
  extra.SetFilePath("data/spc/1tst01mot.tgbin");
  extra.SetAnmName("divhead");
  kxGameObjAttachDesc missing;
  missing.SetFilePath("data/spc/1tst01mot.tgbin");
  missing.SetAnmName("nothing");
  zokxVector<kxGameObjAttachDesc> extras;
  extras.push_back(extra);
  extras.push_back(missing);
  kxExtraPartTable::Get().SetRow(5, extras);

  struct Case {
    int32_t own, enemy;
    std::vector<int32_t> slots;  // the filled slots
    int32_t count;
  } cases[] = {
      {7, 32, {2}, 10},
      {7, 34, {2}, 10},
      {36, 79, {4, 5}, 10},    // set A
      {92, 79, {5}, 10},       // set B: its hand animation is not in the file
      {7, 79, {3, 4, 5}, 10},  // set C
      {7, 107, {6, 7, 8, 9}, 10},
      {5, 1, {10}, 12},  // the extra parts; the one without its chunk stays empty
      {7, 1, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " vs " << c.enemy);
    kxGameObjDraw model;
    LoadModel(model);
    model.SetPattern(3);
    model.SetupSubObjects(c.own, c.enemy);
    ASSERT_EQ(model.GetAttachCount(), c.count);
    std::vector<int32_t> filled;
    for (int32_t i = 0; i < model.GetAttachCount(); ++i) {
      kxGameObjAttachDraw* part = model.GetAttach(i);
      if (part == nullptr) continue;
      filled.push_back(i);
      EXPECT_EQ(part->shown, 0) << i;
      EXPECT_EQ(part->visible, 0) << i;
      EXPECT_EQ(part->GetPlayer().pattern, 3) << i;
      EXPECT_EQ(part->useEnemyPattern, c.enemy == 107 ? 1 : 0) << i;
    }
    EXPECT_EQ(filled, c.slots);
  }
}

TEST_F(AttachedParts, SnailPartsTakeTheirLinkScaleAndRestartFromTheirSet) {
  CharacterModelBuilder anim("1tst01");
  ASSERT_NE(Put("data/spc/6voq01mot1.tgbin",
                anim.MotionFile({{"6voq01_hha_snail_3kaq01"}, {"6voq01_hha_snail"}, {"6voq01_hha_snail_l"}})),
            nullptr);
  kxGameObjDraw model;
  LoadModel(model);
  model.SetupSubObjects(36, 79);
  struct Case {
    int32_t slot;
    const char* anm;
    float scale;
    int32_t restart;
  } cases[] = {{4, "6voq01_hha_snail_3kaq01", 1.0f, 1}, {5, "6voq01_hha_snail", 0.3f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    kxGameObjAttachDraw* part = model.GetAttach(c.slot);
    ASSERT_NE(part, nullptr);
    const kxGameObjAttachDesc& d = *part->GetDesc();
    EXPECT_STREQ(d.anmName, c.anm);
    EXPECT_STREQ(d.filePath, "data/spc/6voq01mot1.tgbin");
    EXPECT_EQ(d.linkMode, kxGameObjAttachDesc::kFollowMatrix);
    EXPECT_EQ(d.followMirror, 1);
    EXPECT_EQ(d.restartOnEnd, c.restart);
    EXPECT_FLOAT_EQ(d.edgeWidth, 0.2f);
    EXPECT_FLOAT_EQ(d.tint[3], 0.0f);
    EXPECT_FLOAT_EQ(part->GetLocal().m[0][0], c.scale);
    EXPECT_FLOAT_EQ(part->GetLocal().m[2][2], c.scale);
  }
  // A restarting part loops; the shell stops at its end.
  system_->SetFrameRate(30);
  for (kxGameObjAttachDraw* part : {model.GetAttach(4), model.GetAttach(5)}) {
    part->Show();
    for (int i = 0; i < 31; ++i) part->Update();
  }
  EXPECT_LT(model.GetAttach(4)->GetPlayer().frame, 3000);
  EXPECT_EQ(model.GetAttach(5)->GetPlayer().frame, 3000);
}

TEST_F(AttachedParts, AnExtraBodyReplacesTheBodyClumpOrLeavesNone) {
  kxGameObjDraw model;
  LoadModel(model);
  model.PlayAnm(model.GetAnm(1, 0), 1.0f, 0, 0, 0, 1, 1, 1, nullptr);
  ASSERT_TRUE(model.HasAnm());
  // The extra body comes from a document of its own, so that the clump the
  // model holds afterwards shows by its chunk where it was built from.
  zokxTgbinDocument* extra = Put("data/spc/1tst01bod2.tgbin", tst.BodyFile());
  ASSERT_NE(extra, nullptr);
  const zokxChunkKey key = zokxChunkKey::Make(tst.BodyName().c_str());
  auto* extraChunk = static_cast<zokxChunkClump*>(zokxTgbinDocument::FindChunk(extra, &zokxChunkTypeClump, key));
  ASSERT_NE(extraChunk, nullptr);
  ASSERT_NE(model.clump, nullptr);
  ASSERT_NE(model.clump->chunk, extraChunk);
  model.LoadClump(extra, tst.BodyName().c_str());
  ASSERT_NE(model.clump, nullptr);
  EXPECT_EQ(model.clump->chunk, extraChunk);
  EXPECT_FALSE(model.HasAnm()) << "the old binding went with the old body";
  model.PlayAnm(model.GetAnm(1, 0), 1.0f, 0, 0, 0, 1, 1, 1, nullptr);
  EXPECT_TRUE(model.HasAnm());
  model.LoadClump(body, "1tst01bod9");
  EXPECT_EQ(model.clump, nullptr);
  EXPECT_FALSE(model.HasAnm());
}

}  // namespace
