#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "animation/zokxanmsimple.h"
#include "animation/zokxchunkanm.h"
#include "effectfixture.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxlight.h"
#include "particlechunkfile.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxrandom.h"

namespace {

using testsupport::ScopedEffectManager;
using testsupport::StillEffect;

StillEffect* Still(int32_t handle) {
  return static_cast<StillEffect*>(zokxEffectManager::GetInstance()->FindEffect(handle));
}

int32_t PlayId(int32_t id, int32_t level = 2) {
  zokxEffectRequest r;
  r.effectId = id;
  r.level = level;
  return zokxEffectManager::GetInstance()->Play(r);
}

// One frame of the manager's tasks.
void Frame() {
  zokxEffectManager* m = zokxEffectManager::GetInstance();
  m->Ctrl();
  m->Draw();
  m->NextFrame();
}

TEST(EffectManager, HandlesCountFrom101AndTheTableHolds318) {
  ScopedEffectManager m;
  std::vector<int32_t> handles;
  for (int i = 0; i < zokxEffectManager::kMaxLive; ++i) handles.push_back(PlayId(6));
  EXPECT_EQ(handles.front(), 101);
  EXPECT_EQ(handles.back(), 418);
  EXPECT_EQ(m->GetLiveCount(), 318);
  EXPECT_EQ(PlayId(6), -1) << "the 319th concurrent play";

  const int32_t releasedSlot = m->FindEffect(handles[40])->slotIndex;
  ASSERT_TRUE(m->Stop(handles[40], 0, 0));
  m->Ctrl();
  EXPECT_FALSE(m->IsActive(handles[40], 0));
  const int32_t again = PlayId(6);
  EXPECT_EQ(again, 419) << "a new key, never an old one";
  EXPECT_EQ(m->FindEffect(again)->slotIndex, releasedSlot);

  // Refused plays: no factory table entry, an id beyond the table, an id
  // of 0 or below, a kind-4 request without an object.
  ASSERT_TRUE(m->StopNow(again));
  for (int32_t id : {0, -1, testsupport::kStillEffectIds}) EXPECT_EQ(PlayId(id), -1) << id;
  zokxEffectRequest empty;
  empty.kind = zokxEffectRequest::kKindObject;
  EXPECT_EQ(m->Play(empty), -1);
  EXPECT_EQ(m->GetLiveCount(), 317);
}

TEST(EffectManager, AStaleHandleNamesNothingAfterItsSlotIsReused) {
  ScopedEffectManager m;
  const int32_t stale = PlayId(6);
  const int32_t slot = m->FindEffect(stale)->slotIndex;
  ASSERT_TRUE(m->StopNow(stale));
  const int32_t fresh = PlayId(7);
  ASSERT_EQ(m->FindEffect(fresh)->slotIndex, slot);

  const zokxVector3 far(100, 0, 0);
  m->SetPosition(stale, &far);
  m->SetEffectValue(stale, 0.5f);
  EXPECT_EQ(m->SetHidden(stale, true), 0);
  EXPECT_EQ(m->SetPaused(stale, true), 0);
  EXPECT_FALSE(m->Stop(stale, 0, 0));
  EXPECT_FALSE(m->StopNow(stale));
  EXPECT_FALSE(m->IsActive(stale, 0));
  EXPECT_EQ(m->GetEffectMatrix(stale), nullptr);
  const zokxEffect* e = m->FindEffect(fresh);
  EXPECT_EQ(e->position.x, 0.0f);
  EXPECT_EQ(e->speed, 1.0f);
  EXPECT_FALSE(m->IsHidden(fresh));
  EXPECT_TRUE(m->IsActive(fresh, 0));
}

TEST(EffectManager, FadeMode0UpdatesTenMoreStepsThenReleasesOverTwo) {
  ScopedEffectManager m;
  const int32_t h = PlayId(6);
  StillEffect* e = Still(h);
  ASSERT_TRUE(m->Stop(h, 10, 0));
  for (int i = 1; i <= 10; ++i) m->Ctrl();
  EXPECT_EQ(e->steps, 10);
  m->Ctrl();  // the 11th: marked
  EXPECT_EQ(e->steps, 10);
  EXPECT_TRUE(m->IsActive(h, 0));
  m->Ctrl();  // the 12th: released
  EXPECT_FALSE(m->IsActive(h, 0));
  EXPECT_EQ(m->GetLiveCount(), 0);
}

TEST(EffectManager, AnUpdateAnsweringZeroEndsTheEffectAtTheNextStep) {
  ScopedEffectManager m;
  const int32_t h = PlayId(6);
  Still(h)->stepResult = 0;
  m->Ctrl();
  EXPECT_TRUE(m->IsActive(h, 0));
  m->Draw();
  EXPECT_EQ(Still(h)->draws, 1) << "a stop-now effect still draws in its frame";
  m->Ctrl();
  EXPECT_FALSE(m->IsActive(h, 0));
}

TEST(EffectManager, PausedEffectsDrawWithoutUpdatingHiddenOnesTheOtherWayRound) {
  ScopedEffectManager m;
  const int32_t h = PlayId(6);
  StillEffect* e = Still(h);
  ASSERT_EQ(m->SetPaused(h, true), 1);
  Frame();
  EXPECT_TRUE(m->IsPaused(h));
  EXPECT_EQ(e->steps, 0);
  EXPECT_EQ(e->draws, 1);
  ASSERT_EQ(m->SetHidden(h, true), 1);
  Frame();
  EXPECT_EQ(e->draws, 1) << "hidden: not drawn";
  ASSERT_EQ(m->SetPaused(h, false), 1);
  Frame();
  EXPECT_EQ(e->steps, 1) << "hidden effects still update";
}

// A looping animation of one emitting particle root.
struct ParticleAnm {
  ParticleAnm() : fx(Payload()) {
    chunk.endFrame = 3000;
    chunk.loop = 1;
    chunk.pageEntry = fx.chunk->entry;
  }
  ~ParticleAnm() {
    chunk.pageEntry = nullptr;
    zokxParticleRootManager::GetInstance()->RemoveAll();
  }
  static testsupport::ParticlePayload Payload() {
    testsupport::ParticlePayload p;
    p.emitters.emplace_back();
    return p;
  }
  // A kind-3 play that takes over a new animation of the chunk. The
  // refusals here come from limits, before the effect takes the animation:
  // it stays ours then.
  int32_t Play(int32_t effectId) {
    zokxEffectRequest r;
    r.kind = zokxEffectRequest::kKindSimpleAnm;
    r.effectId = effectId;
    r.path = "fx";
    r.chunkName = "fx";
    auto* anm = ZOKX_NEW zokxAnmSimple(&chunk);
    const int32_t h = zokxEffectManager::GetInstance()->PlayRequest(r, anm);
    if (h < 0) zokxDestroy(anm);
    return h;
  }
  static zokxParticleRoot* RootOf(int32_t handle) {
    const zokxAnmBase* anm = zokxEffectManager::GetInstance()->GetEffectAnm(handle, 0);
    return anm != nullptr ? zokxParticleRootManager::GetInstance()->FindRoot(anm->particleHandle) : nullptr;
  }
  testsupport::ParticleChunkFile fx;
  zokxChunkAnm chunk;
};

TEST(EffectManager, StoppingAPausedEffectResumesItsParticleRootFirst) {
  ScopedEffectManager m;
  ParticleAnm anm;
  const int32_t h = anm.Play(-1);
  zokxParticleRoot* root = ParticleAnm::RootOf(h);
  ASSERT_NE(root, nullptr);
  m->SetPaused(h, true);
  EXPECT_EQ(root->GetEmitter(0)->paused, 1);
  m->Stop(h, 0, 0);
  m->Ctrl();
  EXPECT_FALSE(m->IsActive(h, 0));
  EXPECT_EQ(root->GetEmitter(0)->paused, 0) << "resumed before the release let it go";
}

TEST(EffectManager, ALiveCapEvictsTheOldestAndThePerFrameCapRefuses) {
  ScopedEffectManager m;
  m->SetLimitTableSize(326);
  m->SetLimit(49, 4, 1);
  ParticleAnm anm;
  std::vector<int32_t> handles;
  for (int i = 0; i < 4; ++i) handles.push_back(anm.Play(49));
  for (int32_t h : handles) ASSERT_GT(h, 0);
  EXPECT_EQ(anm.Play(49), -1) << "a fifth play in the same frame";
  EXPECT_EQ(m->GetLiveCount(), 4);

  const int32_t oldestRoot = m->GetEffectAnm(handles[0], 0)->particleHandle;
  ASSERT_GT(oldestRoot, 0);
  Frame();
  const int32_t fifth = anm.Play(49);
  ASSERT_GT(fifth, 0);
  EXPECT_FALSE(m->IsActive(handles[0], 0)) << "the oldest stopped at once";
  const zokxParticleRoot* killed = zokxParticleRootManager::GetInstance()->FindRoot(oldestRoot);
  EXPECT_TRUE(killed == nullptr || killed->GetState() >= zokxParticleNode::kEnding) << "its particles killed";
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(m->IsActive(handles[i], 0));
  const zokxEffectLimit* limit = m->GetLimit(49);
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->liveCount, 4);
  EXPECT_EQ(std::vector<int32_t>(limit->keys.begin(), limit->keys.end()),
            (std::vector<int32_t>{handles[1], handles[2], handles[3], fifth}));

  // StopAll(8) releases every level-2 effect and resets the record; a
  // level above 8 stays.
  const int32_t high = PlayId(6, 9);
  m->StopAll(8);
  EXPECT_EQ(m->GetLiveCount(), 1);
  EXPECT_TRUE(m->IsActive(high, 0));
  EXPECT_EQ(limit->liveCount, 0);
  EXPECT_EQ(limit->frameCount, 0);
  EXPECT_TRUE(limit->keys.empty());
  m->StopNow(high);  // beyond Terminate's reach
}

TEST(EffectManager, AnIntervalPlaysEveryNthRequestUntilTheRunEnds) {
  ScopedEffectManager m;
  m->SetLimitTableSize(326);
  m->SetLimit(50, 10, 2);
  m->SetLimit(51, 10, 0);  // stored as 1
  std::vector<int32_t> played;
  for (int i = 0; i < 5; ++i) played.push_back(PlayId(50));
  EXPECT_GT(played[0], 0);
  EXPECT_EQ(played[1], -1);
  EXPECT_GT(played[2], 0);
  EXPECT_EQ(played[3], -1);
  EXPECT_GT(played[4], 0);
  for (int32_t h : played)
    if (h > 0) m->StopNow(h);
  EXPECT_EQ(m->GetLimit(50)->requestCounter, 0) << "the last instance ended the run";
  EXPECT_GT(PlayId(50), 0);
  EXPECT_GT(PlayId(51), 0);
  EXPECT_GT(PlayId(51), 0);
  EXPECT_EQ(m->GetLimit(51)->interval, 1);
}

// A factory whose effects refuse Init while the switch is set.
bool g_refuse = false;
zokxEffect* MakeSwitchedEffect() {
  auto* e = ZOKX_NEW StillEffect();
  if (e != nullptr) e->initResult = g_refuse ? 0 : 1;
  return e;
}

TEST(EffectManager, ARefusingInitLowersTheLiveCountOnce) {
  zokxEffectManager::Factory table[8] = {};
  table[7] = &MakeSwitchedEffect;
  ScopedEffectManager m(table, 8);
  m->SetLimitTableSize(8);
  m->SetLimit(7, 4, 1);
  g_refuse = false;
  const int32_t live = PlayId(7);
  ASSERT_GT(live, 0);
  g_refuse = true;
  EXPECT_EQ(PlayId(7), -1);
  g_refuse = false;
  const zokxEffectLimit* limit = m->GetLimit(7);
  EXPECT_EQ(limit->liveCount, 1);
  EXPECT_EQ(std::vector<int32_t>(limit->keys.begin(), limit->keys.end()), std::vector<int32_t>{live});
  EXPECT_EQ(m->GetLiveCount(), 1);
}

TEST(EffectManager, AKindFourObjectIsDeletedOnlyOnceStoredOrWhenTheTableIsFull) {
  ScopedEffectManager m;
  auto* refusing = ZOKX_NEW StillEffect();
  refusing->initResult = 0;
  zokxEffectRequest r;
  r.kind = zokxEffectRequest::kKindObject;
  r.object = refusing;
  EXPECT_EQ(m->Play(r), -1);
  EXPECT_EQ(r.object, nullptr) << "deleted by the manager";

  for (int i = 0; i < zokxEffectManager::kMaxLive; ++i) PlayId(6);
  r.object = ZOKX_NEW StillEffect();
  EXPECT_EQ(m->Play(r), -1);
  EXPECT_EQ(r.object, nullptr) << "a full table deletes it too";
}

TEST(EffectManager, ADelayHoldsUpdateAndDrawForItsFrames) {
  ScopedEffectManager m;
  const int32_t h = PlayId(6);
  zokxEffectParam delay;
  delay.subKind = zokxEffectParam::kDelay;
  delay.intValue = 3;
  ASSERT_EQ(m->ApplyRequest(h, delay), 1);
  StillEffect* e = Still(h);
  for (int f = 1; f <= 3; ++f) {
    Frame();
    EXPECT_EQ(e->steps, 0) << f;
    EXPECT_EQ(e->draws, 0) << f;
  }
  Frame();
  EXPECT_EQ(e->steps, 1);
  EXPECT_EQ(e->draws, 1);

  // Sub-kind 1 stops, whatever the kind: with fade frames as a fade-out.
  zokxEffectParam stop;
  stop.kind = 6;
  stop.subKind = zokxEffectParam::kStop;
  EXPECT_EQ(m->ApplyRequest(h, stop), 1);
  m->Ctrl();
  EXPECT_FALSE(m->IsActive(h, 0));
  EXPECT_EQ(m->ApplyRequest(h, delay), 0) << "stale";
}

TEST(EffectManager, RequestValuesPlaceTheEffect) {
  ScopedEffectManager m;
  const zokxVector3 at(1, 2, 3), up(0, 0, 1), two(2, 2, 2);
  struct Case {
    const char* name;
    uint32_t flags;
    zokxVector3 translation;
    float axisLength;
  };
  const Case cases[] = {
      {"position and offset", zokxEffectRequest::kPosition | zokxEffectRequest::kOffset, {1, 2, 4}, 1.0f},
      {"scale doubles the axes",
       zokxEffectRequest::kPosition | zokxEffectRequest::kOffset | zokxEffectRequest::kScale,
       {1, 2, 4},
       2.0f},
      {"unselected values are ignored", zokxEffectRequest::kPosition, {1, 2, 3}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxEffectRequest r;
    r.effectId = 6;
    r.flags = c.flags;
    r.position = &at;
    r.offset = &up;
    r.scale = &two;
    r.updateAtOnce = 1;
    const int32_t h = m->Play(r);
    const zokxMatrix44* w = m->GetEffectMatrix(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTranslation().x, c.translation.x);
    EXPECT_EQ(w->GetTranslation().y, c.translation.y);
    EXPECT_EQ(w->GetTranslation().z, c.translation.z);
    EXPECT_FLOAT_EQ(w->GetAxisX().Length(), c.axisLength);
    EXPECT_FLOAT_EQ(w->GetAxisZ().Length(), c.axisLength);
    EXPECT_EQ(Still(h)->steps, 1) << "updated at once";
  }
}

// An animation with one ambient light.
struct LitAnm {
  LitAnm() {
    entry.SetType(&zokxChunkTypeAmbient);
    chunk.endFrame = 3000;
    chunk.loop = 1;
  }
  zokxAnmSimple* Make() {
    auto* anm = ZOKX_NEW zokxAnmSimple(&chunk);
    auto* light = ZOKX_NEW zokxLight(1u);
    light->entry = &entry;
    anm->standalone.push_back(light);
    return anm;
  }
  zokxChunkMapEntry entry;
  zokxChunkAnm chunk;
};

std::vector<zokxLight*> g_added, g_removed;
void Added(zokxLight* l) { g_added.push_back(l); }
void Removed(zokxLight* l) { g_removed.push_back(l); }

TEST(EffectManager, HidingTakesTheLightsOutOnceAndShowingBringsThemBackOnce) {
  ScopedEffectManager m;
  m->SetLightAddCallback(&Added);
  m->SetLightRemoveCallback(&Removed);
  g_added.clear();
  g_removed.clear();
  LitAnm lit;
  zokxEffectRequest r;
  r.kind = zokxEffectRequest::kKindSimpleAnm;
  r.path = "fx";
  r.chunkName = "fx";
  const int32_t h = m->PlayRequest(r, lit.Make());
  ASSERT_GT(h, 0);
  zokxLight* light = m->GetEffectAnm(h, 0)->GetLight(0);
  EXPECT_EQ(g_added, std::vector<zokxLight*>{light});
  m->SetHidden(h, true);
  m->SetHidden(h, true);
  EXPECT_EQ(g_removed, std::vector<zokxLight*>{light}) << "hiding twice removes once";
  m->SetHidden(h, false);
  m->SetHidden(h, false);
  EXPECT_EQ(g_added.size(), 2u) << "showing twice adds once";
  EXPECT_EQ(m->FindEffect(h)->registeredLights, 1);
  m->StopNow(h);
  EXPECT_EQ(g_removed.size(), 2u) << "a released effect takes its lights along";
  m->SetLightAddCallback(nullptr);
  m->SetLightRemoveCallback(nullptr);
}

// Handles and evictions feed what the battle keeps; the same script from
// one seed must give the same handles frame by frame.
std::vector<uint32_t> ScriptChecksums(uint32_t seed) {
  ScopedEffectManager m;
  m->SetLimitTableSize(326);
  m->SetLimit(49, 4, 1);
  m->SetLimit(50, 8, 3);
  zokxRandomSeed(seed);
  std::vector<int32_t> live;
  std::vector<uint32_t> sums;
  for (int frame = 0; frame < 120; ++frame) {
    uint32_t sum = 2166136261u;
    auto mix = [&sum](int32_t v) { sum = (sum ^ static_cast<uint32_t>(v)) * 16777619u; };
    for (int n = zokxRandom() % 4; n > 0; --n) {
      const int32_t id = 48 + zokxRandom() % 4;
      const int32_t h = PlayId(id);
      mix(h);
      if (h > 0) live.push_back(h);
    }
    if (!live.empty() && zokxRandom() % 3 == 0) {
      const size_t i = static_cast<size_t>(zokxRandom()) % live.size();
      m->Stop(live[i], zokxRandom() % 3, 0);
    }
    Frame();
    for (int32_t h : live) mix(m->IsActive(h, 0) ? h : -h);
    mix(m->GetLiveCount());
    sums.push_back(sum);
  }
  return sums;
}

TEST(EffectManager, TheSameScriptFromOneSeedGivesTheSameHandles) {
  const std::vector<uint32_t> first = ScriptChecksums(1234);
  const std::vector<uint32_t> second = ScriptChecksums(1234);
  ASSERT_EQ(first.size(), second.size());
  for (size_t f = 0; f < first.size(); ++f) ASSERT_EQ(first[f], second[f]) << "frame " << f;
  EXPECT_NE(first, ScriptChecksums(99)) << "the script depends on its seed";
}

}  // namespace
