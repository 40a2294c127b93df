#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "memory/zokxmemory.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxlightcallback.h"
#include "effects/zokxshaderconstants.h"

namespace {

TEST(DrawEnv, OverridesRestoreInReverseOrder) {
  zokxDrawEnv env;
  int a = 0, b = 0, c = 0;
  void* const before = env.GetParam(0);
  ASSERT_NE(before, nullptr);

  // Two overrides of one slot in one scope give back the value from before
  // the first.
  ASSERT_TRUE(env.PushScope());
  ASSERT_TRUE(env.PushParam(0, &a));
  ASSERT_TRUE(env.PushDrawParam(&b));
  EXPECT_EQ(env.GetParam(0), &b);
  ASSERT_TRUE(env.PushParam(0, &a));  // pushing the first value again
  EXPECT_EQ(env.GetParam(0), &a);
  env.PopScope();
  EXPECT_EQ(env.GetParam(0), before);

  // Nested scopes unwind one at a time.
  void* const slot2 = env.GetParam(2);
  env.PushScope();
  env.PushParam(0, &a);
  env.PushScope();
  env.PushParam(2, &b);
  env.PushParam(0, &c);
  EXPECT_EQ(env.GetScopeDepth(), 3u);
  env.PopScope();
  EXPECT_EQ(env.GetParam(0), &a);
  EXPECT_EQ(env.GetParam(2), slot2);
  env.PopScope();
  EXPECT_EQ(env.GetParam(0), before);

  // The 32-bit slot 12: 1 in a new environment, back after the pop.
  EXPECT_EQ(env.GetIntParam(), 1u);
  env.PushScope();
  env.PushIntParam(0);
  EXPECT_EQ(env.GetIntParam(), 0u);
  env.PopScope();
  EXPECT_EQ(env.GetIntParam(), 1u);

  // The base scope is never ended.
  env.PopScope();
  EXPECT_EQ(env.GetScopeDepth(), 1u);
}

TEST(DrawEnv, CodesWithoutAVariableAreRefused) {
  zokxDrawEnv env;
  int a = 0;
  env.PushScope();
  // Slot 10 has no variable, table 1 has no slots, slot 12 holds a 32-bit
  // value and refuses a pointer, slot 99 does not exist.
  for (uint16_t code : {uint16_t{10}, uint16_t{0x1000}, uint16_t{0x1005}, uint16_t{12}, uint16_t{99}}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(env.PushParam(code, &a));
  }
  env.PopScope();

  // The slot tables start empty; an entry on an unbound slot neither writes
  // nor restores.
  zokxDrawEnvSlotTables tables;
  for (uint16_t i = 0; i < 16; ++i) EXPECT_EQ(tables.Lookup(i, sizeof(void*)), nullptr);
  zokxDrawEnvPointerEntry entry(3, &a);
  EXPECT_FALSE(entry.Apply(tables));
  entry.Restore(tables);
  EXPECT_EQ(entry.saved, nullptr);
  void* variable = &env;
  tables.Bind(3, &variable, sizeof(void*));
  EXPECT_TRUE(entry.Apply(tables));
  EXPECT_EQ(variable, &a);
  EXPECT_EQ(entry.saved, &env);
  entry.Restore(tables);
  EXPECT_EQ(variable, &env);
  EXPECT_EQ(entry.saved, nullptr);
}

// Counts its destruction in a shared log.
class LoggedEntry : public zokxDrawEnvValueEntry {
 public:
  LoggedEntry(std::vector<int>* log, int tag) : zokxDrawEnvValueEntry(12, 0), log_(log), tag_(tag) {}
  ~LoggedEntry() override { log_->push_back(tag_); }

 private:
  std::vector<int>* log_;
  int tag_;
};

TEST(DrawEnv, EntryListClearDeletesInAppendOrder) {
  std::vector<int> log;
  zokxDrawEnvEntryList list;
  zokxDrawEnvStateEntry* entries[3];
  for (int i = 0; i < 3; ++i) {
    entries[i] = ZOKX_NEW LoggedEntry(&log, i);
    list.Append(entries[i]);
  }
  EXPECT_EQ(list.first, entries[0]);
  EXPECT_EQ(list.last, entries[2]);
  EXPECT_EQ(entries[1]->prev, entries[0]);
  EXPECT_EQ(entries[1]->next, entries[2]);
  list.Clear();
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST(DrawEnv, LayerReferencesAndFrameReset) {
  zokxDrawEnv env;
  zokxLayerSetRef refs[2] = {zokxLayerSetRef(nullptr), zokxLayerSetRef(nullptr)};
  EXPECT_EQ(env.GetCurrentLayerRef(), nullptr);
  env.AddLayerRef(&refs[1]);
  env.AddLayerRef(&refs[0]);
  env.AddLayerRef(&refs[1]);
  EXPECT_EQ(env.GetLayerRefCount(), 2u);
  EXPECT_EQ(env.GetCurrentLayerRef(), &refs[0]);  // the lower address
  env.RemoveLayerRef(&refs[0]);
  env.RemoveLayerRef(&refs[0]);
  EXPECT_EQ(env.GetCurrentLayerRef(), &refs[1]);

  int a = 0;
  void* const before = env.GetParam(0);
  env.PushScope();
  env.PushScope();
  env.PushParam(0, &a);
  env.PushIntParam(7);
  env.stateValue = 0.5f;
  env.ResetFrame();
  EXPECT_EQ(env.GetScopeDepth(), 1u);
  EXPECT_EQ(env.GetParam(0), before);
  EXPECT_EQ(env.GetIntParam(), 1u);  // restored by the pop of its scope
  EXPECT_EQ(env.stateValue, 1.0f);
  EXPECT_EQ(env.GetCurrentLayerRef(), nullptr);
  EXPECT_EQ(env.postEffectSwitch, 1);
  EXPECT_EQ(env.afterImageOpacity, 1.0f);
  EXPECT_EQ(env.afterImageDepth, 0.0f);

  // The pool holds 16 scopes, the base one among them.
  int pushed = 0;
  while (env.PushScope()) ++pushed;
  EXPECT_EQ(pushed, 15);
}

// A thread's state as screens leave it: overrides in a scope, a light
// table, a reference, the integer parameter and a state value.
struct SnapshotSource {
  SnapshotSource() : ref(nullptr) {
    fog.SetVector(0.25f, 0.5f, 0.75f);
    fog.SetValue1(10.0f);
    for (int i = 0; i < 96; ++i) lights[i] = static_cast<float>(i);
    lightTable.SetCallback(3, [](zokxShaderLightBlock*, zokxDrawEnv*, const zokxVector3*) {});
    env.PushScope();
    env.PushDrawParam(&fog);
    env.PushParam(6, lights);
    env.PushParam(9, &lightTable);
    env.PushIntParam(7);
    env.AddLayerRef(&ref);
    env.stateValue = 0.5f;
    env.stateWord = 9;
  }
  zokxDrawEnv env;
  zokxDrawEnvParam fog;
  float lights[96] = {};
  zokxLightCallbackTable lightTable{8};
  zokxLayerSetRef ref;
};

TEST(DrawEnv, RestoredSnapshotPointsIntoTheRecord) {
  SnapshotSource main;
  zokxDrawEnvSnapshot full, light;
  main.env.Snapshot(full);
  main.env.SnapshotLight(light);

  struct Case {
    const char* name;
    zokxDrawEnvSnapshot* record;
    uint32_t intParam;
    float stateValue;
  } cases[] = {
      {"full", &full, 7u, 0.5f},
      {"light", &light, 1u, 1.0f},
  };
  for (const Case& c : cases) {
    zokxDrawEnv worker;
    int own = 0;
    worker.PushScope();
    worker.PushDrawParam(&own);  // an override the restore must not bring back
    worker.Restore(*c.record);

    EXPECT_EQ(worker.GetScopeDepth(), 1u) << c.name;
    EXPECT_EQ(worker.GetParam(0), c.record->drawParam) << c.name;
    const auto* fog = static_cast<const zokxDrawEnvParam*>(worker.GetParam(0));
    EXPECT_EQ(fog->colour[1], 0.5f) << c.name;
    EXPECT_EQ(fog->start, 10.0f) << c.name;
    EXPECT_EQ(worker.GetParam(6), c.record->lightSet) << c.name;
    EXPECT_EQ(std::memcmp(worker.GetParam(6), main.lights, sizeof main.lights), 0) << c.name;
    EXPECT_EQ(worker.GetCurrentLayerRef(), &main.ref) << c.name;
    EXPECT_NE(worker.GetLightFunction(3), nullptr) << c.name;
    EXPECT_EQ(worker.GetIntParam(), c.intParam) << c.name;
    EXPECT_EQ(worker.stateValue, c.stateValue) << c.name;
  }

  // The record is a copy: later changes of the source do not reach it.
  main.lights[0] = 100.0f;
  EXPECT_EQ(reinterpret_cast<const float*>(full.lightSet)[0], 0.0f);
}

TEST(DrawEnv, LightFunctionComesFromTheSlot9Table) {
  zokxDrawEnv env;
  EXPECT_EQ(env.GetLightFunction(0), nullptr);  // no table
  zokxLightCallbackTable table(4);
  const zokxLightCallback fill = [](zokxShaderLightBlock*, zokxDrawEnv*, const zokxVector3*) {};
  table.SetCallback(1, fill);
  env.PushScope();
  env.PushParam(9, &table);
  EXPECT_EQ(env.GetLightFunction(1), fill);
  EXPECT_EQ(env.GetLightFunction(2), nullptr);  // empty slot
  EXPECT_EQ(env.GetLightFunction(4), nullptr);  // past the table
  env.PopScope();
  EXPECT_EQ(env.GetLightFunction(1), nullptr);
}

TEST(DrawEnv, CopyTakesEverySlotAndSharesTheBuffer) {
  zokxDrawEnv* main = zokxDrawEnv::CreateForThread(256);
  ASSERT_NE(main->GetCommandBuffer(), nullptr);
  zokxLayerSetRef ref(nullptr);
  int block = 0;
  main->PushScope();
  main->PushParam(14, &block);
  main->PushIntParam(3);
  main->AddLayerRef(&ref);
  main->postEffectSwitch = 0;
  main->afterImageOpacity = 0.25f;

  zokxDrawEnv* copy = ZOKX_NEW zokxDrawEnv();
  int own = 0;
  copy->PushScope();
  copy->PushParam(2, &own);
  copy->CopyFrom(*main);
  EXPECT_EQ(copy->owner, zokxDrawEnv::kOwnerCopy);
  EXPECT_EQ(copy->GetScopeDepth(), 1u);
  for (uint16_t code = 0; code < 16; ++code) {
    if (code == 10 || code == 12) continue;
    EXPECT_EQ(copy->GetParam(code), main->GetParam(code)) << "slot " << code;
  }
  EXPECT_EQ(copy->GetCommandBuffer(), main->GetCommandBuffer());
  EXPECT_EQ(copy->GetIntParam(), 3u);
  EXPECT_EQ(copy->GetCurrentLayerRef(), &ref);
  EXPECT_EQ(copy->postEffectSwitch, 0);
  EXPECT_EQ(copy->afterImageOpacity, 0.25f);
  EXPECT_NE(copy->GetColorFilterManager(), main->GetColorFilterManager());

  // The copy leaves the buffer to its owner.
  zokxDestroy(copy);
  EXPECT_NE(main->GetCommandBuffer()->Allocate(16), nullptr);
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(main);
}

// The values model drawing reads reach a worker on another thread through a
// snapshot (either form) and a copy.
TEST(DrawEnv, ModelPassValuesReachWorkers) {
  zokxLayerSetRef blurRef(nullptr);
  zokxDrawEnv main;
  main.modelAlpha = 0.5f;
  main.passKind = 2;
  main.cullingMode = 0;
  main.cullingFlags = 3;
  main.simpleCulling = 1;
  main.dimming = 1;
  main.dimmingAll = 1;
  main.outlineSwitch = 0;
  main.motionBlur = 1;
  main.previousViewSwitch = 1;
  main.blurLayerRef = &blurRef;
  zokxDrawEnvSnapshot full, light;
  main.Snapshot(full);
  main.SnapshotLight(light);

  struct Seen {
    float modelAlpha;
    int32_t passKind, cullingMode;
    uint32_t cullingFlags;
    int32_t simpleCulling, dimming, dimmingAll, outlineSwitch;
    uint32_t motionBlur;
    int32_t previousViewSwitch;
    zokxLayerSetRef* blurLayerRef;
  };
  auto seenBy = [](const zokxDrawEnv& e) {
    return Seen{e.modelAlpha, e.passKind,      e.cullingMode, e.cullingFlags,       e.simpleCulling, e.dimming,
                e.dimmingAll, e.outlineSwitch, e.motionBlur,  e.previousViewSwitch, e.blurLayerRef};
  };
  // A layer worker: its own thread and environment, restored from a record.
  auto throughWorker = [&](zokxDrawEnvSnapshot* record) {
    Seen seen{};
    std::thread worker([&] {
      zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
      env->Restore(*record);
      seen = seenBy(*zokxDrawEnv::GetCurrent());
      zokxDrawEnv::SetCurrent(nullptr);
      zokxDestroy(env);
    });
    worker.join();
    return seen;
  };
  zokxDrawEnv copy;
  copy.CopyFrom(main);

  struct Case {
    const char* name;
    Seen seen;
  } cases[] = {
      {"full snapshot", throughWorker(&full)},
      {"light snapshot", throughWorker(&light)},
      {"copy", seenBy(copy)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.seen.modelAlpha, 0.5f) << c.name;
    EXPECT_EQ(c.seen.passKind, 2) << c.name;
    EXPECT_EQ(c.seen.cullingMode, 0) << c.name;
    EXPECT_EQ(c.seen.cullingFlags, 3u) << c.name;
    EXPECT_EQ(c.seen.simpleCulling, 1) << c.name;
    EXPECT_EQ(c.seen.dimming, 1) << c.name;
    EXPECT_EQ(c.seen.dimmingAll, 1) << c.name;
    EXPECT_EQ(c.seen.outlineSwitch, 0) << c.name;
    EXPECT_EQ(c.seen.motionBlur, 1u) << c.name;
    EXPECT_EQ(c.seen.previousViewSwitch, 1) << c.name;
    EXPECT_EQ(c.seen.blurLayerRef, &blurRef) << c.name;
  }
}

}  // namespace
