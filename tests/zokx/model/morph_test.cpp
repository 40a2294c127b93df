// Morph objects: the weights controllers write, the targets a morph model
// hands to its model's morph draw, and the vertices a morph primitive
// blends for its one-primitive batch (which targets take part, and which
// are left out because they could not be read safely).
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxmodel.h"
#include "model/zokxmodelkey.h"
#include "model/zokxmodelprimitivebatch.h"
#include "model/zokxmorphmodel.h"
#include "model/zokxmorphprimitive.h"
#include "scenechunkwriter.h"
#include "tgbin/zokxobjectalias.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

namespace {

using testsupport::TgbinWriter;

constexpr uint32_t kFloats = 16;  // floats per vertex of the morphed layout

// `n` vertices of sixteen floats: position (x + v, y, z), normal (0, 0, 1),
// colour (0.25, 0.5, 0.75, 1), uv (v, 2v); floats 3, 7, 14, 15 hold 9.
std::vector<float> Vertices(uint32_t n, float x, float y, float z) {
  std::vector<float> f;
  for (uint32_t v = 0; v < n; ++v) {
    const float one[kFloats] = {x + v, y, z, 9, 0, 0, 1, 9, 0.25f, 0.5f, 0.75f, 1, float(v), 2.0f * v, 9, 9};
    f.insert(f.end(), one, one + kFloats);
  }
  return f;
}

std::vector<uint32_t> Words(const std::vector<float>& f) {
  std::vector<uint32_t> w;
  for (float v : f) w.push_back(std::bit_cast<uint32_t>(v));
  return w;
}

// Registers every model vertex block under its key without a bridge.
bool RegisterBuffer(uint32_t, void*, uint32_t, uint32_t, uint64_t figures[3]) {
  figures[0] = figures[1] = figures[2] = 0;
  return true;
}

class MorphTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxChunkModelVertex::Hooks hooks;
    hooks.registerBuffer = &RegisterBuffer;
    zokxChunkModelVertex::SetHooks(hooks);
  }
  void TearDown() override {
    tables_.clear();
    zokxChunkModelVertex::SetHooks({});
    TgbinParseFixture::TearDown();
  }
  zokxObjectTable* Table() { return tables_.emplace_back(std::make_unique<zokxObjectTable>()).get(); }

  // What a morph-primitive scene holds: a batch over a base vertex chunk
  // of `baseVertices` vertices (one primitive per entry of `primitives`),
  // one target chunk per entry of `targets` (its vertex count; -1: a
  // reference to a chunk that is not loaded) with positions (10 + v, 20,
  // 30) + (k, k, k) for target k, and the morph primitive over them.
  struct PrimitiveScene {
    zokxModelPrimitiveBatch* batch = nullptr;
    zokxMorphPrimitive* morph = nullptr;
  };
  PrimitiveScene Primitive(uint32_t baseVertices, const std::vector<int>& targets, const std::vector<float>& weights,
                           uint32_t flags = zokxMorphPrimitive::kFlagCpuMorph, uint32_t format = 0,
                           std::vector<uint32_t> primitives = {}) {
    if (primitives.empty()) primitives = {baseVertices};
    TgbinWriter w;
    const uint32_t stride = format == 0 ? 64 : 48;
    std::vector<uint32_t> base = Words(Vertices(baseVertices, 10, 20, 30));
    base.resize(baseVertices * stride / 4);
    const uint32_t pv = w.AddChunk("zokxChunkPrimitiveVertex", "base",
                                   testsupport::PrimitiveVertexPayload(1, format, stride, baseVertices, base));
    testsupport::BatchPayload b;
    b.vertex = w.LocalIndex(pv);
    for (uint32_t n : primitives) b.subBatches.push_back({0, n});
    const uint32_t batch = w.AddChunk("zokxChunkModelPrimitiveBatch", "batch", b.Bytes(119), 119);
    std::vector<std::pair<uint32_t, float>> records;
    for (uint32_t k = 0; k < targets.size(); ++k) {
      const std::string name = "t" + std::to_string(k);
      uint32_t e;
      if (targets[k] < 0) {
        e = w.AddReference("zokxChunkPrimitiveVertex", name);
      } else {
        const uint32_t n = uint32_t(targets[k]);
        e = w.AddChunk(
            "zokxChunkPrimitiveVertex", name,
            testsupport::PrimitiveVertexPayload(1, 0, 64, n, Words(Vertices(n, 10.0f + k, 20.0f + k, 30.0f + k))));
      }
      records.push_back({w.LocalIndex(e), k < weights.size() ? weights[k] : 0.0f});
    }
    w.AddChunk("zokxChunkMorphPrimitive", "mp", testsupport::MorphPayload(true, flags, w.LocalIndex(batch), records));
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return {};
    zokxObjectTable* table = Table();
    PrimitiveScene s;
    s.batch = static_cast<zokxModelPrimitiveBatch*>(
        d->FindChunk(&zokxChunkTypeModelPrimitiveBatch, "batch")->CreateInstance(table));
    s.morph = static_cast<zokxMorphPrimitive*>(d->FindChunk(&zokxChunkTypeMorphPrimitive, "mp")->CreateInstance(table));
    return s;
  }

  // A morph model over `weights.size()` model vertex targets whose base is
  // the model reference "body"; `linked` files a link to `model` under it.
  zokxMorphModel* Model(const std::vector<float>& weights, zokxModel* model = nullptr,
                        std::vector<zokxChunkModelVertex*>* targets = nullptr) {
    TgbinWriter w;
    const uint32_t body = w.AddReference("zokxChunkModel", "body");
    std::vector<std::pair<uint32_t, float>> records;
    for (uint32_t k = 0; k < weights.size(); ++k) {
      const uint32_t e = w.AddChunk("zokxChunkModelVertex", "mv" + std::to_string(k),
                                    testsupport::ModelVertexPayload(std::vector<uint8_t>(16, uint8_t(k))));
      records.push_back({w.LocalIndex(e), weights[k]});
    }
    w.AddChunk("zokxChunkMorphModel", "mm", testsupport::MorphPayload(false, 0, w.LocalIndex(body), records));
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    zokxObjectTable* table = Table();
    if (model != nullptr) ZOKX_NEW zokxObjectAlias(d->GetEntry(body), model, table);
    if (targets != nullptr)
      for (uint32_t k = 0; k < weights.size(); ++k)
        targets->push_back(static_cast<zokxChunkModelVertex*>(
            d->FindChunk(&zokxChunkTypeModelVertex, ("mv" + std::to_string(k)).c_str())));
    return static_cast<zokxMorphModel*>(d->FindChunk(&zokxChunkTypeMorphModel, "mm")->CreateInstance(table));
  }
  std::vector<std::unique_ptr<zokxObjectTable>> tables_;
};

TEST_F(MorphTest, SetWeightsStoresOnlyWhatTheTargetsHold) {
  zokxMorphBase* objects[] = {Model({0, 0}), Primitive(2, {2, 2}, {0, 0}).morph};
  const char* names[] = {"morph model", "morph primitive"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    zokxMorphBase* m = objects[i];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(zokxMorphBase::FromObject(m), m);  // what a controller finds in its table
    const float three[] = {0.25f, 0.5f, 0.75f};
    m->SetWeights(3, three);
    EXPECT_EQ(m->GetTargetCount(), 2u);
    EXPECT_EQ(m->GetWeight(0), 0.25f);
    EXPECT_EQ(m->GetWeight(1), 0.5f);
    EXPECT_FALSE(m->SetWeight(2, 1.0f));
    EXPECT_TRUE(m->SetWeight(1, 0.125f));
    EXPECT_EQ(m->GetWeight(1), 0.125f);
  }
  // A batch is no morph object.
  EXPECT_EQ(zokxMorphBase::FromObject(Primitive(2, {}, {}).batch), nullptr);
}

TEST_F(MorphTest, FillTakesThePositiveWeightsInOrderUpToTheCapacity) {
  struct Case {
    const char* name;
    std::vector<float> weights;
    uint32_t capacity;
    std::vector<uint32_t> taken;  // target indices
    float base;
  };
  const Case cases[] = {
      {"two of three", {0.5f, 0, 0.25f}, 8, {0, 2}, 0.25f},
      {"the capacity stops the walk", {0.5f, 0, 0.25f}, 1, {0}, 0.5f},
      {"none above 0", {0, -0.5f}, 8, {}, 1.0f},
      {"never more than 32", std::vector<float>(40, 0.01f), 100, {}, 0.68f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> taken = c.taken;
    if (c.capacity == 100)
      for (uint32_t k = 0; k < 32; ++k) taken.push_back(k);
    std::vector<zokxChunkModelVertex*> targets;
    zokxMorphModel* m = Model(c.weights, nullptr, &targets);
    ASSERT_NE(m, nullptr);
    std::vector<float> weights(64, -1.0f);
    std::vector<int32_t> ids(64, -1);
    const uint32_t n = m->Fill(weights.data(), ids.data(), c.capacity);
    ASSERT_EQ(n, taken.size());
    EXPECT_NEAR(weights[0], c.base, 1e-5f);
    for (uint32_t k = 0; k < n; ++k) {
      const uint32_t t = taken[k];
      EXPECT_EQ(ids[k], int32_t(targets[t]->bufferKey));
      EXPECT_NE(ids[k], 0);
      EXPECT_EQ(weights[k + 1], c.weights[t]);
    }
    EXPECT_EQ(weights[n + 1], -1.0f);  // nothing past the taken targets
    EXPECT_EQ(ids[n], -1);
  }
}

TEST_F(MorphTest, AMorphModelDeformsTheModelItsTableLinks) {
  zokxModel model(nullptr, nullptr);
  zokxMorphModel* m = Model({0.5f}, &model);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(model.deformer, static_cast<zokxModelDeformer*>(m));
  // A second morph over the same model finds it taken.
  zokxMorphModel* second = Model({0.5f}, &model);
  EXPECT_EQ(model.deformer, static_cast<zokxModelDeformer*>(m));
  EXPECT_NE(second, nullptr);
  model.DetachDeformer();
}

TEST_F(MorphTest, MorphBlendsUpToFourPositiveTargetsIntoTheBase) {
  // Weights (0, 0.5, 0, 0.2, 0.1, 0.3): targets 1, 3, 4 and 5 take part,
  // target 5 as the fourth.
  const std::vector<float> weights = {0, 0.5f, 0, 0.2f, 0.1f, 0.3f};
  PrimitiveScene s = Primitive(3, {3, 3, 3, 3, 3, 3}, weights);
  ASSERT_NE(s.morph, nullptr);
  ASSERT_EQ(s.batch->GetDeformer(), static_cast<zokxPrimitiveDeformer*>(s.morph));
  ASSERT_TRUE(s.morph->IsReady());
  uint32_t indices[4];
  ASSERT_EQ(s.morph->CollectTargets(indices, s.batch), 4u);
  EXPECT_EQ((std::vector<uint32_t>(indices, indices + 4)), (std::vector<uint32_t>{1, 3, 4, 5}));

  std::vector<float> out(3 * kFloats, -7.0f);
  s.morph->Morph(out.data(), s.batch);
  // Target k is the base moved by (k, k, k): the shift is sum of weight x k.
  const float shift = 0.5f * 1 + 0.2f * 3 + 0.1f * 4 + 0.3f * 5;
  const std::vector<float> base = Vertices(3, 10, 20, 30);
  for (uint32_t v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const float* o = &out[v * kFloats];
    const float* b = &base[v * kFloats];
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(o[c], b[c] + shift, 1e-4f);
    for (int c : {4, 5, 6, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(o[c], b[c]) << c;
    for (int c : {3, 7, 14, 15}) EXPECT_EQ(o[c], -7.0f) << c;  // not written
  }
}

TEST_F(MorphTest, TargetsThatCannotBeReadAreLeftOut) {
  struct Case {
    const char* name;
    std::vector<int> targets;  // vertex counts, -1: not loaded
    std::vector<uint32_t> taken;
  };
  const Case cases[] = {
      {"a target without a loaded chunk", {-1, 3}, {1}},
      {"a target with fewer vertices than the base", {2, 3}, {1}},
      {"a target without vertices", {0, 3}, {1}},
      {"more vertices are fine", {4, 3}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveScene s = Primitive(3, c.targets, {0.5f, 0.25f});
    ASSERT_NE(s.morph, nullptr);
    uint32_t indices[4];
    const uint32_t n = s.morph->CollectTargets(indices, s.batch);
    EXPECT_EQ((std::vector<uint32_t>(indices, indices + n)), c.taken);
    std::vector<float> out(3 * kFloats, 0.0f);
    s.morph->Morph(out.data(), s.batch);  // reads only what the taken targets hold
    float shift = 0.0f;
    for (uint32_t t : c.taken) shift += (t == 0 ? 0.5f : 0.25f) * float(t);
    EXPECT_NEAR(out[0], 10.0f + shift, 1e-5f);
  }
}

TEST_F(MorphTest, BlendWithMoreThanFourTargetsWritesNothing) {
  PrimitiveScene s = Primitive(2, {2}, {1.0f});
  ASSERT_NE(s.batch, nullptr);
  const std::vector<float> target = Vertices(2, 0, 0, 0);
  const float* data[5] = {target.data(), target.data(), target.data(), target.data(), target.data()};
  const float weights[5] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
  std::vector<float> out(2 * kFloats, -7.0f);
  zokxPrimitiveMorphP32N32C1UV1 morph;
  morph.Blend(out.data(), s.batch, data, weights, 5);
  EXPECT_EQ(out, std::vector<float>(2 * kFloats, -7.0f));
  morph.Blend(out.data(), s.batch, data, weights, 4);
  EXPECT_NEAR(out[0], 10.0f - 0.8f * 10.0f, 1e-5f);
}

TEST_F(MorphTest, OnlyAOnePrimitiveBatchOfTheFullLayoutGetsACpuMorph) {
  struct Case {
    const char* name;
    std::vector<uint32_t> primitives;
    uint32_t flags, format;
    bool attached, ready;
  };
  const Case cases[] = {
      {"one primitive, CPU morph asked", {2}, 1, 0, true, true},
      {"two primitives refuse the morph", {1, 1}, 1, 0, false, false},
      {"no CPU morph asked: attached but never ready", {2}, 0, 0, true, false},
      {"a layout without normals has no CPU morph", {2}, 1, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveScene s = Primitive(2, {2}, {1.0f}, c.flags, c.format, c.primitives);
    ASSERT_NE(s.morph, nullptr);
    EXPECT_EQ(s.batch->GetDeformer() != nullptr, c.attached);
    EXPECT_EQ(s.morph->GetBatch() != nullptr, c.attached);
    EXPECT_EQ(s.morph->IsReady(), c.ready);
    // An unready morph writes nothing.
    std::vector<float> out(2 * kFloats, -7.0f);
    s.morph->Morph(out.data(), s.batch);
    EXPECT_EQ(out[0] != -7.0f, c.ready);
  }
}

TEST_F(MorphTest, EitherObjectMayBeDeletedFirst) {
  for (bool batchFirst : {true, false}) {
    SCOPED_TRACE(batchFirst ? "batch first" : "morph first");
    PrimitiveScene s = Primitive(2, {2}, {1.0f});
    zokxObjectTable* table = tables_.back().get();
    ASSERT_EQ(s.batch->GetDeformer(), static_cast<zokxPrimitiveDeformer*>(s.morph));
    table->Remove(s.batch);
    table->Remove(s.morph);
    if (batchFirst) {
      zokxDestroy(s.batch);
      EXPECT_EQ(s.morph->GetBatch(), nullptr);
      zokxDestroy(s.morph);  // does not reach back into the deleted batch
    } else {
      zokxDestroy(s.morph);
      EXPECT_EQ(s.batch->GetDeformer(), nullptr);
      zokxDestroy(s.batch);
    }
  }
}

}  // namespace
