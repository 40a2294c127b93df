// The animation player: frame counting, binding a chunk to clumps (target
// and registered clumps, reuse between plays), controllers and coord links
// addressed by file indices, blends between two animations, and what it
// pushes to its clumps, particle root and effect.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "animation/zokxanmctrlcoord.h"
#include "animation/zokxanmkey.h"
#include "animation/zokxanmutil.h"
#include "animation/zokxchunkanm.h"
#include "animation/zokxchunkbillboard.h"
#include "effects/zokxparticlerootmanager.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "particlechunkfile.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zokxsystem.h"

using testsupport::BillboardPayload;
using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::TgbinWriter;

namespace {

// ---- frames ----

TEST(AnmFrames, AdvanceFrameWrapsLoopsAndStopsOthers) {
  struct Case {
    const char* name;
    bool loop;
    int32_t frame;  // after the move
    float delta;
    int32_t expectFrame, expectResult;
  } cases[] = {
      {"forward loops", true, 130, 40.0f, 30, -1},
      {"forward stops at the end", false, 130, 40.0f, 100, 30},
      {"backward loops from the end", true, -20, -20.0f, 80, -1},
      {"backward stops at 0", false, -20, -20.0f, 0, -20},
      {"inside", false, 50, 10.0f, 50, -1},
      {"end frame reached exactly", false, 100, 10.0f, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxAnm anm;
    anm.endFrame = 100;
    anm.playFlags = c.loop ? 1 : 0;
    anm.frame = c.frame;
    EXPECT_EQ(anm.AdvanceFrame(c.delta), c.expectResult);
    EXPECT_EQ(anm.frame, c.expectFrame);
    EXPECT_EQ(anm.frameValue, static_cast<float>(c.expectFrame == c.frame ? 0 : c.expectFrame))
        << "the exact frame follows a wrap";
    EXPECT_EQ(anm.IsEnd(), !c.loop && anm.frame >= 100);
  }
  // A looping animation with end frame 0 stays at 0.
  zokxAnm still;
  still.playFlags = 1;
  still.frame = 7;
  EXPECT_EQ(still.AdvanceFrame(7.0f), -1);
  EXPECT_EQ(still.frame, 0);
  EXPECT_FALSE(still.IsEnd());
}

TEST(AnmFrames, StepKeepsTheExactFrameBesideTheRoundedOne) {
  zokxChunkAnm chunk;
  chunk.endFrame = 1000;
  zokxAnm anm(&chunk);
  EXPECT_EQ(anm.Step(50), -1);
  EXPECT_EQ(anm.frameValue, 50.0f);
  EXPECT_EQ(anm.frame, 50);
  EXPECT_EQ(anm.previousFrame, 0);

  anm.PlayWith(&chunk, 0, 0, 0, 1);  // the bound chunk: only the frame restarts
  anm.speed = 0.5f;
  anm.Step(3);
  EXPECT_EQ(anm.frameValue, 1.5f);
  EXPECT_EQ(anm.frame, 2);
  anm.Step(3);
  EXPECT_EQ(anm.frameValue, 3.0f);
  EXPECT_EQ(anm.frame, 3);
  EXPECT_EQ(anm.previousFrame, 2);
}

TEST(AnmFrames, FrameCrossedBetweenPreviousAndCurrent) {
  struct Case {
    const char* name;
    int32_t previous, current, f;
    bool crossed;
  } cases[] = {
      {"passed", 5, 12, 10, true},        {"start counts", 5, 12, 5, true},  {"end does not", 5, 12, 12, false},
      {"not yet", 12, 20, 10, false},     {"after a wrap", 95, 3, 97, true}, {"before the wrap point", 95, 3, 1, false},
      {"standing still", 7, 7, 7, false},
  };
  for (const Case& c : cases) {
    zokxAnm anm;
    anm.previousFrame = c.previous;
    anm.frame = c.current;
    EXPECT_EQ(anm.IsFrameCrossed(c.f), c.crossed) << c.name;
  }
}

TEST(AnmFrames, BlendEndsInTheStepThatPassesItsLength) {
  auto blending = [] {
    auto* anm = ZOKX_NEW zokxAnm();
    anm->blendBindings = ZOKX_NEW zokxAnmBindingList(1);
    anm->blendLength = 100;
    anm->blendCounter = 0;
    anm->endFrame = 1000;
    return anm;
  };
  zokxAnm* anm = blending();
  EXPECT_EQ(anm->Step(50), -1);
  EXPECT_EQ(anm->blendCounter, 50u);
  anm->Step(50);
  EXPECT_TRUE(anm->IsBlending());  // 100 is not past the length
  anm->Step(50);
  EXPECT_FALSE(anm->IsBlending());
  EXPECT_EQ(anm->blendCounter, 100u);
  zokxDestroy(anm);

  for (int32_t frames : {0, -50}) {
    anm = blending();
    for (int i = 0; i < 5; ++i) anm->Step(frames);
    EXPECT_TRUE(anm->IsBlending()) << frames;
    anm->ClearBlend();
    EXPECT_FALSE(anm->IsBlending());
    EXPECT_EQ(anm->blendCounter, 0u);
    zokxDestroy(anm);
  }
}

// ---- particle root and effect ----

// A particle chunk of one emitter, the page an animation makes its root from.
testsupport::ParticlePayload OneEmitter() {
  testsupport::ParticlePayload p;
  p.emitters.emplace_back();
  return p;
}

TEST(AnmEffects, PatternWaitsForARootMadeLater) {
  testsupport::ParticleChunkFile fx(OneEmitter());
  ASSERT_NE(fx.chunk, nullptr);
  zokxChunkMapEntry source;
  source.SetChunk(ZOKX_NEW zokxChunk());
  zokxChunkAnm chunk;
  chunk.endFrame = 100;
  zokxAnm anm(&chunk);
  EXPECT_EQ(anm.particleHandle, -1);
  EXPECT_EQ(anm.effectHandle, -1);
  anm.SetPattern(4);  // nothing to pass it to yet
  EXPECT_EQ(anm.pattern, 4);

  chunk.pageEntry = fx.chunk->entry;
  chunk.effectSource = &source;
  anm.RecreateParticles();
  anm.RecreateEffect();
  zokxParticleRoot* root = zokxParticleRootManager::GetInstance()->FindRoot(anm.particleHandle);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->pattern, 4);
  ASSERT_NE(root->GetEmitter(0), nullptr);
  EXPECT_EQ(root->GetEmitter(0)->owner, anm.GetLink());
  // The scene file's trail set is not played by this engine yet.
  EXPECT_EQ(anm.effectHandle, -1);

  // The owner link answers the root's queries.
  anm.frame = 33;
  EXPECT_EQ(anm.GetLink()->GetFrame(), 33);
  EXPECT_EQ(anm.GetLink()->GetEndFrame(), 100);

  const int32_t rootId = anm.particleHandle;
  anm.Release();
  // Let go: stopped, no longer the owner's, gone at the next update.
  ASSERT_EQ(zokxParticleRootManager::GetInstance()->FindRoot(rootId), root);
  EXPECT_EQ(root->held, 0);
  EXPECT_EQ(root->GetEmitter(0)->owner, nullptr);
  zokxParticleRootManager::GetInstance()->RemoveAll();
  EXPECT_EQ(anm.particleHandle, -1);
  EXPECT_EQ(anm.effectHandle, -1);
}

// ---- binding ----

// Constant translation keys {frame, x, y, z}: two real keys and the
// terminator.
struct TranslationTrack {
  explicit TranslationTrack(float x) {
    const float keys[3][4] = {{0, x, 0, 0}, {0, x, 0, 0}, {0, x, 0, 0}};
    std::memcpy(data, keys, sizeof(keys));
    const uint32_t frames[3] = {0, 100000, 0xFFFFFFFFu};
    for (int i = 0; i < 3; ++i) std::memcpy(&data[i][0], &frames[i], 4);
    track.SetKeys(data);
    track.keyCount = 3;
  }
  float data[3][4];
  zokxAnmKeyLinearVector3 track;
};

// A coord controller with a translation track, or one that records nothing
// (entry and object indices as a record of the file has them).
struct CoordTemplate : zokxChunkAnmCtrl {
  CoordTemplate(uint16_t entry, uint16_t object, zokxAnmKey* position) : position_(position) {
    clumpEntryIndex = entry;
    objectIndex = object;
  }
  zokxAnmCtrl* CreateInstance() override { return ZOKX_NEW zokxAnmCtrlCoord(this, position_); }
  zokxAnmKey* position_;
};

// Coords c0 (root), c1 and "1efc_dmy01" under c0; a billboard at c1 in
// three model levels; the clumps "pl0a_body" and "pl1b_body" share them,
// "other" has c0 alone.
class AnmPlayTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    testsupport::TgbinParseFixture::SetUp();
    TgbinWriter w;
    ClumpPayload clump;
    for (const char* name : {"c0", "c1", "1efc_dmy01"})
      clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", name, CoordPayload().Bytes(103), 103)));
    clump.parents = {0xFFFF, 0, 0};
    const uint32_t model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
    BillboardPayload bb;
    bb.modelIndex = w.LocalIndex(model);
    bb.trackFlags = 1u << 7;
    bb.frameCount = 1;
    bb.frameTicks = 100;
    bb.words = {0};
    const uint32_t billboard = w.LocalIndex(w.AddChunk("zokxChunkBillboard", "bb", bb.Bytes(100), 100));
    const uint32_t none = 0xFFFFFFFFu;
    clump.groups = {{0.0f, {none, billboard, none}}, {10.0f, {none, none, none}}, {20.0f, {none, none, none}}};
    // Each clump is a file of its own: entries name clumps by path.
    for (const char* name : {"pl0a_body", "pl1b_body"})
      w.AddChunk("zokxChunkClump", name, clump.Bytes(115), 115, std::string("chara/") + name + ".tgbin");
    ClumpPayload other;
    other.coords = {clump.coords[0]};
    other.parents = {0xFFFF};
    w.AddChunk("zokxChunkClump", "other", other.Bytes(115), 115, "chara/other.tgbin");
    doc_ = Parse(w.Write());
    ASSERT_NE(doc_, nullptr);
    body_ = Find("pl0a_body");
    body1b_ = Find("pl1b_body");
    other_ = Find("other");
  }
  zokxChunkClump* Find(const char* name) {
    auto* c = static_cast<zokxChunkClump*>(doc_->FindChunk(&zokxChunkTypeClump, name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // One entry per clump chunk (null: a reference without a chunk), each
  // addressing the clump's coords.
  void Describe(zokxChunkAnm& anm, std::initializer_list<zokxChunkClump*> clumps) {
    for (zokxChunkClump* c : clumps) {
      zokxChunkAnmClumpEntry e;
      e.clumpRef = c != nullptr ? c->entry : &dangling_;
      if (c != nullptr)
        for (uint32_t i = 0; i < c->coordCount; ++i) e.objectRefs.push_back(c->coordEntries[i]);
      anm.clumpEntries.push_back(e);
    }
    anm.endFrame = 1000;
  }
  zokxTgbinDocument* doc_ = nullptr;
  zokxChunkClump* body_ = nullptr;
  zokxChunkClump* body1b_ = nullptr;
  zokxChunkClump* other_ = nullptr;
  zokxChunkMapEntry dangling_;  // names no chunk
};

// A clump entry naming a chunk of another type (here a coord of a clump,
// as a reference bound by a later file can): neither the player nor the
// binding utilities build a clump from it, the chunk binds nothing and the
// fault is reported once.
TEST_F(AnmPlayTest, ClumpEntryNamingACoordBindsNothing) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  anm.clumpEntries[0].clumpRef = body_->coordEntries[0];
  testing::internal::CaptureStderr();
  {
    zokxAnm player(&anm);
    EXPECT_EQ(player.GetEntryCount(), 0u);
    player.Step(10);
    player.Apply();
    zokxObjectTable owner;
    zokxAnmEntryList entries;
    zokxAnmUtil::BuildEntries(&owner, entries, &anm, false);
    EXPECT_TRUE(entries.empty());
    zokxAnmUtil::BuildUnposedEntries(&owner, entries, &anm, false);
    EXPECT_TRUE(entries.empty());
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("clump entry 0 refers to a zokxChunkCoord chunk; the animation is not bound"), std::string::npos)
      << err;
  EXPECT_EQ(err.find("refers to", err.find("refers to") + 1), std::string::npos) << "reported more than once: " << err;
}

// A coord controller or a coord link whose object is no transform node (a
// material, as a name that a later file binds can make it) leaves that
// object alone instead of writing a transform into it.
TEST_F(AnmPlayTest, CoordControllerAndLinksLeaveAnObjectOfAnotherClassAlone) {
  zokxChunkMaterial materialChunk;
  zokxMaterial material(&materialChunk, nullptr);
  std::vector<uint8_t> before(sizeof material);
  std::memcpy(before.data(), static_cast<const void*>(&material), sizeof material);
  auto unchanged = [&] {
    return std::memcmp(before.data(), static_cast<const void*>(&material), sizeof material) == 0;
  };

  TranslationTrack track(5.0f);
  CoordTemplate record(0, 0, &track.track);
  zokxAnmCtrl* controller = record.CreateInstance();
  controller->Apply(&material, 10.0f);
  EXPECT_TRUE(unchanged()) << "the controller wrote into the material";
  zokxDestroy(controller);

  zokxObjectTable table;
  auto* clump = static_cast<zokxClump*>(body_->CreateInstance(&table));
  ASSERT_NE(clump, nullptr);
  zokxTransformNode* node = clump->GetCoordNode(1);
  ASSERT_NE(node, nullptr);
  zokxTransformNode* parent = node->parent;
  zokxAnmEntryList entries(1);
  entries[0].clump = clump;
  entries[0].objects.push_back(&material);
  entries[0].objects.push_back(node);
  zokxChunkAnm anm;
  zokxChunkAnmCoordLink materialParent, materialChild;
  materialParent = {0, 0, 0, 1};
  materialChild = {0, 1, 0, 0};
  anm.coordLinks.push_back(materialParent);
  anm.coordLinks.push_back(materialChild);
  zokxAnmUtil::ApplyLinks(entries, &anm);
  EXPECT_EQ(node->parent, parent) << "a material became the coord's parent";
  EXPECT_TRUE(unchanged()) << "the link wrote into the material";
  if (!table.Holds(clump)) zokxDestroy(clump);
}

TEST_F(AnmPlayTest, ChunkMakesItsPlayerWithTheTableGiven) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  auto* table = ZOKX_NEW zokxObjectTable();
  auto* player = static_cast<zokxAnm*>(anm.CreateInstance(table));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetObjectTable(), table);
  EXPECT_EQ(player->GetAnm(), &anm);
  ASSERT_EQ(player->GetEntryCount(), 1u);
  EXPECT_NE(player->entries[0].clump, nullptr);
  zokxDestroy(player);  // the table goes with it (the leak check sees it)
}

TEST_F(AnmPlayTest, QuickRestartOfTheBoundChunkKeepsItsBinding) {
  testsupport::ParticleChunkFile fx(OneEmitter());
  ASSERT_NE(fx.chunk, nullptr);
  zokxChunkAnm anm;
  Describe(anm, {body_});
  anm.pageEntry = fx.chunk->entry;
  TranslationTrack x(1.0f);
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(0, 1, &x.track));
  zokxAnm player(&anm);
  zokxClump* clump = player.entries[0].clump;
  zokxAnmCtrl* controller = player.bindings[0].controller;
  const int32_t root = player.particleHandle;
  ASSERT_NE(clump, nullptr);
  ASSERT_GE(root, 0);
  player.Step(40);

  player.PlayWith(&anm, 0, 7, 0, 1);
  EXPECT_EQ(player.frame, 7);
  EXPECT_EQ(player.previousFrame, 7);
  EXPECT_EQ(player.frameValue, 7.0f);
  EXPECT_EQ(player.entries[0].clump, clump);
  EXPECT_EQ(player.bindings[0].controller, controller);
  EXPECT_NE(player.particleHandle, root);  // a new root, the old one let go
  const zokxParticleRoot* old = zokxParticleRootManager::GetInstance()->FindRoot(root);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->held, 0);

  // Without the quick flag the chunk binds again: the clump is reused, the
  // controllers are new.
  player.PlayWith(&anm, 0, 0, 0, 0);
  EXPECT_EQ(player.entries[0].clump, clump);
  EXPECT_NE(player.bindings[0].controller, nullptr);
  player.Release();
  zokxParticleRootManager::GetInstance()->RemoveAll();
}

// The page entry of an animation may hold a chunk of any kind: only a
// particle chunk with emitters makes a root.
TEST(AnmEffects, OnlyAParticleChunkWithEmittersMakesARoot) {
  testsupport::ParticleChunkFile fx(OneEmitter());
  testsupport::ParticleChunkFile empty{testsupport::ParticlePayload()};
  ASSERT_NE(fx.chunk, nullptr);
  ASSERT_NE(empty.chunk, nullptr);
  zokxChunkMapEntry other;
  other.SetChunk(ZOKX_NEW zokxChunk());
  struct Case {
    const char* name;
    zokxChunkMapEntry* page;
    bool root;
  } cases[] = {
      {"a chunk of another kind", &other, false},
      {"a particle chunk without emitters", empty.chunk->entry, false},
      {"a particle chunk with an emitter", fx.chunk->entry, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxChunkAnm chunk;
    chunk.endFrame = 10;
    chunk.pageEntry = c.page;
    zokxAnm anm(&chunk);
    anm.RecreateParticles();
    EXPECT_EQ(anm.particleHandle >= 0, c.root);
    anm.Release();
  }
  zokxParticleRootManager::GetInstance()->RemoveAll();
}

TEST_F(AnmPlayTest, TargetClumpBindsWhenItsNameDiffersOnlyByTheReplacement) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool binds;
  } cases[] = {
      {"replacement makes the names equal", "0a", "1b", true},
      {"no replacement", nullptr, nullptr, false},
      {"another replacement", "0a", "2c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxObjectTable owner;
    auto* target = static_cast<zokxClump*>(body1b_->CreateInstance(&owner));
    target->SetNameReplacement(c.from, c.to);
    zokxAnm player;
    player.attachedOnly = 0;
    player.SetTargetClump(target);
    player.Play(&anm);
    ASSERT_EQ(player.GetEntryCount(), 1u);
    EXPECT_EQ(player.entries[0].clump == target, c.binds);
    EXPECT_EQ(player.entries[0].borrowed, c.binds ? 1 : 0);
    EXPECT_NE(player.entries[0].clump, nullptr);  // else a clump of its own
    player.Release();
    EXPECT_TRUE(owner.Holds(target)) << "a borrowed clump survives the player";
  }
}

// An entry's attached reference names an object of the clump by its path
// key; the bound clump holds it whether it is the player's target or a clump
// the player made for the entry itself.
TEST_F(AnmPlayTest, AttachedReferenceFindsTheClumpsObjectInABorrowedOrAnOwnClump) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  zokxChunkMapEntry attachedRef;
  attachedRef.SetType(&zokxChunkTypeBillboard);
  attachedRef.SetName("bb");
  attachedRef.SetPath("bb", 0);
  anm.clumpEntries[0].attachedRefs.push_back(&attachedRef);
  for (const bool borrowed : {true, false}) {
    SCOPED_TRACE(borrowed ? "the target clump" : "a clump of the player's own");
    zokxObjectTable owner;
    auto* target = static_cast<zokxClump*>(body_->CreateInstance(&owner));
    zokxAnm player;
    if (borrowed) player.SetTargetClump(target);
    player.Play(&anm);
    ASSERT_EQ(player.GetEntryCount(), 1u);
    ASSERT_NE(player.entries[0].clump, nullptr);
    EXPECT_EQ(player.entries[0].borrowed, borrowed ? 1 : 0);
    ASSERT_EQ(player.entries[0].attached.size(), 1u);
    EXPECT_NE(player.entries[0].attached[0], nullptr);
    EXPECT_EQ(player.entries[0].attached[0],
              player.entries[0].clump->FindObject(&zokxChunkTypeBillboard, zokxChunkKey::Make("bb")));
    player.Release();
  }
}

TEST_F(AnmPlayTest, RegisteredClumpTakesTheEntryItsPatternMatches) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  zokxObjectTable owner;
  auto* registered = static_cast<zokxClump*>(body1b_->CreateInstance(&owner));
  zokxAnm player;
  EXPECT_EQ(player.AddClump("*0a_body*", "0a", "1b", registered), reinterpret_cast<intptr_t>(registered));
  EXPECT_EQ(player.AddClump("*", "", "", registered), -1);
  EXPECT_EQ(player.GetClumpCount(), 1u);
  player.Play(&anm);
  EXPECT_EQ(player.entries[0].clump, registered);
  EXPECT_EQ(player.GetReport().replacementUsed, 1);
  EXPECT_TRUE(registered->replaceFrom.empty()) << "cleared once the entry is bound";
  player.RemoveClump(registered);
  EXPECT_EQ(player.GetClumpCount(), 0u);
}

TEST_F(AnmPlayTest, SecondChunkNamingTheSameClumpReusesIt) {
  zokxChunkAnm first, second;
  Describe(first, {body_, other_});
  Describe(second, {body_});
  zokxAnm player(&first);
  zokxClump* body = player.entries[0].clump;
  ASSERT_NE(body, nullptr);
  ASSERT_NE(player.entries[1].clump, nullptr);
  player.Play(&second);
  ASSERT_EQ(player.GetEntryCount(), 1u);
  EXPECT_EQ(player.entries[0].clump, body);
  EXPECT_EQ(player.GetReport().pathChanged, 0u);
  EXPECT_EQ(player.GetReport().nameState, 0);
  // The dropped clump's table waits for the next play; the leak check sees
  // it deleted by then.
  player.Play(&first);
  EXPECT_EQ(player.entries[0].clump, body);
}

TEST_F(AnmPlayTest, UnresolvedReferencesAndIndicesOutsideTheListsBindNothing) {
  zokxChunkAnm anm;
  Describe(anm, {nullptr, body_});
  TranslationTrack x(5.0f);
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(1, 1, &x.track));       // c1 of the clump
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(0, 0, &x.track));       // the empty entry
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(7, 0, &x.track));       // no such entry
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(1, 40, &x.track));      // no such object
  anm.controllers.push_back(ZOKX_NEW CoordTemplate(0xFFFF, 3, &x.track));  // no such standalone object
  anm.controllers.push_back(nullptr);                                      // a record of an unknown kind
  anm.coordLinks = {{1, 2, 1, 1}, {1, 0, 9, 0}, {1, 0, 1, 60}, {40, 0, 1, 1}, {0xFFFF, 0xFFFF, 1, 1}};

  zokxAnm player(&anm);
  ASSERT_EQ(player.GetEntryCount(), 2u);
  EXPECT_EQ(player.entries[0].clump, nullptr);
  EXPECT_EQ(player.entries[0].table, nullptr);
  zokxClump* clump = player.entries[1].clump;
  ASSERT_NE(clump, nullptr);
  ASSERT_EQ(player.bindings.size(), 6u);
  EXPECT_EQ(player.bindings[0].target, clump->GetCoordNode(1));
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(player.bindings[i].target, nullptr) << i;
  EXPECT_NE(player.bindings[2].controller, nullptr);  // made, never applied
  // Only the first link holds: c1 hangs on the dummy now.
  EXPECT_EQ(clump->GetCoordNode(1)->parent, clump->GetCoordNode(2));
  EXPECT_EQ(clump->GetCoordNode(0)->parent, clump);
  player.Apply();
  EXPECT_EQ(clump->GetCoordNode(1)->local.GetTranslation().x, 5.0f);

  // Lookups walk the bound clumps only; the empty entry answers null.
  zokxVector<zokxClump*> clumps;
  EXPECT_EQ(player.FindClumps(nullptr, &clumps, true), 2u);
  EXPECT_EQ(clumps[0], nullptr);
  EXPECT_EQ(clumps[1], clump);
  EXPECT_EQ(player.FindClumps("pl0a*", &clumps, true), 1u);
  EXPECT_EQ(clumps[0], clump);
  EXPECT_EQ(player.FindClumps("pl1b*", &clumps, true), 0u);
  EXPECT_EQ(player.GetCoordCount(), 3u);
  EXPECT_EQ(player.GetCoord(2), clump->GetCoordNode(2));
  EXPECT_EQ(player.GetCoord(3), nullptr);
  EXPECT_EQ(player.FindObjectByKey(&zokxChunkTypeCoord, zokxChunkKey::Make("c1"), true), clump->GetCoordNode(1));
  EXPECT_EQ(player.FindObjectByKey(&zokxChunkTypeClump, zokxChunkKey::Make("pl0a_body"), true), clump);
  EXPECT_EQ(player.FindObjectByKey(&zokxChunkTypeCoord, zokxChunkKey::Make("c9"), true), nullptr);
  // The particle root's query of an emitter's coord: by clump and coord
  // name, or by coord name alone.
  EXPECT_EQ(player.GetLink()->FindObject(zokxChunkKey::Make("pl0a_body"), zokxChunkKey::Make("c1")),
            clump->GetCoordNode(1));
  EXPECT_EQ(player.GetLink()->FindObject(zokxChunkKey{}, zokxChunkKey::Make("1efc_dmy01")), clump->GetCoordNode(2));

  // The binding utilities check the same indices.
  zokxObjectTable owner;
  zokxAnmEntryList entries;
  zokxAnmUtil::BuildEntries(&owner, entries, &anm, false);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].clump, nullptr);
  ASSERT_NE(entries[1].clump, nullptr);
  zokxAnmUtil::ApplyLinks(entries, &anm);
  EXPECT_EQ(entries[1].clump->GetCoordNode(1)->parent, entries[1].clump->GetCoordNode(2));
  zokxAnmUtil::ResetEntries(0, entries);
}

TEST_F(AnmPlayTest, BlendMovesCoordsFromTheOldPoseAndLeavesTheDummyOut) {
  TranslationTrack from(10.0f), to(30.0f), dummyFrom(1.0f), dummyTo(2.0f);
  zokxChunkAnm first, second;
  Describe(first, {body_});
  Describe(second, {body_});
  first.controllers = {ZOKX_NEW CoordTemplate(0, 1, &from.track), ZOKX_NEW CoordTemplate(0, 2, &dummyFrom.track)};
  second.controllers = {ZOKX_NEW CoordTemplate(0, 1, &to.track), ZOKX_NEW CoordTemplate(0, 2, &dummyTo.track)};
  zokxAnm player(&first);
  zokxClump* clump = player.entries[0].clump;
  player.Step(10);
  player.Apply();
  zokxTransformNode* c1 = clump->GetCoordNode(1);
  zokxTransformNode* dummy = clump->GetCoordNode(2);
  EXPECT_EQ(c1->local.GetTranslation().x, 10.0f);

  player.PlayWith(&second, 100, 0, 0, 0);
  ASSERT_TRUE(player.IsBlending());
  ASSERT_EQ(player.blendBindings->size(), 1u);
  EXPECT_EQ((*player.blendBindings)[0].target, c1);
  EXPECT_EQ(player.blendLength, 100u);

  player.Step(50);
  dummy->SetMatrix(zokxMatrix44());  // whatever stands there is left alone
  player.Apply();
  EXPECT_NEAR(c1->local.GetTranslation().x, 20.0f, 1e-4f);
  EXPECT_EQ(dummy->local.GetTranslation().x, 0.0f);
  player.Step(60);  // 110 > 100: the blend ends
  EXPECT_FALSE(player.IsBlending());
  player.Apply();
  EXPECT_EQ(c1->local.GetTranslation().x, 30.0f);
  EXPECT_EQ(dummy->local.GetTranslation().x, 2.0f);
}

TEST_F(AnmPlayTest, ClumpValuesForcedLevelAndBillboardSteps) {
  zokxChunkAnm anm;
  Describe(anm, {body_});
  zokxAnm player(&anm);
  zokxClump* clump = player.entries[0].clump;
  ASSERT_EQ(clump->groupCount, 3u);
  struct Level {
    uint16_t value, stored;
  } levels[] = {{0x8005, 0x8002}, {0x0001, 0x0001}, {0x7FFF, 0x0002}};
  for (const Level& l : levels) {
    player.SetForcedLevel(l.value);
    EXPECT_EQ(clump->forcedLevel, l.stored) << std::hex << l.value;
  }
  player.SetShadowAndBlur(0, 2);
  EXPECT_EQ(clump->shadowSwitch, 0u);
  EXPECT_EQ(clump->flags & zokxClump::kMotionBlur, 0u);
  player.SetShadowAndBlur(1, 1);
  EXPECT_NE(clump->flags & zokxClump::kMotionBlur, 0u);

  // Billboards move 1500 / frame rate units a step: 25 at 60, 50 at 30, 75
  // at 20 frames a second.
  auto* bb = static_cast<zokxBillboard*>(clump->GetModel(1, 0));
  ASSERT_NE(bb, nullptr);
  zokxSystem* system = zokxSystem::Create();
  for (uint32_t rate : {60u, 30u, 20u}) {
    system->SetFrameRate(rate);
    bb->time = 0;
    player.Step(1);
    EXPECT_EQ(bb->time, 1500u / rate) << rate;
  }
  zokxSystem::Destroy();
}

}  // namespace
