// The class registry after start-up: the group-3 fighter, Stand and action
// classes are known by name, each once, under the parent it registers; the
// classes are looked up by name only, as the running game would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmntypeinfo.h"

namespace {

struct ClassRow {
  const char* name;
  const char* parent;
};

// In the order of their units.
constexpr ClassRow kGroup3Classes[] = {
    {"kxPlAct_3_YEK_GHHA_L_Extend_3XAW", "kxPlAct_GHHA_L_Stand"},
    {"kxPlAct_3_YEK_SPMD_HitDerived", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_YEK_SPMD_ThrowKnives", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_YEK_SPM_HighTension", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_YEK_SupportEntry", "kxPlAct_SupportEntry"},
    {"kxPlAct_3_YEK_SupportLeave", "kxPlAct_SupportLeave"},
    {"kxPlayer_3_YEK", "kxPlayer_StandStyle"},
    {"kxStand_3_YAV", "kxCharacter_Stand"},
    {"kxPlAct_3_JUQ_SPM01", "kxPlAct_SPM_simpleSLE"},
    {"kxPlAct_3_JUQ_SPM02", "kxPlAct_SPM_SLE"},
    {"kxPlAct_3_JUQ_SPM03", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_JUQ_SPMD_Power", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_JUQ_STYLE", "kxPlAct_SpecialMove"},
    {"kxPlayer_3_JUQ", "kxPlayer"},
    {"kxPlAct_3_XOV_NMM01", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_KAQ_BackStepDash", "kxPlAct_BackStepDash"},
    {"kxPlAct_3_KAQ_Dmg_Throw", "kxPlAct_Dmg_Throw"},
    {"kxPlAct_3_KAQ_GaugeGuard", "kxPlAct_GaugeGuard"},
    {"kxPlAct_3_KAQ_SPMD_Mode_Executability", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_KAQ_SupportEntry", "kxPlAct_SupportEntry"},
    {"kxPlAct_GHHA_F_3_KAQ", "kxPlAct_GHHA_F_Stand"},
    {"kxPlayer_3_KAQ", "kxPlayer_StandStyle"},
    {"kxStand_3_XOV", "kxCharacter_Stand"},
    {"kxPlAct_3_WEZ_NMM3", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_WEZ_Quick_Stand_On", "kxPlayerActionCommand"},
    {"kxPlAct_3_WEZ_SPMD_Executability_Stand", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_WEZ_Style", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_WEZ_Style_02", "kxPlAct_Style"},
    {"kxPlAct_3_WEZ_SupportLeave", "kxPlAct_SupportLeave"},
    {"kxPlayer_3_WEZ", "kxPlayer_RippleStyle"},
    {"kxPlAct_3_XIQ_HHA", "kxPlAct_SPM_HittingVariableLoop"},
    {"kxPlayer_3_XAW", "kxPlayer_StandStyle"},
    {"kxStand_3_XIQ", "kxCharacter_Stand"},
    {"kxPlAct_3_VEJ_SPMD_Scrap", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_VEJ_Throw", "kxPlAct_Throw"},
    {"kxPlayer_3_VEJ", "kxPlayer"},
    {"kxPlAct_3_WAJ_LastResort", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_WAJ_SPMD_Executability_Bunshin", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_KOJ_HHA", "kxPlAct_SpecialMove"},
    {"kxPlayer_3_WAJ", "kxPlayer_StandStyle"},
    {"kxStand_3_KOJ", "kxCharacter_Stand"},
    {"kxPlAct_3_VUZ_Attack_H", "kxPlAct_3_VUZ_NormalAttack"},
    {"kxPlAct_3_VUZ_Attack_L", "kxPlAct_3_VUZ_NormalAttack"},
    {"kxPlAct_3_VUZ_Attack_M", "kxPlAct_3_VUZ_NormalAttack"},
    {"kxPlAct_3_VUZ_AxisMove", "kxPlayerActionCommand"},
    {"kxPlAct_3_VUZ_BackStepDash", "kxPlAct_BackStepDash"},
    {"kxPlAct_3_VUZ_FlyingStepDash", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_VUZ_FlyingNut", "kxPlayerActionCommand"},
    {"kxPlAct_3_VUZ_FlyingNut_Crouch", "kxPlAct_3_VUZ_Nut_Crouch"},
    {"kxPlAct_3_VUZ_FlyingRun", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_VUZ_FrontStepDash", "kxPlAct_FrontStepDash"},
    {"kxPlAct_3_VUZ_Hover", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_VUZ_Jmp", "kxPlAct_Jmp"},
    {"kxPlAct_3_VUZ_NormalAttack", "kxPlAct_NormalAttack"},
    {"kxPlAct_3_VUZ_Nut_Crouch", "kxPlAct_Nut_Crouch"},
    {"kxPlAct_3_VUZ_SPM01", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_VUZ_SPM01_CPU", "kxPlAct_SpecialMove"},
    {"kxPlAct_3_VUZ_SPMD_Executability", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_VUZ_SPMD_TriggerKey", "kxPlAct_SPMD_TriggerKey"},
    {"kxPlAct_3_VUZ_SPMHighJump", "kxPlAct_SPM_HiJump"},
    {"kxPlAct_3_QAZ_Attack", "kxPlAct_Attack"},
    {"kxPlAct_3_QAZ_NormalAttack", "kxPlAct_3_QAZ_Attack"},
    {"kxPlAct_3_QAZ_Attack_L", "kxPlAct_3_QAZ_NormalAttack"},
    {"kxPlAct_3_QAZ_Attack_M", "kxPlAct_3_QAZ_NormalAttack"},
    {"kxPlAct_3_QAZ_Attack_H", "kxPlAct_3_QAZ_NormalAttack"},
    {"kxPlAct_3_QAZ_SPMD_StandSPM_Executability", "kxPlAct_SpecialMove_Decorator"},
    {"kxPlAct_3_QAZ_SPMD_IsHitSPM17", "kxPlAct_SpecialMove_Decorator"},
    {"kxStand_3_ZEJ", "kxCharacter_Stand"},
};

// Classes of the group registered beside these, which keep their nodes.
constexpr ClassRow kKeptClasses[] = {
    {"kxPlayer_3_QAZ", "kxPlayer_StandStyle"},
    {"kxPlayer_3_VUZ", "kxPlayer"},
};

std::vector<const kxTypeInfo*> NodesNamed(const char* name) {
  std::vector<const kxTypeInfo*> nodes;
  for (const kxTypeInfo* node = GetTypeInfoList(); node != nullptr; node = node->next)
    if (node->name != nullptr && std::string(node->name) == name) nodes.push_back(node);
  return nodes;
}

void ExpectOneNodeUnderItsParent(const ClassRow& row) {
  SCOPED_TRACE(row.name);
  const std::vector<const kxTypeInfo*> nodes = NodesNamed(row.name);
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_NE(nodes[0]->parent, nullptr);
  EXPECT_STREQ(nodes[0]->parent->name, row.parent);
  EXPECT_EQ(nodes[0]->Create(), nullptr);
}

TEST(Group3Classes, EachClassHasOneNodeUnderTheParentItNames) {
  for (const ClassRow& row : kGroup3Classes) ExpectOneNodeUnderItsParent(row);
  for (const ClassRow& row : kKeptClasses) ExpectOneNodeUnderItsParent(row);
}

// The group's own parents are registered after some of their children:
// the chain is whole all the same.
TEST(Group3Classes, TheFlyingCrouchWalksUpThroughTheFightersCrouchToTheActionRoot) {
  const std::vector<const kxTypeInfo*> nodes = NodesNamed("kxPlAct_3_VUZ_FlyingNut_Crouch");
  ASSERT_EQ(nodes.size(), 1u);
  std::vector<std::string> chain;
  for (const kxTypeInfo* node = nodes[0]->parent; node != nullptr; node = node->parent) chain.push_back(node->name);
  const std::vector<std::string> expected = {"kxPlAct_3_VUZ_Nut_Crouch", "kxPlAct_Nut_Crouch", "kxPlAct_Nut",
                                             "kxPlayerActionCommand"};
  EXPECT_EQ(chain, expected);
}

}  // namespace
