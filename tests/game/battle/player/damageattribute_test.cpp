#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxhitshapegroup.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"

namespace {

using namespace kxDamageAttr;
using namespace testsupport;

kxFlagSet128 Set(std::initializer_list<kxFlagSet128> parts) {
  kxFlagSet128 s;
  for (const kxFlagSet128& p : parts) s = s | p;
  return s;
}

TEST(DamageAttributes, ConstantsAreDistinctSingleBitsBelow82) {
  std::vector<kxFlagSet128> all;
#define KX_COLLECT(name, bit) all.push_back(name);
  KX_DAMAGE_ATTRIBUTES(KX_COLLECT)
#undef KX_COLLECT
  ASSERT_EQ(all.size(), 82u);
  kxFlagSet128 seen;
  for (size_t i = 0; i < all.size(); ++i) {
    int32_t bits = 0;
    for (int32_t b = 0; b < 128; ++b) bits += all[i].Has(b) ? 1 : 0;
    EXPECT_EQ(bits, 1) << i;
    EXPECT_TRUE(all[i].Has(static_cast<int32_t>(i))) << i;
    EXPECT_FALSE(seen.Test(all[i])) << i;
    seen = seen | all[i];
  }
  EXPECT_TRUE(AttrNone.IsEmpty());
}

TEST(DamageAttributes, FullSetOfASpecJoinsTheKindTableAndTheExplicitSet) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t kindHigh;
    kxFlagSet128 explicitSet;
    kxFlagSet128 expected;
  } cases[] = {
      {"kind 20 with NoShake", 20, 0, NoShake, Set({PlaceHigh, StrengthHigh, NoShake})},
      {"kind 0 empty", 0, 0, AttrNone, AttrNone},
      {"kind 0 with Throw", 0, 0, Throw, Throw},
      {"kind 24 with the camera", 24, 0, AttrNone, Set({PlaceHigh, StrengthLow, HitCamera})},
      {"kind 34", 34, 0, AttrNone, Set({ExecGreatHeart, PlaceHigh})},
      {"kind 37", 37, 0, AttrNone, HitPosCheck},
      {"kind 38 outside the table", 38, 0, AttrNone, AttrNone},
      {"kind 0xFFFFFFFF outside the table", -1, 0, AttrNone, AttrNone},
      {"kind 38 keeps the explicit set", 38, 0, Fire, Fire},
      {"only the low word indexes the table", 9, 7, AttrNone, PlaceHigh},
      {"a high word alone is kind 0", 0, 7, AttrNone, AttrNone},
  };
  for (const Case& c : cases) {
    kxDamageSpec spec;
    spec.attributePreset = c.kind;
    spec.reserved4 = c.kindHigh;
    spec.attributes = c.explicitSet;
    kxFlagSet128 out = Fire;  // overwritten
    kxHitShapeGroup::GetFlags(spec, &out);
    EXPECT_EQ(out, c.expected) << c.name;
    // The hit record's attribute set is the same union.
    kxDamageInfo record;
    record.spec = spec;
    record.ApplySpecAttributes();
    EXPECT_EQ(record.attributes, c.expected) << c.name;
  }
}

TEST(DamageAttributes, CounterTest) {
  struct Case {
    const char* name;
    kxFlagSet128 counter;
    kxFlagSet128 incoming;
    int32_t rowKind;
    bool fromSub;
    bool armour;
    bool counters;
  } cases[] = {
      {"plain counter takes a plain hit", AttrNone, PlaceMiddle, 1, false, false, true},
      {"plain counter refuses a heart-heat attack", AttrNone, AttrHHA, 1, false, false, false},
      {"plain counter refuses a great heart attack", AttrNone, AttrGHA, 1, false, false, false},
      {"AttrHHA counters a heart-heat attack", AttrHHA, AttrHHA, 1, false, false, true},
      {"AttrHHA does not counter a great heart attack", AttrHHA, AttrGHA, 1, false, false, false},
      {"AttrGHA counters a great heart attack", AttrGHA, AttrGHA, 1, false, false, true},
      {"AttrGHA counters a heart-heat attack", AttrGHA, AttrHHA, 1, false, false, true},
      {"NoCounterLow refuses a low hit", NoCounterLow, PlaceLow, 1, false, false, false},
      {"NoCounterLow takes a high hit", NoCounterLow, PlaceHigh, 1, false, false, true},
      {"NoCounterMiddle refuses a middle hit", NoCounterMiddle, PlaceMiddle, 1, false, false, false},
      {"NoCounterHigh refuses a high hit", NoCounterHigh, PlaceHigh, 1, false, false, false},
      {"a projectile needs CounterProjectile", AttrNone, Projectile, 1, false, false, false},
      {"CounterProjectile takes a projectile", CounterProjectile, Projectile, 1, false, false, true},
      {"ForbidCounter is never countered", AttrGHA, ForbidCounter, 1, false, false, false},
      {"Attr34 is never countered", AttrGHA, Attr34, 1, false, false, false},
      {"a throw row (7) needs CounterThrow", AttrNone, AttrNone, 7, false, false, false},
      {"a throw row (19) needs CounterThrow", AttrNone, AttrNone, 19, false, false, false},
      {"a row of kind 17 does not", AttrNone, AttrNone, 17, false, false, true},
      {"CounterThrow takes a throw row", CounterThrow, AttrNone, 7, false, false, true},
      {"a counter with Throw needs CounterThrow", Throw, PlaceHigh, 1, false, false, false},
      {"a sub-character's hit is not countered", AttrGHA, PlaceHigh, 1, true, false, false},
      {"an attacker whose armour takes the counter", AttrGHA, PlaceHigh, 1, false, true, false},
  };
  for (const Case& c : cases) {
    kxCounterQuery q;
    q.counter = c.counter;
    q.incoming = c.incoming;
    q.incomingRowKind = c.rowKind;
    q.incomingFromSubCharacter = c.fromSub;
    q.attackerArmourTakesCounter = c.armour;
    EXPECT_EQ(CanCounterHit(q), c.counters) << c.name;
  }
}

TEST(DamageAttributes, ComboCountMask) {
  struct Case {
    const char* name;
    kxFlagSet128 set;
    int32_t rowKind;
    int32_t sourceKind;
    bool counts;
  } cases[] = {
      {"nothing", AttrNone, 1, 0, false},
      {"projectile", Projectile, 1, 0, true},
      {"unguardable", GuardImp, 1, 0, true},
      {"high", PlaceHigh, 1, 0, true},
      {"middle", PlaceMiddle, 1, 0, true},
      {"low", PlaceLow, 1, 0, true},
      {"throw", Throw, 1, 0, true},
      {"direction finish", DirectionFinish, 1, 0, true},
      {"strength alone", StrengthHigh, 1, 0, false},
      {"throw row", AttrNone, 7, 0, true},
      {"row 17", AttrNone, 17, 0, true},
      {"row 19", AttrNone, 19, 0, true},
      {"scripted damage", AttrNone, 1, 2, true},
      {"ForbidCntCombo on a high hit", Set({PlaceHigh, ForbidCntCombo}), 1, 0, false},
      {"ForbidCntCombo on a throw row", ForbidCntCombo, 7, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CountsForCombo(c.set, c.rowKind, c.sourceKind), c.counts) << c.name;
}

// A damage table with one row per kind: "K7", "K17", "K19", "K1".
class DamageRowKinds : public ::testing::Test {
 public:
  void SetUp() override {
    std::vector<DamageRowSpec> rows;
    for (int32_t kind : {1, 7, 17, 19}) {
      DamageRowSpec r;
      r.name = "K" + std::to_string(kind);
      r.reactionKind = kind;
      rows.push_back(r);
    }
    const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    previous_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
  }
  void TearDown() override { kxGame::Get().owned.damageParam = previous_; }

  const kxDamageParamRow* Row(const char* name) { return GetDamageParam(table_.FindIndex(name)); }

  kxDamageParam table_;
  kxDamageParam* previous_ = nullptr;
};

TEST_F(DamageRowKinds, ThrowAndSpecialKindTests) {
  struct Case {
    const char* row;
    kxFlagSet128 set;
    bool throwTest, kind19, kind17, special;
  } cases[] = {
      {"K1", AttrNone, false, false, false, false}, {"K1", Throw, true, false, false, false},
      {"K7", AttrNone, true, false, false, true},   {"K17", AttrNone, false, false, true, true},
      {"K19", AttrNone, false, true, false, true},  {"K19", Throw, true, true, false, true},
  };
  for (const Case& c : cases) {
    const kxDamageParamRow* row = Row(c.row);
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(kxHitShapeGroup::MatchesFlags(c.set, row), c.throwTest) << c.row;
    EXPECT_EQ(kxHitShapeGroup::IsKind19(c.set, row), c.kind19) << c.row;
    EXPECT_EQ(kxHitShapeGroup::IsKind17(c.set, row), c.kind17) << c.row;
    EXPECT_EQ(IsSpecialDamageParam(table_.FindIndex(c.row)), c.special) << c.row;
  }
  // Without a row every test is false, whatever the set says.
  EXPECT_FALSE(kxHitShapeGroup::MatchesFlags(Throw, nullptr));
  EXPECT_FALSE(kxHitShapeGroup::IsKind19(AttrNone, nullptr));
  EXPECT_FALSE(IsSpecialDamageParam(-1));
  EXPECT_FALSE(IsSpecialDamageParam(70000));
}

TEST_F(DamageRowKinds, CodeDamageSetsNameRowAttributesFlagAndDamage) {
  kxDamageSpec spec;
  spec.enabled = 0;
  spec.attributes = Fire;
  spec.SetCodeDamage("DAMAGE_ID_FREEZE", "K19", Set({Freeze, Attr65}), 12.5f);
  EXPECT_STREQ(spec.name, "DAMAGE_ID_FREEZE");
  EXPECT_EQ(spec.damageId, table_.FindIndex("K19"));
  EXPECT_EQ(spec.attributes, Set({Freeze, Attr65}));
  EXPECT_EQ(spec.enabled, 1);
  EXPECT_EQ(spec.damage, 12.5f);

  // Without names the old ones stay; a name longer than the field is cut.
  const std::string longName(100, 'x');
  spec.SetCodeDamage(nullptr, nullptr, AttrNone, 1.0f);
  EXPECT_STREQ(spec.name, "DAMAGE_ID_FREEZE");
  EXPECT_EQ(spec.damageId, table_.FindIndex("K19"));
  spec.SetCodeDamage(longName.c_str(), "NO_SUCH_ROW", AttrNone, 1.0f);
  EXPECT_EQ(std::string(spec.name), std::string(kxDamageSpec::kNameSize - 1, 'x'));
  EXPECT_EQ(spec.damageId, -1);
}

}  // namespace
