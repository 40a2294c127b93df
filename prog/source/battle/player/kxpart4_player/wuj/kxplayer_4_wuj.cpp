#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"

#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_ghha_f.h"
#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_spmd.h"
#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_supportentry.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "effects/zokxeffectmanager.h"
#include "kxkernelmemory.h"
#include "math/zokxmatrix.h"
#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_WUJ, "kxPlayer_4_WUJ", kxPlayer);

namespace {
namespace wujsat {

constexpr int32_t kActStepFront = 5, kActStepBack = 6, kActRun = 3, kActHeldSkill = 75, kActSupportEntry = 157;
constexpr int32_t kAnmWalkFront = 72;
constexpr int32_t kKnockOutVoice = 8260;
constexpr float kPi = 3.14159265358979f;

// Formation angles in degrees, by formation (1 attack, 2 defence) and index.
constexpr float kFormationAngles[2][kxPlayer_4_WUJ::kSatelliteCount] = {{0.0f, -90.0f, -180.0f},
                                                                        {45.0f, -45.0f, 180.0f}};

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
}

float Distance(const zokxVector3& a, const zokxVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// `from` moved `step` along the line to `to`, or `to` when nearer.
zokxVector3 StepToward(const zokxVector3& from, const zokxVector3& to, float step) {
  const float d = Distance(from, to);
  if (d < step || d <= 0.0f) return to;
  const float t = step / d;
  return zokxVector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

zokxVector3 Unit(const zokxVector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length <= 0.0f) return v;
  return zokxVector3(v.x / length, v.y / length, v.z / length);
}

// The eye of screen 0's current camera.
bool CameraEye(zokxVector3* out) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera == nullptr) return false;
  *out = camera->eye;
  return true;
}

// The attack-source record of the fighter's current action.
kxSkillAttackSource SourceOfCurrentAction(const kxPlayer& p) {
  kxSkillAttackSource source;
  const kxPlayerActionManager& m = p.GetActionManager();
  kxPlayerActionCommand* action = m.GetCurrentAction();
  source.actionId = m.GetCurrentId();
  source.actionFrame = m.GetClockFrames();
  source.duelFrame = kxGame::GetDuelFrame();
  source.startFrame = action != nullptr ? action->GetStartFrame() : -1;
  if (const auto* move = IsKindOf<kxPlAct_SpecialMove>(action)) {
    source.hasSpecialMove = 1;
    source.specialMove = move->GetButton();
  } else if (const auto* attack = IsKindOf<kxPlAct_Attack>(action)) {
    source.hasNormalAttack = 1;
    source.normalAttack = attack->GetAirState();
  }
  return source;
}

float Across(const zokxVector3& a, const zokxVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The distance across the floor to the opponent, or to its Stand while that
// is out and nearer.
float EnemyDistance(const kxPlayer& p) {
  const kxPlayer* enemy = p.GetEnemy();
  if (enemy == nullptr) return 0.0f;
  float distance = Across(p.GetPositionRef(), enemy->GetPositionRef());
  const auto* standEnemy = IsKindOf<const kxPlayer_StandStyle>(enemy);
  if (standEnemy != nullptr && standEnemy->IsStandOut())
    if (const kxCharacter_Stand* stand = standEnemy->GetStandCharacter()) {
      const float toStand = Across(p.GetPositionRef(), stand->GetPositionRef());
      if (toStand < distance) distance = toStand;
    }
  return distance;
}

}  // namespace wujsat
}  // namespace

// ---- The satellites

kxGameObjectSkill* kxPlayer_4_WUJ::Satellite::FindObject() const { return FindSkillObject(objectId); }

void kxPlayer_4_WUJ::Satellite::ChangeState(int32_t newState, bool show) {
  if (state == newState) return;
  if (state == kUsedUp && show) Show();
  if (newState == kLaunched && owner != nullptr) source = wujsat::SourceOfCurrentAction(*owner);
  framesInState = 0.0f;
  state = newState;
}

void kxPlayer_4_WUJ::Satellite::Hide() {
  if (kxGameObjectSkill* object = FindObject()) object->Hide();
  visible = 0;
}

void kxPlayer_4_WUJ::Satellite::Show() {
  if (kxGameObjectSkill* object = FindObject()) object->Show();
  visible = 1;
}

void kxPlayer_4_WUJ::Satellite::MoveToFormation(float speed) {
  if (owner == nullptr) return;
  position = wujsat::StepToward(position, owner->GetFormationPoint(index), speed * 30.0f / wujsat::FrameRate());
}

void kxPlayer_4_WUJ::Satellite::ApplyToObject() {
  if (owner == nullptr) return;
  kxGameObjectSkill* object = FindObject();
  if (object == nullptr || object->endRequested != 0 || object->removalRequested != 0) {
    objectId = -1;
    const int32_t skillId = LookupNamedId(owner->GetSkillTable(), kSatelliteSkill);
    const zokxVector3 down(0.0f, 0.0f, -1.0f);
    if (skillId >= 0) objectId = owner->EntrySkillAt(skillId, position, &down, nullptr);
    object = FindObject();
    if (object != nullptr && visible == 0) object->Hide();
  }
  if (object == nullptr) return;
  const int32_t yaw = owner->GetYaw(direction) + 0x4000;
  const float angle = static_cast<float>(yaw) * (2.0f * wujsat::kPi / 65536.0f);
  zokxMatrix44 rotation;
  zokxMatrix44::RotationAxis(rotation, owner->GetUp(), angle);
  const float scale = owner->GetModelScale();
  zokxMatrix44 transform = rotation;
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) transform.m[r][c] *= scale;
  transform.SetTranslation(position);
  object->SetTransform(transform);
}

zokxVector3 kxPlayer_4_WUJ::Satellite::LaunchTarget() const {
  zokxVector3 target = position;
  if (!wujsat::CameraEye(&target) && owner != nullptr)
    if (const kxPlayer* enemy = owner->GetEnemy()) target = enemy->GetPositionRef();
  target.z = position.z;
  return target;
}

void kxPlayer_4_WUJ::Satellite::Update() {
  if (owner == nullptr) return;
  const bool duelFrame = kxGame::IsEvenDuelFrame();
  if (duelFrame) framesInState += 1.0f;
  direction = owner->GetFacingShown();
  const zokxVector3 before = position;
  const int32_t action = owner->GetActionManager().GetCurrentId();
  const bool stepping = action == wujsat::kActStepFront || action == wujsat::kActStepBack;
  switch (state) {
    case kJoining: MoveToFormation(1000.0f); break;
    case kIdle:
      if (duelFrame && stepping) ChangeState(kFollowing, false);
      MoveToFormation(10.0f);
      break;
    case kFollowing:
      if (duelFrame && !stepping) ChangeState(kIdle, false);
      MoveToFormation(50.0f);
      break;
    case kUsedUp:
      if (FindObject() != nullptr) MoveToFormation(1000.0f);
      Hide();
      break;
    case kLaunched: {
      const zokxVector3 target = LaunchTarget();
      const float step = 1800.0f / wujsat::FrameRate();
      if (wujsat::Distance(position, target) >= step) {
        position = wujsat::StepToward(position, target, step);
      } else if (duelFrame) {
        position = target;
        ChangeState(kAbove, false);
        const kxPlayer* enemy = owner->GetEnemy();
        const zokxVector3 at = enemy != nullptr ? enemy->GetPositionRef() : owner->GetPositionRef();
        position = zokxVector3(at.x, at.y, at.z + 400.0f);
      }
      if (wujsat::Distance(before, position) > 0.1f)
        direction = wujsat::Unit(zokxVector3(position.x - before.x, position.y - before.y, position.z - before.z));
      break;
    }
    case kAbove:
      if (duelFrame && framesInState > 5.0f) ChangeState(kStrike, false);
      break;
    case kStrike:
      if (duelFrame) {
        if (strikeKind >= 0 && strikeKind <= 2) {
          const int32_t skillId = LookupNamedId(owner->GetSkillTable(), kStrikeSkill + strikeKind);
          const zokxVector3 down(0.0f, 0.0f, -1.0f);
          if (skillId >= 0) owner->EntrySkillAt(skillId, position, &down, &source);
        }
        ChangeState(kUsedUp, false);
      }
      break;
    default: break;
  }
  ApplyToObject();
}

// ---- The fighter

kxPlayer_4_WUJ::kxPlayer_4_WUJ(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

kxPlayer_4_WUJ::kxPlayer_4_WUJ() { Construct(); }

void kxPlayer_4_WUJ::Construct() {
  formationMode = 1;
  zokxVector3 start;
  GetSideStartPosition(start, GetSide() >= 0 ? GetSide() : 0);
  const int32_t skillId = LookupNamedId(GetSkillTable(), kSatelliteSkill);
  const zokxVector3 down(0.0f, 0.0f, -1.0f);
  for (int32_t i = 0; i < kSatelliteCount; ++i) {
    const int32_t made = skillId >= 0 ? EntrySkillAt(skillId, start, &down, nullptr) : -1;
    Satellite* s = kxNew<Satellite>();
    s->state = kJoining;
    s->index = i;
    s->owner = this;
    s->objectId = made;
    s->visible = 1;
    s->position = GetPositionRef();
    satellites[i] = s;
    s->MoveToFormation(100.0f);
    s->ApplyToObject();
  }
  // Medium, heavy, the sixth and the seventh special move light, the first
  // super heavy.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 72, 5, 0);
  SetEasyBeatStep(3, 73, 5, 0);
  SetEasyBeatStep(4, 114, 7, 0);
}

kxPlayer_4_WUJ::~kxPlayer_4_WUJ() {
  for (Satellite*& s : satellites) {
    kxDelete(s);
    s = nullptr;
  }
}

zokxVector3 kxPlayer_4_WUJ::GetFormationPoint(int32_t index) const {
  const zokxVector3 base = GetPositionRef();
  const zokxVector3 facing = wujsat::Unit(GetFacingShown());
  const int32_t mode = formationMode == 2 ? 1 : 0;
  float degrees = wujsat::kFormationAngles[mode][index >= 0 && index < kSatelliteCount ? index : 0];
  if (GetFacing() == 0) degrees = -degrees;
  zokxMatrix44 rotation;
  zokxMatrix44::RotationAxis(rotation, GetUp(), degrees * wujsat::kPi / 180.0f);
  zokxVector3 offset;
  zokxMatrix44::TransformVector(
      rotation, offset,
      zokxVector3(facing.x * kFormationRadius, facing.y * kFormationRadius, facing.z * kFormationRadius));
  return zokxVector3(base.x + offset.x, base.y + offset.y, base.z + offset.z);
}

int32_t kxPlayer_4_WUJ::GetIdleCount() const {
  if (IsSupportFighter()) return kSatelliteCount;
  int32_t idle = 0;
  for (const Satellite* s : satellites)
    if (s != nullptr && s->state == kIdle) ++idle;
  return idle;
}

void kxPlayer_4_WUJ::UseUp(int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    for (int32_t i = kSatelliteCount - 1; i >= 0; --i) {
      if (satellites[i]->state == kUsedUp) continue;
      satellites[i]->ChangeState(kUsedUp, true);
      break;
    }
  }
}

void kxPlayer_4_WUJ::Restore(int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    for (int32_t i = 0; i < kSatelliteCount; ++i) {
      Satellite& s = *satellites[i];
      if (s.state != kUsedUp) continue;
      s.ChangeState(kIdle, true);
      if (zokxEffectManager* effects = zokxEffectManager::GetInstance()) {
        zokxEffectRequest request;
        request.effectId = kRestoreEffect;
        request.flags = zokxEffectRequest::kPosition;
        request.position = &s.position;
        request.level = 2;
        effects->Play(request);
      }
      break;
    }
  }
}

void kxPlayer_4_WUJ::ResetSatellites() {
  for (Satellite* s : satellites) s->ChangeState(kIdle, true);
}

void kxPlayer_4_WUJ::Launch(const char* command) {
  auto launch = [this](int32_t index, int32_t kind) {
    satellites[index]->ChangeState(kLaunched, false);
    satellites[index]->strikeKind = kind;
  };
  if (std::strcmp(command, "COLLECT_L") == 0) {
    for (int32_t i = kSatelliteCount - 1; i >= 0; --i) {
      if (satellites[i]->state != kIdle) continue;
      launch(i, 0);
      break;
    }
  } else if (std::strcmp(command, "COLLECT_M") == 0) {
    // The second of the pair goes whatever its state.
    if (satellites[2]->state == kIdle) {
      launch(2, 1);
      launch(1, 1);
    } else if (satellites[1]->state == kIdle) {
      launch(1, 1);
      launch(0, 1);
    }
  } else if (std::strcmp(command, "COLLECT_H") == 0) {
    launch(0, 2);
    launch(1, 3);
    launch(2, 3);
  }
}

void kxPlayer_4_WUJ::SetFormation(int32_t mode) {
  if (formationMode == mode) return;
  formationMode = mode;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kFormationSound, -1);
}

void kxPlayer_4_WUJ::ShowAll() {
  for (Satellite* s : satellites)
    if (s->state != kUsedUp) s->Show();
  if (heldSkillObjectId >= 0)
    if (kxGameObjectSkill* held = FindSkillObject(heldSkillObjectId)) held->Show();
}

void kxPlayer_4_WUJ::HideAll() {
  for (Satellite* s : satellites)
    if (s->state != kUsedUp) s->Hide();
  if (heldSkillObjectId >= 0)
    if (kxGameObjectSkill* held = FindSkillObject(heldSkillObjectId)) held->Hide();
}

void kxPlayer_4_WUJ::UpdateSatellites() {
  for (Satellite* s : satellites) s->Update();
}

// ---- The held skill

void kxPlayer_4_WUJ::StartHeldSkill(int32_t level) {
  heldSkillLevel = level;
  heldSkillActive = 1;
  heldSkillTimer.Start(static_cast<int32_t>(static_cast<float>(kHeldSkillFrames) / (30.0f / wujsat::FrameRate())), 0);
  heldSkillObjectId = GetLastSkillObjectId();
  if (const kxGameObjectSkill* held = FindSkillObject(heldSkillObjectId)) heldSkillSource = held->GetAttackSource();
}

void kxPlayer_4_WUJ::EndHeldSkill() {
  heldSkillActive = 0;
  if (kxGameObjectSkill* held = FindSkillObject(heldSkillObjectId)) held->RequestAction(2);
}

void kxPlayer_4_WUJ::FireHeldSkill() {
  const int32_t level = heldSkillLevel >= 0 && heldSkillLevel <= 2 ? heldSkillLevel : 0;
  const int32_t skillId = LookupNamedId(GetSkillTable(), kHeldAttackSkill + level);
  if (skillId < 0) return;
  zokxVector3 at = GetPositionRef();
  zokxVector3 direction = GetFacingShown();
  if (level == 0) direction = wujsat::Unit(zokxVector3(direction.x, direction.y, 0.3f));
  if (level == 1) at.z += 60.0f;
  EntrySkillAt(skillId, at, &direction, &heldSkillSource);
}

// ---- Motion commands

bool kxPlayer_4_WUJ::IsCommand(const zokxString& text, const char* kind) {
  const char* value = GetCharaParamText(kCharaId, kind);
  return value != nullptr && value[0] != '\0' && text == value;
}

void kxPlayer_4_WUJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field field(event->text);
  const zokxString text(field.c_str());
  if (IsCommand(text, "HMA")) {
  } else if (text == "GHA_START") {
    Restore(3);
  } else if (IsCommand(text, "RESET")) {
    ResetSatellites();
  } else if (IsCommand(text, "BLOFF")) {
    EndHeldSkill();
  } else if (IsCommand(text, "BLATK")) {
    FireHeldSkill();
  } else if (IsCommand(text, "BLL")) {
    StartHeldSkill(0);
  } else if (IsCommand(text, "BLM")) {
    StartHeldSkill(1);
  } else if (IsCommand(text, "BLH")) {
    StartHeldSkill(2);
  } else if (IsCommand(text, "D1")) {
    UseUp(1);
  } else if (IsCommand(text, "D2")) {
    UseUp(2);
  } else if (IsCommand(text, "D3")) {
    UseUp(3);
  } else if (IsCommand(text, "A1")) {
    Restore(1);
  } else if (IsCommand(text, "A2")) {
    Restore(2);
  } else if (IsCommand(text, "A3")) {
    Restore(3);
  } else if (IsCommand(text, "CAM")) {
    SetFormation(1);
  } else if (IsCommand(text, "CDM")) {
    SetFormation(2);
  }
  Launch(field.c_str());
}

// ---- The player's operations

void kxPlayer_4_WUJ::SetEnemy(kxPlayer* other) {
  kxPlayer::SetEnemy(other);
  const char* clump = GetCharaParamText(kCharaId, "KOQ");
  if (clump == nullptr || clump[0] == '\0') return;
  const char* file = GetCharaParamText(kCharaId, "01ID");
  AttachAccessoryModel(clump, clump, file != nullptr && file[0] != '\0' ? file : clump);
}

void kxPlayer_4_WUJ::ResetDamageState() {
  kxPlayer::ResetDamageState();
  ShowAll();
  UpdateSatellites();
}

void kxPlayer_4_WUJ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  ResetSatellites();
  formationMode = 1;
}

void kxPlayer_4_WUJ::ResetForRound() {
  kxPlayer::ResetForRound();
  supportActionDone = 0;
}

void kxPlayer_4_WUJ::Ctrl() {
  kxPlayer::Ctrl();
  if (kxGame::IsEvenDuelFrame()) {
    if (IsSupportFighter() && supportHit != 0) {
      if (supportActionDone == 0) {
        GetActionManager().RequestActionEx(kSupportCounterAction, 7, true, false, 0, -1);
        supportActionDone = 1;
      }
      supportHit = 0;
    }
    if (heldSkillActive != 0) {
      SetEasyBeatReady(1);
      const kxDuelManager* duel = kxGame::Get().owned.duelManager;
      const bool decided =
          duel != nullptr && duel->GetJudge().GetRecord(duel->GetJudge().GetCurrentRound()).result != 0;
      if (heldSkillTimer.IsExpired() || decided) {
        EndHeldSkill();
        GetActionManager().RequestFallOrFallback();
      }
    }
  }
  UpdateSatellites();
}

void kxPlayer_4_WUJ::Appear() {
  kxPlayer::Appear();
  if (kxBattleDirectionManager::IsDirectionKind(1, -1)) ShowAll();
}

void kxPlayer_4_WUJ::Disappear() {
  kxPlayer::Disappear();
  HideAll();
}

void kxPlayer_4_WUJ::Show() {
  Appear();
  ShowAll();
}

void kxPlayer_4_WUJ::Hide() {
  Disappear();
  HideAll();
}

void kxPlayer_4_WUJ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  if (formationMode != 1) return;
  struct Step {
    int32_t id, button;
  };
  constexpr Step kAttackSteps[] = {{69, 5}, {114, 7}, {0, 0}};
  const int32_t at = GetEasyBeatIndex() - 2;
  if (at < 0 || at > 2) return;
  if (actionId != nullptr) *actionId = kAttackSteps[at].id;
  if (kind != nullptr) *kind = kAttackSteps[at].button;
  if (argument != nullptr) *argument = 0;
}

void kxPlayer_4_WUJ::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  kxPlayer::OnActionChanged(previous, current);
  if (heldSkillActive != 0 && current.id != wujsat::kActHeldSkill) EndHeldSkill();
}

void kxPlayer_4_WUJ::OnRoundBegin() {
  kxPlayer::OnRoundBegin();
  if (IsSupportFighter()) formationMode = 2;
  ResetSatellites();
  supportHit = 0;
  supportActionDone = 0;
}

void kxPlayer_4_WUJ::Halt() {
  kxPlayer::Halt();
  for (Satellite* s : satellites) {
    if (s->state == kJoining) continue;
    s->state = kJoining;
    s->framesInState = 0.0f;
  }
}

void kxPlayer_4_WUJ::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  for (Satellite* s : satellites) s->ChangeState(kUsedUp, false);
}

void kxPlayer_4_WUJ::OnSituationFinishEnd(int32_t step) {
  kxPlayer::OnSituationFinishEnd(step);
  for (Satellite* s : satellites) s->ChangeState(kUsedUp, false);
}

bool kxPlayer_4_WUJ::HasSnailsAnm() {
  if (!kxPlayer::HasSnailsAnm()) return false;
  UseUp(3);
  return true;
}

bool kxPlayer_4_WUJ::EndSnails() {
  if (!kxPlayer::EndSnails()) return false;
  Restore(3);
  return true;
}

void kxPlayer_4_WUJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  if (IsSupportFighter()) {
    UseUp(3);
    AddAction<kxPlAct_4_WUJ_SupportEntry>(wujsat::kActSupportEntry, "SupportEntry", 6);
  }
  AddAction<kxPlAct_4_WUJ_GHHA_F>(kPlActGhhaFollower, "GHHA_Follower", 7);
}

void kxPlayer_4_WUJ::StartGhhaFollow() {
  kxPlayer::StartGhhaFollow();
  HideAll();
}

int32_t kxPlayer_4_WUJ::PlayVoiceSlotOnce(int32_t id) {
  if (id == wujsat::kKnockOutVoice) {
    const kxPlayer* enemy = GetEnemy();
    const int32_t opponent = enemy != nullptr ? enemy->GetCharaId() : -1;
    if (opponent == 29 || opponent == 10) id = 8296;
    if (opponent == 40) id = 8297;
  }
  return kxPlayer::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_4_WUJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "Aaaa01") return kxNew<kxPlAct_4_WUJ_SPMD_01>(inner, this, &GetActionManager(), name, priority);
  if (key == "Aaaa02") return kxNew<kxPlAct_4_WUJ_SPMD_02>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_WUJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName attack("EC_EN_ACT_ATTACK"), reeling("EC_EN_ACT_DMG_ON"), airReeling("EC_EN_ACT_AIRDMG_ON"),
      runFront("EC_EN_ACT_RUN_FRONT"), damaged("EC_ACT_DMG"), jumpAttack("EC_ACT_JUMP_ATK"), below0("EC_AL_BELOW_0"),
      below1("EC_AL_BELOW_1"), below2("EC_AL_BELOW_2"), over1("EC_AL_OVER_1"), over2("EC_AL_OVER_2"),
      over3("EC_AL_OVER_3"), modeAttack("EC_AL_MODE_ATK"), modeDefence("EC_AL_MODE_DEF");
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& m = enemy->GetActionManager();
    const int32_t action = m.GetCurrentId();
    if (IsKindOf<kxPlAct_Attack>(m.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
    if (action == kPlActDmgNormal || action == kPlActDmgCollapse) keys->push_back(reeling.hash);
    if (action == kPlActDmgAir || action == kPlActDmgRise) keys->push_back(airReeling.hash);
    if (action == wujsat::kActStepFront ||
        (action == wujsat::kActRun && enemy->GetCurrentAnmId() == wujsat::kAnmWalkFront))
      keys->push_back(runFront.hash);
  }
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(damaged.hash);
  const float distance = wujsat::EnemyDistance(*this);
  if (distance >= 180.0f && distance <= 300.0f) keys->push_back(jumpAttack.hash);
  const int32_t idle = GetIdleCount();
  if (idle <= 0) keys->push_back(below0.hash);
  if (idle <= 1) keys->push_back(below1.hash);
  if (idle <= 2) keys->push_back(below2.hash);
  if (idle >= 1) keys->push_back(over1.hash);
  if (idle >= 2) keys->push_back(over2.hash);
  if (idle >= 3) keys->push_back(over3.hash);
  keys->push_back(formationMode == 1 ? modeAttack.hash : modeDefence.hash);
}

void kxPlayer_4_WUJ::ApplySupportHitResult(kxDamageInfo& hit) {
  supportHit = 1;
  kxPlayer::ApplySupportHitResult(hit);
}
