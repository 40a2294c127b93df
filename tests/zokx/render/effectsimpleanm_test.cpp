#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/zokxanmsimple.h"
#include "animation/zokxchunkanm.h"
#include "anmchunkwriter.h"
#include "effectfixture.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "particlechunkfile.h"
#include "render/zokxeffectsimpleanm.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using testsupport::ScopedEffectManager;

// An animation chunk of `endFrame` units (50 a frame at 60 frames a
// second), looping or not.
struct Chunk {
  Chunk(int32_t endFrame, bool loop) {
    chunk.endFrame = endFrame;
    chunk.loop = loop ? 1 : 0;
  }
  zokxChunkAnm chunk;
};

// A kind-3 play of an effect that takes over an animation of the chunk.
int32_t PlayAnm(zokxChunkAnm* chunk, uint32_t flags = 0, zokxTransformNode* parent = nullptr) {
  zokxEffectRequest r;
  r.kind = zokxEffectRequest::kKindSimpleAnm;
  r.path = "fx";
  r.chunkName = "fx";
  r.flags = flags;
  r.parentCoord = parent;
  return zokxEffectManager::GetInstance()->PlayRequest(r, ZOKX_NEW zokxAnmSimple(chunk));
}

zokxEffectSimpleAnm* Effect(int32_t handle) {
  return static_cast<zokxEffectSimpleAnm*>(zokxEffectManager::GetInstance()->FindEffect(handle));
}

TEST(EffectSimpleAnm, AFadeOutLowersTheOpacityToZeroThenEnds) {
  ScopedEffectManager m;
  Chunk c(1000, true);
  const int32_t h = PlayAnm(&c.chunk);
  zokxEffectSimpleAnm* e = Effect(h);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(m->Stop(h, 4, 1));
  const zokxAnmBase* anm = e->GetAnm(0);
  for (float expected : {0.75f, 0.5f, 0.25f}) {
    m->Ctrl();
    EXPECT_FLOAT_EQ(anm->visibility, expected);
    EXPECT_TRUE(m->IsActive(h, 0));
  }
  EXPECT_EQ(e->Update(), 0) << "the step that reaches 0 ends the effect";
  EXPECT_FLOAT_EQ(anm->visibility, 0.0f);
  EXPECT_EQ(e->frozen, 1) << "stopped effects keep their place";
}

TEST(EffectSimpleAnm, ANonLoopingAnimationEndsTheEffect) {
  ScopedEffectManager m;
  struct Case {
    const char* name;
    int32_t endFrame;
    bool loop;
    int32_t updates;  // updates until the effect is released; 0: never
  };
  const Case cases[] = {
      {"ends after its end frame", 100, false, 4},
      {"a looping one goes on", 100, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chunk chunk(c.endFrame, c.loop);
    const int32_t h = PlayAnm(&chunk.chunk);
    int32_t updates = 0;
    while (m->IsActive(h, 0) && updates < 20) {
      m->Ctrl();
      ++updates;
    }
    EXPECT_EQ(m->IsActive(h, 0) ? 0 : updates, c.updates);
    m->StopAll(8);
  }
}

TEST(EffectSimpleAnm, AFollowingEffectMovesWithItsNodeUntilItIsStopped) {
  ScopedEffectManager m;
  Chunk c(1000, true);
  zokxTransformNode node;
  zokxMatrix44 at;
  zokxMatrix44::Translation(at, zokxVector3(1, 2, 3));
  node.SetMatrix(at);
  node.UpdateWorldChain();
  const int32_t h = PlayAnm(&c.chunk, zokxEffectRequest::kParentCoord, &node);
  m->Ctrl();
  EXPECT_EQ(m->GetEffectMatrix(h)->GetTranslation().z, 3.0f);
  EXPECT_EQ(Effect(h)->GetAnm(0)->rootTransform.GetTranslation().z, 3.0f) << "the animation is placed there";

  zokxMatrix44::Translation(at, zokxVector3(1, 2, 10));
  node.SetMatrix(at);
  node.UpdateWorldChain();
  m->Ctrl();
  EXPECT_EQ(m->GetEffectMatrix(h)->GetTranslation().z, 10.0f);

  m->Stop(h, 5, 0);
  zokxMatrix44::Translation(at, zokxVector3(1, 2, 20));
  node.SetMatrix(at);
  node.UpdateWorldChain();
  m->Ctrl();
  EXPECT_EQ(m->GetEffectMatrix(h)->GetTranslation().z, 10.0f) << "stays where it was";
}

TEST(EffectSimpleAnm, HidingAndPausingReachTheAnimationsParticleRoot) {
  ScopedEffectManager m;
  testsupport::ParticlePayload payload;
  payload.emitters.emplace_back();
  testsupport::ParticleChunkFile fx(payload);
  ASSERT_NE(fx.chunk, nullptr);
  Chunk c(1000, true);
  c.chunk.pageEntry = fx.chunk->entry;
  const int32_t h = PlayAnm(&c.chunk);
  zokxParticleRoot* root = zokxParticleRootManager::GetInstance()->FindRoot(Effect(h)->GetAnm(0)->particleHandle);
  ASSERT_NE(root, nullptr);
  m->SetHidden(h, true);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 1);
  m->SetHidden(h, false);
  EXPECT_EQ(root->GetEmitter(0)->hidden, 0);
  m->SetPaused(h, true);
  EXPECT_EQ(root->GetEmitter(0)->paused, 1);
  m->StopAll(8);
  c.chunk.pageEntry = nullptr;
  zokxParticleRootManager::GetInstance()->RemoveAll();
}

TEST(EffectSimpleAnm, DirectionsTurnAboutTheUpAxis) {
  zokxEffect a, b, zero;
  const zokxVector3 x(1, 0, 0), y(0, 1, 0), none(0, 0, 0), up(0, 0, 2);
  ASSERT_EQ(a.SetDirection(&x), 1);
  ASSERT_EQ(b.SetDirection(&y), 1);
  const zokxVector3 ax = a.directionMatrix.GetAxisX(), bx = b.directionMatrix.GetAxisX();
  EXPECT_NEAR(zokxVector3::Dot(ax, bx), 0.0f, 1e-5f) << "a quarter turn apart";
  EXPECT_NEAR(std::fabs(ax.x * bx.y - ax.y * bx.x), 1.0f, 1e-5f) << "about Z";
  EXPECT_NEAR(ax.z, 0.0f, 1e-6f);
  EXPECT_EQ(zero.SetDirection(&none), 0);
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(zero.directionMatrix, zokxMatrix44::IdentityMatrix()));
  // Looking straight up: the local -Y axis (the look direction of a yaw of
  // 0) tilts onto +Z.
  zokxEffect u;
  ASSERT_EQ(u.SetDirection(&up), 1);
  EXPECT_NEAR(u.directionMatrix.GetAxisY().z, -1.0f, 1e-5f);
}

class EffectSimpleAnmLoad : public testsupport::TgbinParseFixture {};

TEST_F(EffectSimpleAnmLoad, TheAnimationComesFromTheNamedChunkOfALoadedDocument) {
  testsupport::TgbinWriter w;
  testsupport::AnmPayload anm;
  anm.endFrame = 100;
  w.AddChunk("zokxChunkAnm", "fx_hit", anm.Bytes(103), 103);
  zokxTgbinDocument* doc = Parse(w.Write());
  ASSERT_NE(doc, nullptr);
  struct Case {
    const char* name;
    zokxTgbinDocument* document;
    const char* chunk;
    bool loaded;
  };
  const Case cases[] = {
      {"found", doc, "fx_hit", true},
      {"no such chunk", doc, "fx_miss", false},
      {"no document", nullptr, "fx_hit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxEffectSimpleAnm* e = zokxEffectSimpleAnm::Create();
    EXPECT_EQ(e->LoadFromDocument(c.document, zokxChunkKey::Make(c.chunk)), c.loaded);
    EXPECT_EQ(e->GetAnm(0) != nullptr, c.loaded);
    if (c.loaded) {
      EXPECT_EQ(e->GetAnmChunk()->endFrame, 100);
      EXPECT_FALSE(e->LoadFromDocument(c.document, zokxChunkKey::Make(c.chunk))) << "one animation only";
    }
    e->Finish();
    zokxDestroy(e);
  }
  // A file that is not loaded fails the play.
  ScopedEffectManager m;
  zokxEffectRequest r;
  r.kind = zokxEffectRequest::kKindSimpleAnm;
  r.path = "sim:data/effect/none.tgbin";
  r.chunkName = "fx_hit";
  EXPECT_EQ(m->Play(r), -1);
  EXPECT_EQ(m->GetLiveCount(), 0);
}

}  // namespace
