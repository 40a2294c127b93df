// The horse: set-up, bone tables, state machine, the operations the rider
// calls, the horse's motion-event handlers, its frame steps and the rider's
// limbs in stirrups and reins.

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"

#include <cfloat>
#include <cstring>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxcharacter_base/kxbodymodel.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxCharacter_Horse, "kxCharacter_Horse", kxCharacterBase);

namespace {

const char* const kNoDisp = "NoDisp";
const char* const kIn = "In";
const char* const kOut = "Out";
const char* const kRiding = "Riding";
const char* const kForcedOut = "ForcedOut";
const char* const kOwnerThrown = "OwnerThrown";
const char* const kAura = "AURA";
const char* const kAuraMembers[] = {"HEAD_01",   "UPPER_L_01", "UPPER_R_01", "FOREARM_L_01", "FOREARM_R_01",
                                    "CALF_L_01", "CALF_R_01",  "THIGH_L_01", "THIGH_R_01"};
// The rider's action while it receives a super-attack cinematic.
constexpr int32_t kActSuperAttackReceive = 126;
// The battle direction kind during which the horse is not drawn.
constexpr int32_t kDirectionNoHorse = 16;
constexpr int32_t kGroundEffectId = 50;

// A 32-character text field of an event as a terminated string.
struct Text {
  explicit Text(const char (&field)[32]) {
    std::memcpy(value, field, sizeof field);
    value[32] = '\0';
  }
  char value[33];
};

// The stirrup and rein bones of one horse.
struct BoneTable {
  int32_t charaId;
  const char* footIn[2];
  const char* footOut;
  const char* stirrup[2];  // left, right coordinate
  const char* reins[4];
  const char* hand;
  const char* rein[2];
  int32_t cords;
};

const BoneTable kBoneTables[] = {
    {73,
     {"l stirrup20", "l stirrup21"},
     "l stirrup10",
     {"l stirrup21", "r stirrup21"},
     {"reins1", "reins2", nullptr, nullptr},
     "l hand",
     {"c reins101", "c reins102"},
     0},
    {74,
     {nullptr, nullptr},
     nullptr,
     {"", ""},
     {"cord 02", "cord 01", nullptr, nullptr},
     "r hand",
     {"7xez01t0 c reins101", "7yiw01t0 c reins102"},
     1},
    {89,
     {"saddle 02", nullptr},
     "saddle 01",
     {"l stirrup21", "r stirrup21"},
     {"cord 01", "cord 02", "cord 02", "cord 01"},
     "l hand",
     {"c reins101", "c reins102"},
     0},
    {103,
     {"saddle 02", nullptr},
     "saddle 01",
     {"l stirrup21", "r stirrup21"},
     {"cord 01", "cord 02", "cord 02", "cord 01"},
     "l hand",
     {"c reins101", "c reins102"},
     0},
};

void Push(zokxVector<zokxString>& list, const char* name) {
  if (name != nullptr) list.push_back(zokxString(name));
}

// Horse 73's right stirrup bones are its left ones with "r" for "l".
zokxString RightOf(const char* leftName) {
  zokxString s(leftName);
  if (!s.empty() && s[0] == 'l') s[0] = 'r';
  return s;
}

}  // namespace

// ---- Lettering placement ----

void kxLetteringPlacement::Init(const zokxVector3& at, float first, float secondValue, float s) {
  position = at;
  second.Set(0.0f, 0.0f, 0.0f);
  a = first;
  b = secondValue;
  scale = s;
  flags[0] = flags[1] = flags[2] = 1;
  rate = 1.0f;
}

void kxLetteringPlacement::ToParam(kxUiSoundEffectParam* out) const {
  if (out == nullptr) return;
  out->position[0] = position.x;
  out->position[1] = position.y;
  out->position[2] = position.z;
  out->offset[0] = second.x;
  out->offset[1] = second.y;
  out->offset[2] = second.z;
  out->scale = scale;
  out->rotation = a;
  out->autoRemove = static_cast<uint32_t>(flags[0]);
  out->hideOthers = static_cast<uint32_t>(flags[1]);
  out->playSound = static_cast<uint32_t>(flags[2]);
}

// ---- Construction ----

kxCharacter_Horse::kxCharacter_Horse(kxCharacterManager& manager) : kxCharacterBase(manager) {
  RegisterStates();
  states_.RequestState(kNoDisp);
}

kxCharacter_Horse::~kxCharacter_Horse() {
  if (rider_ != nullptr) rider_->ForgetHorse(this);
  GetBodyShapes().Clear();
  GetAttackShapes().Clear();
  GetGuardPointShapes().Clear();
  GetGuardResponseShapes().Clear();
  if (kxGameObjDraw* model = GetModel()) {
    SetModel(nullptr);
    kxDelete(model);
  }
}

void kxCharacter_Horse::RegisterStates() {
  using H = kxCharacter_Horse;
  struct Row {
    const char* name;
    void (H::*enter)(zokxString);
    void (H::*leave)(zokxString);
    int32_t (H::*update)(int32_t);
  };
  const Row rows[] = {
      {kNoDisp, &H::OnEnterNoDisp, &H::OnLeaveNoDisp, &H::UpdateNoDisp},
      {kIn, &H::OnEnterIn, &H::OnLeaveIn, &H::UpdateIn},
      {kOut, &H::OnEnterOut, &H::OnLeaveOut, &H::UpdateOut},
      {kRiding, &H::OnEnterRiding, &H::OnLeaveRiding, &H::UpdateRiding},
      {kForcedOut, &H::OnEnterForcedOut, &H::OnLeaveForcedOut, &H::UpdateForcedOut},
      {kOwnerThrown, &H::OnEnterOwnerThrown, &H::OnLeaveOwnerThrown, &H::UpdateOwnerThrown},
  };
  for (const Row& row : rows) {
    states_.AddState(row.name, this, row.enter, row.leave);
    states_.AddStateEvent(row.name, "Update", this, row.update);
  }
}

// ---- Set-up ----

void kxCharacter_Horse::Setup(int32_t charaId, int32_t colour, int32_t variant, const kxCharaFileSet* riderFiles) {
  SetCharaId(charaId);
  SetColour(colour);
  SetCostumeIndex(variant);
  const zokxVector3 ahead(1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
  SetDirection(ahead, true);
  SetGroundNormal(up);
  SetGroundAttribute(0);
  if (rider_ != nullptr) SetMotionEffectLists(rider_->GetMotionEffectLists());
  leftFoot_ = rightFoot_ = hands_ = 0;

  const char* code = GetCharaCode();
  rideCoord_ = defaultRideCoord_ = zokxString(code != nullptr ? code : "") + "t0 ride_d";

  LoadCommonParams();

  if (GetModel() == nullptr) {
    const char* model = GetCharaModelCode(charaId, variant);
    const kxCharaFileTable* files = riderFiles != nullptr ? &riderFiles->fileTable : nullptr;
    if (kxCreateBodyModel(*this, charaId, model, model, files, colour) != nullptr)
      SetAnm(kAnmNeutral, 1.0f, -1, 0, 0, 0, 0);
  }

  // The horse's effects (its rider's steps and landings among them) play
  // on its own model.
  kxCharacterEffect* effects = GetEffects();
  if (GetModel() != nullptr) effects->Bind(this, GetModel());
  effects->AddGroup(kAura);
  for (const char* member : kAuraMembers) effects->AddToGroup(member, kAura);

  setupWord_ = 2;
  FillBoneTables(charaId);
}

void kxCharacter_Horse::FillBoneTables(int32_t charaId) {
  for (auto& foot : stirrupBones_)
    for (auto& list : foot) list.clear();
  for (auto& list : reinBones_) list.clear();
  stirrupCoord_[0] = stirrupCoord_[1] = handCoord_ = reinCoord_[0] = reinCoord_[1] = zokxString();
  cords_ = 0;
  for (const BoneTable& t : kBoneTables) {
    if (t.charaId != charaId) continue;
    const bool mirrored = charaId == 73;
    for (const char* name : t.footIn) {
      Push(stirrupBones_[0][0], name);
      if (name != nullptr) stirrupBones_[1][0].push_back(mirrored ? RightOf(name) : zokxString(name));
    }
    Push(stirrupBones_[0][1], t.footOut);
    if (t.footOut != nullptr) stirrupBones_[1][1].push_back(mirrored ? RightOf(t.footOut) : zokxString(t.footOut));
    stirrupCoord_[0] = t.stirrup[0];
    stirrupCoord_[1] = t.stirrup[1];
    for (int32_t i = 0; i < 4; ++i) Push(reinBones_[i], t.reins[i]);
    handCoord_ = t.hand;
    reinCoord_[0] = t.rein[0];
    reinCoord_[1] = t.rein[1];
    cords_ = t.cords;
  }
}

// ---- Rider ----

void kxCharacter_Horse::SetRider(kxPlayer_HorsebackStyle* rider) {
  if (rider != nullptr) rider_ = rider;
}

bool kxCharacter_Horse::IsRiderFrozen() const {
  if (rider_ == nullptr || !rider_->IsTimeStopped()) return false;
  if (followAnimations_ != 0) {
    const kxPlayerActionManager& actions = rider_->GetActionManager();
    if (IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr && actions.GetFrameCounter().wholeFrames <= 2)
      return false;
  }
  return true;
}

bool kxCharacter_Horse::IsRiderHolding() const {
  if (rider_ == nullptr) return true;
  return !rider_->IsCtrlEnabled() || rider_->IsInHitStop() || rider_->IsHitStopPending() || IsRiderFrozen();
}

// ---- Animation requests ----

int32_t kxCharacter_Horse::GetCurrentAnm() const {
  const kxGameObjDraw* model = GetModel();
  return model != nullptr ? model->anmId : -1;
}

void kxCharacter_Horse::RequestAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                   uint32_t conditionFlags, int32_t privateRow) {
  if (followAnimations_ == 1) SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

bool kxCharacter_Horse::RequestAnmEx(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                     uint32_t conditionFlags, int32_t privateRow) {
  if (followAnimations_ != 1) return false;
  return SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
}

void kxCharacter_Horse::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                       uint32_t conditionFlags, int32_t privateRow) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  int32_t mapped = anmId;
  if (rider_ != nullptr && rider_->RemapAnimationId(&mapped, anmId) && model->GetAnm(mapped, 0) != nullptr)
    anmId = mapped;
  if (model->GetAnm(anmId, 0) == nullptr) return;
  if (anmId == model->anmId && IsLoopPending()) return;
  kxCharacterBase::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

bool kxCharacter_Horse::GetAnmTiming(void** outPlayer, float* a, float* b) const {
  kxGameObjDraw* model = GetModel();
  const kxMotionRow* row = GetCurrentMotionRow();
  if (model == nullptr || row == nullptr) return false;
  if (outPlayer != nullptr) *outPlayer = &model->GetMainPlayer();
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row);
  if (a != nullptr) std::memcpy(a, bytes + 100, sizeof(float));
  if (b != nullptr) std::memcpy(b, bytes + 104, sizeof(float));
  return true;
}

// ---- States ----

void kxCharacter_Horse::TakeRiderPlacement() {
  if (rider_ == nullptr) return;
  SetPosition(rider_->GetPositionRef());
  SetGroundPosition(*rider_->GetPositionAddress());
  SetSubDirection(rider_->GetMoveDirection());
  SetDirection(rider_->GetFacingTarget(), true);
  ResetMove();
}

void kxCharacter_Horse::DropRider() {
  if (rider_ == nullptr) return;
  rider_->riding = 0;
  rider_->EnableBodyCapsule();
}

void kxCharacter_Horse::OnEnterNoDisp(zokxString previous) {
  (void)previous;
  HideModel();
}

void kxCharacter_Horse::OnEnterIn(zokxString previous) {
  (void)previous;
  ShowModel();
  TakeRiderPlacement();
}

void kxCharacter_Horse::OnEnterOut(zokxString previous) {
  (void)previous;
  DropRider();
  followAnimations_ = 0;
  TakeRiderPlacement();
}

void kxCharacter_Horse::OnLeaveOut(zokxString next) {
  (void)next;
  followAnimations_ = 1;
}

void kxCharacter_Horse::OnEnterForcedOut(zokxString previous) {
  (void)previous;
  DropRider();
  followAnimations_ = 0;
}

void kxCharacter_Horse::OnLeaveForcedOut(zokxString next) {
  (void)next;
  followAnimations_ = 1;
  if (rider_ != nullptr) rider_->throwOffLock = 0;
}

void kxCharacter_Horse::OnEnterOwnerThrown(zokxString previous) {
  OnEnterForcedOut(previous);
  zokxVector3 start(0.0f, 0.0f, 0.0f);
  if (const kxStageObjectManager* stage = kxStageObjectManager::Get())
    stage->GetStartPosition(&start, rider_ != nullptr ? rider_->GetSide() : 0);
  const zokxVector3& p = GetPositionRef();
  SetPosition(zokxVector3(p.x, p.y, start.z));
  ResetMove();
}

void kxCharacter_Horse::OnLeaveOwnerThrown(zokxString next) { OnLeaveForcedOut(next); }

int32_t kxCharacter_Horse::UpdateNoDisp(int32_t argument) {
  (void)argument;
  return 1;
}

int32_t kxCharacter_Horse::UpdateIn(int32_t argument) {
  (void)argument;
  if (IsAnmEnd()) states_.RequestState(kRiding);
  return 1;
}

int32_t kxCharacter_Horse::UpdateOut(int32_t argument) {
  (void)argument;
  if (IsAnmEnd()) states_.RequestState(kNoDisp);
  return 1;
}

int32_t kxCharacter_Horse::UpdateRiding(int32_t argument) {
  (void)argument;
  return 1;
}

int32_t kxCharacter_Horse::UpdateForcedOut(int32_t argument) {
  (void)argument;
  const int32_t anm = GetCurrentAnm();
  if (anm != kAnmRideOff) {
    const bool landed = GetGroundState() != kInAir;
    const bool waiting = (anm != kAnmRideNeutral && !IsAnmEnd()) || !landed;
    if (IsLoopPending() || !waiting) kxCharacterBase::SetAnm(kAnmRideOff, 1.0f, -1, 0, 0, 0, 0);
    return 1;
  }
  if (IsAnmEnd()) states_.RequestState(kNoDisp);
  return 1;
}

int32_t kxCharacter_Horse::UpdateOwnerThrown(int32_t argument) {
  (void)argument;
  if (GetGroundState() != kInAir && GetCurrentAnm() != kAnmRideThrown)
    kxCharacterBase::SetAnm(kAnmRideThrown, 1.0f, -1, 0, 0, 0, 0);
  else if (IsAnmEnd())
    states_.RequestState(kNoDisp);
  return 1;
}

void kxCharacter_Horse::Vanish() {
  states_.ChangeState(kNoDisp);
  HideModel();
  ResetAttackShapes();
  DisableBodyCapsule();
  DisableBodyShape("");
}

// ---- Placement ----

zokxTransformNode* kxCharacter_Horse::FindRideNode() const {
  const kxGameObjDraw* model = GetModel();
  if (model == nullptr) return nullptr;
  // The ride coordinate's full name is the code, "t0 " and its part name.
  const char* full = rideCoord_.c_str();
  const char* part = std::strstr(full, "t0 ");
  zokxTransformNode* node = model->FindCoord(part != nullptr ? part + 3 : full, 0);
  return node != nullptr ? node : model->FindCoord("ride_d", 0);
}

bool kxCharacter_Horse::GetRideMatrix(zokxMatrix44* out) const {
  const zokxTransformNode* node = out != nullptr ? FindRideNode() : nullptr;
  if (node == nullptr) return false;
  *out = node->world[node->worldIndex];
  return true;
}

void kxCharacter_Horse::RefreshRideCoord() {
  if (zokxTransformNode* node = FindRideNode()) node->UpdateWorldChain();
}

void kxCharacter_Horse::PlaceAtRider() {
  if (rider_ == nullptr) return;
  SetPosition(rider_->GetPositionRef());
  ResetMove();
  ResetGroundNormal();
  SetUp(zokxVector3(0.0f, 0.0f, 1.0f));
}

void kxCharacter_Horse::SetTransform(const zokxVector3& position, const zokxVector3& direction) {
  SetPosition(position);
  SetDirection(direction, true);
  SaveSnapshot(0);
  SaveSnapshot(1);
}

void kxCharacter_Horse::FollowMirror(int32_t force) {
  (void)force;
  kxGameObjDraw* model = GetModel();
  const kxGameObjDraw* riderModel = rider_ != nullptr ? rider_->GetModel() : nullptr;
  if (model != nullptr && riderModel != nullptr) model->SetMirrorMode(riderModel->GetFlip());
}

void kxCharacter_Horse::ResetDamageSpec() { damageSpec_ = kxDamageSpec(); }

// ---- Replaced queries ----

float kxCharacter_Horse::GetSpeedRate() const {
  if (kxBattleDirectionManager::IsDirecting(-1) || kxIsCameraAnimating()) return 1.0f;
  return kxCharacterBase::GetSpeedRate();
}

float kxCharacter_Horse::GetBodyCapsuleRadius() const {
  return rider_ != nullptr ? rider_->GetBodyCapsuleRadius() : kxCharacterBase::GetBodyCapsuleRadius();
}

zokxVector3* kxCharacter_Horse::GetExtraOffset(zokxVector3* out, float value) const {
  if (rider_ != nullptr) return static_cast<const kxCharacterBase*>(rider_)->GetExtraOffset(out, value);
  return kxCharacterBase::GetExtraOffset(out, value);
}

void kxCharacter_Horse::DrawBody() {
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionNoHorse, -1)) return;
  kxCharacterBase::DrawBody();
}

// ---- Motion events ----

int32_t kxCharacter_Horse::OnME_FWDVELOCITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  GetMovement().forwardSpeed = event->value;
  return 1;
}

int32_t kxCharacter_Horse::OnME_DRAWOBJ_DISABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  HideModelPart(Text(event->text).value, nullptr);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DRAWOBJ_ENABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  ShowModelPart(Text(event->text).value, nullptr);
  return 1;
}

int32_t kxCharacter_Horse::OnME_BODHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  EnableBodyCapsule();
  return 1;
}

int32_t kxCharacter_Horse::OnME_BODHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  DisableBodyCapsule();
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  EnableBodyShape(Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  DisableBodyShape(Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_SET_SIZE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const float a = static_cast<float>(event->a0), b = static_cast<float>(event->a1);
  const float c = event->a2 > 0 ? static_cast<float>(event->a2) : a;
  SetBodyShapeSizeTo(a, b, c, Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_RESET_SIZE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  ResetBodyShapeSize(Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_SET_OFFSET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetBodyShapeOffsetsTo(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2),
                        Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DMGHIT_RESET_OFFSET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetBodyShapeOffsetsTo(0.0f, 0.0f, 0.0f, Text(event->text).value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_ANM_SPEED_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetAnmSpeedRate(event->value);
  return 1;
}

int32_t kxCharacter_Horse::OnME_GUARDRESPONSEHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  GetGuardResponseShapes().Enable(0);
  return 1;
}

int32_t kxCharacter_Horse::OnME_GUARDRESPONSEHIT_OFF(const kxMotionEventRecord* event,
                                                     const kxMotionEventRecord* next) {
  (void)event, (void)next;
  ResetGuardResponseShapes();
  return 1;
}

int32_t kxCharacter_Horse::OnME_ENTRY_EFF_CTG(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const Text coord(event->text);
  GetEffects()->PlayOnCoordFixed(kxGetMotionEventEffectId(event->a0), "MOT_EV", coord.value, nullptr, 1, 0, nullptr,
                                 -1);
  return 1;
}

int32_t kxCharacter_Horse::OnME_SE_ON_ID(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (rider_ == nullptr) return 1;
  const Text name(event->text2);
  kxSndSys* snd = kxSndSys::GetInstance();
  const int32_t id = name.value[0] != '\0' ? (snd != nullptr ? snd->FindSoundIdByName(name.value) : -1) : event->a0;
  if (id >= 0) rider_->PlaySound(id, event->a1);
  return 1;
}

int32_t kxCharacter_Horse::OnME_MOTION_LOOP_COUNT_SET(const kxMotionEventRecord* event,
                                                      const kxMotionEventRecord* next) {
  (void)next;
  if (kxGameObjDraw* model = GetModel()) model->loopCount = event->a0;
  return 1;
}

int32_t kxCharacter_Horse::OnME_SET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event,
                                                         const kxMotionEventRecord* next) {
  (void)next;
  const Text name(event->text);
  if (name.value[0] != '\0') rideCoord_ = name.value;
  return 1;
}

int32_t kxCharacter_Horse::OnME_RESET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event,
                                                           const kxMotionEventRecord* next) {
  (void)event, (void)next;
  rideCoord_ = defaultRideCoord_;
  return 1;
}

// ---- Lettering ----

void kxCharacter_Horse::SpawnLetteringAtCoord(const kxMotionEventRecord* event) { SpawnLetteringOf(event, true); }

void kxCharacter_Horse::SpawnLettering(const kxMotionEventRecord* event) { SpawnLetteringOf(event, false); }

void kxCharacter_Horse::SpawnLetteringOf(const kxMotionEventRecord* event, bool atCoord) {
  if (event == nullptr) return;
  if (event->a0 == 1 && kxBattleDirectionManager::IsDirecting(-1)) return;
  zokxVector3 at = GetPositionRef();
  const Text coord(event->text);
  if (atCoord && coord.value[0] != '\0') GetModelPosition(&at, coord.value);
  kxLetteringPlacement placement;
  placement.Init(at, static_cast<float>(event->a1), static_cast<float>(event->a2),
                 event->value > 0.0f ? event->value : 1.0f);
  kxUiSoundEffectParam param;
  placement.ToParam(&param);
  const Text name(event->text2);
  if (name.value[0] != '\0')
    kxUiSoundEffectManager::SpawnByName(name.value, param);
  else
    kxUiSoundEffectManager::Spawn(static_cast<uint32_t>(event->a0), param);
}

// ---- Frame steps ----

void kxCharacter_Horse::ControlStep() {
  if (attackOffCountdown_ > 0 && --attackOffCountdown_ == 0) ResetAttackShapes();
  states_.Update();
  states_.SendEvent("Update", 0);
  ApplyPendingAnimation(0, 0, 0);
  UpdateModel();
}

void kxCharacter_Horse::FinishCtrl() {
  if (kxGameObjDraw* model = GetModel()) model->Refresh();
  UpdateCollisionShapes();
  lastTouchedMain_ = nullptr;
}

void kxCharacter_Horse::HoldShake() {
  CountShake();
  RefreshTrailMatrix();
  ApplyShake();
}

void kxCharacter_Horse::Ctrl() {
  if (rider_ == nullptr || setupWord_ != 2) return;
  if (GetDirectMove() != 0 && !kxIsCameraFree()) return;
  kxGameObjDraw* model = GetModel();
  const bool visible = model != nullptr && IsModelVisible() != 0;
  const bool holding = IsRiderHolding();
  const bool mounted = rider_->IsRiding() != 0;
  if (kxGame::IsDrawRate60()) {
    if (kxGame::IsEvenDuelFrame()) {
      if (visible) model->FinishFrame();
      if (!holding) {
        ControlStep();
        DispatchBetweenFrameEvents(-1, -1);
        SaveSnapshot(0);
        if (!mounted) IntegrateMovement();
      } else if (rider_->IsCtrlEnabled()) {
        HoldShake();
      }
      return;
    }
    if (visible) model->FinishFrame();
    if (holding) {
      if (rider_->IsCtrlEnabled()) HoldShake();
      FinishCtrl();
      return;
    }
    UpdateModel();
    if (kxGame::BothPlayersReady()) {
      SaveSnapshot(1);
      kxCharacterSnapshot& first = GetSnapshot(0);
      SetPosition(first.position);
      if (!mounted) RestoreSnapshot(0);
      SyncModelTransform();
    }
    DispatchMotionEvents(-1, -1);
  } else {
    if (visible) model->FinishFrame();
    if (holding) {
      if (rider_->IsCtrlEnabled()) HoldShake();
      FinishCtrl();
      return;
    }
    ControlStep();
    DispatchMotionEvents(-1, -1);
  }
  if (!mounted) IntegrateMovement();
  FinishCtrl();
}

void kxCharacter_Horse::AfterCollision() {
  if (kxGame::IsOddDuelFrame()) ApplyModelIndex();
  if (rider_ == nullptr || rider_->IsActive() == 0 || !rider_->IsCtrlEnabled()) return;
  if (rider_->IsInHitStop() && !rider_->IsHitStopPending()) return;
  if (rider_->IsRiding() != 0) {
    kxMoveRecord& own = GetMovement();
    const kxMoveRecord& theirs = rider_->GetMovement();
    own.displacement = theirs.displacement;
    own.forwardSpeed = theirs.forwardSpeed;
    own.gravity = theirs.gravity;
    own.verticalSpeed = theirs.verticalSpeed;
    own.lowestVerticalSpeed = theirs.lowestVerticalSpeed;
    SetSubDirection(rider_->GetMoveDirection());
    SetDirection(rider_->GetFacingTarget(), true);
  }
  if (!IsRiderHolding()) {
    MoveAndLand();
    AfterMovement();
  }
  kxGameObjDraw* model = GetModel();
  if (model != nullptr && IsModelVisible() != 0) {
    SyncModelTransform();
    if (!rider_->IsTimeStopped()) {
      // The floor is the engine's, shared by both sides' threads: it is set
      // and put back under the dynamics lock.
      zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
      lock.Lock();
      zokxSpringCtrl::Settings().floorHeight = GetPositionAddress()->z;
      model->StepDynamics();
      zokxSpringCtrl::Settings().floorHeight = -FLT_MAX;
      lock.Unlock();
    }
    if (kxGame::IsOddDuelFrame()) {
      UpdateCollisionShapes();
      UpdateLinkedObject();
    }
  }
  if (model != nullptr && kxBattleDirectionManager::IsDirecting(-1)) SnapModelToCoord();
}

void kxCharacter_Horse::AfterMovement() {
  if (rider_ == nullptr || rider_->IsRiding() == 0) return;
  rider_->NotifyMotionEvent(10, 0);
  if (kxSituationFinish::Get().IsActive()) return;
  const uint32_t attribute = static_cast<uint32_t>(GetGroundContact().attribute);
  kxCharacterEffect* riderEffects = rider_->GetEffects();
  if (GetMovement().displacement.Length() > 0.1f && (attribute & 0xf0f0f0u) == 0xe000e0u && (attribute & 8u) == 0 &&
      !riderEffects->IsPlaying("DISP")) {
    riderEffects->StopByName("DISP", 10);
    rider_->SetGroundContact(GetGroundContact());
    rider_->PlayWallEffect(kGroundEffectId);
  }
  if (kxGame::IsOddDuelFrame()) {
    kxPlayer* linked = rider_->GetLinkedPlayer();
    const kxKnockback& k = rider_->GetKnockback();
    if (linked != nullptr && k.remaining > 0) {
      if (k.currentT > 0.0f) linked->AddKnockback(k.currentT, 0.0f, 10);
      rider_->SetKnockback(0.0f, k.currentF, -1);
    }
  }
}

// ---- Limbs ----

void kxCharacter_Horse::AttachLimb(const zokxString& horseCoord, const char* riderCoord,
                                   const zokxString* secondCoord) {
  kxGameObjDraw* model = GetModel();
  kxGameObjDraw* riderModel = rider_ != nullptr ? rider_->GetModel() : nullptr;
  if (model == nullptr || riderModel == nullptr || horseCoord.empty()) return;
  zokxTransformNode* target = model->FindCoord(horseCoord.c_str(), 0);
  zokxTransformNode* source = riderModel->FindCoord(riderCoord, 0);
  if (target == nullptr || source == nullptr) return;
  zokxMatrix44 local = source->world[source->worldIndex];
  if (target->parent != nullptr) {
    zokxMatrix44 inverse;
    zokxMatrix44::Invert(target->parent->world[target->parent->worldIndex], inverse);
    zokxMatrix44::Multiply(inverse, local, local);
  }
  target->local = local;
  target->UpdateWorldChain();
  if (secondCoord != nullptr && !secondCoord->empty()) {
    if (zokxTransformNode* second = model->FindCoord(secondCoord->c_str(), 0)) {
      second->local = local;
      second->UpdateWorldChain();
    }
  }
}

void kxCharacter_Horse::ApplyBoneWeights(const zokxVector<zokxString>& in, const zokxVector<zokxString>& out,
                                         bool attached) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  for (const zokxString& name : in) model->SetBoneWeight(name.c_str(), attached ? 1.0f : 0.0f);
  for (const zokxString& name : out) model->SetBoneWeight(name.c_str(), attached ? 0.0f : 1.0f);
}

void kxCharacter_Horse::UpdateRiderLimbs() {
  if (rider_ == nullptr) return;
  if (rider_->GetActionManager().GetCurrentId() == kActSuperAttackReceive) leftFoot_ = rightFoot_ = hands_ = 0;
  if (leftFoot_ != 0) AttachLimb(stirrupCoord_[0], "l foot", nullptr);
  if (rightFoot_ != 0) AttachLimb(stirrupCoord_[1], "r foot", nullptr);
  if (hands_ != 0 && !handCoord_.empty()) AttachLimb(reinCoord_[0], handCoord_.c_str(), &reinCoord_[1]);
  ApplyBoneWeights(stirrupBones_[0][0], stirrupBones_[0][1], leftFoot_ != 0);
  ApplyBoneWeights(stirrupBones_[1][0], stirrupBones_[1][1], rightFoot_ != 0);
  const bool alt = UseAltStirrupParts() && !reinBones_[2].empty();
  ApplyBoneWeights(reinBones_[alt ? 2 : 0], reinBones_[alt ? 3 : 1], hands_ != 0);
}
