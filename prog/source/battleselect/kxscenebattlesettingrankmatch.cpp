#include "battleselect/kxscenebattlesettingrankmatch.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuinetbattletimer.h"
#include "battleselect/kxnetbattleselectchar.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuirankmatchpresetsettingwindow.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/customize/kxcustomizecostumevalid.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrankmatchstagetable.h"
#include "network/kxnetsession.h"
#include "network/kxnettcpreceivectrl.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"

namespace {

kxSceneBattleSettingRankMatch* RankSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneBattleSettingRankMatch*>(scene);
}

kxDuelParam* RankDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

kxSceneManager* RankScenes() { return kxFramework::Get().sceneManager; }

// Sets a side of the duel setting from a selection record: character,
// appearance, customisation, the side's key profile, the support character
// and rates 1.0.
void SetRankSide(kxDuelInput* input, const kxNetSelectCharaRecord& record, int32_t appearanceB, int32_t supportB,
                 int32_t profileSide) {
  if (input == nullptr) return;
  kxDuelCustomRecord custom[3];
  kxDuelCustomRecordsOf(record, custom);
  kxKeyConfigProfile profile{};
  if (kxSaveData* save = GetSaveData())
    if (const kxKeyConfigProfile* found = FindKeyConfigProfile(save, 0, profileSide, nullptr)) profile = *found;
  input->SetCharacter(record.charaId, record.appearanceA, appearanceB, custom, profile);
  input->SetSupportAllowed(0);
  if (record.supportId > 0) {
    input->SetSupport(record.supportId, record.supportA, supportB);
    input->SetSupportAllowed(1);
  } else {
    input->SetSupport(0, 0, 0);
  }
  input->SetRateFactor(0, 1.0f);
  input->SetRateFactor(1, 1.0f);
}

}  // namespace

kxSceneBattleSettingRankMatch::kxSceneBattleSettingRankMatch() {
  static const Handler table[] = {&StateBuild, &StateWait, &StateHandshake, &StateBattle};
  SetStateTable(table, 4);
}

kxSceneBattleSettingRankMatch::~kxSceneBattleSettingRankMatch() { End(); }

void kxSceneBattleSettingRankMatch::Begin(const char* /*previousName*/) {
  net_ = kxNetManager::GetInstance();
  session_ = net_ != nullptr ? net_->session : nullptr;
  if (session_ == nullptr) return;
  localSide_ = session_->IsHost() ? 0 : 1;
  net_->endCode = 0;
  net_->SetMessageWindowText("networkmode_090");
  if (kxNetTCPReceiveCtrl* receive = net_->GetReceiveCtrl()) {
    registered_[0] = !receive->HasHandler(kNetMessageCharaSelect);
    registered_[1] = !receive->HasHandler(kNetMessageStageSelect);
    receive->RegisterHandler(kNetMessageCharaSelect, this, &kxSceneBattleSettingRankMatch::OnCharaMessage);
    receive->RegisterHandler(kNetMessageStageSelect, this, &kxSceneBattleSettingRankMatch::OnStageMessage);
  }
  ChangeState(kStateBuild);
}

void kxSceneBattleSettingRankMatch::End() {
  if (net_ != nullptr && net_->GetReceiveCtrl() != nullptr) {
    if (registered_[0]) net_->GetReceiveCtrl()->RemoveHandler(kNetMessageCharaSelect);
    if (registered_[1]) net_->GetReceiveCtrl()->RemoveHandler(kNetMessageStageSelect);
  }
  registered_[0] = registered_[1] = false;
  DeleteTasks();
}

void kxSceneBattleSettingRankMatch::OnCharaMessage(const kxNetPacketHeader* /*header*/, const void* message,
                                                   uint32_t size) {
  kxReadCharaSelectMessage(message, size, &peer_);
}

void kxSceneBattleSettingRankMatch::OnStageMessage(const kxNetPacketHeader* /*header*/, const void* message,
                                                   uint32_t size) {
  kxReadStageSelectMessage(message, size, &peerStage_);
}

void kxSceneBattleSettingRankMatch::StateBuild(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneBattleSettingRankMatch* self = RankSelf(scene);
  self->BuildLocalSetting();
  self->ChangeState(kStateWait);
}

void kxSceneBattleSettingRankMatch::StateWait(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kStateHandshake);
}

void kxSceneBattleSettingRankMatch::StateHandshake(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneBattleSettingRankMatch* self = RankSelf(scene);
  if (self->Handshake() || self->step_ != 6) return;
  if (!self->ApplyPeerSetting()) {
    self->LosePeer();
    return;
  }
  self->ChangeState(kStateBattle);
}

void kxSceneBattleSettingRankMatch::StateBattle(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleSettingRankMatch* self = RankSelf(scene);
  kxSceneManager* scenes = RankScenes();
  if (scenes == nullptr) return;
  if (phase == kEnter) {
    scenes->ScenePush(kLoadingScene);
    self->loadingOpened_ = true;
    return;
  }
  // Back on top once the loading and the battle are over.
  if (phase == kFrame && self->loadingOpened_ && scenes->GetCurrentSceneId() == kSceneId &&
      scenes->GetPendingRequest() == nullptr)
    scenes->ScenePop();
}

void kxSceneBattleSettingRankMatch::BuildLocalSetting() {
  kxSaveData* save = GetSaveData();
  const kxRankMatchPresetRecord preset =
      save != nullptr ? kxReadRankMatchPreset(*save->collection.GetRankMatchPreset()) : kxRankMatchPresetRecord{};
  local_ = kxNetSelectCharaRecord::Zero(kxNetSelectCharaRecord::kNothing);
  localStage_ = kxNetSelectStageRecord{kxNetSelectCharaRecord::kNothing, 0, 0};
  local_.charaId = static_cast<uint8_t>(preset.charaId);
  local_.appearanceA = static_cast<uint8_t>(preset.appearanceA);
  local_.appearanceB = static_cast<uint8_t>(preset.appearanceB);
  // A look that is no longer unlocked is worn as the default one.
  if (!CustomizeIsCostumeValid(preset.charaId, preset.appearanceA)) local_.appearanceA = local_.appearanceB = 0;
  local_.rateIndex = preset.rateIndex;
  local_.flag = preset.human != 0 ? 1 : 0;
  if (const kxSaveCharaRecord* chara = save != nullptr ? save->GetCharacterRecord(preset.charaId) : nullptr) {
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t index = preset.custom[k];
      if (index < 4) local_.entries[k] = kxNetCustomEntryOf(k < 2 ? chara->effects[index] : chara->effects2[index]);
    }
  }
  if (preset.supportId > 0) {
    local_.supportId = static_cast<uint8_t>(preset.supportId);
    local_.supportA = static_cast<uint8_t>(preset.supportA);
    local_.supportB = static_cast<uint8_t>(preset.supportB);
    if (!CustomizeIsCostumeValid(preset.supportId, preset.supportA)) local_.supportA = local_.supportB = 0;
  }
  // Both machines must name a stage of the table: a preset stage the table
  // lacks is sent and fought on as its first entry.
  int32_t stageIndex = kxNetRankMatchStageTable::FindStageIndex(preset.stageKey);
  if (stageIndex < 0) stageIndex = 0;
  localStage_.choice = static_cast<uint8_t>(stageIndex);
  localStage_.gimmick = preset.gimmick == 1 ? 1 : 0;

  if (kxDuelParam* param = RankDuelParam()) {
    for (int32_t side = 0; side < 2; ++side)
      if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuFlag(0);
    SetRankSide(param->GetPlayerParam(localSide_), local_, local_.appearanceB, local_.supportB, 0);
    if (localSide_ == 0)
      param->SetStage(0, static_cast<int32_t>(kxNetRankMatchStageTable::GetStageIdAt(stageIndex)), localStage_.gimmick);
  }
  if (localSide_ == 0 && save != nullptr) save->collection.battleMusicSide = preset.music;
  step_ = 0;
  counter_ = 0;
  peer_ = kxNetSelectCharaRecord::Zero(kxNetSelectCharaRecord::kNothing);
  peerStage_ = kxNetSelectStageRecord{};
}

void kxSceneBattleSettingRankMatch::SendRecord() {
  local_.phase = static_cast<uint8_t>(step_);
  uint8_t message[kNetCharaSelectMessageBytes];
  kxWriteCharaSelectMessage(local_, message);
  net_->SendGameMessage(message, sizeof message);
}

void kxSceneBattleSettingRankMatch::SendStage() {
  localStage_.phase = static_cast<uint8_t>(step_);
  uint8_t message[kNetStageSelectMessageBytes];
  kxWriteStageSelectMessage(localStage_, message);
  net_->SendGameMessage(message, sizeof message);
}

void kxSceneBattleSettingRankMatch::LosePeer() {
  stopped_ = true;
  net_->OpenMessageWindow();
  kxNetSetDuelReturnType(0);
  net_->endCode = 6;
  net_->OpenMessageWindow();
  if (kxSceneManager* scenes = RankScenes()) scenes->SceneChange(kDisconnectScene);
}

void kxSceneBattleSettingRankMatch::Tick() {
  if (kxNetWaitTimeout(&counter_)) LosePeer();
}

bool kxSceneBattleSettingRankMatch::Handshake() {
  if (!stopped_ && net_->IsDisconnectDialogOpen()) {
    stopped_ = true;
    net_->OpenMessageWindow();
    return true;
  }
  if (stopped_) return true;
  if (net_->endCode > 0) {
    if (kxSceneManager* scenes = RankScenes()) scenes->ScenePop();
    return true;
  }
  const uint8_t peerStep = peer_.phase, peerStage = peerStage_.phase;
  switch (step_) {
    case 0:
      step_ = 1;
      SendRecord();
      break;
    case 1:
      if (peerStep == 1 || peerStep == 2) {
        counter_ = 0;
        step_ = 2;
      } else {
        Tick();
      }
      SendRecord();
      break;
    case 2:
      if (peerStep == 2 || peerStage == 3) {
        counter_ = 0;
        step_ = 3;
        SendRecord();
        SendStage();
      } else {
        Tick();
        SendRecord();
      }
      break;
    case 3:
      if (peerStage == 3 || peerStage == 4) {
        counter_ = 0;
        step_ = 4;
      } else {
        Tick();
        SendRecord();
      }
      SendStage();
      break;
    case 4:
      if (peerStage == 4) {
        step_ = 5;
      } else {
        Tick();
        SendStage();
      }
      break;
    case 5:
      if (net_->IsMessageWindowReady())
        step_ = 6;
      else
        net_->OpenMessageWindow();
      break;
    default: break;
  }
  return stopped_;
}

bool kxSceneBattleSettingRankMatch::ApplyPeerSetting() {
  if (!kxNetBattleSelectChar::IsLoadable(peer_)) return false;
  // Side 1 fights on side 0's stage: an index outside the table cannot be
  // fought on here.
  if (localSide_ == 1 && peerStage_.choice >= kxNetRankMatchStageTable::GetCount()) return false;
  kxDuelParam* param = RankDuelParam();
  if (param == nullptr) return true;
  kxDuelInput* own = param->GetPlayerParam(localSide_);
  if (own == nullptr) return true;
  // A clash gives way on side 1 on both machines: side 0 changes the
  // peer's colours, side 1 its own, so that both fight the same looks.
  const kxAppearanceTriple ownChara = own->GetCharacterTriple();
  const kxAppearanceTriple ownSupport = own->GetSupportTriple();
  int32_t peerColour = peer_.appearanceB, peerSupportColour = peer_.supportB;
  if (localSide_ == 0) {
    peerColour =
        kxUiBattleSelectChar::ResolveColour(peer_.charaId, peer_.appearanceA, peer_.appearanceB, ownChara.charaId,
                                            ownChara.a, ownChara.b, ownSupport.charaId, ownSupport.a, ownSupport.b);
    peerSupportColour =
        kxUiBattleSelectChar::ResolveColour(peer_.supportId, peer_.supportA, peer_.supportB, ownChara.charaId,
                                            ownChara.a, ownChara.b, ownSupport.charaId, ownSupport.a, ownSupport.b);
  } else {
    const int32_t peerSupport = peer_.supportId > 0 ? peer_.supportId : 0;
    own->SetColour(kxUiBattleSelectChar::ResolveColour(ownChara.charaId, ownChara.a, ownChara.b, peer_.charaId,
                                                       peer_.appearanceA, peer_.appearanceB, peerSupport,
                                                       peer_.supportA, peer_.supportB));
    if (ownSupport.charaId > 0)
      own->SetSupport(ownSupport.charaId, ownSupport.a,
                      kxUiBattleSelectChar::ResolveColour(ownSupport.charaId, ownSupport.a, ownSupport.b, peer_.charaId,
                                                          peer_.appearanceA, peer_.appearanceB, peerSupport,
                                                          peer_.supportA, peer_.supportB));
  }
  SetRankSide(param->GetPlayerParam(1 - localSide_), peer_, peerColour, peerSupportColour, 1 - localSide_);
  if (localSide_ == 1)
    param->SetStage(0, static_cast<int32_t>(kxNetRankMatchStageTable::GetStageIdAt(peerStage_.choice)),
                    peerStage_.gimmick == 1 ? 1 : 0);
  return true;
}
