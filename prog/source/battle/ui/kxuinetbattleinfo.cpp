#include "battle/ui/kxuinetbattleinfo.h"

#include <algorithm>

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetuserid.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

// The name stands this far in from the plate's node, toward the screen's
// middle, and just in front of the plate.
constexpr float kNameInset = 30.0f;
constexpr float kNameDepth = -0.1f;
// The plates' tasks stop with the online network step's blocks.
constexpr uint32_t kPlateTaskMask = 0xFFFDFFF4u;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

}  // namespace

kxUiNetBattleInfo::kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiNetBattleInfo::SetupBattle(int32_t side, kxUiObject* anchor, const char* node) {
  side_ = side;
  if (plate_ != nullptr) return;
  plate_ = elements.CreateAnmAttached(kFile, kLayout, node, anchor, "matrix");
  if (plate_ == nullptr) return;
  plate_->SetVisible(1);
  const kxNetManager* net = kxNetManager::GetInstance();
  if (side == (net != nullptr ? net->GetLocalSide() : 0)) {
    icon_ = elements.CreateAnmAttached(kFile, kIcon, kIconNode, plate_, "matrix");
    if (icon_ != nullptr) {
      icon_->SetVisible(1);
      icon_->Hold();
      RefreshIcon();
    }
  }
  PushHeap();
  name_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (name_ == nullptr) return;
  elements.Add(name_);
  name_->SetColorBytes(0xFFFFFFFFu);
  name_->SetAnchor(side == 0 ? 7 : 1);
  name_->SetSize(20.0f, 20.0f);
  name_->Setup(plate_, kNameNode, "matrix", 0);
  name_->SetOffsetXYZ(side == 0 ? kNameInset : -kNameInset, name_->GetOffset().y, kNameDepth);
  name_->SetFit(3, 300.0f);
}

void kxUiNetBattleInfo::SetupPlate(int32_t side, kxUiObject* parent, const char* node, int32_t textKind,
                                   int32_t connection, int32_t voice, int32_t shift) {
  side_ = side;
  if (plate_ != nullptr) return;
  const bool second = side == 1;
  plate_ = elements.CreateAnmAttached(kFile, second ? kPlate2p : kPlate1p, node, parent, "matrix");
  if (plate_ == nullptr) return;
  plate_->SetVisible(1);
  const char* iconNode =
      second ? "dmy_online_cmn00_platelayout_2p_icon_tusin" : "dmy_online_cmn00_platelayout_1p_icon_tusin";
  const char* nameNode = second ? "dmy_txt_online_cmn00_platelayout_2p_id" : "dmy_txt_online_cmn00_platelayout_1p_id";
  const char* voiceNode =
      second ? "dmy_online_cmn00_platelayout_2p_icon_voice" : "dmy_online_cmn00_platelayout_1p_icon_voice";
  const kxNetManager* net = kxNetManager::GetInstance();
  if (connection != 0 && side == (net != nullptr ? net->GetLocalSide() : 0)) {
    icon_ = elements.CreateAnmAttached(kFile, kIcon, iconNode, plate_, "matrix");
    if (icon_ != nullptr) {
      icon_->SetVisible(1);
      icon_->Hold();
      if (second) {
        const zokxVector3 offset{-40.0f, 0.0f, 0.0f};
        icon_->SetOffset(&offset);
      }
      RefreshIcon();
    }
  }
  if (voice != 0) {
    voice_ = elements.CreateAnmAttached(kFile, kVoiceIcon, voiceNode, plate_, "matrix");
    if (voice_ != nullptr) voice_->SetVisible(1);
  }
  PushHeap();
  name_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (name_ == nullptr) return;
  elements.Add(name_);
  name_->SetColorBytes(0xFFFFFFFFu);
  name_->SetAnchor(second ? 7 : 1);
  name_->SetSize(20.0f, 20.0f);
  name_->Setup(plate_, nameNode, "matrix", 0);
  float x = side == 0 && shift != 0 ? 40.0f : 0.0f;
  float y = name_->GetOffset().y;
  if (textKind == 1) {
    name_->SetScale(0.8125f, 0.8125f, 1.0f);
    y += 2.0f;
  }
  name_->SetOffsetXYZ(x, y, kNameDepth);
  name_->SetFit(3, 295.0f);
}

void kxUiNetBattleInfo::CreateForBothSides(kxUiNetBattleInfo* (&slots)[2], kxUiObject* const (&parents)[2],
                                           const char* const (&nodes)[2]) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  for (int32_t side = 0; side < 2; ++side) {
    if (parents[side] == nullptr) continue;
    auto* plate = kxNew<kxUiNetBattleInfo>("kxUiNetBattleInfo::Ctrl", 28, kPlateTaskMask, "kxUiNetBattleInfo::Draw",
                                           115, kPlateTaskMask);
    if (plate == nullptr) continue;
    plate->SetupPlate(side, parents[side], nodes[side], 1, 1, 0, 0);
    plate->SetPlayerName(duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr);
    slots[side] = plate;
  }
}

void kxUiNetBattleInfo::DeleteBothSides(kxUiNetBattleInfo* (&slots)[2]) {
  for (kxUiNetBattleInfo*& slot : slots) {
    if (slot == nullptr) continue;
    kxDelete(slot);
    slot = nullptr;
  }
}

void kxUiNetBattleInfo::SetPlayerName(const kxDuelInput* settings) {
  if (name_ == nullptr) return;
  kxNetUserId user;
  if (settings != nullptr) user.Set(settings->GetPlatformUserId());
  name_->SetText(user.GetName().c_str());
}

void kxUiNetBattleInfo::AddDepthOffset(float z) {
  if (icon_ != nullptr) {
    zokxVector3 offset = icon_->GetOffset();
    offset.z += z;
    icon_->SetOffset(&offset);
  }
  if (name_ != nullptr) {
    const zokxVector3 at = name_->GetOffset();
    name_->SetOffsetXYZ(at.x, at.y, at.z + z);
  }
}

void kxUiNetBattleInfo::RefreshIcon() {
  if (icon_ == nullptr) return;
  const int32_t level = std::min(kxNetworkWrapper::GetConnectionQuality(), 3);
  icon_->SetTime(std::max(level, 0) * 100);
  sinceRefresh_ = 0;
}

void kxUiNetBattleInfo::Ctrl() {
  // Frames since the last refresh, against the refresh time at the
  // running frame rate.
  ++sinceRefresh_;
  if (sinceRefresh_ * 1000000 >= kRefreshMicroseconds * FrameRate()) RefreshIcon();
  if (plate_ != nullptr) {
    if (zokxTransformNode* base = icon_ == nullptr ? plate_->FindNode(zokxChunkKey::Make(kIconBase)) : nullptr)
      base->value = 0.0f;
    if (zokxTransformNode* base = voice_ == nullptr ? plate_->FindNode(zokxChunkKey::Make(kIconBase01)) : nullptr)
      base->value = 0.0f;
  }
  kxUiObjectBase::Ctrl();
}
