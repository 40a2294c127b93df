// The Stand-aware answers of the Stand style: the "S_" animations, the
// Stand-on parameter block, the condition bit, the merged event frames and
// body capsule, the enemy distance, and the rules stand rush adds to the
// action requests, guards and normal attacks.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/cpu/kxcpuconditionkeys.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"

namespace {

// The animations with a Stand-on variant: the variant's name inserts "S_"
// after the group prefix (BAS_NUT -> BAS_S_NUT).
constexpr const char* kStandOnBases[] = {
    "BAS_NUT",
    "BAS_NUT_LP",
    "BAS_NUT_CROUCH",
    "BAS_CROUCH",
    "BAS_CROUCH_LP",
    "BAS_CROUCH_NUT",
    "BAS_NUT_TURN",
    "BAS_CROUCH_TURN",
    "BAS_WALK_FRONT",
    "BAS_WALK_BACK",
    "BAS_STEP_FRONT",
    "BAS_STEP_BACK",
    "BAS_STEP_FRONT_END",
    "BAS_STEP_BACK_END",
    "BAS_DASH_FRONT",
    "BAS_DASH_BACK",
    "BAS_NUT_JUMP",
    "BAS_JUMP",
    "BAS_JUMP_FRONT",
    "BAS_JUMP_BACK",
    "BAS_LAND",
    "BAS_FALL",
    "BAS_FALL_FRONT",
    "BAS_FALL_BACK",
    "BAS_CANCEL",
    "BAS_AIR_RECOVERY",
    "GRD_NUT",
    "GRD_CROUCH",
    "GRD_CRASH",
    "GRD_NUT_STYLISH",
    "DMG_NUT_JL",
    "DMG_NUT_JH",
    "DMG_NUT_CL",
    "DMG_NUT_CH",
    "DMG_NUT_GL",
    "DMG_NUT_GH",
    "DMG_CROUCH_JL",
    "DMG_CROUCH_JH",
    "DMG_CROUCH_GL",
    "DMG_CROUCH_GH",
    "DMG_AIR",
    "DMG_BLOW_UP",
    "DMG_BLOW_FRONT",
    "DMG_BLOW_UP_LP",
    "DMG_BLOW_FRONT_LP",
    "ATK_5L",
    "ATK_5M",
    "ATK_5H",
    "ATK_2L",
    "ATK_2M",
    "ATK_2H",
    "ATK_8L",
    "ATK_8M",
    "ATK_8H",
};
// Special attacks 1-20 and 31-40 have Stand-on variants; 21-30 do not.
constexpr int32_t kSpaRanges[][2] = {{1, 20}, {31, 40}};
// The two spin reactions whose variants are named apart.
constexpr const char* kSpinPairs[][2] = {{"DMG_SPIN", "DMG_S_BLOW_SPIN"}, {"DMG_SPIN_LP", "DMG_S_BLOW_SPIN_LP"}};

int32_t IdOfShortName(const std::string& shortName) { return kxGetAnimationIdOfName(("PL_ANM_" + shortName).c_str()); }

// Per animation id its Stand-on variant, 0 for none; built once from the
// names of the animation table.
struct StandOnTable {
  int32_t variant[kxAnimationIdCount] = {};
  StandOnTable() {
    auto add = [this](const std::string& base, const std::string& twin) {
      const int32_t from = IdOfShortName(base);
      const int32_t to = IdOfShortName(twin);
      if (from != 0 && to != 0) variant[from] = to;
    };
    for (const char* base : kStandOnBases) {
      const std::string name(base);
      const size_t cut = name.find('_') + 1;
      add(name, name.substr(0, cut) + "S_" + name.substr(cut));
    }
    for (const auto& range : kSpaRanges)
      for (int32_t n = range[0]; n <= range[1]; ++n) {
        char base[16], twin[16];
        std::snprintf(base, sizeof base, "SPA_%02d", n);
        std::snprintf(twin, sizeof twin, "SPA_S_%02d", n);
        add(base, twin);
      }
    for (const auto& pair : kSpinPairs) add(pair[0], pair[1]);
  }
};

const StandOnTable& StandOnVariants() {
  static const StandOnTable table;
  return table;
}

template <typename T>
T RowValue(const kxPlayerParamRow* row, size_t offset) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(row) + offset, sizeof v);
  return v;
}

// The Stand-on block lies this far after each normal value of the row.
constexpr size_t kStandOnBlock = 36;

// The plain stance of the Stand and of the fighter; the style action and
// stand rush.
constexpr int32_t kAnmIdNut = 1, kAnmIdBaseNut = 41;
constexpr int32_t kActIdStyle = 112, kActIdStandRush = 139;
// The attributes of attacks that no counter of a Stand fighter takes.
constexpr kxFlagSet128 kStandCounterExclusion = kxDamageAttr::NoStandStyleCounter;

zokxVector3 Flat(const zokxVector3& v, const zokxVector3& up) {
  const float along = v.x * up.x + v.y * up.y + v.z * up.z;
  return zokxVector3(v.x - up.x * along, v.y - up.y * along, v.z - up.z * along);
}

float Length(const zokxVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The body radius: the capsule radius override when set, else the row's.
float BodyRadius(const kxCharacterBase& c) {
  if (c.IsCapsuleRadiusOverridden()) return c.GetCapsuleRadiusOverride();
  const kxPlayerParamRow* row = c.GetCharaParam();
  return row != nullptr ? static_cast<float>(row->bodyHitSize) : 0.0f;
}

// Merges the fighter's and the Stand's answer of one event-frame query:
// "last" takes the larger frame, "first" the smaller of those found; the
// Stand's record goes out only for `standRecord` queries.
bool MergeFrames(bool last, bool standRecord, bool ownFound, int32_t ownFrame, const kxDamageSpec* ownDamage,
                 bool standFound, int32_t standFrame, const kxDamageSpec* standDamage, int32_t* frame,
                 const kxDamageSpec** damage) {
  bool standWins = false;
  if (standFound) standWins = !ownFound || (last ? standFrame > ownFrame : standFrame < ownFrame);
  if (!ownFound && !standFound) return false;
  if (frame != nullptr) *frame = standWins ? standFrame : ownFrame;
  if (damage != nullptr) *damage = standWins ? (standRecord ? standDamage : nullptr) : ownDamage;
  return true;
}

}  // namespace

// ---- Animations ----

int32_t kxPlayer_StandStyle::MapStandAnimation(int32_t* outId, int32_t inId) const {
  if (outId == nullptr) return 0;
  *outId = inId;
  if (!IsStandOut() || standRush != 0 || inId <= 0 || inId >= kxAnimationIdCount) return 0;
  const int32_t twin = StandOnVariants().variant[inId];
  if (twin == 0) return 0;
  *outId = twin;
  return 1;
}

void kxPlayer_StandStyle::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                         uint32_t conditionFlags, int32_t privateRow) {
  // The fighter's start plays GetMappedAnmId's Stand-on variant.
  kxPlayer::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  // The Stand maps the request itself and plays it only while it copies
  // its owner.
  if (kxCharacter_Stand* s = SetUpStand())
    s->SetAnmInternalIfLinked(anmId, speed, blendFrames, start, conditionFlags, 0);
}

bool kxPlayer_StandStyle::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                 uint32_t conditionFlags, int32_t privateRow) {
  const bool started = kxCharacterBase::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  if (kxCharacter_Stand* s = SetUpStand()) s->SetAnmIfLinked(anmId, speed, blendFrames, start, flag, conditionFlags, 0);
  return started;
}

void kxPlayer_StandStyle::SetOwnerAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                              uint32_t conditionFlags, int32_t privateRow) {
  kxCharacter_Stand* s = SetUpStand();
  if (s == nullptr) {
    SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
    return;
  }
  const int32_t kept = s->motionFollow;
  s->motionFollow = 0;
  SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  s->motionFollow = kept;
}

bool kxPlayer_StandStyle::SetOwnerAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                      uint32_t conditionFlags, int32_t privateRow) {
  kxCharacter_Stand* s = SetUpStand();
  if (s == nullptr) return SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  const int32_t kept = s->motionFollow;
  s->motionFollow = 0;
  const bool started = SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  s->motionFollow = kept;
  return started;
}

// ---- Parameters ----

const kxPlayerParamRow* kxPlayer_StandStyle::StandOnRow() const { return IsStandOut() ? GetCharaParam() : nullptr; }

float kxPlayer_StandStyle::GetParamF388() const {
  if (!IsStandOut()) return kxPlayer::GetParamF388();
  const kxPlayerParamRow* row = StandOnRow();
  return row != nullptr ? static_cast<float>(RowValue<int32_t>(row, 388 + kStandOnBlock)) : 0.0f;
}

float kxPlayer_StandStyle::GetParamF392() const {
  if (!IsStandOut()) return kxPlayer::GetParamF392();
  const kxPlayerParamRow* row = StandOnRow();
  return row != nullptr ? static_cast<float>(RowValue<int32_t>(row, 392 + kStandOnBlock)) : 0.0f;
}

float kxPlayer_StandStyle::GetParamFlag() const {
  if (!IsStandOut()) return kxPlayer::GetParamFlag();
  const kxPlayerParamRow* row = StandOnRow();
  return row != nullptr ? static_cast<float>(RowValue<int32_t>(row, 396 + kStandOnBlock)) : 0.0f;
}

float kxPlayer_StandStyle::GetParamF400() const {
  if (!IsStandOut()) return kxPlayer::GetParamF400();
  const kxPlayerParamRow* row = StandOnRow();
  return row != nullptr ? static_cast<float>(RowValue<int32_t>(row, 400 + kStandOnBlock)) : 0.0f;
}

float kxPlayer_StandStyle::GetParamWord404() const {
  if (!IsStandOut()) return kxPlayer::GetParamWord404();
  const kxPlayerParamRow* row = StandOnRow();
  return row != nullptr ? RowValue<float>(row, 404 + kStandOnBlock) : 0.0f;
}

bool kxPlayer_StandStyle::GetParamPair408(int32_t* a, int32_t* b) const {
  if (!IsStandOut()) return kxPlayer::GetParamPair408(a, b);
  const kxPlayerParamRow* row = StandOnRow();
  if (row == nullptr) return false;
  if (a != nullptr) *a = RowValue<int32_t>(row, 408 + kStandOnBlock);
  if (b != nullptr) *b = RowValue<int32_t>(row, 412 + kStandOnBlock);
  return true;
}

bool kxPlayer_StandStyle::GetParamPair416(int32_t* a, int32_t* b) const {
  if (!IsStandOut()) return kxPlayer::GetParamPair416(a, b);
  const kxPlayerParamRow* row = StandOnRow();
  if (row == nullptr) return false;
  if (a != nullptr) *a = RowValue<int32_t>(row, 416 + kStandOnBlock);
  if (b != nullptr) *b = RowValue<int32_t>(row, 420 + kStandOnBlock);
  return true;
}

// ---- Event frames ----

const kxCharacter_Stand* kxPlayer_StandStyle::EventFrameStand() const {
  const kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && standRush == 0 && s->IsActive() != 0 ? s : nullptr;
}

#define KX_STAND_MERGED_FRAME(Query, last, standRecord)                                                              \
  bool kxPlayer_StandStyle::Query(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {                \
    int32_t own = -1, theirs = -1;                                                                                   \
    const kxDamageSpec *ownDamage = nullptr, *standDamage = nullptr;                                                 \
    const bool ownFound = kxPlayer::Query(&own, &ownDamage, anmId);                                                  \
    const kxCharacter_Stand* s = EventFrameStand();                                                                  \
    const bool standFound = s != nullptr && s->Query(&theirs, &standDamage, s->GetCurrentAnmId());                   \
    return MergeFrames(last, standRecord, ownFound, own, ownDamage, standFound, theirs, standDamage, frame, damage); \
  }
KX_STAND_MERGED_FRAME(GetFirstEventFrameA, false, true)
KX_STAND_MERGED_FRAME(GetLastEventFrameA, true, true)
KX_STAND_MERGED_FRAME(GetFirstEventFrameB, false, false)
KX_STAND_MERGED_FRAME(GetLastEventFrameB, true, false)
KX_STAND_MERGED_FRAME(GetFirstEventFrameC, false, false)
KX_STAND_MERGED_FRAME(GetLastEventFrameC, true, false)
#undef KX_STAND_MERGED_FRAME

// ---- Condition word, body capsule, distance ----

void kxPlayer_StandStyle::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && IsStandOut() && standRush == 0) *flags |= kStandOnCondition;
}

void kxPlayer_StandStyle::UpdateBodyCapsule() {
  bodyMerged = 0;
  const kxCharacter_Stand* s = GetStandCharacter();
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (s == nullptr || duel == nullptr) return;
  const zokxVector3 up = GetUp();
  const float rF = BodyRadius(*this);
  const float rS = BodyRadius(*s);
  const zokxVector3& own = GetPositionRef();
  const zokxVector3& theirs = s->GetPositionRef();
  const zokxVector3 apart = Flat(zokxVector3(theirs.x - own.x, theirs.y - own.y, theirs.z - own.z), up);
  const float d = Length(apart);
  if (standRush == 0 && !IsStandWithdrawn() && (standOut != 0 || s->IsStandState("SpecialMove")))
    bodyMerged = d < rF + rS + 50.0f ? 1 : 0;
  GetBodyCapsule().EnableAll();
  // The low point: the hips raised by 0.4 of the height on the ground, the
  // spine in the air.
  zokxVector3 low = own;
  if (IsOnGround() != 0) {
    GetCoordPosition(&low, "trall");
    const float lift = 0.4f * GetBodyHeight();
    low = zokxVector3(low.x + up.x * lift, low.y + up.y * lift, low.z + up.z * lift);
  } else {
    GetCoordPosition(&low, "spine");
  }
  float radius = rF;
  float extra = 0.0f;
  if (bodyMerged != 0 && bodyHitSeparate == 0) {
    radius = (rF + rS + d) * 0.5f;
    extra = std::max(radius - (rF + 20.0f), 0.0f);
    low.x = (own.x + theirs.x) * 0.5f;
    low.y = (own.y + theirs.y) * 0.5f;
  }
  // The low point's horizontal offset is kept along the duel axis.
  kxDuelManager::Vec3 axis;
  if (duel->GetDuelAxis(&axis) != 0) {
    const float along = (low.x - own.x) * axis.x + (low.y - own.y) * axis.y;
    low.x = own.x + axis.x * along;
    low.y = own.y + axis.y * along;
  }
  zokxVector3 neck = low;
  GetCoordPosition(&neck, "neck");
  const float rise = std::max(neck.z - 20.0f - low.z, 30.0f);
  const zokxVector3 top(low.x, low.y, low.z + rise - std::min(rise - 1.0f, extra));
  MarkBodyCapsuleDirty();
  GetBodyCapsule().SetSegment(0, low, top, radius);
}

float kxPlayer_StandStyle::GetEnemyDistance() const {
  const kxPlayer* enemy = GetEnemy();
  const zokxVector3 up = GetUp();
  auto across = [&up](const zokxVector3& a, const zokxVector3& b) {
    return Length(Flat(zokxVector3(b.x - a.x, b.y - a.y, b.z - a.z), up));
  };
  if (enemy == nullptr) return 0.0f;
  const zokxVector3& own = IsStandOut() ? stand->GetPositionRef() : GetPositionRef();
  const kxPlayer_StandStyle* standEnemy = IsKindOf<const kxPlayer_StandStyle>(enemy);
  const zokxVector3& theirs =
      standEnemy != nullptr && standEnemy->IsStandOut() ? standEnemy->stand->GetPositionRef() : enemy->GetPositionRef();
  return std::min(across(own, theirs), across(GetPositionRef(), enemy->GetPositionRef()));
}

void kxPlayer_StandStyle::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kOn("STND_ON"), kOff("STND_OFF");
  keys->push_back(IsStandOut() ? kOn.hash : kOff.hash);
}

void kxPlayer_StandStyle::EvalCpuDistance(zokxVector<uint32_t>* keys) const {
  kxAppendCpuDistanceKeys(GetEnemyDistance(), keys);
}

const kxPlayer_StandStyle::SpmEntry* kxPlayer_StandStyle::GetStandOnSpmEntry(int32_t index) const {
  if (!IsStandOut() || index < 0 || index >= kStandOnSpmCount) return nullptr;
  return &standOnSpmEntries[index];
}

// ---- Stand rush and the Stand's own answers ----

bool kxPlayer_StandStyle::CanChangeAction(const kxPlayerActionRequest& pending,
                                          const kxPlayerActionRequest& request) const {
  bool allowed = kxPlayer::CanChangeAction(pending, request);
  if (const kxCharacter_Stand* s = GetStandCharacter()) allowed = s->CanChangeAction(pending, request) && allowed;
  if (standRush != 0 && IsBlockedInStandRush(request.id) != 0) return false;
  return allowed;
}

bool kxPlayer_StandStyle::CanUseAction(int32_t id, int32_t button) {
  const bool allowed = kxPlayer::CanUseAction(id, button);
  if (standRush != 0 && IsBlockedInStandRush(id) != 0) return false;
  return allowed;
}

void kxPlayer_StandStyle::ScaleGuardDamage(float* value) {
  kxPlayer::ScaleGuardDamage(value);
  float rate = 1.0f;
  if (value != nullptr && IsStandOut() && GetConstParam().Find("damageRateInGuardStand", rate)) *value *= rate;
}

bool kxPlayer_StandStyle::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (standRush != 0) {
    if (value != nullptr) *value = 0;
    return false;
  }
  return kxPlayer::TryStylishGuard(hit, value);
}

bool kxPlayer_StandStyle::CanStylishGuardNut() const { return standRush == 0; }

void kxPlayer_StandStyle::GetNormalAttackIds(int32_t* light, int32_t* medium, int32_t* heavy) const {
  int32_t l = 49, m = 50, h = 51;
  if (standRush != 0) {
    if (IsBlockedInStandRush(49) != 0) l = 0;
    if (IsBlockedInStandRush(50) != 0) m = l;
    if (IsBlockedInStandRush(51) != 0) h = m;
  }
  if (light != nullptr) *light = l;
  if (medium != nullptr) *medium = m;
  if (heavy != nullptr) *heavy = h;
}

// ---- Stand-aware answers of the fighter operations ----

void kxPlayer_StandStyle::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  const SpmEntry* entry = GetStandOnSpmEntry(GetEasyBeatIndex());
  if (entry == nullptr) {
    kxPlayer::GetEasyBeatStep(actionId, kind, argument);
    return;
  }
  if (actionId != nullptr) *actionId = entry->actionId;
  if (kind != nullptr) *kind = entry->kind;
  if (argument != nullptr) *argument = entry->flag;
}

void kxPlayer_StandStyle::StartBaseNeutralAnimation() {
  kxCharacter_Stand* s = SetUpStand();
  if (s == nullptr) {
    kxPlayer::StartBaseNeutralAnimation();
    return;
  }
  UpdateFacingSide(1);
  s->UpdateFacingSide(1);
  s->UpdateFacing(0);
  s->StartAnm(kAnmIdNut);
  // The style's mapping plays the Stand-on stance while the Stand is out.
  StartAnm(kAnmIdBaseNut);
  for (kxPlayer* p : {static_cast<kxPlayer*>(this), static_cast<kxPlayer*>(s)})
    p->neutralAnmFlags[0] = p->neutralAnmFlags[1] = 1;
}

void kxPlayer_StandStyle::SetActionsEnabled(int32_t flag) {
  kxPlayer::SetActionsEnabled(flag);
  if (flag == 0) GetActionManager().SetEnabled(kActIdStyle, 1);
  if (IsSupportFighter()) GetActionManager().SetEnabled(kActIdStandRush, 0);
}

void kxPlayer_StandStyle::ResetHurtShapeSet() {
  if (IsStandOut()) GetStandCharacter()->StopCoordEffect();
  kxPlayer::ResetHurtShapeSet();
}

int32_t kxPlayer_StandStyle::GetMappedAnmId(int32_t anmId) const {
  int32_t mapped = anmId;
  return MapStandAnimation(&mapped, anmId) != 0 && HasAnm(mapped) ? mapped : anmId;
}

bool kxPlayer_StandStyle::GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const {
  const kxCharacter_Stand* s = GetStandCharacter();
  if (s != nullptr && standRush == 0 && s->IsActive() != 0 && !s->IsStandState("NoDisp")) {
    if (player != nullptr) *player = nullptr;
    if (frameA != nullptr) *frameA = -1.0f;
    if (frameB != nullptr) *frameB = -1.0f;
    if (s->GetSyncAnimation(player, frameA, frameB)) return true;
  }
  return kxPlayer::GetSyncAnimation(player, frameA, frameB);
}

float kxPlayer_StandStyle::GetBodyReach(const zokxVector3& direction, const zokxVector3& origin) const {
  const float own = kxPlayer::GetBodyReach(direction, origin);
  if (!IsStandOut()) return own;
  zokxVector3 f = GetFacingShown();
  f.z = 0.0f;
  const float lengthSq = f.x * f.x + f.y * f.y;
  if (lengthSq > 1.1920929e-7f) {
    const float inv = 1.0f / std::sqrt(lengthSq);
    f.x *= inv;
    f.y *= inv;
  }
  const zokxVector3& p = GetPositionRef();
  const zokxVector3& sp = stand->GetPositionRef();
  const float reach = (sp.x - p.x) * f.x + (sp.y - p.y) * f.y + stand->GetBodyReach(direction, origin);
  return std::max(own, reach);
}

void kxPlayer_StandStyle::KeepPointInFront(zokxVector3* out, const zokxVector3& target) const {
  kxPlayer::KeepPointInFront(out, target);
  const kxCharacter_Stand* s = GetStandCharacter();
  if (out == nullptr || !IsStandOut() || standRush != 0 || s == nullptr) return;
  zokxVector3 facing = GetFacingShown();
  const float length = facing.Length();
  if (length > 0.0f) facing = zokxVector3(facing.x / length, facing.y / length, facing.z / length);
  const zokxVector3& p = GetPositionRef();
  const float ahead = (target.x - p.x) * facing.x + (target.y - p.y) * facing.y + (target.z - p.z) * facing.z;
  const float front = s->GetActiveOffset(nullptr).current.x + 20.0f;
  zokxVector3 point = *out;
  if (ahead < front) {
    const float push = front - ahead;
    point = zokxVector3(target.x + facing.x * push, target.y + facing.y * push, target.z + facing.z * push);
  }
  zokxVector3 neck;
  const float limit = s->GetCoordPosition(&neck, "neck") ? neck.z + 20.0f : GetBodyHeight();
  if (point.z > limit)
    point.z = limit;
  else if (point.z < 30.0f)
    point.z = 30.0f;
  *out = point;
}

bool kxPlayer_StandStyle::MatchesDefenceShape(const kxDamageInfo& hit) {
  // Attacks made to get through a Stand fighter's counter are never taken,
  // neither by the fighter's own counter shape nor by the Stand's.
  if (hit.attributes.Test(kStandCounterExclusion)) return false;
  const bool own = kxPlayer::MatchesDefenceShape(hit);
  kxCharacter_Stand* s = GetStandCharacter();
  return own || (s != nullptr && s->MatchesDefenceShape(hit));
}

bool kxPlayer_StandStyle::IsReflectingHit(const kxDamageInfo& hit) {
  const bool own = kxPlayer::IsReflectingHit(hit);
  kxCharacter_Stand* s = GetStandCharacter();
  return own || (s != nullptr && s->IsReflectingHit(hit));
}

bool kxPlayer_StandStyle::CanGuard(const kxDamageInfo& hit) const { return standRush == 0 && kxPlayer::CanGuard(hit); }

bool kxPlayer_StandStyle::TryAutoGuard() const { return standRush == 0 && kxPlayer::TryAutoGuard(); }
