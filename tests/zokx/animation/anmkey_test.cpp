// Key tracks, the coordinate and blend controllers, controller slots and
// object aliases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "animation/zokxanmctrl.h"
#include "animation/zokxanmctrlcoord.h"
#include "animation/zokxanmkey.h"
#include "tgbin/zokxobjectalias.h"
#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr uint32_t kEnd = 0xFFFFFFFFu;
constexpr float kPi = 3.14159265f;

// Packs keys {frame, values...} into a heap block of exactly their size, so
// a read past the last one is caught.
template <size_t N>
std::unique_ptr<uint8_t[]> Pack(const std::vector<std::pair<uint32_t, std::array<float, N>>>& keys) {
  auto block = std::make_unique<uint8_t[]>(keys.size() * (4 + 4 * N));
  uint8_t* p = block.get();
  for (const auto& [frame, values] : keys) {
    std::memcpy(p, &frame, 4);
    std::memcpy(p + 4, values.data(), 4 * N);
    p += 4 + 4 * N;
  }
  return block;
}

TEST(AnmKey, LinearFloatSearchStaysInsideTheCountedKeys) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, std::array<float, 1>>> keys;
    uint32_t frame;
    float value;
  };
  const Case cases[] = {
      {"between the keys", {{0, {0}}, {100, {1}}, {kEnd, {1}}}, 50, 0.5f},
      {"on the last key", {{0, {0}}, {100, {1}}, {kEnd, {1}}}, 100, 1.0f},
      {"after the last key", {{0, {0}}, {100, {1}}, {kEnd, {1}}}, 100000, 1.0f},
      {"on the first key", {{0, {2}}, {100, {4}}, {kEnd, {4}}}, 0, 2.0f},
      {"before a first key above 0", {{50, {2}}, {100, {4}}, {kEnd, {4}}}, 10, 2.0f},
      {"two counted keys: the second ends the curve", {{0, {0}}, {100, {1}}}, 500, 0.0f},
      {"truncated: one key counted", {{0, {3}}}, 50, -7.0f},  // nothing answered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = Pack(c.keys);
    zokxAnmKeyLinearFloat track(block.get());
    track.Prepare(static_cast<uint32_t>(c.keys.size()));
    float out = -7.0f;
    track.GetFloat(out, c.frame);
    EXPECT_FLOAT_EQ(out, c.value);
  }
}

TEST(AnmKey, AnExplicitFrameCurveWithFewerThanTwoKeysEndsAtFrame0) {
  struct Case {
    const char* name;
    uint16_t keys;
    bool made;
    uint32_t endFrame;
  };
  const Case cases[] = {
      {"no key", 0, true, 0},
      {"one key", 1, true, 0},
      {"two keys", 2, true, 100},
  };
  auto block = Pack<1>({{0, {3}}, {kEnd, {3}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxAnmCurveRef curve;
    curve.kind = 12;  // float keys at explicit frames
    curve.data = block.get();
    curve.keyCount = c.keys;
    zokxAnmKey* key = zokxAnmKey::Create(curve, false);
    ASSERT_EQ(key != nullptr, c.made);
    EXPECT_EQ(key->endFrame, c.endFrame);
    float out = -7.0f;
    key->GetFloat(out, 50);
    EXPECT_FLOAT_EQ(out, c.keys >= 2 ? 3.0f : -7.0f) << "a curve without a real key answers nothing";
    zokxDestroy(key);
  }
  // A constant curve without its key still gets none.
  zokxAnmCurveRef constant;
  constant.kind = 1;
  constant.data = block.get();
  constant.keyCount = 0;
  EXPECT_EQ(zokxAnmKey::Create(constant, false), nullptr);
}

TEST(AnmKey, PrepareTakesTheLastRealKeyPlusOneFrame) {
  auto block = Pack<3>({{0, {0, 0, 0}}, {200, {1, 2, 3}}, {kEnd, {1, 2, 3}}});
  zokxAnmKeyLinearVector3 track(block.get());
  track.Prepare(3);
  EXPECT_EQ(track.keyCount, 3u);
  EXPECT_EQ(track.endFrame, 300u);
  zokxVector3 v;
  track.GetVector3(v, 100);
  EXPECT_FLOAT_EQ(v.y, 1.0f);
  track.Prepare(1);
  EXPECT_EQ(track.endFrame, 0u);
}

TEST(AnmKey, QuaternionKeysNormaliseInPlace) {
  auto block = Pack<4>({{0, {0, 0, 0, 1}}, {100, {0, 0, 0, 0.5f}}, {kEnd, {0, 3, 0, 4}}});
  zokxAnmKeyLinearQuaternion track(block.get());
  track.Prepare(3);
  EXPECT_FALSE(track.IsNormalized());
  track.NormalizeKeys();
  EXPECT_TRUE(track.IsNormalized());
  zokxQuaternion q;
  track.GetQuaternion(q, kEnd);  // the last real key, (0, 0, 0, 0.5) normalised
  EXPECT_NEAR(q.w, 1.0f, 1e-6f);
  float terminator[4];  // normalised in place as well
  std::memcpy(terminator, block.get() + 2 * zokxAnmKeyLinearQuaternion::kKeyBytes + 4, 16);
  EXPECT_NEAR(terminator[1], 0.6f, 1e-6f);
  EXPECT_NEAR(terminator[3], 0.8f, 1e-6f);
}

zokxMatrix44 RotationOf(const zokxQuaternion& q) {
  zokxMatrix44 m;
  m.SetRotationFromQuaternion(q);
  return m;
}

void ExpectMatrixNear(const zokxMatrix44& a, const zokxMatrix44& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << i << "," << j;
}

TEST(AnmCtrlCoord, MissingTracksLeaveTheirFactorsOut) {
  auto rot = Pack<4>({{0, {0, 0, 0, 1}}, {kEnd, {0, 0, 0, 1}}});
  zokxAnmKeyLinearQuaternion rotation(rot.get());
  rotation.Prepare(2);
  auto pos = Pack<3>({{0, {1, 2, 3}}, {kEnd, {1, 2, 3}}});
  zokxAnmKeyLinearVector3 position(pos.get());
  position.Prepare(2);

  zokxTransformNode node;
  node.factor = zokxVector3(2, 2, 2);
  node.value = 0.25f;
  zokxAnmCtrlCoord rotationOnly(nullptr, nullptr, &rotation);
  rotationOnly.Apply(&node, 40.0f);
  ExpectMatrixNear(node.local, zokxMatrix44());  // no translation, scale 1
  EXPECT_EQ(node.value, 1.0f);
  EXPECT_EQ(node.animated, 1);

  zokxAnmCtrlCoord withPosition(nullptr, &position, &rotation);
  withPosition.Apply(&node, 40.0f);
  EXPECT_EQ(node.local.GetTranslation().x, 2.0f);  // scaled by the node's translation scale
  EXPECT_EQ(node.local.GetTranslation().z, 6.0f);
}

TEST(AnmCtrlCoord, BlendChannelsRunFromTheirStartToTheirEnd) {
  zokxTransformNode node;
  node.factor = zokxVector3(1, 1, 1);
  auto blend = std::make_unique<zokxAnmCtrlCoordBlend>();

  zokxQuaternion quarter, eighth;
  zokxQuaternion::RotationZ(quarter, kPi / 2);
  zokxQuaternion::RotationZ(eighth, kPi / 4);
  blend->SetAlphaChannel(1.0f, 0.0f, 300);
  blend->SetRotationChannel(zokxQuaternion(), quarter, 300);
  blend->SetPositionChannel(zokxVector3(0, 0, 0), zokxVector3(4, 0, 0), 300);
  blend->SetScaleChannel(zokxVector3(1, 1, 1), zokxVector3(1, 1, 1), 300);
  struct Case {
    float frame;
    float alpha;
    const zokxQuaternion* rotation;
    float x;
  };
  const zokxQuaternion identity;
  const Case cases[] = {
      {0, 1.0f, &identity, 0}, {150, 0.5f, &eighth, 2}, {300, 0.0f, &quarter, 4}, {9000, 0.0f, &quarter, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    blend->Apply(&node, c.frame);
    EXPECT_NEAR(node.value, c.alpha, 1e-6f);
    zokxMatrix44 expected = RotationOf(*c.rotation);
    expected.SetTranslation(c.x, 0, 0);
    ExpectMatrixNear(node.local, expected);
  }
}

struct CountedCtrl : zokxAnmCtrl {
  explicit CountedCtrl(int* d) : deleted(d) {}
  ~CountedCtrl() override { ++*deleted; }
  int* deleted;
};
struct CountedTarget : zokxChunkObject {
  explicit CountedTarget(int* d) : deleted(d) {}
  ~CountedTarget() override { ++*deleted; }
  int* deleted;
};

TEST(AnmCtrlSlot, DeletesItsControllerAndOnlyATargetItOwns) {
  int controllers = 0, targets = 0;
  auto* kept = ZOKX_NEW CountedTarget(&targets);
  {
    zokxAnmCtrlBinding borrowing;
    borrowing.SetController(ZOKX_NEW CountedCtrl(&controllers));
    borrowing.SetTarget(kept, 2, 5);
    EXPECT_EQ(borrowing.clumpEntryIndex, 2u);
    EXPECT_EQ(borrowing.objectIndex, 5u);
    zokxAnmCtrlBinding owning;
    owning.SetController(ZOKX_NEW CountedCtrl(&controllers));
    owning.SetTarget(ZOKX_NEW CountedTarget(&targets), 0xFFFF, 0);
    owning.flags = zokxAnmCtrlBinding::kOwnsTarget;
    zokxAnmCtrlBinding moved(std::move(owning));  // the ownership moves along
    EXPECT_EQ(owning.controller, nullptr);
  }
  EXPECT_EQ(controllers, 2);
  EXPECT_EQ(targets, 1);  // the borrowed target lives on

  zokxAnmCtrlBinding slot;
  slot.SetTarget(kept, 0, 0);
  slot.ReleaseTarget();  // not owned: only the pointer goes
  EXPECT_EQ(slot.target, nullptr);
  EXPECT_EQ(targets, 1);
  slot.SetTarget(kept, 0, 0);
  slot.flags = zokxAnmCtrlBinding::kOwnsTarget;
  slot.ReleaseTarget();
  EXPECT_EQ(targets, 2);
}

TEST(ObjectAlias, FiledUnderItsChunkAndFreedAlone) {
  zokxChunkMapEntry named;
  named.SetName("alias_name");
  named.SetType(&zokxChunkTypeMaterial);
  int targets = 0;
  auto* target = ZOKX_NEW CountedTarget(&targets);
  {
    zokxObjectTable table;
    auto* alias = ZOKX_NEW zokxObjectAlias(&named, target, &table);
    zokxChunkObject* found = table.Find(&named);
    ASSERT_EQ(found, alias);
    EXPECT_EQ(found->Query(), 1);
    EXPECT_EQ(static_cast<zokxObjectAlias*>(found)->target, target);
  }
  EXPECT_EQ(targets, 0);  // the table deleted the alias, not its target
  zokxDestroy(target);
}

}  // namespace
