#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"

namespace {

using namespace testsupport;
using namespace kxDamageAttr;

// Two fighters (sides 0 and 1) and a support character for each side, with
// their hit shapes built and a small damage table.
class HitShapeTest : public ::testing::Test {
 public:
  void SetUp() override {
    InstallKernelManagers();
    std::vector<DamageRowSpec> rows;
    for (const auto& [name, kind] : std::vector<std::pair<std::string, int32_t>>{{"HIT", 1}, {"THROW", 7}}) {
      DamageRowSpec r;
      r.name = name;
      r.reactionKind = kind;
      rows.push_back(r);
    }
    const Bytes payload = DamageParamPayload({DamageGroupSpec{rows, -1}});
    table_.BuildFromPayload(payload.data(), payload.size());
    previousTable_ = kxGame::Get().owned.damageParam;
    kxGame::Get().owned.damageParam = &table_;
    previousCharacters_ = kxGame::Get().owned.characterManager;
    kxGame::Get().owned.characterManager = &manager_;
    duel_ = std::make_unique<kxDuelManager>();
    kxGame::Get().owned.duelManager = duel_.get();
    for (int32_t i = 0; i < 4; ++i) {
      // The character manager owns its characters.
      kxPlayer* f = kxNew<kxPlayer>(manager_);
      manager_.AddCharacter(f);
      f->SetSide(i & 1);
      f->SetupPlayer();
      f->GetActionManager().SetOwner(f);
      f->GetActionManager().BuildDefaultActions();
      if (i < 2) {
        duel_->GetSideSlot(i).AddPlayer(f);
      } else {
        f->isSupport = 1;
      }
      f->CreateGuardPointShapes();
      f->CreateAttackShapes();
      f->CreateDamageShapes();
      f->CreateBodyCapsule();
      f->CreateGuardResponseShapes();
      players_[i] = f;
    }
    A().SetPosition(zokxVector3(-50.0f, 0.0f, 0.0f));
    D().SetPosition(zokxVector3(50.0f, 0.0f, 0.0f));
    duel_->LinkEnemies();
    plain_.damageId = table_.FindIndex("HIT");
    plain_.damage = 40.0f;
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) duel_->GetSideSlot(side).RemovePlayer(players_[side]);
    for (kxPlayer*& f : players_) {
      manager_.Remove(f->GetId());
      f = nullptr;
    }
    kxGame::Get().owned.duelManager = nullptr;
    duel_.reset();
    kxGame::Get().owned.damageParam = previousTable_;
    kxGame::Get().owned.characterManager = previousCharacters_;
    RemoveKernelManagers();
  }

  kxPlayer& A() { return *players_[0]; }
  kxPlayer& D() { return *players_[1]; }
  kxPlayer& SupportOf(int32_t side) { return *players_[2 + side]; }
  kxPlayerDamage& Incoming(kxPlayer& p) { return *p.GetDamage(); }
  const kxDamageInfo& Last(kxPlayer& p) { return *Incoming(p).GetIncomingHit(Incoming(p).GetIncomingCount() - 1); }

  // A contact from a player-owned shape of `other` in `group`.
  static kxCollisionContact ContactFrom(const kxPlayer& other, int32_t group, const zokxVector3& point) {
    kxCollisionContact c;
    c.otherOwnerKind = Component::kOwnerPlayer;
    c.otherOwnerId = static_cast<int32_t>(other.GetObjectId());
    c.otherGroups.Set(group);
    c.point = point;
    c.value = 0.0f;
    return c;
  }

  ScopedCollisionManager collision_;
  kxCharacterManager manager_{kxGameObjectRegistry::Get()};
  kxDamageParam table_;
  kxDamageParam* previousTable_ = nullptr;
  kxCharacterManager* previousCharacters_ = nullptr;
  std::unique_ptr<kxDuelManager> duel_;
  kxPlayer* players_[4] = {};
  kxDamageSpec plain_;
};

// The five shape sets of a fighter, in a fixed order.
enum Kind { kAttack, kDamage, kGuardPoint, kCapsule, kGuardResponse, kKindCount };
const char* const kKindNames[kKindCount] = {"attack", "damage", "guard point", "capsule", "guard response"};

Component* ShapeOf(kxPlayer& p, int32_t kind) {
  switch (kind) {
    case kAttack: return p.GetAttackShapes().Get(0);
    case kDamage: return p.GetBodyShapes().Get(0);
    case kGuardPoint: return p.GetGuardPointShapes().Get(0);
    case kCapsule: return p.GetBodyCapsuleShape(0);
    default: return p.GetGuardResponseShapes().Get(0);
  }
}

bool Meet(Component* a, Component* b) {
  return a->GetMask().Intersects(b->GetGroup()) || b->GetMask().Intersects(a->GetGroup());
}

TEST_F(HitShapeTest, ShapesMeetOnlyTheOtherSidesMatchingShapes) {
  // Which of side 1's shapes each of side 0's shapes is tested against.
  const bool expected[kKindCount][kKindCount] = {
      // attack, damage, guard point, capsule, guard response
      {true, true, true, false, false},    // attack
      {true, false, false, false, true},   // damage
      {true, false, false, false, false},  // guard point: only attack boxes
      {false, false, false, true, false},  // capsule
      {false, true, false, false, false},  // guard response: only damage boxes
  };
  for (int32_t a = 0; a < kKindCount; ++a) {
    for (int32_t b = 0; b < kKindCount; ++b) {
      for (kxPlayer* mine : {&A(), &SupportOf(0)}) {
        for (kxPlayer* theirs : {&D(), &SupportOf(1)}) {
          EXPECT_EQ(Meet(ShapeOf(*mine, a), ShapeOf(*theirs, b)), expected[a][b])
              << kKindNames[a] << " against " << kKindNames[b];
        }
        // A side's own shapes never meet.
        EXPECT_FALSE(Meet(ShapeOf(*mine, a), ShapeOf(A(), b))) << kKindNames[a] << " own " << kKindNames[b];
      }
    }
  }
  // Only fighters' attacks react to group 70.
  EXPECT_TRUE(ShapeOf(A(), kAttack)->GetMask().Has(70));
  EXPECT_FALSE(ShapeOf(SupportOf(0), kAttack)->GetMask().Has(70));
}

TEST_F(HitShapeTest, PrioritiesPassesAndStartStateByCharacterKind) {
  struct Case {
    int32_t kind;
    int32_t fighterPriority, supportPriority;
    uint32_t pass;
  } cases[] = {
      {kAttack, 5, 5, 2}, {kDamage, 7, 2, 2}, {kGuardPoint, 5, 0, 2}, {kCapsule, 8, 3, 1}, {kGuardResponse, 5, 5, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeOf(A(), c.kind)->priority, c.fighterPriority) << kKindNames[c.kind];
    EXPECT_EQ(ShapeOf(SupportOf(0), c.kind)->priority, c.supportPriority) << kKindNames[c.kind];
    EXPECT_EQ(ShapeOf(A(), c.kind)->passBits, c.pass) << kKindNames[c.kind];
    EXPECT_EQ(ShapeOf(A(), c.kind)->ownerKind, Component::kOwnerPlayer) << kKindNames[c.kind];
  }
  // Boxes start switched off, the capsule on.
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(A().GetAttackShapes().IsEnabled(i));
    EXPECT_FALSE(A().GetBodyShapes().IsEnabled(i));
    EXPECT_FALSE(A().GetGuardPointShapes().IsEnabled(i));
    EXPECT_FALSE(A().GetGuardResponseShapes().IsEnabled(i));
  }
  EXPECT_TRUE(A().IsBodyCapsuleOn());

  // Attack boxes are unit boxes; an index outside the set leaves the outputs.
  float x = 7.0f, y = 7.0f, z = 7.0f;
  A().GetAttackShapeSize(5, &x, &y, &z);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 7.0f);
  EXPECT_EQ(z, 7.0f);
  A().GetAttackShapeSize(4, &x, &y, &z);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(z, 1.0f);
}

TEST_F(HitShapeTest, HiddenDamageShapesComeBackButNotASupportsCapsule) {
  for (kxPlayer* p : {&A(), &SupportOf(0)}) {
    p->GetBodyShapes().Enable(1);
    p->HideDamageShapes(1);
    EXPECT_FALSE(p->GetBodyShapes().IsEnabled(1));
    EXPECT_FALSE(p->IsBodyCapsuleOn());
    p->RestoreDamageShapes();
    EXPECT_TRUE(p->GetBodyShapes().IsEnabled(1));
    EXPECT_FALSE(p->GetBodyShapes().IsEnabled(0));  // it was off before
    EXPECT_EQ(p->IsBodyCapsuleOn(), p->isSupport == 0);
  }
}

TEST_F(HitShapeTest, TwoSupportCharactersNeverClash) {
  kxCollisionContact c = ContactFrom(SupportOf(1), 10, zokxVector3(1.0f, 2.0f, 3.0f));
  SupportOf(0).OnCollision(&c);
  EXPECT_EQ(SupportOf(0).GetAttackOrder()->GetLastContact().point.x, 0.0f);
  // A fighter's armed attack clashes with the support character's.
  A().GetMultiHitState()->Start(1, 3, 0, 0, 0);
  A().OnCollision(&c);
  EXPECT_EQ(A().GetAttackOrder()->GetLastContact().point.x, 1.0f);
}

TEST_F(HitShapeTest, AttackBoxOnDamageBoxQueuesOneHitPerContactTarget) {
  A().SetHitShapeGroup(0, &plain_, "ATK_L");
  A().GetMultiHitState()->Start(3, 1, 0, 0, 0);
  kxCollisionContact c = ContactFrom(D(), 5, zokxVector3(4.0f, 5.0f, 6.0f));
  A().OnCollision(&c);
  ASSERT_EQ(Incoming(D()).GetIncomingCount(), 1);
  const kxDamageInfo& hit = Last(D());
  EXPECT_EQ(hit.sourceKind, 0);
  EXPECT_STREQ(hit.sourceName, "ATK_L");
  EXPECT_EQ(hit.attackerObjectId, static_cast<int32_t>(A().GetObjectId()));
  EXPECT_EQ(hit.attackerSide, 0);
  EXPECT_EQ(hit.hitPosition.y, 5.0f);
  EXPECT_EQ(hit.damageId, table_.FindIndex("HIT"));
  // The same target again, or its side's support character, before the
  // contact slot clears: nothing more.
  A().OnCollision(&c);
  kxCollisionContact fromSupport = ContactFrom(SupportOf(1), 5, zokxVector3());
  A().OnCollision(&fromSupport);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 1);
  EXPECT_EQ(Incoming(SupportOf(1)).GetIncomingCount(), 0);
}

TEST_F(HitShapeTest, AMultiHitRecordThatRefusesTheTargetStopsTheHit) {
  A().SetHitShapeGroup(0, &plain_, "ATK_L");
  A().GetMultiHitState()->Clear();
  kxCollisionContact c = ContactFrom(D(), 5, zokxVector3());
  A().OnCollision(&c);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 0);
}

TEST_F(HitShapeTest, GuardPointStopsAnAttackOncePerFighterUntilTheSlotsChange) {
  A().SetHitShapeGroup(0, &plain_, "ATK_M");
  A().GetMultiHitState()->Start(5, 1, 0, 0, 0);
  kxCollisionContact onD = ContactFrom(D(), 69, zokxVector3(1.0f, 0.0f, 0.0f));
  A().OnCollision(&onD);
  ASSERT_EQ(Incoming(D()).GetIncomingCount(), 1);
  EXPECT_EQ(Last(D()).hitResult, 12);
  EXPECT_EQ(Last(D()).hitPosition.x, 1.0f);
  A().OnCollision(&onD);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 1);

  // Another guard point fills the slots; then D counts again.
  kxCollisionContact onSupport = ContactFrom(SupportOf(1), 69, zokxVector3());
  A().OnCollision(&onSupport);
  EXPECT_EQ(Incoming(SupportOf(1)).GetIncomingCount(), 1);
  A().OnCollision(&onD);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 2);
  // Every guarded hit counts for the side's fighter.
  const auto& targets = A().GetMultiHitState()->GetTargets();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets.front().id, static_cast<int32_t>(D().GetObjectId()));
  EXPECT_EQ(targets.front().count, 3);

  // A guard point does not stop a throw.
  kxDamageSpec thr = plain_;
  thr.damageId = table_.FindIndex("THROW");
  A().SetHitShapeGroup(0, &thr, "THROW");
  A().OnCollision(&onSupport);
  A().OnCollision(&onD);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 2);
}

TEST_F(HitShapeTest, ArmingKindsAndTheLastAttackSpec) {
  for (int32_t kind = 0; kind < kxPlayer::kHitShapeGroupCount; ++kind) {
    kxDamageSpec before;
    before.damage = 1000.0f;
    A().SetHitShapeGroup(0, &before, nullptr);
    kxDamageSpec spec;
    spec.damage = static_cast<float>(kind);
    A().SetHitShapeGroup(kind, &spec, "NAMED");
    const bool mirrored = kind == 0 || kind == 1 || kind == 2 || kind == 4;
    EXPECT_EQ(A().GetLastAttackSpec().damage, mirrored ? spec.damage : 1000.0f) << kind;
    EXPECT_EQ(A().GetHitShapeGroup(kind)->spec.damage, spec.damage) << kind;
    EXPECT_STREQ(A().GetHitShapeGroupName(kind), "NAMED") << kind;
    EXPECT_EQ(A().GetHitShapeGroup(kind)->frameStamp, duel_->GetFrameCount()) << kind;
  }
  EXPECT_EQ(A().GetHitShapeGroup(8), nullptr);

  // A null spec changes only the name, whatever the kind.
  for (int32_t kind : {0, 1, 2, 4, 3}) {
    kxDamageSpec spec;
    spec.damage = 77.0f;
    A().SetHitShapeGroup(kind, &spec, "KEEP");
    A().SetHitShapeGroup(kind, nullptr, "RENAMED");
    EXPECT_EQ(A().GetHitShapeGroup(kind)->spec.damage, 77.0f) << kind;
    EXPECT_STREQ(A().GetHitShapeGroupName(kind), "RENAMED") << kind;
  }
  EXPECT_EQ(A().GetLastAttackSpec().damage, 77.0f);

  A().ResetHitShapeGroups();
  EXPECT_STREQ(A().GetHitShapeGroupName(0), "");
  EXPECT_STREQ(A().GetHitShapeGroup(0)->spec.name, "none");
  EXPECT_EQ(A().GetHitShapeGroup(0)->spec.damageId, -1);
  EXPECT_EQ(A().GetHitShapeGroup(0)->spec.enabled, 1);
}

TEST_F(HitShapeTest, LetteringNeedsTwoCharactersAndStaysWithinItsField) {
  struct Case {
    const char* name;
    std::string lettering;  // 32 characters: no terminator in the field
    const char* bone;
    std::string expected;
  } cases[] = {
      {"one character is no name", "A", "", ""},
      {"two characters", "AB", "", "AB"},
      {"a one-character bone is no bone", "AB", "x", "AB"},
      {"a full field keeps 31 characters", std::string(32, 'L'), "", std::string(31, 'L')},
  };
  for (const Case& c : cases) {
    kxDamageSpec spec = plain_;
    std::memcpy(spec.effectName, c.lettering.data(), std::min<size_t>(c.lettering.size() + 1, 32));
    std::strcpy(spec.effectCoordName, c.bone);
    spec.effectOffsetX = 10;
    spec.effectOffsetY = 20;
    A().SetHitShapeGroup(0, &spec, "L");
    A().AttackWithGroup(&D(), zokxVector3(), 0);
    const kxDamageInfo& hit = Last(D());
    EXPECT_EQ(std::string(hit.effect.name), c.expected) << c.name;
    if (!c.expected.empty()) {
      EXPECT_EQ(hit.effect.basePosition.x, -50.0f) << c.name;  // the fighter's position
      EXPECT_EQ(hit.effect.offsetX, 10.0f) << c.name;
      EXPECT_EQ(hit.effect.offsetY, 20.0f) << c.name;
    }
  }
}

TEST_F(HitShapeTest, StatusAndSelfDamageAreNotScaled) {
  A().styleWord = 1;
  A().styleDamageRates[0] = 0.5f;
  A().minimumDamageLowerLimit = 30.0f;
  struct Case {
    int32_t kind;
    float damage;
    float expected;
  } cases[] = {
      {6, 40.0f, 40.0f}, {7, 40.0f, 40.0f}, {2, 40.0f, 30.0f}, {4, 40.0f, 30.0f}, {2, 100.0f, 50.0f},
  };
  for (const Case& c : cases) {
    kxDamageSpec spec = plain_;
    spec.damage = c.damage;
    A().AttackWithSpec(&D(), &spec, "t0", c.kind, "N", -1.0f);
    EXPECT_EQ(Last(D()).damage, c.expected) << c.kind;
    EXPECT_EQ(Last(D()).baseDamage, c.damage) << c.kind;
    EXPECT_EQ(Last(D()).sourceKind, c.kind);
  }
  kxDamageSpec spec = plain_;
  spec.damage = 40.0f;
  A().SetHitShapeGroup(0, &spec, "G");
  A().AttackWithGroup(&D(), zokxVector3(), 0);
  EXPECT_EQ(Last(D()).damage, 30.0f);
}

TEST_F(HitShapeTest, DirectAttacksCarryTheirEffectNameAndRecovery) {
  struct Case {
    const char* effect;
    const char* expected;
  } cases[] = {{nullptr, "trall"}, {"", "trall"}, {"head", "head"}};
  for (const Case& c : cases) {
    A().AttackWithSpec(&D(), &plain_, c.effect, 2, "SCRIPT", 0.25f);
    EXPECT_EQ(Last(D()).extraNameCount, 1);
    EXPECT_STREQ(Last(D()).GetExtraName(0), c.expected);
    EXPECT_EQ(Last(D()).reservedRate, 0.25f);
  }
  A().AttackAsSelfDamage(&D(), &plain_, nullptr);
  EXPECT_EQ(Last(D()).sourceKind, 7);
  EXPECT_EQ(Last(D()).reservedRate, -1.0f);
  A().AttackAsStatusDamage(&D(), &plain_, nullptr);
  EXPECT_EQ(Last(D()).sourceKind, 6);
  const int32_t count = Incoming(D()).GetIncomingCount();
  A().AttackWithSpec(&D(), nullptr, "x", 2, "N", -1.0f);
  A().AttackWithSpec(nullptr, &plain_, "x", 2, "N", -1.0f);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), count);
}

TEST_F(HitShapeTest, ATargetEndingItsSnailFormReceivesNothing) {
  A().SetHitShapeGroup(0, &plain_, "ATK");
  D().SetSnailEndPending(1);
  A().AttackWithGroup(&D(), zokxVector3(), 0);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 0);
  D().SetSnailEndPending(0);
  A().AttackWithGroup(&D(), zokxVector3(), 0);
  EXPECT_EQ(Incoming(D()).GetIncomingCount(), 1);
}

}  // namespace
