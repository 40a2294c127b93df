#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"

#include <cmath>

#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_qj_ghha_l.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez_qj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "effects/zokxview.h"
#include "kxcmncameraoperator.h"
#include "kxkernelmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_WEK_QJ, "kxPlayer_6_WEK_QJ", kxPlayer_6_WEK_Base);

namespace {

constexpr int32_t kQjActGhhaLeader = 125;
// The conditions a held disc ends.
constexpr int32_t kQjNoDiscConditions[3] = {48, 55, 56};
// The illusion's distance in camera lengths and its base scale.
constexpr float kQjEffectDistance = 10.0f;
constexpr float kQjEffectScale = 20.0f / 100.0f;
constexpr float kQjTwoPi = 6.28318530717958647692f;

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Length(const zokxVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

zokxVector3 Scaled(const zokxVector3& v, float s) { return zokxVector3(v.x * s, v.y * s, v.z * s); }

}  // namespace

kxPlayer_6_WEK_QJ::kxPlayer_6_WEK_QJ(kxCharacterManager& manager) : kxPlayer_6_WEK_Base(manager) {
  ghaEffectOn = 0;
  AdoptOwnStand(manager, kxNew<kxStand_6_QEZ_QJ>(manager), kStandCharaId);
  SetModeRoutes(0);
}

kxPlayer_6_WEK_QJ::kxPlayer_6_WEK_QJ() {
  standCharaId = kStandCharaId;
  SetModeRoutes(0);
}

kxPlayer_6_WEK_QJ::~kxPlayer_6_WEK_QJ() {
  ReleaseOwnStand();
  ghaEffect.Release();
}

kxStand_6_QEZ_QJ* kxPlayer_6_WEK_QJ::GetQezStand() const {
  return IsKindOf<kxStand_6_QEZ_QJ>(static_cast<kxPlayer*>(GetStandCharacter()));
}

// ---- Set-up and actions

void kxPlayer_6_WEK_QJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                    const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_6_WEK_Base::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  ghaEffect.Load(kGhaEffectFile, kGhaEffectChunk, nullptr, 0);
  // The Stand's part the fighter wears.
  if (const char* code = ::GetCharaParamText(kStandCharaId, "01ID"))
    if (*code != '\0') AttachPartModel(code, code, nullptr, code);
}

void kxPlayer_6_WEK_QJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_6_WEK_Base::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  if (auto* leader = kxNew<kxPlAct_6_WEK_QJ_GHHA_L>(this, &m, "GHA_Leader", 6))
    if (!m.RegisterAction(kQjActGhhaLeader, leader)) kxDelete(leader);
}

void kxPlayer_6_WEK_QJ::ResetMoveState() {
  kxPlayer_6_WEK_Base::ResetMoveState();
  ghaEffectOn = 0;
}

// ---- Discs

int32_t kxPlayer_6_WEK_QJ::DiscConditionOf(const kxMotionEventRecord& event) {
  const kxmotion::Field name(event.text);
  if (name.Is("DISC_GET_SPM")) return 48;
  if (name.Is("DISC_GET_HHA")) return 55;
  if (name.Is("DISC_GET_GHA")) return 56;
  return -1;
}

void kxPlayer_6_WEK_QJ::StealDisc(int32_t conditionId) {
  TakeDiscs(conditionId, {kQjNoDiscConditions[0], kQjNoDiscConditions[1], kQjNoDiscConditions[2]});
}

void kxPlayer_6_WEK_QJ::HandOverDisc(kxPlayerItemStock* receiver) {
  if (receiver == nullptr) return;
  receiver->CanPlace(kDiscKind);
  if (itemStock.GetCount(kDiscKind) > 1) itemStock.Transfer(kDiscKind, receiver);
}

// ---- Commands, flags and keys

void kxPlayer_6_WEK_QJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field command(event->text);
    const int32_t condition = DiscConditionOf(*event);
    if (condition >= 0) {
      StealDisc(condition);
    } else if (command.Is("GHA_EFF_ON")) {
      ghaEffectOn = 1;
      ghaEffect.SetFrame(0);
      ghaEffect.SetSpeed(1.0f);
    } else if (command.Is("GHA_EFF_SET_ANM_SPD")) {
      ghaEffectOn = 1;
      ghaEffect.SetSpeed(event->value);
    } else if (command.Is("GHA_EFF_SET_ANM_TIME")) {
      ghaEffectOn = 1;
      // Frames at 30 a second into animation units.
      ghaEffect.SetFrame(event->a0 * 3000 / 30);
    } else if (command.Is("GHA_EFF_OFF")) {
      ghaEffectOn = 0;
    }
  }
  kxPlayer_6_WEK_Base::ExecMotionCommand(event, next);
}

void kxPlayer_6_WEK_QJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_6_WEK_Base::GetConditionFlags(flags);
  if (flags != nullptr) *flags |= kQezFlag;
}

void kxPlayer_6_WEK_QJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  AddCommonCpuKeys(keys);
  static const kxHashedName qez("STAND_QEZ");
  if (keys != nullptr) keys->push_back(qez.hash);
  kxPlayer_6_WEK_Base::EvalCpuCondition(keys);
}

// ---- Looks

void kxPlayer_6_WEK_QJ::OnPartVisibility(int32_t value) {
  kxPlayer_6_WEK_Base::OnPartVisibility(value);
  if (GetModel() != nullptr) ShowQezLook(true);
}

void kxPlayer_6_WEK_QJ::OnCloneAnm(kxGameObjAttachDraw* clone) {
  kxPlayer_6_WEK_Base::OnCloneAnm(clone);
  if (clone != nullptr) ShowQezCloneFace(*clone, true);
}

// ---- The illusion

zokxMatrix44 kxPlayer_6_WEK_QJ::ComputeGhaEffectMatrix(const zokxCamera* camera, const zokxView* view, int32_t facing) {
  zokxVector3 position(0.0f, 0.0f, 0.0f), look(0.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 0.0f);
  zokxVector3 scale(1.0f, 1.0f, 1.0f);
  if (camera != nullptr) {
    const zokxVector3 d = Sub(camera->target, camera->eye);
    position = zokxVector3(camera->eye.x + kQjEffectDistance * d.x, camera->eye.y + kQjEffectDistance * d.y,
                           camera->eye.z + kQjEffectDistance * d.z);
    look = Scaled(d, -1.0f);
    up = camera->up;
    if (view != nullptr) {
      // Half the angle in 1/65536 of a turn, rounded half away from zero.
      const float angle = camera->fieldOfView * 65536.0f / 720.0f;
      const int32_t h = static_cast<int32_t>(angle + (angle < 0.0f ? -0.5f : 0.5f));
      const float t = std::tan(static_cast<float>(h) * kQjTwoPi / 65536.0f);
      const float aspect = view->viewportWidth != 0.0f ? view->viewportHeight / view->viewportWidth : 0.0f;
      scale = zokxVector3(kQjEffectScale * t, 1.0f, aspect * kQjEffectScale * t);
    }
  }
  if (facing == 0) scale.x = -scale.x;
  const float lookLength = Length(look);
  const zokxVector3 second = lookLength > 0.0f ? Scaled(look, -1.0f / lookLength) : zokxVector3(0.0f, 1.0f, 0.0f);
  zokxVector3 first = Cross(second, up);
  const float firstLength = Length(first);
  if (firstLength > 0.0f) first = Scaled(first, 1.0f / firstLength);
  // Scaled first, then turned onto the axes, then moved.
  return zokxMatrix44::FromColumns(Scaled(first, scale.x), Scaled(second, scale.y), Scaled(up, scale.z), position);
}

zokxMatrix44 kxPlayer_6_WEK_QJ::ComputeGhaEffectMatrix() const {
  const kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const zokxCamera* camera = cameras != nullptr ? cameras->GetCurrent() : nullptr;
  const zokxView* view = screens != nullptr && camera != nullptr ? screens->GetCurrentView() : nullptr;
  return ComputeGhaEffectMatrix(camera, view, GetFacing());
}

void kxPlayer_6_WEK_QJ::PostCtrlCameraAfter() {
  kxPlayer_6_WEK_Base::PostCtrlCameraAfter();
  if (ghaEffectOn == 0) return;
  const kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (cameras == nullptr || cameras->current != kHeldCameraSlot) {
    ghaEffect.matrix = ComputeGhaEffectMatrix();
    ghaEffect.useMatrix = 1;
  }
  ghaEffect.Update();
}

void kxPlayer_6_WEK_QJ::DrawBody() {
  kxPlayer_6_WEK_Base::DrawBody();
  if (IsModelVisible() != 0 && ghaEffectOn != 0) ghaEffect.Draw();
}
