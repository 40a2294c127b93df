#include <gtest/gtest.h>

#include <string>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "cmn/xml/cmnxml.h"
#include "skilldefinitionbuilder.h"
#include "std/zokxreplacepathmanager.h"
#include "supportcharaparambuilder.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

int32_t Register(kxSkillManager* manager, const std::string& id) {
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, testsupport::SkillXml(id).Text().c_str());
  const int32_t index = manager->Register(root);
  cmnXml::Free(&root);
  return index;
}

// The game state makes the skill tables at start and deletes them at its end.
TEST(GameSkillObjects, TheGameMakesUsesAndDeletesTheSkillTables) {
  zokxSystem::Create();
  zokxReplacePathManager::Create();
  kxGame::Initialize();
  kxGameOwnedObjects& owned = kxGame::Get().owned;

  // 512 skill slots.
  kxSkillManager* skills = GetGameSkillManager();
  ASSERT_NE(skills, nullptr);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(Register(skills, "S" + std::to_string(i)), i);
  EXPECT_EQ(Register(skills, "S512"), -1);

  // 32 skill groups over the game's skills.
  ASSERT_NE(owned.skillGroupManager, nullptr);
  const char* const names[] = {"S3"};
  for (int g = 0; g < 32; ++g) ASSERT_EQ(owned.skillGroupManager->AddGroup(names, 1), g);
  EXPECT_EQ(owned.skillGroupManager->AddGroup(names, 1), -1);
  EXPECT_EQ(owned.skillGroupManager->FindGroup(3), 31);

  // Skill objects are found through the game's object registry until the
  // next battle's reset.
  ASSERT_NE(owned.skillObjectManager, nullptr);
  const uint32_t id = owned.skillObjectManager->Create<kxGameObjectSkill>();
  EXPECT_EQ(kxGameObjectRegistry::Get()->Find(id), owned.skillObjectManager->Get(id));
  kxGame::ResetObjectManagers();
  EXPECT_EQ(owned.skillObjectManager->GetCount(), 0);
  EXPECT_EQ(kxGameObjectRegistry::Get()->Find(id), nullptr);

  // The support-character table (its rows by code).
  ASSERT_NE(owned.supportCharaParam, nullptr);
  testsupport::SupportCharaParamRecord r;
  r.name = "1qel";
  r.bombStock = 4;
  const std::vector<uint8_t> payload = testsupport::SupportCharaParamBuilder().Add(r).Build();
  owned.supportCharaParam->ParsePayload(payload.data(), payload.size());
  ASSERT_NE(owned.supportCharaParam->Find("1qel"), nullptr);

  kxGame::Terminate();
  EXPECT_EQ(GetGameSkillManager(), nullptr);
  EXPECT_EQ(owned.skillObjectManager, nullptr);
  EXPECT_EQ(owned.skillGroupManager, nullptr);
  EXPECT_EQ(owned.supportCharaParam, nullptr);
  zokxReplacePathManager::Destroy();
  zokxSystem::Destroy();
}

}  // namespace
