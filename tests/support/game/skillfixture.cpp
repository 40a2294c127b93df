#include "skillfixture.h"

#include <cstdlib>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "cmn/kxgame.h"
#include "cmn/xml/cmnxml.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxsystem.h"

namespace testsupport {

zokxTransformNode* SkillStandIn::FindCoord(const char* name) const {
  auto it = name != nullptr ? coords.find(name) : coords.end();
  return it != coords.end() ? it->second : nullptr;
}

bool SkillStandIn::GetCoordPosition(zokxVector3* out, const char* name) const {
  const zokxTransformNode* node = FindCoord(name);
  if (node == nullptr || out == nullptr) return false;
  node->GetPosition(*out);
  return true;
}

int32_t SkillSound::FindSoundIdByName(const char* name) const {
  if (name == nullptr || std::strncmp(name, "SE_", 3) != 0) return -1;
  return std::atoi(name + 3);
}

void SkillSound::PlayAt(int32_t soundId, const zokxVector3& /*position*/) { plays.push_back({frame, soundId, false}); }

int32_t SkillSound::PlayVoice(int32_t voiceId, int32_t /*side*/, int32_t /*mode*/, const zokxVector3& /*position*/) {
  plays.push_back({frame, voiceId, true});
  return 0;
}

SkillFixture::SkillFixture(uint32_t frameRate) {
  system_ = zokxSystem::Create();
  system_->SetFrameRate(frameRate);
  zokxReplacePathManager::Create();
  kxGame::Initialize();
  kxGameObjectRegistry::ResetIds();
  kxSndSys::SetInstance(&sound_);
  duel_ = kxGame::Get().owned.duelManager;
  kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  for (int32_t side = 0; side < 2; ++side) {
    characters->PushHeap();
    fighters_[side] = kxNew<SkillStandIn>(*characters);
    characters->PopHeap();
    characters->AddCharacter(fighters_[side]);
    fighters_[side]->SetSide(side);
    duel_->GetSideSlot(side).AddPlayer(fighters_[side]);
  }
  fighters_[0]->SetEnemy(fighters_[1]);
  fighters_[1]->SetEnemy(fighters_[0]);
}

SkillFixture::~SkillFixture() {
  // The control threads end while their fighters still live.
  duel_->ResetRound();
  kxGame::Get().owned.skillObjectManager->DeleteAllSkills();
  for (int32_t side = 0; side < 2; ++side) duel_->GetSideSlot(side).RemovePlayer(fighters_[side]);
  kxSndSys::SetInstance(nullptr);
  kxGame::Terminate();
  zokxReplacePathManager::Destroy();
  zokxSystem::Destroy();
}

int32_t SkillFixture::Register(const XmlElement& skill) {
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, skill.Text().c_str());
  const int32_t index = GetGameSkillManager()->Register(root);
  cmnXml::Free(&root);
  return index;
}

kxGameObjectSkill* SkillFixture::Spawn(int32_t skillIndex, int32_t side, const zokxVector3& position,
                                       const zokxVector3& direction, const zokxVector3& upAxis) {
  kxSkillSpawnRequest request(skillIndex, side, position, direction, upAxis);
  request.ownerCharacterId = static_cast<int32_t>(fighters_[side & 1]->GetObjectId());
  return Find(request.Spawn());
}

kxGameObjectSkill* SkillFixture::Find(int32_t id) const {
  return id < 0 ? nullptr : kxGame::Get().owned.skillObjectManager->FindSkill(static_cast<uint32_t>(id));
}

void SkillFixture::Step() {
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  sound_.frame = frames_;
  std::vector<kxGameObjectSkill*> objects;
  for (kxGameObjectSkill* o = registry->First(); o != nullptr; o = registry->Next()) objects.push_back(o);
  for (kxGameObjectSkill* o : objects)
    if (!o->GetTasks().empty()) o->Ctrl();
  for (kxGameObjectSkill* o : objects)
    if (!o->GetTasks().empty()) o->CtrlAfterCollision();
  registry->Ctrl();
  ++frames_;
  duel_->GetTimerManager().allFrames += 1;
}

void SkillFixture::SetFrameRate(uint32_t frameRate) { system_->SetFrameRate(frameRate); }

void SkillFixture::SetDuelFrame(int32_t frame) { duel_->GetTimerManager().allFrames = frame; }

int32_t SkillFixture::GetDuelFrame() const { return duel_->GetFrameCount(); }

XmlElement SkillActorActionXml(int32_t id, const std::string& actorType, std::vector<XmlElement> values) {
  XmlElement action = SkillActionXml(id, actorType);
  for (XmlElement& v : values) action.Add(v);
  return action;
}

int32_t RegisterSkillActions(SkillFixture& fixture, const std::string& id, std::vector<XmlElement> actions) {
  XmlElement skill = SkillXml(id);
  XmlElement& list = skill.Child("Actions").Set("num", std::to_string(actions.size()));
  for (XmlElement& a : actions) list.Add(a);
  return fixture.Register(skill);
}

}  // namespace testsupport
