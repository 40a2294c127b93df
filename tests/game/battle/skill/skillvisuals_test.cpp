// What a skill object shows: the model's animation per action and variant,
// the costume parts, the added effects and their loop, the near-camera and
// bounding-volume tests, and the model player's lights and rebinding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskilldraw.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "effectfixture.h"
#include "kxcmncameraoperator.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "skillfixture.h"
#include "skillmodelbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillModelAnm;
using testsupport::SkillModelBuilder;
using testsupport::SkillValueXml;
using testsupport::SkillXml;
using testsupport::XmlElement;

// An effect with one animation of 300 units that tests can run to its end.
class TimedEffect : public zokxEffect {
 public:
  TimedEffect() { anm.endFrame = 300; }
  int32_t Init(int32_t /*slot*/) override { return 1; }
  int32_t Step() override { return 1; }
  int32_t Draw() override { return 1; }
  void SetHidden(int32_t on) override { hidden = on; }
  int32_t GetAnmCount() const override { return 1; }
  zokxAnmBase* GetAnm(int32_t /*index*/) const override { return const_cast<zokxAnm*>(&anm); }

  zokxAnm anm;
  int32_t hidden = 0;
};

zokxEffect* MakeTimedEffect() { return ZOKX_NEW TimedEffect(); }

const zokxEffectManager::Factory* TimedEffectFactories() {
  static zokxEffectManager::Factory table[testsupport::kStillEffectIds];
  for (zokxEffectManager::Factory& f : table) f = &MakeTimedEffect;
  return table;
}

TimedEffect* EffectOf(int32_t handle) {
  return static_cast<TimedEffect*>(zokxEffectManager::GetInstance()->FindEffect(handle));
}

// A camera that stays where the test puts it.
class StillCamera : public kxCmnCameraOperator {
 public:
  void UpdateCamera() override {}
  void OnChangeEnd() override {}
  void OnLeave() override {}
};

XmlElement Animation(const std::string& element, const std::string& chunk) {
  return XmlElement(element).Set("chunk", chunk);
}

class SkillVisuals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's start-up installs its own effect table; the tests' effects
    // replace it.
    zokxEffectManager::GetInstance()->SetFactoryTable(TimedEffectFactories(), testsupport::kStillEffectIds);
    ASSERT_TRUE(sys_.Write(
        model_.Path(),
        model_.File({{Anm("a"), 3000}, {Anm("b"), 3000}, {Anm("c"), 1500}, {Anm("lit"), 3000, false, true}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(model_.Path().c_str(), false), nullptr);
  }
  void TearDown() override {
    if (screens_.GetCameraTable(0) != nullptr) {
      screens_.GetCameraTable(0)->Delete(0);
      SetGameScreenManager(nullptr);
      screens_.Destroy();
    }
    f_.reset();
    zokxTgbinDocManager::Get().Release(model_.Path().c_str());
    for (const std::string& path : extraFiles_) zokxTgbinDocManager::Get().Release(path.c_str());
  }

  std::string Anm(const std::string& name) const { return "7skl01_" + name; }

  // A skill over the model file with the given actions.
  int32_t Register(const std::vector<XmlElement>& actions) {
    XmlElement skill = SkillXml("VISUALS");
    skill.Add(XmlElement("Files").Set("num", "1").Add(XmlElement("File").Set("path", model_.Path())));
    XmlElement& list = skill.Child("Actions").Set("num", std::to_string(actions.size()));
    for (const XmlElement& a : actions) list.Add(a);
    return f_->Register(skill);
  }
  kxSkillDefinition* Definition(int32_t index) const { return GetGameSkillManager()->Get(index); }
  // The action change of the next even duel frame.
  void ChangeAction(kxGameObjectSkill* skill, int32_t id) {
    skill->RequestAction(id);
    if (!kxGame::IsEvenDuelFrame()) f_->Step();
    f_->Step();
  }
  zokxChunkAnm* Chunk(const std::string& name) const {
    return static_cast<zokxChunkAnm*>(
        zokxTgbinDocManager::Get().GetDocument(model_.Path().c_str())->FindChunk(&zokxChunkTypeAnm, name.c_str()));
  }
  void PlaceCamera(const zokxVector3& eye) {
    if (screens_.GetCameraTable(0) == nullptr) {
      screens_.Create(1);
      SetGameScreenManager(&screens_);
      screens_.GetCameraTable(0)->Set(0, ZOKX_NEW StillCamera());
    }
    screens_.GetCameraTable(0)->GetCurrent()->eye = eye;
  }

  testsupport::TgbinLoadSystem sys_;
  testsupport::ScopedEffectManager effects_{TimedEffectFactories(), testsupport::kStillEffectIds};
  std::unique_ptr<SkillFixture> f_ = std::make_unique<SkillFixture>(30);
  SkillModelBuilder model_{"7skl01"};
  kxCmnScreenManager screens_;
  std::vector<std::string> extraFiles_;
};

TEST_F(SkillVisuals, EachActionPicksItsAnimationByVariant) {
  struct Case {
    const char* name;
    std::vector<XmlElement> second;  // the children of action 1
    int32_t variant;                 // forced before the change; -1 as the object computes it
    bool enemySpecific;              // action 1 names the enemy's character
    const char* expected;            // the chunk the model plays after the change
    bool keepsFrame;
  };
  const Case cases[] = {
      {"an inheriting action keeps the animation and its frame",
       {XmlElement("Animation").Set("inherite", "true")},
       -1,
       false,
       "a",
       true},
      {"a plain action plays its first entry", {Animation("Animation", Anm("b"))}, -1, false, "b", false},
      {"a mirror index beyond the count shows nothing new", {Animation("Animation", Anm("b"))}, 1, false, "a", true},
      {"the enemy's character picks the character-specific entry",
       {Animation("Animation", Anm("b")), Animation("SpecifyCharAnimation", Anm("c"))},
       -1,
       true,
       "c",
       false},
      {"a chunk no loaded file holds leaves the model as it was",
       {Animation("Animation", Anm("missing"))},
       -1,
       false,
       "a",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlElement second = SkillActionXml(1);
    for (const XmlElement& child : c.second) second.Add(child);
    const int32_t index = Register({SkillActionXml(0).Add(Animation("Animation", Anm("a"))), second});
    kxSkillActionDef* action = Definition(index)->actions[1];
    ASSERT_NE(action, nullptr);
    if (c.variant == 1) action->mirrorAnimationIndex = 5;
    if (c.enemySpecific) action->charaSpecificIds.push_back(f_->Fighter(1).GetCharaId());
    kxGameObjectSkill* skill = f_->Spawn(index, 0, zokxVector3(0, 0, 0));
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->visuals.GetModel(), nullptr);
    EXPECT_EQ(skill->visuals.GetModel()->GetChunk(), Chunk(Anm("a")));
    for (int32_t i = 0; i < 4; ++i) f_->Step();
    const int32_t before = skill->visuals.GetModel()->frame;
    ASSERT_GT(before, 0);
    if (c.variant == 1) {
      skill->animationVariant = 1;
      skill->visuals.LoadActionAnimation(*skill, *action, Definition(index));
    } else {
      ChangeAction(skill, 1);
      ASSERT_EQ(skill->GetCurrentActionId(), 1);
    }
    EXPECT_EQ(skill->visuals.GetModel()->GetChunk(), Chunk(Anm(c.expected)));
    if (c.keepsFrame)
      EXPECT_GE(skill->visuals.GetModel()->frame, before);
    else
      EXPECT_LT(skill->visuals.GetModel()->frame, before);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillVisuals, TheCostumePathAddsTheFightersPartsToTheModel) {
  const std::string path = "data/spc/7cst01bod1.tgbin";
  ASSERT_TRUE(sys_.Write(path, SkillModelBuilder::CostumeFile("7cst01", {"_cape", "_hat"})));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  extraFiles_.push_back(path);
  struct Case {
    const char* name;
    int32_t costume;
    std::vector<std::string> targets;
    uint32_t clumps;
  };
  const Case cases[] = {
      {"no alternative costume adds nothing", 0, {"_cape", "_hat"}, 0},
      {"every target the file holds is added", 1, {"_cape", "_hat"}, 2},
      {"a target the file lacks is skipped", 1, {"_cape", "_boots"}, 1},
  };
  f_->Fighter(0).code = "7cst01";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f_->Fighter(0).SetCostume(c.costume);
    const int32_t index = Register({SkillActionXml(0).Add(Animation("Animation", Anm("a")))});
    kxSkillActionDef* action = Definition(index)->actions[0];
    action->costumeEnable = 1;
    for (const std::string& t : c.targets) action->costumeTargets.emplace_back(t.c_str());
    kxGameObjectSkill* skill = f_->Spawn(index, 0, zokxVector3(0, 0, 0));
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->visuals.GetModel(), nullptr);
    EXPECT_EQ(skill->visuals.GetModel()->GetClumpCount(), c.clumps);
    // A later plain load empties the added clumps again.
    action->costumeEnable = 0;
    skill->visuals.LoadActionAnimation(*skill, *action, Definition(index));
    EXPECT_EQ(skill->visuals.GetModel()->GetClumpCount(), 0u);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillVisuals, ANearCameraHidesTheEffectsUnlessTheActionAllowsIt) {
  struct Case {
    const char* name;
    zokxVector3 eye;
    bool nearbyAllowed;
    bool box;
    bool hidden;
  };
  const Case cases[] = {
      {"99 units away hides", zokxVector3(99, 0, 0), false, false, true},
      {"100 units away shows", zokxVector3(100, 0, 0), false, false, false},
      {"DrawNearbyCam keeps showing", zokxVector3(10, 0, 0), true, false, false},
      // With a box the eye is placed along the skill's own X axis.
      {"inside the bounding volume hides", zokxVector3(150, 0, 0), false, true, true},
      {"outside the bounding volume shows even when near", zokxVector3(20, 0, 0), false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlElement action = SkillActionXml(0).Add(Animation("Animation", Anm("a")));
    action.Add(XmlElement("SkillAddEffect").Set("id", "7"));
    if (c.nearbyAllowed) action.Add(SkillValueXml("DrawNearbyCam", "true"));
    if (c.box)
      action.Add(XmlElement("BV")
                     .Set("use", "true")
                     .Set("w_x", "30")
                     .Set("w_y", "30")
                     .Set("w_z", "30")
                     .Set("ofs_x", "140")
                     .Set("ofs_y", "0")
                     .Set("ofs_z", "0"));
    const int32_t index = Register({action});
    kxGameObjectSkill* skill = f_->Spawn(index, 0, zokxVector3(0, 0, 0));
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->visuals.GetAddedEffects().size(), 1u);
    zokxVector3 eye = c.eye;
    if (c.box) {
      zokxVector3 x = skill->orientation.GetAxisX();
      x.Normalize();
      eye = zokxVector3(x.x * c.eye.x, x.y * c.eye.x, x.z * c.eye.x);
    }
    PlaceCamera(eye);
    skill->Draw();
    const TimedEffect* effect = EffectOf(skill->visuals.GetAddedEffects().front().handle);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->hidden != 0, c.hidden);
    skill->RequestRemoval(0.0f);
    f_->Step();
  }
}

TEST_F(SkillVisuals, ALoopingAddedEffectRestartsAndAPlainOneStaysEnded) {
  const int32_t index = Register({SkillActionXml(0)
                                      .Add(Animation("Animation", Anm("a")))
                                      .Add(XmlElement("SkillAddEffect").Set("id", "7").Set("loop", "true"))
                                      .Add(XmlElement("SkillAddEffect").Set("id", "8"))});
  kxGameObjectSkill* skill = f_->Spawn(index, 0, zokxVector3(0, 0, 0));
  ASSERT_NE(skill, nullptr);
  const auto& added = skill->visuals.GetAddedEffects();
  ASSERT_EQ(added.size(), 2u);
  TimedEffect* looping = EffectOf(added.front().handle);
  TimedEffect* plain = EffectOf(added.back().handle);
  ASSERT_NE(looping, nullptr);
  ASSERT_NE(plain, nullptr);
  looping->anm.frame = plain->anm.frame = 300;
  skill->visuals.PlaceAddedEffects();
  EXPECT_EQ(looping->anm.frame, 0);
  EXPECT_EQ(plain->anm.frame, 300);
  // The action change stops both at once.
  skill->visuals.StopAddedEffects();
  EXPECT_TRUE(skill->visuals.GetAddedEffects().empty());
}

TEST_F(SkillVisuals, TheModelLendsItsLightsWhileItPlaysThem) {
  cmnLightManager& lights = kxGame::GetDrawEnv().GetLightManager();
  const size_t before = lights.GetAmbientList().size();
  {
    std::unique_ptr<kxSkillDraw, void (*)(kxSkillDraw*)> draw(kxSkillDraw::Create(Chunk(Anm("a"))),
                                                              [](kxSkillDraw* d) { zokxDestroy(d); });
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(lights.GetAmbientList().size(), before) << "no lights registers nothing";
    draw->PlayFrom(Chunk(Anm("lit")), 1);
    EXPECT_EQ(lights.GetAmbientList().size(), before + 1) << "the new animation's light is added once";
    draw->PlayFrom(Chunk(Anm("lit")), 1);
    EXPECT_EQ(lights.GetAmbientList().size(), before + 1) << "replaying swaps it, never adds it twice";
    draw->PlayFrom(Chunk(Anm("b")), 1);
    EXPECT_EQ(lights.GetAmbientList().size(), before) << "the next animation takes it away";
    draw->PlayFrom(Chunk(Anm("lit")), 0);
    EXPECT_EQ(lights.GetAmbientList().size(), before + 1);
    // Without a particle root, killing the particles twice does nothing.
    draw->KillParticles();
    draw->KillParticles();
    EXPECT_EQ(draw->particleHandle, -1);
  }
  EXPECT_EQ(lights.GetAmbientList().size(), before) << "the player gives its lights back when it goes";
}

TEST_F(SkillVisuals, ReplayingTheBoundChunkKeepsOrRebuildsItsBindings) {
  struct Case {
    const char* name;
    int32_t mode;
    bool sameEntries;
  };
  const Case cases[] = {
      {"mode 1 restarts and keeps the bindings", 1, true},
      {"mode 0 binds the chunk anew", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kxSkillDraw, void (*)(kxSkillDraw*)> draw(kxSkillDraw::Create(Chunk(Anm("a"))),
                                                              [](kxSkillDraw* d) { zokxDestroy(d); });
    ASSERT_NE(draw, nullptr);
    ASSERT_FALSE(draw->bindings.empty());
    draw->Step(900);
    ASSERT_GT(draw->frame, 0);
    const zokxAnmCtrl* controller = draw->bindings[0].controller;
    draw->PlayFrom(Chunk(Anm("a")), c.mode);
    EXPECT_EQ(draw->frame, 0) << "always from frame 0";
    ASSERT_FALSE(draw->bindings.empty());
    EXPECT_EQ(draw->bindings[0].controller == controller, c.sameEntries);
  }
}

}  // namespace

namespace {

constexpr const char* kLetteringLayout = "data/ui/duel/gion/gion.tgbin";

// The same skills with a lettering catalogue of one drawable lettering,
// "GION_SKL".
class SkillLetterings : public SkillVisuals {
 protected:
  void SetUp() override {
    SkillVisuals::SetUp();
    testsupport::InstallKernelManagers();
    testsupport::UiFileBuilder b(kLetteringLayout);
    const testsupport::UiFileBuilder::Box box{{-50, -20, 0}, {50, 20, 0}, 0xF0F0F0FFu};
    b.AddAnm("gion_test", {b.AddClump("gion_test", {{"root"}}, &box, 0)}, 12000, false);
    ASSERT_TRUE(sys_.Write(kLetteringLayout, b.Write()));
    kxFramework::Get().uiManager = &ui_;
    kxFramework::Get().uiResources->RequestLoad(kLetteringLayout, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kLetteringLayout), 2u);
    std::vector<testsupport::LetteringRowSpec> rows(1);
    rows[0].name = "GION_SKL";
    rows[0].file = kLetteringLayout;
    rows[0].node = "gion_test";
    const std::vector<uint8_t> payload = testsupport::BuildLetteringPayload(rows, 30);
    Letterings().ReadCatalogue(payload.data(), payload.size());
  }
  void TearDown() override {
    Letterings().RemoveAllInstances();
    kxFramework::Get().uiManager = nullptr;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
    SkillVisuals::TearDown();
  }
  static kxUiSoundEffectManager& Letterings() { return *kxUiSoundEffectManager::Get(); }

  kxUiManager ui_;
};

TEST_F(SkillLetterings, ALoopingLetteringRespawnsAtTheCoordinatesCurrentPosition) {
  struct Case {
    const char* name;
    bool loop;
    bool respawned;
  };
  const Case cases[] = {
      {"gionLoop respawns where the coordinate is now", true, true},
      {"a plain lettering stays gone", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tip = model_.CoordName("tip");
    XmlElement add = XmlElement("SkillAddEffect").Set("id", "7").Set("gionId", "GION_SKL").Set("gionCoord", tip);
    if (c.loop) add.Set("gionLoop", "true");
    const int32_t index = Register({SkillActionXml(0).Add(Animation("Animation", Anm("a"))).Add(add)});
    kxGameObjectSkill* skill = f_->Spawn(index, 0, zokxVector3(0, 0, 0));
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->visuals.GetLetterings().size(), 1u);
    kxUiSoundEffect* first = skill->visuals.GetLetterings().front().instance;
    ASSERT_NE(first, nullptr);
    // The tip stands 30 units above the model's root.
    EXPECT_FLOAT_EQ(first->GetWorldPosition().z, 30.0f);
    // The skill moves on; the first lettering ends.
    skill->SetPosition(zokxVector3(200.0f, 0.0f, 0.0f));
    skill->visuals.Update(*skill, 0);
    Letterings().RemoveInstance(first);
    skill->visuals.UpdateLetterings(*skill);
    const kxUiSoundEffect* next = skill->visuals.GetLetterings().front().instance;
    EXPECT_EQ(next != nullptr, c.respawned);
    if (next != nullptr) {
      zokxVector3 now;
      ASSERT_TRUE(skill->visuals.GetCoordPosition(tip.c_str(), &now));
      EXPECT_FLOAT_EQ(next->GetWorldPosition().x, now.x);
      EXPECT_FLOAT_EQ(next->GetWorldPosition().z, now.z);
      EXPECT_FLOAT_EQ(now.x, 200.0f);
    }
    skill->RequestRemoval(0.0f);
    f_->Step();
    Letterings().Ctrl();
    EXPECT_EQ(Letterings().GetInstanceCount(), 0u) << "the skill's release removes its letterings";
  }
}

}  // namespace
