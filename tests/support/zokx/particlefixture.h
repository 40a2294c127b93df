#pragma once
// The particle root manager in a test: an owner animation whose frame,
// speed and followed object the test sets, a texture chunk for billboard
// resources, the manager initialised (immediate mode unless a test says
// otherwise) and emptied again, the particle generator at its start, and a
// billboard drawer that records what is drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "animation/zokxeffectinterface.h"
#include "effects/zokxparticledrawpool.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunkparticle.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "particlechunkfile.h"
#include "texture/zokxtextureidmanager.h"
#include "zokxrandom.h"
#include "zotbuilder.h"

namespace testsupport {

class FakeParticleOwner : public zokxEffectInterface {
 public:
  int32_t GetFrame() const override { return frame; }
  int32_t GetEndFrame() const override { return endFrame; }
  float GetSpeed() const override { return speed; }
  // The objects of `sequence` in turn, then `object`.
  void* FindObject(const zokxChunkKey&, const zokxChunkKey&) override {
    if (next < sequence.size()) return sequence[next++];
    return object;
  }

  int32_t frame = 0;
  int32_t endFrame = 3000000;
  float speed = 1.0f;
  zokxTransformNode* object = nullptr;
  std::vector<zokxTransformNode*> sequence;
  size_t next = 0;
};

// What the billboard drawer received, across threads.
struct DrawnBillboards {
  struct Group {
    uint32_t key, kind, count;
    float width, height;
  };
  std::mutex lock;
  std::vector<Group> groups;
  std::vector<uint32_t> values;  // each record's value, in draw order
  std::vector<float> alphas;

  static DrawnBillboards& Get() {
    static DrawnBillboards d;
    return d;
  }
  static void Draw(const zokxParticleBillboard* records, uint32_t count, uint32_t key, uint32_t kind, float width,
                   float height) {
    DrawnBillboards& d = Get();
    std::lock_guard<std::mutex> guard(d.lock);
    d.groups.push_back({key, kind, count, width, height});
    for (uint32_t i = 0; i < count; ++i) {
      d.values.push_back(records[i].value);
      d.alphas.push_back(records[i].color[3]);
    }
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock);
    groups.clear();
    values.clear();
    alphas.clear();
  }
};

class ParticleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
    zokxTextureIdManager::Create(16);
    zokxRandomResetForTest();
    Manager()->Initialize();
    Manager()->SetDeferred(0);
    zokxParticleDrawPool::Get().SetEnabled(0);  // no workers: draw on this thread
    zokxParticleRootManager::SetBillboardDrawer(&DrawnBillboards::Draw);
    DrawnBillboards::Get().Clear();
    owner.object = &locator;
  }
  void TearDown() override {
    Manager()->Shutdown();
    Manager()->SetDeferred(1);
    zokxParticleDrawPool::Get().SetEnabled(1);
    zokxParticleRootManager::SetBillboardDrawer(nullptr);
    files_.clear();
    zokxTextureIdManager::Destroy();
    zokxChunkTypeManager::Destroy();
  }
  static zokxParticleRootManager* Manager() { return zokxParticleRootManager::GetInstance(); }

  // A 4 x 4 texture chunk "spark" in `w`; its map index.
  virtual uint32_t AddTexture(TgbinWriter& w) {
    ZotTexture t;
    t.width = t.height = 4;
    t.format = 3;
    t.levels = ZotLevels(0, 3, 4, 4, false, 1, 0x40);
    return w.AddChunk("zokxChunkTexture", "spark", TextureChunkPayload(ZotBigEndian(0, {t}), 0, 4, 4), 0, "t.tgbin");
  }
  // The payload's emitters each get a billboard resource of the texture
  // (resource value = emitter number) and one position source following
  // the owner's object, unless the test gave its own; then the root.
  int32_t MakeRoot(ParticlePayload p, bool addSources = true) {
    TgbinWriter w;
    const uint32_t texture = w.LocalIndex(AddTexture(w));
    const uint32_t coord = w.LocalIndex(w.AddReference("zokxChunkCoord", "locator"));
    for (auto& pos : p.positions)
      if (pos.reference == 0) pos.reference = coord;
    for (uint32_t e = 1; e <= p.emitters.size(); ++e) {
      bool hasResource = false;
      for (auto& r : p.resources) {
        if (r.emitter == e && r.reference == 0 && r.kind == 3) r.reference = texture;
        hasResource = hasResource || r.emitter == e;
      }
      if (!hasResource) {
        ParticlePayload::Resource r;
        r.reference = texture;
        r.emitter = e;
        r.kind = 3;
        r.value = e;
        p.resources.push_back(r);
      }
      if (addSources) {
        ParticlePayload::Position pos;
        pos.reference = coord;
        pos.emitter = e;
        p.positions.push_back(pos);
      }
    }
    for (auto& f : p.forceFields)
      if (f.reference == 0) f.reference = coord;
    files_.emplace_back(std::make_unique<ParticleChunkFile>(p, w));
    chunk = files_.back()->chunk;
    if (chunk == nullptr) return -1;
    // The file's own texture is held by no document the manager knows
    // while it loads; resolve it as a loaded document would.
    for (uint32_t i = 0; i < chunk->GetResourceCount(); ++i) {
      auto& e = const_cast<zokxParticleResourceEntry&>(chunk->GetResources()[i]);
      if (e.kind != zokxParticleResourceEntry::kUnresolved || e.resource == nullptr) continue;
      e.resource = static_cast<zokxChunkMapEntry*>(e.resource)->GetChunk();
      e.kind = p.resources[i].kind;
      e.value = p.resources[i].value;
    }
    return Manager()->CreateRoot(chunk, &owner, nullptr);
  }
  static void Place(zokxTransformNode& node, float x, float y, float z) {
    zokxMatrix44 m;
    m.SetTranslation(x, y, z);
    node.SetMatrix(m);
  }
  // The owner moves on by one 60 Hz frame (50 units) and updates the root.
  int32_t Frame(int32_t id) {
    owner.frame += 50;
    return Manager()->UpdateRoot(id);
  }

  FakeParticleOwner owner;
  zokxTransformNode locator;
  zokxChunkParticle* chunk = nullptr;
  std::vector<std::unique_ptr<ParticleChunkFile>> files_;
};

}  // namespace testsupport
