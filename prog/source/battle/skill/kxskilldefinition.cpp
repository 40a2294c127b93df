#include "battle/skill/kxskilldefinition.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "battle/player/damageparam/kxdamageparam.h"
#include "database/kxplayerparam.h"
#include "cmn/xml/cmnxml.h"
#include "animation/zokxchunkanm.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "sound/kxsndsys.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

const char* const kSkillTypeNames[] = {"SKILL_TYPE_MOTION", "SKILL_TYPE_EFFECT", nullptr};

const char* const kSkillActorTypeNames[] = {
    "SKILL_ACTION_TYPE_NONE",
    "SKILL_ACTION_TYPE_ARROW",
    "SKILL_ACTION_TYPE_ELEVATOR",
    "SKILL_ACTION_TYPE_CRAWLER",
    "SKILL_ACTION_TYPE_SINCURVE",
    "SKILL_ACTION_TYPE_BOUNDBALL",
    "SKILL_ACTION_TYPE_LASER",
    "SKILL_ACTION_TYPE_RETURN",
    "SKILL_ACTION_TYPE_RETURN_BEZIER",
    "SKILL_ACTION_TYPE_RETURN_INTERP_DIRC",
    "SKILL_ACTION_TYPE_ARROW_AFTER_HOMING",
    "SKILL_ACTION_TYPE_ADHERE_INDUCTIVE",
    "SKILL_ACTION_TYPE_ARROW_ONE_HOMING",
    "SKILL_ACTION_TYPE_QEK_BALL",
    "SKILL_ACTION_TYPE_TROMBA_VELKO_SPIRN_S",
    "SKILL_ACTION_TYPE_TROMBA_VELKO_SPIRN_A",
    "SKILL_ACTION_TYPE_ATTACH",
    "SKILL_ACTION_TYPE_INDUCTIVE_COORD",
    "SKILL_ACTION_TYPE_VIQ",
    "SKILL_ACTION_TYPE_VIQ_DAMAGE_REACTION",
    "SKILL_ACTION_TYPE_FOLLOW_OTHER",
    nullptr,
};

const char* const kSkillStateNames[] = {"STATE_NORMAL", "STATE_TRAP_TIME", "STATE_TRAP_HIT", nullptr};

const char* const kSkillEventTypeNames[] = {
    "SKILL_EVENT_TYPE_FRAME_ELAPSED",
    "SKILL_EVENT_TYPE_ANIMATION_END",
    "SKILL_EVENT_TYPE_HIT_CHARACTER_DEFAULT",
    "SKILL_EVENT_TYPE_HIT_CHARACTER_FINAL",
    "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD",
    "SKILL_EVENT_TYPE_HIT_CHARACTER_JUST_GUARD",
    "SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED",
    "SKILL_EVENT_TYPE_KILL_BY_ENEMY",
    "SKILL_EVENT_TYPE_HIT_WORLD_DEFAULT",
    "SKILL_EVENT_TYPE_HIT_WORLD_WALL",
    "SKILL_EVENT_TYPE_HIT_WORLD_PLWALL",
    "SKILL_EVENT_TYPE_HIT_WORLD_FLOOR",
    "SKILL_EVENT_TYPE_HIT_WORLD_ROOF",
    "SKILL_EVENT_TYPE_HIT_SKILL_DEFAULT",
    "SKILL_EVENT_TYPE_HIT_SKILL_FRIEND",
    "SKILL_EVENT_TYPE_FALL_TOGETHER",
    "SKILL_EVENT_TYPE_HIT_POINT",
    "SKILL_EVENT_TYPE_HIT_POINT_ACTION",
    "SKILL_EVENT_TYPE_OWNER_DAMAGED",
    "SKILL_EVENT_TYPE_CLOSE_TO_TARGET",
    "SKILL_EVENT_TYPE_START_GHHA",
    "SKILL_EVENT_TYPE_CLOSE_TO_TARGET_HORIZONAL",
    "SKILL_EVENT_TYPE_ACT_CMD_1",
    "SKILL_EVENT_TYPE_ACT_CMD_2",
    "SKILL_EVENT_TYPE_ACT_CMD_3",
    "SKILL_EVENT_TYPE_ACT_CMD_4",
    "SKILL_EVENT_TYPE_ACT_CMD_5",
    "SKILL_EVENT_TYPE_ACT_CMD_6",
    "SKILL_EVENT_TYPE_ACT_CMD_7",
    "SKILL_EVENT_TYPE_ACT_CMD_8",
    "SKILL_EVENT_TYPE_ACT_CMD_9",
    "SKILL_EVENT_TYPE_ACT_CMD_10",
    "SKILL_EVENT_TYPE_OUT_OF_OWNER_SIGHT",
    "SKILL_EVENT_TYPE_RETURNED",
    "SKILL_EVENT_TYPE_MOVE_STOP",
    nullptr,
};

const char* const kSkillEventCommandNames[] = {
    "SKILL_EVENT_COMMAND_NONE",           "SKILL_EVENT_COMMAND_CHANGE_ACTION",
    "SKILL_EVENT_COMMAND_KILL",           "SKILL_EVENT_COMMAND_STICK",
    "SKILL_EVENT_COMMAND_SHAKE",          "SKILL_EVENT_COMMAND_ETC",
    "SKILL_EVENT_COMMAND_CATCHED",        "SKILL_EVENT_COMMAND_MULTI_VELOCITY",
    "SKILL_EVENT_COMMAND_IGONORE_BG_HIT", nullptr,
};

const char* const kSkillShotTypeNames[] = {
    "SKILL_SHOT_TYPE_DEFAULT",         "SKILL_SHOT_TYPE_N_WAY_HORIZONTAL",
    "SKILL_SHOT_TYPE_RANDOM_CREATION", "SKILL_SHOT_TYPE_ENEMY_FOOT",
    "SKILL_SHOT_TYPE_ENEMY_TARGET",    "SKILL_SHOT_TYPE_HIT",
    "SKILL_SHOT_TYPE_CONST_AXIS_UP",   nullptr,
};

const char* const kSkillActorParamNames[] = {
    "Amplitude_x",       "Amplitude_y",
    "Amplitude_z",       "BankRollMax",
    "BankSpring",        "BankStrong",
    "Frequency_x",       "Frequency_y",
    "Frequency_z",       "Friction",
    "Gravity",           "Inductivity",
    "InductivityZ",      "InductiveType",
    "HomingType",        "InductiveOffset_X",
    "InductiveOffset_Y", "InductiveOffset_Z",
    "RandomDirection",   "RotPitch",
    "RandomPitch",       "RotYaw",
    "RandomYaw",         "RotRoll",
    "RandomRoll",        "Restitution",
    "ViewingAngle",      "Velocity",
    "VelocityRandomize", "Rotate_x",
    "ReturnHeight",      "ReturnFrameCount",
    "ContHitNum",        "ContHitDur",
    "LaserLength",       "LaserInitLength",
    "ReflectDegree",     "Edit",
    "IronType",          "timeToStraight",
    "IronTimeToRet",     "IronReturnAct",
    "IronMinSpeed",      "AdjustInnerValue",
    "EaseType",          "EaseCountOver",
    "EaseAddRate",       nullptr,
};

const char* const kSkillElementKindNames[] = {
    "SoundEffect",
    "Animation",
    "Hit",
    "Event",
    "CharacterHitDisable",
    "WorldHitDisable",
    "SkillHitDisable",
    "NumLimitEnable",
    "HitAttach",
    "Effect",
    "FixedUp",
    "State",
    "SkillAttack",
    "DirectEnemy",
    "DirectOwnerFront",
    "DirectEnemyWithoutZ",
    "TargetCoordName",
    "ReflectOpposite",
    "calcRotWithoutVertical",
    "SkillAddEffect",
    "InductiveNoUpdate",
    "BelongEnemy",
    "DamageOwner",
    "EachDamageCheckHit",
    "HitMySide",
    "HitMySideAssistSkill",
    "NoDamage",
    "IgnoreSousai",
    "HitMySideNoDamage",
    "Ui",
    "DrawNearbyCam",
    "NotReflect",
    "NotBreak",
    "NotBodyParts",
    "General1",
    "General2",
    "General3",
    "General4",
    "General5",
    "GroundEff",
    "UseCh2Last",
    "AdjustOnEarth",
    "IgnRetOnEarth",
    "bGolden",
    "AdjustInner",
    "Costume",
    "AttachCoordName",
    "AttachOfsX",
    "AttachOfsY",
    "AttachOfsZ",
    "AttachPosOnly",
    "NotReflectWall",
    "BV",
    "NotUpdateFirst",
    "HealthOnly",
    "InductiveCoordName",
    "InductiveCoordRootName",
    "SkillInvincibleAnnul",
    "MirrorAnimation",
    "SpecifyCharAnimation",
    nullptr,
};

static_assert(sizeof(kSkillActorParamNames) / sizeof(kSkillActorParamNames[0]) == kSkillActorParamCount + 1);
static_assert(sizeof(kSkillElementKindNames) / sizeof(kSkillElementKindNames[0]) == kSkillElementKindCount + 1);
static_assert(sizeof(kSkillActorTypeNames) / sizeof(kSkillActorTypeNames[0]) == 22);
static_assert(sizeof(kSkillEventTypeNames) / sizeof(kSkillEventTypeNames[0]) == 36);

namespace {

struct PriorityCategory {
  const char* name;
  int32_t value;
};
constexpr PriorityCategory kPriorityCategories[] = {
    {"SKILL_PRIORITY_NORMAL_LOWEST", 100}, {"SKILL_PRIORITY_NORMAL_LOW", 200},
    {"SKILL_PRIORITY_NORMAL_MIDDLE", 300}, {"SKILL_PRIORITY_NORMAL_SEMI_HIGH", 400},
    {"SKILL_PRIORITY_NORMAL_HIGH", 500},   {"SKILL_PRIORITY_NORMAL_HIGHEST", 600},
};

// Damage flag attributes: "true" sets the bit.
struct AttributeBit {
  const char* name;
  int32_t bit;
};
constexpr AttributeBit kDamageFlagBits[] = {
    {"GuardImp", 1},        {"DownAttack", 9},   {"HitCamera", 10},       {"DirectionFinish", 13},
    {"NotDie", 14},         {"AttrHHA", 16},     {"AttrGHA", 17},         {"StylishMoveImp", 18},
    {"ForbidCntCombo", 22}, {"Ripple", 23},      {"Freeze", 24},          {"Fire", 25},
    {"ExecGreatHeart", 29}, {"kelzibu", 30},     {"OwnerThrow", 36},      {"IgnoreCombo", 39},
    {"ForbidCounter", 40},  {"absorbHhg", 42},   {"Electric", 43},        {"AttrReflect", 45},
    {"bForcedStandup", 47}, {"ghaThrow", 49},    {"dmgOpHH", 50},         {"bZipper", 59},
    {"DontCounterHit", 73}, {"HitPosCheck", 74}, {"absorbWhiteLife", 77}, {"CAComboRev", 81},
};
constexpr int32_t kCheckThrowRangeBit = 67;

const char* Attr(const cmnXmlElement* e, const char* name) {
  const cmnXmlAttribute* a = e->FindAttribute(name);
  return a != nullptr ? a->value : nullptr;
}

bool IsTrue(const char* text) { return text != nullptr && std::strcmp(text, "true") == 0; }

// atoi: leading blanks and a sign, digits up to the first other character,
// 0 without digits; values beyond the 32-bit range saturate.
int32_t ToInt(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

float ToFloat(const char* text) { return std::strtof(text, nullptr); }

void ReadInt(const cmnXmlElement* e, const char* name, int32_t* out) {
  if (const char* v = Attr(e, name)) *out = ToInt(v);
}

void ReadFloat(const cmnXmlElement* e, const char* name, float* out) {
  if (const char* v = Attr(e, name)) *out = ToFloat(v);
}

void ReadName(const cmnXmlElement* e, const char* name, kxSkillName* out) {
  if (const char* v = Attr(e, name)) out->Set(v);
}

void ReadString(const cmnXmlElement* e, const char* name, zokxString* out) {
  if (const char* v = Attr(e, name)) *out = v;
}

// Sets the field to 1 when the attribute is "true" (never clears it).
void ReadSetFlag(const cmnXmlElement* e, const char* name, int32_t* out) {
  if (IsTrue(Attr(e, name))) *out = 1;
}

bool IsAnimationKind(int32_t kind) {
  return kind == kSkillElemAnimation || kind == kSkillElemMirrorAnimation || kind == kSkillElemSpecifyCharAnimation;
}

}  // namespace

void kxSkillName::Set(const char* value) {
  std::memset(text, 0, sizeof text);
  if (value != nullptr) std::strncpy(text, value, sizeof text - 1);
}

int32_t FindInNameTable(const char* const* table, const char* text) {
  if (table == nullptr || text == nullptr) return -1;
  for (int32_t i = 0; table[i] != nullptr; ++i) {
    if (std::strcmp(table[i], text) == 0) return i;
  }
  return -1;
}

int32_t FindSkillElementKind(const cmnXmlElement* element) {
  return element != nullptr ? FindInNameTable(kSkillElementKindNames, element->name) : -1;
}

int32_t FindSkillPriorityValue(const char* text) {
  if (text == nullptr) return 0;
  for (const PriorityCategory& c : kPriorityCategories) {
    if (std::strcmp(c.name, text) == 0) return c.value;
  }
  return 0;
}

// ---- kxSkillActionDef

kxSkillActionDef::kxSkillActionDef() = default;
kxSkillActionDef::~kxSkillActionDef() = default;

float kxSkillActionDef::GetGeneralValue(const char* key) const {
  if (key == nullptr) return 0.0f;
  auto it = generalValues.find(zokxString(key));
  return it != generalValues.end() ? it->second : 0.0f;
}

int32_t kxSkillActionDef::ParseElement(const cmnXmlElement* e) {
  if (e == nullptr) return 1;
  const int32_t kind = FindSkillElementKind(e);
  if (kind < 0) {
    ParseActorParam(e);
    return 1;
  }
  // Flag elements always write their field: 0 unless `value` is "true".
  const int32_t flag = IsTrue(Attr(e, "value")) ? 1 : 0;
  switch (kind) {
    case kSkillElemSoundEffect: ParseSound(e); break;
    case kSkillElemAnimation:
    case kSkillElemMirrorAnimation:
    case kSkillElemSpecifyCharAnimation: ParseAnimation(e, kind); break;
    case kSkillElemHit: ParseHit(e); break;
    case kSkillElemEvent: ParseEvent(e); break;
    case kSkillElemCharacterHitDisable: characterHitDisable = flag; break;
    case kSkillElemWorldHitDisable: worldHitDisable = flag; break;
    case kSkillElemSkillHitDisable: skillHitDisable = flag; break;
    case kSkillElemNumLimitEnable: numberLimitEnable = flag; break;
    case kSkillElemHitAttach: ReadName(e, "value", &hitAttachName); break;
    case kSkillElemEffect: break;  // meaningful only inside an Event
    case kSkillElemFixedUp: fixedUp = flag; break;
    case kSkillElemState:
      if (const char* v = Attr(e, "state")) state = FindInNameTable(kSkillStateNames, v);
      break;
    case kSkillElemSkillAttack: ParseSkillAttack(e); break;
    case kSkillElemDirectEnemy: directEnemy = flag; break;
    case kSkillElemDirectOwnerFront: directOwnerFront = flag; break;
    case kSkillElemDirectEnemyWithoutZ: directEnemyWithoutZ = flag; break;
    case kSkillElemTargetCoordName: ReadName(e, "value", &targetCoordName); break;
    case kSkillElemReflectOpposite: reflectOpposite = flag; break;
    case kSkillElemCalcRotWithoutVertical: calcRotWithoutVertical = flag; break;
    case kSkillElemSkillAddEffect: ParseAddEffect(e); break;
    case kSkillElemInductiveNoUpdate: inductiveNoUpdate = flag; break;
    case kSkillElemBelongEnemy: belongEnemy = flag; break;
    case kSkillElemDamageOwner: damageOwner = flag; break;
    case kSkillElemEachDamageCheckHit: eachDamageCheckHit = flag; break;
    case kSkillElemHitMySide: hitMySide = flag; break;
    case kSkillElemHitMySideAssistSkill: hitMySideAssistSkill = flag; break;
    case kSkillElemNoDamage: noDamage = flag; break;
    case kSkillElemIgnoreSousai: ignoreCancellation = flag; break;
    case kSkillElemHitMySideNoDamage: hitMySideNoDamage = flag; break;
    case kSkillElemUi:
      if (IsTrue(Attr(e, "use"))) {
        uiUse = 1;
        uiOffset = zokxVector3(0.0f, 0.0f, 0.0f);
        ReadFloat(e, "x", &uiOffset.x);
        ReadFloat(e, "y", &uiOffset.y);
        ReadFloat(e, "z", &uiOffset.z);
      }
      break;
    case kSkillElemDrawNearbyCam: drawNearbyCamera = flag; break;
    case kSkillElemNotReflect: notReflect = flag; break;
    case kSkillElemNotBreak: notBreak = flag; break;
    case kSkillElemNotBodyParts: notBodyParts = flag; break;
    case kSkillElemGeneral1:
    case kSkillElemGeneral2:
    case kSkillElemGeneral3:
    case kSkillElemGeneral4:
    case kSkillElemGeneral5: ParseGeneral(e); break;
    case kSkillElemGroundEff: ParseGroundEffect(e); break;
    case kSkillElemUseCh2Last: useSecondCharacterLast = flag; break;
    case kSkillElemAdjustOnEarth: adjustOnEarth = flag; break;
    case kSkillElemIgnRetOnEarth: ignoreReturnOnEarth = flag; break;
    case kSkillElemGolden: golden = flag; break;
    case kSkillElemAdjustInner: adjustInner = flag; break;
    case kSkillElemCostume: ParseCostume(e); break;
    case kSkillElemAttachCoordName: ReadString(e, "value", &attachCoordName); break;
    case kSkillElemAttachOfsX: ReadFloat(e, "value", &attachOffset.x); break;
    case kSkillElemAttachOfsY: ReadFloat(e, "value", &attachOffset.y); break;
    case kSkillElemAttachOfsZ: ReadFloat(e, "value", &attachOffset.z); break;
    case kSkillElemAttachPosOnly: attachPositionOnly = flag; break;
    case kSkillElemNotReflectWall: notReflectWall = flag; break;
    case kSkillElemBV:
      if (IsTrue(Attr(e, "use"))) {
        boundingVolumeUse = 1;
        ReadFloat(e, "w_x", &boundingVolumeSize.x);
        ReadFloat(e, "w_y", &boundingVolumeSize.y);
        ReadFloat(e, "w_z", &boundingVolumeSize.z);
        ReadFloat(e, "ofs_x", &boundingVolumeOffset.x);
        ReadFloat(e, "ofs_y", &boundingVolumeOffset.y);
        ReadFloat(e, "ofs_z", &boundingVolumeOffset.z);
      }
      break;
    case kSkillElemNotUpdateFirst: notUpdateFirst = flag; break;
    case kSkillElemHealthOnly: healthOnly = flag; break;
    case kSkillElemInductiveCoordName: ReadName(e, "value", &inductiveCoordName); break;
    case kSkillElemInductiveCoordRootName: ReadName(e, "value", &inductiveCoordRootName); break;
    case kSkillElemSkillInvincibleAnnul: skillInvincibleAnnul = flag; break;
    default: break;
  }
  return 1;
}

void kxSkillActionDef::ParseActorParam(const cmnXmlElement* e) {
  const int32_t index = FindInNameTable(kSkillActorParamNames, e->name);
  if (index < 0) return;  // a child that names nothing
  ReadFloat(e, "value", &actorParams[index]);
}

void kxSkillActionDef::ParseAnimation(const cmnXmlElement* e, int32_t kind) {
  if (IsTrue(Attr(e, "inherite"))) animationInherit = 1;
  if (kind == kSkillElemAnimation) {
    ReadSetFlag(e, "Loop", &animationLoop);
    ReadSetFlag(e, "UseStageTexture", &useStageTexture);
  }
  // An inherited animation (from this element or an earlier one) adds no
  // entries: the skill keeps the animation that runs.
  if (animationInherit != 0) return;
  if (animationCount >= animations.size()) return;
  const int32_t position = static_cast<int32_t>(animationCount);
  kxSkillAnimationEntry& entry = animations[animationCount];
  ReadName(e, "chunk", &entry.chunk);
  ReadName(e, "coord", &entry.coord);
  ++animationCount;
  if (kind == kSkillElemMirrorAnimation) mirrorAnimationIndex = position;
  if (kind == kSkillElemSpecifyCharAnimation) {
    charaSpecificAnimationIndex = position;
    if (const cmnXmlElement* targets = e->FindChild("Targets")) {
      for (const cmnXmlAttribute* a = targets->firstAttribute; a != nullptr; a = a->next)
        charaSpecificIds.push_back(GetCharaIdByCode(a->value));
    }
  }
}

void kxSkillActionDef::ParseHit(const cmnXmlElement* e) {
  if (hitShapeCount >= hitShapes.size()) return;
  kxSkillHitShape& shape = hitShapes[hitShapeCount];
  const char* kind = Attr(e, "Shape");
  if (kind != nullptr && std::strcmp(kind, "sphere") == 0) {
    shape.shapeKind = 0;
    ReadFloat(e, "hitRadius", &shape.hitRadius);
  } else if (kind != nullptr && std::strcmp(kind, "obb") == 0) {
    shape.shapeKind = 1;
    ReadFloat(e, "ObbHitRadX", &shape.obbHalfExtents.x);
    ReadFloat(e, "ObbHitRadY", &shape.obbHalfExtents.y);
    ReadFloat(e, "ObbHitRadZ", &shape.obbHalfExtents.z);
  }
  ReadFloat(e, "HitOffsetX", &shape.offset.x);
  ReadFloat(e, "HitOffsetY", &shape.offset.y);
  ReadFloat(e, "HitOffsetZ", &shape.offset.z);
  ReadFloat(e, "hitRadiusWorld", &shape.hitRadiusWorld);
  ReadInt(e, "AddHitStop", &shape.addHitStop);
  ReadFloat(e, "hitRadiusSkill", &shape.hitRadiusSkill);
  ++hitShapeCount;
}

void kxSkillActionDef::ParseSound(const cmnXmlElement* e) {
  if (soundCount >= sounds.size()) return;
  kxSkillSoundEntry& sound = sounds[soundCount];
  if (const char* code = Attr(e, "code")) sound.soundId = FindSoundIdByName(code);
  ReadInt(e, "delay", &sound.delay);
  ReadInt(e, "repeat", &sound.repeat);
  ReadInt(e, "interval", &sound.interval);
  ReadSetFlag(e, "doppler", &sound.doppler);
  ++soundCount;
}

void kxSkillActionDef::ParseEvent(const cmnXmlElement* e) {
  if (eventCount >= events.size()) return;
  kxSkillEventEntry& entry = events[eventCount];
  if (const char* v = Attr(e, "type")) entry.type = FindInNameTable(kSkillEventTypeNames, v);
  ReadName(e, "arg", &entry.arg);
  if (const char* v = Attr(e, "command")) entry.command = FindInNameTable(kSkillEventCommandNames, v);
  ReadName(e, "commandParameter", &entry.commandParameter);
  if (const char* v = Attr(e, "DisableAttackHit")) entry.disableAttackHit = IsTrue(v) ? 1 : 0;
  if (const char* v = Attr(e, "EnableAttackHit")) entry.enableAttackHit = IsTrue(v) ? 1 : 0;
  if (const char* name = Attr(e, "effect")) {
    // The attribute names the one effect; Effect children are not read.
    entry.effectCount = 1;
    entry.effects[0].name.Set(name);
  } else {
    for (const cmnXmlElement* c = e->FindChild("Effect"); c != nullptr; c = c->FindSibling("Effect")) {
      if (entry.effectCount >= kSkillEventEffectCount) break;
      kxSkillEventEffect& fx = entry.effects[entry.effectCount];
      ReadName(c, "name", &fx.name);
      ReadInt(c, "effId", &fx.effId);
      ReadName(c, "coord", &fx.coord);
      if (const char* v = Attr(c, "shotType")) {
        const int32_t shot = FindInNameTable(kSkillShotTypeNames, v);
        fx.shotType = shot < 0 ? 0 : shot;
      }
      ReadInt(c, "shotParam1", &fx.shotParam1);
      ReadInt(c, "shotParam2", &fx.shotParam2);
      ReadSetFlag(c, "planeDir", &fx.planeDir);
      ReadSetFlag(c, "targetDir", &fx.targetDir);
      ReadSetFlag(c, "veloDir", &fx.veloDir);
      ReadSetFlag(c, "veloDirInv", &fx.veloDirInv);
      ReadSetFlag(c, "gion", &fx.gion);
      ReadSetFlag(c, "earth", &fx.earth);
      ReadSetFlag(c, "Horizontal", &fx.horizontal);
      ReadFloat(c, "OfsX", &fx.offset.x);
      ReadFloat(c, "OfsY", &fx.offset.y);
      ReadFloat(c, "OfsZ", &fx.offset.z);
      ++entry.effectCount;
    }
  }
  if (const cmnXmlElement* ofs = e->FindChild("Ofs")) {
    if (IsTrue(Attr(ofs, "Enable"))) {
      entry.offsetEnable = 1;
      ReadFloat(ofs, "x", &entry.offset.x);
      ReadFloat(ofs, "y", &entry.offset.y);
      ReadFloat(ofs, "z", &entry.offset.z);
    }
  }
  ++eventCount;
}

int32_t kxSkillActionDef::ParseSkillAttack(const cmnXmlElement* e) {
  if (e == nullptr) return 1;
  kxSkillDamageEntry d;
  ReadInt(e, "Index", &d.index);
  if (const char* id = Attr(e, "dmgId")) {
    if (id[0] != '\0') d.damageParamIndex = GetDamageParamIndex(id);
  }
  ReadFloat(e, "ReacXY", &d.reacXY);
  ReadFloat(e, "ReacZ", &d.reacZ);
  ReadFloat(e, "Amount", &d.amount);
  ReadFloat(e, "LowerLimit", &d.lowerLimit);
  ReadFloat(e, "StunDamage", &d.stunDamage);
  ReadFloat(e, "GuardDamage", &d.guardDamage);
  ReadFloat(e, "HHGauge", &d.hhGauge);
  ReadFloat(e, "KnockBack", &d.knockBack);
  ReadInt(e, "HitStop", &d.hitStop);
  ReadInt(e, "GuardStop", &d.guardStop);
  ReadInt(e, "dmgLookId", &d.dmgLookId);
  if (const char* place = Attr(e, "Place")) {
    if (std::strcmp(place, "High") == 0)
      d.attributes.Set(2);
    else if (std::strcmp(place, "Middle") == 0)
      d.attributes.Set(3);
    else if (std::strcmp(place, "Low") == 0)
      d.attributes.Set(4);
  }
  if (const char* strength = Attr(e, "Strength")) {
    if (std::strcmp(strength, "High") == 0)
      d.attributes.Set(8);
    else if (std::strcmp(strength, "Middle") == 0)
      d.attributes.Set(7);
    else if (std::strcmp(strength, "Low") == 0)
      d.attributes.Set(6);
  }
  if (!IsTrue(Attr(e, "CheckThrowRange"))) d.attributes.Set(kCheckThrowRangeBit);
  for (const AttributeBit& flag : kDamageFlagBits) {
    if (IsTrue(Attr(e, flag.name))) d.attributes.Set(flag.bit);
  }
  if (const char* health = Attr(e, "hlthId")) {
    d.health.conditionId = ToInt(health);
    static const char* const kArgs[5] = {"hlthArg1", "hlthArg2", "hlthArg3", "hlthArg4", "hlthArg5"};
    for (int i = 0; i < 5; ++i) ReadFloat(e, kArgs[i], &d.health.args[i]);
  }
  damages.emplace(d.index, d);  // an Index already present keeps its entry
  return 1;
}

void kxSkillActionDef::ParseAddEffect(const cmnXmlElement* e) {
  kxSkillAddEffect fx;
  if (const char* id = Attr(e, "id")) {
    const int32_t value = ToInt(id);
    fx.id = value < 5 ? 5 : value;
  }
  ReadString(e, "coord", &fx.coord);
  fx.attach = IsTrue(Attr(e, "attach")) ? 1 : 0;
  fx.loop = IsTrue(Attr(e, "loop")) ? 1 : 0;
  const char* scale = Attr(e, "scale");
  const char* sx = Attr(e, "scaleX");
  const char* sy = Attr(e, "scaleY");
  const char* sz = Attr(e, "scaleZ");
  if (scale != nullptr) {
    const float s = ToFloat(scale);
    fx.scale = zokxVector3(s, s, s);
  } else if (sx != nullptr && sy != nullptr && sz != nullptr) {
    fx.scale = zokxVector3(ToFloat(sx), ToFloat(sy), ToFloat(sz));
  }
  addEffects.push_back(fx);

  kxSkillAddLettering lettering;
  ReadName(e, "gionId", &lettering.gionId);
  ReadString(e, "gionCoord", &lettering.gionCoord);
  lettering.gionAttach = IsTrue(Attr(e, "gionAttach")) ? 1 : 0;
  lettering.gionLoop = IsTrue(Attr(e, "gionLoop")) ? 1 : 0;
  ReadFloat(e, "gionScale", &lettering.gionScale);
  addLetterings.push_back(lettering);
}

void kxSkillActionDef::ParseGeneral(const cmnXmlElement* e) {
  const char* key = Attr(e, "key");
  const char* value = Attr(e, "value");
  if (key == nullptr || value == nullptr) return;
  generalValues[zokxString(key)] = ToFloat(value);
}

void kxSkillActionDef::ParseGroundEffect(const cmnXmlElement* e) {
  if (groundEffectCount >= groundEffects.size()) return;
  kxSkillGroundEffect& g = groundEffects[groundEffectCount];
  g.inUse = 1;
  g.groundGionDefaultScale = IsTrue(Attr(e, "groundGionDefaultScale")) ? 1 : 0;
  ReadInt(e, "effId", &g.effId);
  ReadString(e, "gion", &g.gion);
  ReadInt(e, "trace", &g.trace);
  ReadInt(e, "dur", &g.dur);
  ReadInt(e, "durRand", &g.durRand);
  ++groundEffectCount;
}

void kxSkillActionDef::ParseCostume(const cmnXmlElement* e) {
  if (!IsTrue(Attr(e, "Enable"))) return;
  costumeEnable = 1;
  if (const cmnXmlElement* targets = e->FindChild("Targets")) {
    for (const cmnXmlAttribute* a = targets->firstAttribute; a != nullptr; a = a->next)
      costumeTargets.emplace_back(a->value);
  }
}

// ---- kxSkillDefinition

kxSkillDefinition::kxSkillDefinition() = default;

kxSkillDefinition::~kxSkillDefinition() { Reset(); }

void kxSkillDefinition::Reset() {
  for (kxSkillActionDef*& action : actions) {
    zokxDestroy(action);
    action = nullptr;
  }
  idName.Set(nullptr);
  idHash = 0;
  skillType = 0;
  hasHit = 0;
  hitPoint = 0;
  priority = 0;
  cancellationAttribute = 0;
  fileCount = 0;
  std::memset(filePaths, 0, sizeof filePaths);
  definedActionMask = 0;
  firstActionId = 0;
  reflectEnable = 0;
  guardShaveDisable = 0;
  bodyPartsEnable = 0;
  ignoreOffset = 0;
}

int32_t kxSkillDefinition::Parse(const cmnXmlElement* root) {
  Reset();
  if (root == nullptr) return 1;
  ReadName(root, "id", &idName);
  idHash = NameCrc32String(idName.text);
  if (const char* type = Attr(root, "type")) skillType = FindInNameTable(kSkillTypeNames, type);

  if (const cmnXmlElement* hit = root->FindChild("Hit")) {
    hasHit = 1;
    ReadSetFlag(hit, "IgnoreOffs", &ignoreOffset);
    if (const char* category = Attr(hit, "priorityCategory")) priority = FindSkillPriorityValue(category);
    ReadInt(hit, "sousaiAttr", &cancellationAttribute);
    ReadInt(hit, "hitPoint", &hitPoint);
  }
  if (const cmnXmlElement* reflect = root->FindChild("Reflect")) ReadSetFlag(reflect, "Enable", &reflectEnable);
  if (const cmnXmlElement* shave = root->FindChild("GuardShave")) ReadSetFlag(shave, "Disable", &guardShaveDisable);
  if (const cmnXmlElement* parts = root->FindChild("BodyParts")) ReadSetFlag(parts, "Enable", &bodyPartsEnable);

  if (const cmnXmlElement* files = root->FindChild("Files")) {
    if (const char* num = Attr(files, "num")) {
      fileCount = ToInt(num);
      int32_t slot = 0;
      for (const cmnXmlElement* f = files->FindChild("File"); f != nullptr; f = f->FindSibling("File")) {
        const char* path = Attr(f, "path");
        if (path == nullptr) continue;  // takes no slot
        if (slot >= kSkillFilePathCount) break;
        std::strncpy(filePaths[slot], path, sizeof filePaths[slot] - 1);
        ++slot;
      }
    }
  }

  if (const cmnXmlElement* list = root->FindChild("Actions")) {
    ReadInt(list, "FirstActionId", &firstActionId);
    if (Attr(list, "num") != nullptr) ParseActionList(list);
  }
  if (const cmnXmlElement* list = root->FindChild("GenActions")) {
    if (Attr(list, "num") != nullptr) ParseActionList(list);
  }
  return 1;
}

void kxSkillDefinition::ParseActionList(const cmnXmlElement* list) {
  for (const cmnXmlElement* a = list->FindChild("Action"); a != nullptr; a = a->FindSibling("Action")) ParseAction(a);
}

void* kxSkillDefinition::FindChunkInFiles(const zokxChunkType* type, const char* name) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const zokxChunkKey key = zokxChunkKey::Make(name);
  for (int32_t i = 0; i < kSkillFilePathCount; ++i) {
    if (filePaths[i][0] == '\0') continue;
    const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(filePaths[i]);
    if (document == nullptr) continue;
    if (zokxChunk* chunk = zokxTgbinDocument::FindChunk(document, type, key)) return chunk;
  }
  return nullptr;
}

zokxChunkClump* kxSkillDefinition::FindClump(const char* name) const {
  return static_cast<zokxChunkClump*>(FindChunkInFiles(&zokxChunkTypeClump, name));
}

zokxChunkAnm* kxSkillDefinition::FindAnm(const char* name) const {
  return static_cast<zokxChunkAnm*>(FindChunkInFiles(&zokxChunkTypeAnm, name));
}

int32_t kxSkillDefinition::ParseAction(const cmnXmlElement* element) {
  if (element == nullptr) return 0;
  const char* idText = Attr(element, "id");
  const char* typeText = Attr(element, "type");
  if (idText == nullptr || typeText == nullptr) return 0;
  const int32_t id = ToInt(idText);
  if (id < 0 || id >= kSkillActionCount) return 0;

  kxSkillActionDef* action = ZOKX_NEW kxSkillActionDef();
  if (action == nullptr) return 0;
  action->actorType = FindInNameTable(kSkillActorTypeNames, typeText);

  // Counting pass: every per-kind array is sized once, exactly.
  size_t sounds = 0, animations = 0, hits = 0, events = 0, grounds = 0;
  for (const cmnXmlElement* c = element->firstChild; c != nullptr; c = c->nextSibling) {
    const int32_t kind = FindSkillElementKind(c);
    if (kind == kSkillElemSoundEffect)
      ++sounds;
    else if (IsAnimationKind(kind))
      ++animations;
    else if (kind == kSkillElemHit)
      ++hits;
    else if (kind == kSkillElemEvent)
      ++events;
    else if (kind == kSkillElemGroundEff)
      ++grounds;
  }
  action->sounds.resize(sounds);
  action->animations.resize(animations);
  action->hitShapes.resize(hits);
  action->events.resize(events);
  action->groundEffects.resize(grounds);

  for (const cmnXmlElement* c = element->firstChild; c != nullptr; c = c->nextSibling) action->ParseElement(c);

  definedActionMask |= 1u << (id % 32);
  zokxDestroy(actions[id]);  // a later action with the same id replaces the first
  actions[id] = action;
  return 1;
}
