#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "hitduel.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;
using testsupport::XmlElement;

// A skill of side 0 hits side 1's fighter through the fighter's damage
// steps: the hit takes life, and its result comes back to the skill, whose
// SUCCEED entry then changes its action.
TEST(SkillHit, AHitOnAFighterTakesLifeAndReportsItsResult) {
  SkillFixture skills(30);
  // The hit duel puts its own duel in the game for its lifetime.
  kxDuelManager* gameDuel = kxGame::Get().owned.duelManager;
  auto duelOwner = std::make_unique<testsupport::HitDuel>();
  testsupport::HitDuel& duel = *duelOwner;
  XmlElement skill = SkillXml("HITTER");
  skill.Child("Hit").Set("hitPoint", "5").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
  action.Add(XmlElement("SkillAttack").Set("Index", "0").Set("Amount", "100"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED")
                 .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
                 .Set("commandParameter", "8"));
  skill.Child("Actions").Set("num", "2").Add(action).Add(SkillActionXml(8));
  const int32_t index = skills.Register(skill);
  for (auto& [key, entry] : const_cast<kxSkillDefinition*>(GetGameSkillManager()->Get(index))->actions[0]->damages)
    entry.damageParamIndex = testsupport::HitDuel::KindRow(1);
  kxGameObjectSkill* s = skills.Spawn(index, 0, zokxVector3(40.0f, 0.0f, 0.0f));
  ASSERT_NE(s, nullptr);
  // The skill belongs to the duel's side-0 fighter.
  s->ownerCharacterId = static_cast<int32_t>(duel.A().GetObjectId());
  const float life = duel.Duel().GetSideSlot(1).GetLife();
  kxCollisionContact contact;
  contact.otherOwnerKind = Component::kOwnerPlayer;
  contact.otherOwnerId = static_cast<int32_t>(duel.D().GetObjectId());
  contact.otherGroups.Set(5);
  contact.point = zokxVector3(48.0f, 0.0f, 0.0f);
  kxGameObjectSkill::CharacterContactFn(s, &contact);
  ASSERT_EQ(duel.D().GetDamage()->GetIncomingCount(), 1);
  const kxDamageInfo* queued = duel.D().GetDamage()->GetIncomingHit(0);
  EXPECT_EQ(queued->sourceKind, 4);
  EXPECT_EQ(queued->senderObjectId, s->objectId);
  EXPECT_EQ(queued->attackerObjectId, static_cast<int32_t>(duel.A().GetObjectId()));
  duel.Frame({});
  EXPECT_LT(duel.Duel().GetSideSlot(1).GetLife(), life);
  EXPECT_EQ(s->eventArgs.otherObjectId, static_cast<int32_t>(duel.D().GetObjectId()));
  EXPECT_TRUE(s->hitPlaces.empty());
  EXPECT_EQ(s->actionControl.requestedId, 8);
  // The skills go while the duel's task kernel still lives.
  kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
  duelOwner.reset();
  kxGame::Get().owned.duelManager = gameDuel;
}

}  // namespace
