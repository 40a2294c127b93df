#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"
#include "zokxsystem.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxPlayerActionCommand, "kxPlayerActionCommand");

const char* const kxActStateEnd = "End";
const char* const kxActStateLoop = "Loop";
const char* const kxActStateStart = "Start";
const char* const kxActStateDefault = "Default";
const char* const kxActStateLoopLower = "loop";
const char* const kxActStateRise = "rise";
const char* const kxActStateCNut = "c_nut";
const char* const kxActStateNut = "nut";
const char* const kxActStateNutC = "nut_c";
const char* const kxActStateTurn = "turn";
const char* const kxActStateBlown = "blown";
const char* const kxActStateCrash = "crash";

namespace {

// Added to the start frame of a support character's fighter, so that its
// hits never share a stamp with the main fighter's.
constexpr int32_t kSupportFrameOffset = 1000000;
constexpr float kAxisEpsilon = 1.1920929e-7f;

// Horizontal distance below which a blend takes that many frames.
struct BlendRow {
  float distance;
  int32_t frames;
};
constexpr BlendRow kBlendRows[] = {{200.0f, 0}, {400.0f, 2}, {600.0f, 4}, {800.0f, 6}, {1000.0f, 8}};
constexpr int32_t kMaxBlendFrames = 8;

// Degrees to 16-bit angle units, rounded half away from zero, and back to
// radians.
int32_t ToAngleUnits(float degrees) {
  const double units = static_cast<double>(degrees) * 65536.0 / 360.0;
  return static_cast<int32_t>(units < 0.0 ? std::ceil(units - 0.5) : std::floor(units + 0.5));
}
float UnitsToRadians(int32_t units) { return static_cast<float>(units) * (6.2831855f / 65536.0f); }

zokxMatrix44 EulerFromDegrees(const zokxVector3& degrees, int32_t thirdBias) {
  const int32_t first = ToAngleUnits(degrees.x);
  const int32_t second = ToAngleUnits(degrees.y);
  const int32_t third = ToAngleUnits(degrees.z) + thirdBias;
  zokxMatrix44 m;
  zokxMatrix44::RotationYXZ(m, UnitsToRadians(second), UnitsToRadians(first), UnitsToRadians(third));
  return m;
}

float AxisLength(const zokxVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The rotation part of `m` without translation.
zokxMatrix44 RotationOf(const zokxMatrix44& m) {
  zokxMatrix44 r = m;
  r.SetTranslation(0.0f, 0.0f, 0.0f);
  return r;
}

}  // namespace

int32_t kxActionFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

kxPlayerActionCommand::kxPlayerActionCommand(kxPlayer* ownerPlayer, kxPlayerActionManager* ownerManager,
                                             const char* objectName, int32_t objectPriority)
    : owner(ownerPlayer), manager(ownerManager), name{}, priority(objectPriority) {
  if (objectName != nullptr) std::strncpy(name, objectName, kNameSize - 1);
  stateManager.AddState(kxActStateDefault, this, &kxPlayerActionCommand::OnEnterDefault,
                        &kxPlayerActionCommand::OnLeaveDefault);
  stateManager.AddStateEvent(kxActStateDefault, "Update", this, &kxPlayerActionCommand::UpdateDefault);
  stateManager.ChangeState(kxActStateDefault);
}

kxPlayerActionCommand::~kxPlayerActionCommand() = default;

void kxPlayerActionCommand::Begin(int32_t, kxPlayerActionCommand*) {}

void kxPlayerActionCommand::End(int32_t, kxPlayerActionCommand*) {
  ChangeState(kxActStateDefault);
  deferredTime = 0;
  deferredFrames = 0;
  endRequested = 0;
}

void kxPlayerActionCommand::SetStartFrame(int32_t frame) {
  if (frame >= 0) {
    startFrame = frame;
    return;
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  int32_t now = duel != nullptr ? duel->GetFrameCount() : -1;
  if (owner != nullptr && owner->IsSupportFighter()) now += kSupportFrameOffset;
  startFrame = now;
}

bool kxPlayerActionCommand::CtrlInterFrame() {
  CtrlInterFrameSub();
  return true;
}

void kxPlayerActionCommand::CtrlHoldAttach() {
  AttachToHolderBone(owner != nullptr ? owner->holder : nullptr, kDefaultHoldBone);
}

bool kxPlayerActionCommand::CanCancelInto(int32_t) { return true; }
bool kxPlayerActionCommand::CanStart(int32_t) { return true; }
bool kxPlayerActionCommand::OnMotionEvent(int32_t, int32_t) { return true; }
void kxPlayerActionCommand::PostBegin(int32_t, kxPlayerActionCommand*) {}
bool kxPlayerActionCommand::CanAttackHit(int32_t, int32_t, int32_t) { return true; }
bool kxPlayerActionCommand::CanBeHit() { return true; }
void kxPlayerActionCommand::SetUseCancelEffect(int32_t flag) { useCancelEffect = flag; }
void kxPlayerActionCommand::RequestEnd() { endRequested = 1; }
void kxPlayerActionCommand::ModifyHit(kxDamageInfo*) {}
void kxPlayerActionCommand::CtrlInterFrameSub() {}
int32_t kxPlayerActionCommand::GetStartFrame() { return startFrame; }
uint32_t kxPlayerActionCommand::GetCancelBits(int32_t) { return 0; }
bool kxPlayerActionCommand::CtrlInput() { return true; }
void kxPlayerActionCommand::OnEnterDefault(zokxString) {}
void kxPlayerActionCommand::OnLeaveDefault(zokxString) {}
int32_t kxPlayerActionCommand::UpdateDefault(int32_t) { return 1; }

bool kxPlayerActionCommand::ChangeState(const char* stateName) { return stateManager.ChangeState(stateName) != 0; }

bool kxPlayerActionCommand::RequestState(const char* stateName) { return stateManager.RequestState(stateName) != 0; }

bool kxPlayerActionCommand::CtrlStateManager() {
  stateManager.Update();
  return stateManager.SendEvent("Update", 0) != 0;
}

bool kxPlayerActionCommand::PlayAnm(int32_t animationId, int32_t frame, uint32_t flags) {
  if (owner == nullptr || !owner->HasAnm(animationId)) return false;
  return owner->SetAnm(animationId, 1.0f, -1, frame < 0 ? 0 : frame, static_cast<int32_t>(flags), 0, 0);
}

kxCpuSequencer* kxPlayerActionCommand::GetOwnerCpu() const { return owner != nullptr ? owner->GetCpu() : nullptr; }

bool kxPlayerActionCommand::IsDownHeld() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsCrouchHolding() != 0;
  return owner->GetInput().IsLowDirection();
}

void kxPlayerActionCommand::FaceAlongDuelAxis(int32_t reverse, int32_t alsoPrevious) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(owner->GetFacing(), reverse, alsoPrevious);
}

void kxPlayerActionCommand::FaceAndTurnKeepingSpeed(int32_t facing, bool turn) {
  if (owner == nullptr) return;
  const int32_t flip = owner->GetModelFlip();
  owner->SetDirectionOnDuelAxis(facing, 0, 1);
  if (turn) owner->UpdateFacing(0);
  if (owner->GetModelFlip() != flip) {
    owner->GetMovement().forwardSpeed = -owner->GetMovement().forwardSpeed;
    owner->RestartFriction();
  }
}

kxPlayer* kxPlayerActionCommand::GetEnemy() const { return owner != nullptr ? owner->GetEnemy() : nullptr; }

void kxPlayerActionCommand::ShowEnemy() {
  if (kxPlayer* enemy = GetEnemy()) enemy->Appear();
}

void kxPlayerActionCommand::SetMirrorBoth(int32_t ownerFlag, int32_t enemyFlag) {
  if (owner != nullptr) owner->SetMirror(ownerFlag);
  if (kxPlayer* enemy = GetEnemy()) enemy->SetMirror(enemyFlag);
}

bool kxPlayerActionCommand::IsOwnerNearGround() const {
  return owner != nullptr && (owner->groundState != 0 || owner->height < 5.0f);
}

void kxPlayerActionCommand::BeginHold(int32_t mode) {
  holdFrame = 0;
  holdBlendFrames = 0;
  holdActive = 1;
  holdMode = mode;
}

void kxPlayerActionCommand::EndHold() {
  if (owner != nullptr) owner->ClearWorldMatrixOverride();
  holdActive = 0;
  holdMode = 0;
}

bool kxPlayerActionCommand::FindOffsetRow(const char* animationName, int32_t animationFrame, bool secondCharacter,
                                          zokxVector3* offset, zokxVector3* rotation) const {
  offset->Zero();
  rotation->Zero();
  const kxAttachOffsetEntry* entry =
      owner->FindAttachOffset(animationName != nullptr ? animationName : "", secondCharacter);
  if (entry == nullptr || entry->rows == nullptr) return false;
  const int32_t rate = kxActionFrameRate();
  const kxAttachOffsetRow* best = nullptr;
  for (int32_t i = 0; i < entry->rowCount; ++i) {
    const kxAttachOffsetRow& row = entry->rows[i];
    if (row.keyFrame < 0) continue;
    const int32_t at = static_cast<int32_t>(static_cast<float>(row.keyFrame) * static_cast<float>(rate) / 30.0f);
    if (at > animationFrame) continue;
    if (best == nullptr || row.keyFrame > best->keyFrame) best = &row;
  }
  if (best == nullptr) return false;
  offset->Set(best->offset[0], best->offset[1], best->offset[2]);
  rotation->Set(best->rotation[0], best->rotation[1], best->rotation[2]);
  return true;
}

void kxPlayerActionCommand::AttachToHolderBone(kxPlayer* holderPlayer, const char* boneName) {
  if (holdActive == 0 || owner == nullptr || holderPlayer == nullptr) return;
  holderPlayer->RefreshModelTransform();
  kxHoldAttachSource source;
  if (!holderPlayer->GetCoordWorldMatrix(boneName, &source.bone) &&
      !holderPlayer->GetCoordWorldMatrix(kDefaultHoldBone, &source.bone))
    return;
  source.animationName = holderPlayer->GetCurrentAnmName();
  source.animationFrame = holderPlayer->GetCurrentAnmFrame();
  source.world = holderPlayer->GetWorldMatrix();
  source.position = holderPlayer->GetPositionRef();
  PlaceOnHolder(source);
}

void kxPlayerActionCommand::AttachToSituationFinish(const kxHoldAttachSource& source) {
  if (owner == nullptr) return;
  PlaceOnHolder(source);
}

void kxPlayerActionCommand::PlaceOnHolder(const kxHoldAttachSource& source) {
  const zokxVector3 ownerPos = owner->GetPositionRef();
  if (holdFrame < 1 && holdMode != 0) {
    // The battle world is z-up: the height is left out of the distance.
    const float dx = source.position.x - ownerPos.x;
    const float dy = source.position.y - ownerPos.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    holdBlendFrames = kMaxBlendFrames;
    for (const BlendRow& row : kBlendRows) {
      if (distance < row.distance) {
        holdBlendFrames = row.frames;
        break;
      }
    }
  }
  float weight = 1.0f;
  if (holdMode != 0 && holdBlendFrames >= 1) {
    weight = static_cast<float>(holdFrame) / static_cast<float>(holdBlendFrames);
    if (weight > 1.0f) weight = 1.0f;
  }

  zokxVector3 offset, rotation;
  FindOffsetRow(source.animationName, source.animationFrame, false, &offset, &rotation);
  const bool flipped = owner->GetModelFlip() != 0;
  if (flipped) {
    offset.x = -offset.x;
    rotation.x = -rotation.x;
    rotation.z = -rotation.z;
  } else {
    rotation.x = -rotation.x;
    rotation.y = -rotation.y;
  }
  // The offset runs along the holder's own axes.
  zokxVector3 along;
  zokxMatrix44::TransformVector(RotationOf(source.world), along, offset);
  const zokxVector3 bonePos = source.bone.GetTranslation();
  const zokxVector3 target(bonePos.x + along.x, bonePos.y + along.y, bonePos.z + along.z);

  zokxMatrix44 rot;
  zokxMatrix44::Multiply(RotationOf(source.bone), rot, EulerFromDegrees(rotation, 0x8000));

  const zokxVector3 placed(ownerPos.x + (target.x - ownerPos.x) * weight, ownerPos.y + (target.y - ownerPos.y) * weight,
                           ownerPos.z + (target.z - ownerPos.z) * weight);

  const float lengths[3] = {AxisLength(source.bone.GetAxisX()), AxisLength(source.bone.GetAxisY()),
                            AxisLength(source.bone.GetAxisZ())};
  for (float l : lengths)
    if (l <= kAxisEpsilon) return;
  zokxMatrix44 world = rot;
  for (int column = 0; column < 3; ++column) {
    const float s = owner->scale / lengths[column];
    for (int row = 0; row < 3; ++row) world.m[row][column] *= s;
  }
  world.SetTranslation(placed);
  owner->SetWorldMatrixOverride(world);
  attachPosition = placed;
  owner->SetPosition(placed);
  owner->RefreshModelTransform();
  ++holdFrame;
}

bool kxPlayerActionCommand::AttachToBonePair(kxPlayer* holderPlayer, const char* searchBone, const char* controlBone) {
  if (owner == nullptr || holderPlayer == nullptr) return false;
  zokxMatrix44 search, control;
  if (!holderPlayer->GetCoordWorldMatrix(searchBone, &search) ||
      !holderPlayer->GetCoordWorldMatrix(controlBone, &control)) {
    kxDebugPrintf("GHAヤラレ側制御ボーンが見つかりませんでした。(searchCoord=[%s][%s])\n", searchBone, controlBone);
    return false;
  }
  zokxVector3 offset, rotation;
  FindOffsetRow(holderPlayer->GetCurrentAnmName(), holderPlayer->GetCurrentAnmFrame(), false, &offset, &rotation);
  zokxMatrix44 rot, world;
  zokxMatrix44::Multiply(RotationOf(control), rot, EulerFromDegrees(rotation, 0x4000));
  zokxMatrix44::Multiply(search, world, rot);
  owner->SetWorldMatrixOverride(world);
  // A control bone scaled to nothing (by itself or a parent) hides the
  // fighter for that part of the cinematic.
  if (holderPlayer->GetCoordScaleProduct(controlBone) > 0.0f)
    owner->Appear();
  else
    owner->Disappear();
  const zokxVector3 at = world.GetTranslation();
  attachPosition = at;
  owner->SetPosition(at);
  if (owner->IsActive()) owner->RefreshModelTransform();
  return true;
}

void kxPlayerActionCommand::StartDirectionAnm(int32_t animationId) {
  if (owner == nullptr || !owner->HasAnm(animationId)) return;
  if (!owner->LinkDirectionAnm(animationId, &directionAnm)) return;
  directionAnmPlaying = 1;
}

void kxPlayerActionCommand::CtrlDirectionAnm() {
  if (directionAnmPlaying == 0) return;
  const int32_t rate = kxActionFrameRate();
  int32_t dt = static_cast<int32_t>(3000.0f * kxDuelSpeedRate / static_cast<float>(rate));
  if (rate == 60) {
    if (deferredFrames > 0) {
      deferredTime += dt;
      --deferredFrames;
      return;
    }
    if (deferredTime > 0) {
      dt += deferredTime;
      deferredTime = 0;
    }
  }
  // The direction's camera and objects follow the fighter.
  directionAnm.SetRootTransform(owner != nullptr ? owner->GetWorldMatrix() : zokxMatrix44());
  directionAnm.Update();
  directionAnm.Step(dt);
  directionAnm.Apply();
  directionAnm.ApplyToClumps();
}

void kxPlayerActionCommand::StopDirectionAnm() {
  if (owner != nullptr) owner->UnlinkDirectionAnm();
  directionAnmPlaying = 0;
  directionAnm.Release();
}

void kxPlayerActionCommand::DeferDirectionAnmOneFrame() {
  if (kxActionFrameRate() != 60 || directionAnmPlaying == 0) return;
  deferredTime = 0;
  deferredFrames = 1;
}
