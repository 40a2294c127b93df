#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerafterimage.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxlayerstencil.h"
#include "effects/zokxlayertransparent.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "recordingpassops.h"

namespace {

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
  }
  void TearDown() override {
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
  }
  static std::vector<int16_t> Keys(zokxLayerList& list) {
    std::vector<int16_t> keys;
    for (uint32_t i = 0; i < list.GetCount(); ++i) keys.push_back(list.GetChild(i)->sortKey);
    return keys;
  }
};

// A draw node that records the order of its draws.
struct RecordNode : zokxDrawNode {
  RecordNode(std::vector<int>* log, int tag) : log_(log), tag_(tag) {}
  void Draw(zokxLayer*) override { log_->push_back(tag_); }
  std::vector<int>* log_;
  int tag_;
};

TEST_F(LayerTest, NodeBaseConstruction) {
  zokxLayer layer("ABCDEFGHIJKLMNO", nullptr);  // 15 characters
  EXPECT_STREQ(layer.GetName(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(layer.type, 2);
  EXPECT_EQ(layer.flags, 0);
  EXPECT_EQ(layer.sortKey, 0);
  EXPECT_EQ(layer.threadFlag, 1);
  EXPECT_EQ(layer.id, 0);
  zokxLayer longName("ABCDEFGHIJKLMNOPQRSTU", nullptr);
  EXPECT_STREQ(longName.GetName(), "ABCDEFGHIJKLMNO");
}

TEST_F(LayerTest, ListOrderAndRootMembership) {
  zokxLayerManager* root = zokxLayerManager::Get();
  const uint32_t rootBefore = root->GetCount();
  zokxLayerList list("list");
  EXPECT_EQ(root->GetCount(), rootBefore + 1);
  zokxLayer a("a", nullptr), b("b", nullptr), c("c", nullptr), d("d", nullptr);
  EXPECT_EQ(root->GetCount(), rootBefore + 5);
  a.sortKey = 100;
  b.sortKey = 0;
  c.sortKey = 100;
  d.sortKey = -500;
  for (zokxLayer* l : {&a, &b, &c, &d}) list.Insert(l);
  EXPECT_EQ(Keys(list), (std::vector<int16_t>{-500, 0, 100, 100}));
  EXPECT_EQ(list.GetChild(2), &a);
  EXPECT_EQ(list.GetChild(3), &c);
  EXPECT_EQ(list.GetChild(4), nullptr);
  EXPECT_EQ(root->GetCount(), rootBefore + 1);  // the layers left the root
  EXPECT_EQ(list.FindLayer("c"), &c);
  EXPECT_EQ(list.FindLayer("list"), nullptr);

  // Removing from a list hands the layer back to the root; removing it from
  // the root puts it nowhere.
  list.Remove(&a);
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(root->GetCount(), rootBefore + 2);
  root->Remove(&a);
  EXPECT_EQ(root->GetCount(), rootBefore + 1);

  // Drawing walks the children in key order; the root's clear empties every
  // layer.
  std::vector<int> log;
  RecordNode n1(&log, 1), n2(&log, 2), n3(&log, 3);
  c.AddNode(&n1);
  d.AddNode(&n2);
  c.AddNode(&n3);
  EXPECT_EQ(c.GetNodeCount(), 2u);
  list.Draw();
  EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
  root->Clear();  // reaches the list's layers through the list
  EXPECT_FALSE(c.HasNodes());
  EXPECT_FALSE(d.HasNodes());
}

// Bit 0 of a node's flags switches it off: neither a layer nor a list (with
// everything under it) draws while it is set.
TEST_F(LayerTest, SwitchedOffNodesDrawNothing) {
  struct Case {
    const char* name;
    bool listOff, firstOff, secondOff;
    std::vector<int> drawn;
  };
  const Case cases[] = {
      {"all on", false, false, false, {1, 2}},
      {"first layer off", false, true, false, {2}},
      {"second layer off", false, false, true, {1}},
      {"list off", true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxLayerList list("list");
    zokxLayer first("first", nullptr), second("second", nullptr);
    second.sortKey = 10;
    list.Insert(&first);
    list.Insert(&second);
    std::vector<int> log;
    RecordNode n1(&log, 1), n2(&log, 2);
    first.AddNode(&n1);
    second.AddNode(&n2);
    if (c.listOff) list.flags |= zokxLayerBase::kSwitchedOff;
    if (c.firstOff) first.flags |= zokxLayerBase::kSwitchedOff;
    if (c.secondOff) second.flags |= zokxLayerBase::kSwitchedOff;
    list.Draw();
    EXPECT_EQ(log, c.drawn);
    // Switched on again, the same queued nodes draw.
    list.flags = first.flags = second.flags = 0;
    log.clear();
    list.Draw();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
  }
}

TEST_F(LayerTest, DefaultTableAndRegistries) {
  const zokxRenderLayerTable* table = zokxGetDefaultRenderLayerTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetRowCount(), 21);
  EXPECT_EQ(table->GetRow(2).kind, "POUTLINE_CLEARZ");
  EXPECT_EQ(table->GetRow(2).name, "Z_PRE_PASS");
  const zokxLayerTypeManager* kinds = zokxGetLayerTypeManager();
  EXPECT_EQ(kinds->CreateLayer(18, "CLEARZ", "CLEARZ", nullptr, 1), nullptr);
  zokxLayerBase* layer = kinds->CreateLayer(9, "NORMAL", "N", nullptr, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->type, 2);
  EXPECT_EQ(layer->id, 9);
  EXPECT_EQ(layer->threadFlag, 0);
  zokxDestroy(layer);
  layer = kinds->CreateLayer(7, "PE_PRE_DRAW", "P", nullptr, 1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->type, 1);
  zokxDestroy(layer);
  EXPECT_EQ(zokxGetLayerSelectorTypeManager()->CreateSelector("SEL_NONE", "x"), nullptr);
}

// A second registration under a registered kind name is ignored; every kind
// makes a layer of its own class, carrying the id and thread flag it was
// created with and sort key 0.
TEST_F(LayerTest, KindsCreateTheirOwnClasses) {
  static int replacementCalls = 0;
  zokxLayerTypeManager* kinds = zokxGetLayerTypeManager();
  kinds->Register("NORMAL", [](const char* name, zokxView* view) -> zokxLayerBase* {
    ++replacementCalls;
    return ZOKX_NEW zokxLayer(name, view);
  });
  struct Case {
    const char* kind;
    int32_t type;
    bool (*isKind)(zokxLayerBase*);
  };
  const Case cases[] = {
      {"PE_PRE_DRAW", 1, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerPostEffectPreDraw*>(l) != nullptr; }},
      {"SHADOW", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerShadow*>(l) != nullptr; }},
      {"Z_PRE_PASS", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerZPrePass*>(l) != nullptr; }},
      {"POUTLINE", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerOpaque*>(l) != nullptr; }},
      {"OUTLINE", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerOutline*>(l) != nullptr; }},
      {"PE_OUTLINE", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerPostOutline*>(l) != nullptr; }},
      {"PE_DECAL", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerPostDecal*>(l) != nullptr; }},
      {"NORMAL", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerTransparent*>(l) != nullptr; }},
      {"REDUCTION", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerReduction*>(l) != nullptr; }},
      {"REDUCTION2", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerReduction2*>(l) != nullptr; }},
      {"BLUR", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerMotionBlur*>(l) != nullptr; }},
      {"POUTLINE_CLEARZ", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerOpaqueClearZ*>(l) != nullptr; }},
      {"REFRACTION", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerRefraction*>(l) != nullptr; }},
      {"STENCIL", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerStencil*>(l) != nullptr; }},
      {"AFTERIMAGE", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerAfterImage*>(l) != nullptr; }},
      {"POSTEFFECT", 2, [](zokxLayerBase* l) { return dynamic_cast<zokxLayerPostEffect*>(l) != nullptr; }},
  };
  EXPECT_EQ(kinds->GetCount(), 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    zokxLayerBase* layer = kinds->CreateLayer(33, c.kind, "L", nullptr, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(c.isKind(layer));
    EXPECT_EQ(layer->type, c.type);
    EXPECT_EQ(layer->id, 33);
    EXPECT_EQ(layer->threadFlag, 0);
    EXPECT_EQ(layer->sortKey, 0);
    zokxDestroy(layer);
  }
  EXPECT_EQ(replacementCalls, 0);
}

// A kind made by the type manager skips its whole pass while it has no
// nodes, and draws them inside its pass otherwise.
TEST_F(LayerTest, CreatedKindsDrawOnlyWithNodes) {
  testsupport::RecordingPassOps rec;
  zokxLayerBase* layer = zokxGetLayerTypeManager()->CreateLayer(2, "POUTLINE", "OPAQUE", nullptr, 0);
  ASSERT_NE(layer, nullptr);
  layer->Draw();
  EXPECT_TRUE(rec.log.empty());
  std::vector<int> log;
  RecordNode node(&log, 5);
  static_cast<zokxLayer*>(layer)->AddNode(&node);
  layer->Draw();
  EXPECT_EQ(log, (std::vector<int>{5}));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"blend-override 1 on 1 2", "begin", "mask 1 15 @5", "push", "pop",
                                               "next", "blend-override 1 off"}));
  zokxDestroy(layer);
}

TEST_F(LayerTest, SetFromTheDefaultTable) {
  zokxLayerSet set("Screen_0", nullptr, zokxGetDefaultRenderLayerTable());
  EXPECT_EQ(set.GetLayerCount(), 20u);  // "CLEARZ" creates nothing
  EXPECT_EQ(set.GetList().GetCount(), 20u);
  // Slot 20: the later "POSTEFFECT" row replaced the "AFTERIMAGE" selector,
  // while the after-image layer still draws at its key.
  ASSERT_NE(set.GetSelector(20), nullptr);
  EXPECT_STREQ(set.GetSelector(20)->Select(1.0f)->GetName(), "POSTEFFECT");
  ASSERT_NE(set.GetList().FindLayer("AFTERIMAGE"), nullptr);
  EXPECT_EQ(set.GetList().FindLayer("AFTERIMAGE")->sortKey, 2500);
  EXPECT_STREQ(set.GetSelector(0)->GetName(), "SEL_POUTLINE");
  EXPECT_STREQ(set.GetSelector(0)->Select(1.0f)->GetName(), "OPAQUE");
  EXPECT_STREQ(set.GetSelector(0)->Select(0.5f)->GetName(), "TRANSPARENT");
  ASSERT_NE(set.GetSelector(7), nullptr);  // a type-1 pass is never found
  EXPECT_EQ(set.GetSelector(7)->Select(1.0f), nullptr);
  EXPECT_EQ(set.GetSelector(64), nullptr);
  EXPECT_EQ(set.GetSelector(255), nullptr);
  EXPECT_EQ(set.GetSelector(30), nullptr);  // empty slot
  // An id above 63 gives a sorted layer without a selector.
  ASSERT_NE(set.AddLayer("NORMAL", "FAR", 70, 6000, nullptr, 1), nullptr);
  EXPECT_EQ(set.GetList().GetChild(20)->sortKey, 6000);
  EXPECT_EQ(set.AddLayer("CLEARZ", "X", 40, 0, nullptr, 1), nullptr);
}

TEST_F(LayerTest, OpacitySelector) {
  zokxLayerSet set("s", nullptr, static_cast<const zokxRenderLayerTable*>(nullptr));
  set.AddLayer("POUTLINE", "OPAQUE", 2, 0, nullptr, 1);
  set.AddLayer("NORMAL", "TRANSPARENT", 3, 2000, nullptr, 1);
  set.AddLayer("PE_PRE_DRAW", "PE_PRE_DRAW", 7, -1500, nullptr, 1);
  zokxLayer* opaque = set.GetList().FindLayer("OPAQUE");
  zokxLayer* transparent = set.GetList().FindLayer("TRANSPARENT");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* option;
    float opacity;
    zokxLayer* expected;
  };
  const Case cases[] = {
      {"OPAQUE,TRANSPARENT", 1.0f, opaque},
      {"OPAQUE,TRANSPARENT", 0.99f, transparent},
      {"OPAQUE,TRANSPARENT", 2.0f, opaque},
      {"OPAQUE,TRANSPARENT", nan, opaque},
      {"OPAQUE", 0.5f, opaque},
      {"OPAQUE,TRANSPARENT,X", 0.5f, transparent},
      {",TRANSPARENT", 1.0f, nullptr},
      {",TRANSPARENT", 0.5f, transparent},
      {"PE_PRE_DRAW", 1.0f, nullptr},
      {"MISSING,OPAQUE", 0.5f, opaque},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    zokxLayerSelOpacity selector("sel");
    selector.SetOption(c.option);
    selector.Resolve(&set);
    EXPECT_EQ(selector.Select(c.opacity), c.expected);
  }
  zokxLayerSelOpacity selector("sel");
  selector.SetOption("OPAQUE,TRANSPARENT");
  selector.Resolve(&set);
  zokxLayerSelector* clone = selector.Clone();
  EXPECT_EQ(clone->Select(1.0f), nullptr);  // unresolved until Resolve
  clone->Resolve(&set);
  EXPECT_EQ(clone->Select(0.1f), transparent);
  zokxDestroy(clone);
  selector.SetOption("OPAQUE");
  EXPECT_EQ(selector.Select(1.0f), nullptr);  // cleared until resolved again

  zokxLayerSelector* empty = zokxLayerSelector::GetEmpty();
  EXPECT_STREQ(empty->GetName(), "");
  EXPECT_EQ(empty->Clone(), empty);
  EXPECT_EQ(empty->Select(1.0f), nullptr);
}

TEST_F(LayerTest, SelectLayerFallsBackOnlyForEmptySlots) {
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread();
  auto* currentSet = ZOKX_NEW zokxLayerSet("current", nullptr, zokxGetDefaultRenderLayerTable());
  zokxLayerSetRef current(currentSet);
  current.primary = 2;
  auto* givenSet = ZOKX_NEW zokxLayerSet("given", nullptr, zokxGetDefaultRenderLayerTable());
  zokxLayerSetRef given(givenSet);
  zokxLayer* currentOpaque = currentSet->GetList().FindLayer("OPAQUE");
  zokxLayer* givenOpaque = givenSet->GetList().FindLayer("OPAQUE");

  // No current reference: null.
  EXPECT_EQ(zokxSelectLayer(nullptr, 70, 1.0f, nullptr), nullptr);
  env->AddLayerRef(&current);

  struct Case {
    const char* name;
    int32_t index;
    float opacity;
    const zokxLayerSetRef* ref;
    zokxLayer* expected;
  };
  const Case cases[] = {
      {"slot selects", 2, 1.0f, &given, givenOpaque},
      {"low 8 bits count", 0x102, 1.0f, &given, givenOpaque},
      {"opacity chooses", 0, 0.5f, &given, givenSet->GetList().FindLayer("TRANSPARENT")},
      {"index 70 falls back", 70, 0.5f, &given, currentOpaque},
      {"empty slot falls back", 30, 0.5f, &given, currentOpaque},
      {"no entry", 2, 0.5f, nullptr, currentOpaque},
      {"pass selects nothing, final", 7, 1.0f, &given, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zokxSelectLayer(nullptr, c.index, c.opacity, c.ref), c.expected);
  }
  // A slot whose selector selects nothing returns null despite the current
  // reference's layer.
  givenSet->AddSelector("SEL_OPACITY", "none", 40, "MISSING");
  EXPECT_EQ(zokxSelectLayer(nullptr, 40, 1.0f, &given), nullptr);
  // The thread's current reference with an empty primary slot: null.
  current.primary = 0xFF;
  EXPECT_EQ(zokxSelectLayer(nullptr, 70, 1.0f, &given), nullptr);

  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

}  // namespace

#include "effects/zokxlayerhooks.h"
#include "zokxsystem.h"

namespace {

TEST(LayerHooks, EndOfFrameClearsEveryLayer) {
  zokxSystemHooks hooks;
  zokxFillLayerSystemHooks(&hooks);
  hooks.createDisplayObjects();
  ASSERT_NE(zokxLayerManager::Get(), nullptr);
  {
    zokxLayerList list("list");
    zokxLayer layer("l", nullptr);
    list.Insert(&layer);
    std::vector<int> log;
    RecordNode node(&log, 1);
    layer.AddNode(&node);
    hooks.renderLayers();  // the root draws nothing and clears the tree
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(layer.HasNodes());
  }
  hooks.releaseDisplayObjects();
  EXPECT_EQ(zokxLayerManager::Get(), nullptr);
}

}  // namespace
