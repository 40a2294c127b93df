#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskilldefinition.h"
#include "damagespecbuilder.h"

namespace {

using testsupport::DamageSpecBlock;
using testsupport::DamageSpecBuilder;

std::vector<int32_t> Bits(const kxFlagSet128& set) {
  std::vector<int32_t> bits;
  for (int32_t b = 0; b < 128; ++b)
    if (set.Has(b)) bits.push_back(b);
  return bits;
}

std::vector<uint8_t> Bytes(const kxDamageSpec& spec) {
  std::vector<uint8_t> out(sizeof spec);
  std::memcpy(out.data(), &spec, sizeof spec);
  return out;
}

TEST(DamageInfo, ConstructedAndResetRecordsHoldTheResetValues) {
  kxDamageInfo dirty;
  std::memset(static_cast<void*>(&dirty.spec), 0x5a, sizeof dirty.spec);
  dirty.damageId = 7;
  dirty.attackDirection = zokxVector3(0.0f, 1.0f, 0.0f);
  dirty.reservedRate = 3.0f;
  dirty.comboRateFactor = 0.5f;
  dirty.attackerActionStartFrame = 12;
  dirty.effect.scale = 4.0f;
  dirty.effect.carried[1] = 9;
  std::strcpy(dirty.effect.name, "keep");
  dirty.Reset();
  kxDamageInfo fresh;

  for (const kxDamageInfo* r : {&fresh, &dirty}) {
    EXPECT_STREQ(r->spec.name, "none");
    EXPECT_EQ(r->spec.damageId, -1);
    EXPECT_EQ(r->damageId, -1);
    EXPECT_EQ(r->spec.reactionRateXY, 1.0f);
    EXPECT_EQ(r->spec.reactionRateZ, 1.0f);
    EXPECT_EQ(r->spec.enabled, 1);
    EXPECT_EQ(r->attackDirection.x, 1.0f);
    EXPECT_EQ(r->attackDirection.y, 0.0f);
    EXPECT_EQ(r->attackDirection.z, 0.0f);
    EXPECT_EQ(r->reservedRate, -1.0f);
    EXPECT_EQ(r->comboRateFactor, 1.0f);
    EXPECT_EQ(r->attackerActionStartFrame, -1);
    EXPECT_EQ(r->attackerSide, -1);
    EXPECT_EQ(r->attackerAirState, 1);
    EXPECT_EQ(r->throwable, 1);
    EXPECT_EQ(r->effect.scale, 1.0f);
    const int32_t carried[6] = {0, 1, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(r->effect.carried, carried, sizeof carried), 0);
  }
  // The reset zeroes the damage spec before its initial values; the
  // effect name survives it.
  EXPECT_EQ(Bytes(dirty.spec), Bytes(kxDamageSpec()));
  EXPECT_STREQ(dirty.effect.name, "keep");
  EXPECT_STREQ(fresh.effect.name, "");
}

TEST(DamageInfo, NamesAreStoredOnlyWhenTheyFit) {
  kxDamageInfo r;
  r.SetSourceName("group0");
  const std::string name255(255, 'a'), name256(256, 'b');
  r.SetSourceName(name256.c_str());
  EXPECT_STREQ(r.sourceName, "group0");
  r.SetSourceName(nullptr);
  EXPECT_STREQ(r.sourceName, "group0");
  r.SetSourceName(name255.c_str());
  EXPECT_EQ(std::string(r.sourceName), name255);

  const std::string extra63(63, 'x'), extra64(64, 'y');
  struct Case {
    const char* text;
    int32_t countAfter;
  } cases[] = {{"one", 1},   {extra64.c_str(), 1}, {nullptr, 1}, {extra63.c_str(), 2},
               {"three", 3}, {"four", 4},          {"fifth", 4}};
  for (const Case& c : cases) {
    r.AddExtraName(c.text);
    EXPECT_EQ(r.extraNameCount, c.countAfter) << (c.text ? c.text : "(null)");
  }
  EXPECT_STREQ(r.GetExtraName(0), "one");
  EXPECT_EQ(std::string(r.GetExtraName(1)), extra63);
  EXPECT_STREQ(r.GetExtraName(3), "four");
  EXPECT_STREQ(r.GetExtraName(4), "");
}

TEST(DamageInfo, ScaledDamageFollowsStyleRateAndLowerLimit) {
  kxPlayer attacker;
  attacker.styleDamageRates[0] = 0.5f;
  attacker.styleDamageRates[1] = 2.0f;
  attacker.minimumDamageLowerLimit = 10.0f;
  struct Case {
    const char* name;
    int32_t style;
    float value, expected;
  } cases[] = {
      {"no style", 0, 100.0f, 100.0f},          {"style kind 1", 1, 100.0f, 50.0f},
      {"style kind 2", 2, 100.0f, 200.0f},      {"other style kind", 3, 100.0f, 100.0f},
      {"raised to the limit", 1, 12.0f, 10.0f}, {"zero stays zero", 0, 0.0f, 0.0f},
      {"negative unchanged", 2, -5.0f, -5.0f},
  };
  for (const Case& c : cases) {
    attacker.styleWord = c.style;
    kxDamageInfo r;
    r.SetScaledDamage(c.value, &attacker);
    EXPECT_EQ(r.damage, c.expected) << c.name;
  }
}

TEST(DamageInfo, HitEffectNeedsTwoCharacters) {
  kxDamageInfo r;
  r.SetHitEffect("x", zokxVector3(1.0f, 2.0f, 3.0f), 4.0f, 5.0f);
  EXPECT_STREQ(r.effect.name, "");
  EXPECT_EQ(r.effect.basePosition.x, 0.0f);
  EXPECT_EQ(r.effect.offsetX, 0.0f);
  r.effect.scale = 3.0f;
  r.SetHitEffect("hit01", zokxVector3(1.0f, 2.0f, 3.0f), -4.0f, 5.0f);
  EXPECT_STREQ(r.effect.name, "hit01");
  EXPECT_EQ(r.effect.basePosition.z, 3.0f);
  EXPECT_EQ(r.effect.offsetX, -4.0f);
  EXPECT_EQ(r.effect.offsetY, 5.0f);
  EXPECT_EQ(r.effect.scale, 1.0f);
}

TEST(DamageInfo, PresetAndOwnAttributeBitsCombine) {
  struct Case {
    int32_t preset;
    std::vector<int32_t> own, expected;
  } cases[] = {
      {24, {}, {2, 6, 10}},   {0, {}, {}},    {1, {}, {1}},
      {33, {}, {2, 28}},      {36, {}, {73}}, {37, {100}, {74, 100}},
      {20, {12}, {2, 8, 12}}, {38, {}, {}},   {-1, {5}, {5}},
      {0x7fffffff, {}, {}},
  };
  for (const Case& c : cases) {
    kxDamageInfo r;
    r.spec.attributePreset = c.preset;
    for (int32_t b : c.own) r.spec.attributes.Set(b);
    r.ApplySpecAttributes();
    EXPECT_EQ(Bits(r.attributes), c.expected) << "preset " << c.preset;
  }
}

TEST(DamageInfo, ResultsThrowsAndReactionSpeeds) {
  kxDamageInfo r;
  for (int32_t result = 0; result <= 15; ++result) {
    r.hitResult = result;
    EXPECT_EQ(r.IsHitResult(), result >= 1 && result <= 3) << result;
  }
  for (int32_t kind : {7, 17, 19, 0, 8, 27}) {
    const bool throwKind = kind == 7 || kind == 17 || kind == 19;
    r.throwable = 1;
    EXPECT_EQ(r.IsThrowable(kind), throwKind) << kind;
    r.throwable = 0;
    EXPECT_FALSE(r.IsThrowable(kind)) << kind;
  }
  kxDamageParamRow row{};
  row.reactionSpeedXY = 10.0f;
  row.reactionSpeedZ = 4.0f;
  r.reactionRateXY = 1.5f;
  r.reactionAddXY = 2.0f;
  r.reactionRateZ = 0.5f;
  r.reactionAddZ = -1.0f;
  EXPECT_EQ(r.GetReactionSpeedXY(row), 17.0f);
  EXPECT_EQ(r.GetReactionSpeedZ(row), 1.0f);
}

TEST(DamageSpec, BuiltBlocksMatchTheRecordLayout) {
  // The defaults of a built block are the bytes of a fresh damage spec.
  EXPECT_EQ(DamageSpecBuilder::Build(DamageSpecBlock{}), Bytes(kxDamageSpec()));

  DamageSpecBlock b;
  b.attributePreset = 14;
  b.attributeBits = {0, 67, 127};
  b.name = "punch";
  b.damageId = 300;
  b.damageLookId = 12;
  b.reactionRateXY = 1.25f;
  b.reactionRateZ = 0.75f;
  b.knockBack = 5;
  b.stunDamage = 20;
  b.guardDamage = 30;
  b.gaugeAmount = 40;
  b.guardStiffFrames = 6;
  b.hitStiffFrames = 8;
  b.enabled = 3;
  b.hitInterval = 5;
  b.hitStopFrames = 9;
  b.guardStopFrames = 7;
  b.active = 1;
  b.requests[0] = {12, {1.5f, 2.0f, 0.0f, 0.0f, -1.0f}};
  b.requests[4] = {78, {0.0f, 0.0f, 0.0f, 0.0f, 9.0f}};
  b.damage = 120.0f;
  b.subDamage = 5.0f;
  b.lowerLimit = 2.5f;
  b.effectName = "hit_fire";
  b.effectCoordName = "r_hand";
  b.effectOffsetX = -3;
  b.effectOffsetY = 4;
  b.reservedFill = 0xa5;
  const std::vector<uint8_t> bytes = DamageSpecBuilder::Build(b);
  ASSERT_EQ(bytes.size(), sizeof(kxDamageSpec));

  kxDamageInfo sent;
  std::memcpy(&sent.spec, bytes.data(), bytes.size());
  EXPECT_EQ(Bits(sent.spec.attributes), (std::vector<int32_t>{0, 67, 127}));
  EXPECT_STREQ(sent.spec.name, "punch");
  EXPECT_EQ(sent.spec.damageId, 300);
  EXPECT_EQ(sent.spec.reactionRateZ, 0.75f);
  EXPECT_EQ(sent.spec.hitStiffFrames, 8);
  EXPECT_EQ(sent.spec.active, 1);
  EXPECT_EQ(sent.spec.healthRequests[0].GetConditionId(), 12);
  EXPECT_EQ(sent.spec.healthRequests[0].args[1], 2.0f);
  EXPECT_EQ(sent.spec.healthRequests[4].GetConditionId(), 78);
  EXPECT_EQ(sent.spec.healthRequests[4].args[4], 9.0f);
  EXPECT_EQ(sent.spec.lowerLimit, 2.5f);
  EXPECT_STREQ(sent.spec.effectCoordName, "r_hand");
  EXPECT_EQ(sent.spec.effectOffsetX, -3);

  // Records copy the whole damage spec, reserved words included.
  std::strcpy(sent.effect.name, "spark");
  sent.AddExtraName("extra");
  kxDamageInfo queued(sent);
  kxDamageInfo current;
  current = queued;
  EXPECT_EQ(Bytes(current.spec), bytes);
  EXPECT_STREQ(current.effect.name, "spark");
  EXPECT_STREQ(current.GetExtraName(0), "extra");
  EXPECT_EQ(current.extraNameCount, 1);
}

TEST(DamageInfo, FillFromAttackSpecScalesAllButOwnAndDirectHits) {
  DamageSpecBlock b;
  b.attributePreset = 9;
  b.attributeBits = {40};
  b.damageId = 5;
  b.damageLookId = 3;
  b.reactionRateXY = 2.0f;
  b.knockBack = 4;
  b.stunDamage = 15;
  b.guardDamage = 25;
  b.gaugeAmount = 35;
  b.guardStiffFrames = 6;
  b.hitStiffFrames = 7;
  b.hitStopFrames = 8;
  b.guardStopFrames = 9;
  b.damage = 100.0f;
  b.subDamage = 10.0f;
  b.lowerLimit = 1.0f;
  kxDamageSpec spec;
  const std::vector<uint8_t> bytes = DamageSpecBuilder::Build(b);
  std::memcpy(&spec, bytes.data(), bytes.size());
  kxPlayer attacker;
  attacker.styleWord = 1;
  attacker.styleDamageRates[0] = 0.5f;

  struct Case {
    int32_t kind;
    float damage;
  } cases[] = {{0, 50.0f}, {2, 50.0f}, {4, 50.0f}, {6, 100.0f}, {7, 100.0f}};
  for (const Case& c : cases) {
    kxDamageInfo r;
    r.FillFromAttackSpec(spec, c.kind, "group", &attacker);
    EXPECT_EQ(r.damage, c.damage) << c.kind;
    EXPECT_EQ(r.baseDamage, 100.0f);
    EXPECT_EQ(r.sourceKind, c.kind);
    EXPECT_STREQ(r.sourceName, "group");
    EXPECT_EQ(Bytes(r.spec), bytes);
    EXPECT_EQ(r.damageId, 5);
    EXPECT_EQ(r.damageLookId, 3);
    EXPECT_EQ(r.reactionRateXY, 2.0f);
    EXPECT_EQ(r.reactionRateZ, 1.0f);
    EXPECT_EQ(r.knockBack, 4);
    EXPECT_EQ(r.stunDamage, 15.0f);
    EXPECT_EQ(r.guardDamage, 25.0f);
    EXPECT_EQ(r.gaugeAmount, 35.0f);
    EXPECT_EQ(r.guardStiffFrames, 6);
    EXPECT_EQ(r.hitStiffFrames, 7);
    EXPECT_EQ(r.hitStopFrames, 8);
    EXPECT_EQ(r.guardStopFrames, 9);
    EXPECT_EQ(r.subDamage, 10.0f);
    EXPECT_EQ(r.lowerLimit, 1.0f);
    EXPECT_EQ(Bits(r.attributes), (std::vector<int32_t>{2, 40}));
  }
}

TEST(DamageInfo, SkillSettingFillsAndWritesBackAsSixteenBitValues) {
  kxSkillDamageEntry e;
  e.damageParamIndex = 12;
  e.amount = 80.0f;
  e.lowerLimit = 3.0f;
  e.guardDamage = 40000.9f;  // beyond 16 bits in the damage spec
  e.stunDamage = -7.9f;
  e.reacXY = 1.5f;
  e.reacZ = 0.5f;
  e.attributes.Set(23);
  e.hitStop = 4;
  e.guardStop = 5;
  e.hhGauge = 12.7f;
  e.knockBack = 6.9f;
  e.dmgLookId = 70000;
  const float args[5] = {2.5f, 0.0f, 0.0f, 0.0f, 1.0f};
  e.health.Fill(54, args);
  kxPlayer owner;
  owner.minimumDamageLowerLimit = 100.0f;

  kxDamageInfo r;
  r.attributes.Set(0);
  r.ApplySkillDamageEntry(e, &owner);
  EXPECT_EQ(r.damage, 100.0f);  // raised to the owner's minimum
  EXPECT_EQ(r.baseDamage, 80.0f);
  EXPECT_EQ(r.knockBack, 6);
  EXPECT_EQ(Bits(r.attributes), (std::vector<int32_t>{0, 23}));
  EXPECT_EQ(r.spec.healthRequests[0].GetConditionId(), 54);
  EXPECT_EQ(r.spec.healthRequests[0].args[0], 2.5f);
  r.WriteBackToSpec();
  EXPECT_EQ(r.spec.damageId, 12);
  EXPECT_EQ(r.spec.damageLookId, static_cast<int16_t>(70000 & 0xffff));
  EXPECT_EQ(r.spec.guardDamage, static_cast<int16_t>(40000));
  EXPECT_EQ(r.spec.stunDamage, -7);
  EXPECT_EQ(r.spec.gaugeAmount, 12);
  EXPECT_EQ(r.spec.knockBack, 6);
  EXPECT_EQ(r.spec.damage, 100.0f);
  EXPECT_EQ(r.spec.reactionRateXY, 1.5f);

  // A setting without a condition leaves the requests alone.
  kxDamageInfo plain;
  e.health.Clear();
  plain.ApplySkillDamageEntry(e, &owner);
  EXPECT_EQ(plain.spec.healthRequests[0].GetConditionId(), 0);
}

TEST(HealthRequest, ClearGetAndFill) {
  kxHealthRequest r;
  EXPECT_EQ(r.GetConditionId(), 0);
  const float args[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  r.Fill(54, args);
  EXPECT_EQ(r.GetConditionId(), 54);
  EXPECT_EQ(r.args[4], 5.0f);
  r.Clear();
  const kxHealthRequest zero;
  EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
}

}  // namespace
