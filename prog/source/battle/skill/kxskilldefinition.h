#pragma once
// A parsed skill definition: the skill's id, type, model files and up to
// twenty actions, each with its movement behaviour, hit shapes, animations,
// sounds, events, damage entries, flags and actor parameters. Parsed once
// from the XML text of a skill file's binary chunk and read-only afterwards.
//
// Value rules of the text: integers are atoi, floats atof, booleans the exact
// text "true"; vocabulary texts map to their table position (-1 when not in
// the table, shot types 0). Texts longer than their fixed fields are cut;
// action ids outside 0..19, a fifth file path, a third event effect and
// children that name nothing are ignored.

#include <cstdint>

#include "cmn/kxhealthrequest.h"
#include "battle/player/kxdamageattribute.h"
#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct cmnXmlElement;
class zokxChunkAnm;
class zokxChunkClump;
struct zokxChunkType;

// Fixed 32-byte name field: at most 31 characters and a terminator.
struct kxSkillName {
  char text[32] = {};
  void Set(const char* value);
  bool IsEmpty() const { return text[0] == '\0'; }
};

// ---- vocabulary tables (null-terminated lists of names)
extern const char* const kSkillTypeNames[];
extern const char* const kSkillActorTypeNames[];
extern const char* const kSkillStateNames[];
extern const char* const kSkillEventTypeNames[];
extern const char* const kSkillEventCommandNames[];
extern const char* const kSkillShotTypeNames[];
extern const char* const kSkillActorParamNames[];
extern const char* const kSkillElementKindNames[];

constexpr int32_t kSkillActionCount = 20;
constexpr int32_t kSkillFilePathCount = 4;
constexpr int32_t kSkillEventEffectCount = 2;
constexpr int32_t kSkillActorParamCount = 47;
constexpr int32_t kSkillElementKindCount = 60;

// Element kinds of an action's children (their position in the kind table).
enum kxSkillElementKind : int32_t {
  kSkillElemSoundEffect = 0,
  kSkillElemAnimation,
  kSkillElemHit,
  kSkillElemEvent,
  kSkillElemCharacterHitDisable,
  kSkillElemWorldHitDisable,
  kSkillElemSkillHitDisable,
  kSkillElemNumLimitEnable,
  kSkillElemHitAttach,
  kSkillElemEffect,
  kSkillElemFixedUp,
  kSkillElemState,
  kSkillElemSkillAttack,
  kSkillElemDirectEnemy,
  kSkillElemDirectOwnerFront,
  kSkillElemDirectEnemyWithoutZ,
  kSkillElemTargetCoordName,
  kSkillElemReflectOpposite,
  kSkillElemCalcRotWithoutVertical,
  kSkillElemSkillAddEffect,
  kSkillElemInductiveNoUpdate,
  kSkillElemBelongEnemy,
  kSkillElemDamageOwner,
  kSkillElemEachDamageCheckHit,
  kSkillElemHitMySide,
  kSkillElemHitMySideAssistSkill,
  kSkillElemNoDamage,
  kSkillElemIgnoreSousai,
  kSkillElemHitMySideNoDamage,
  kSkillElemUi,
  kSkillElemDrawNearbyCam,
  kSkillElemNotReflect,
  kSkillElemNotBreak,
  kSkillElemNotBodyParts,
  kSkillElemGeneral1,
  kSkillElemGeneral2,
  kSkillElemGeneral3,
  kSkillElemGeneral4,
  kSkillElemGeneral5,
  kSkillElemGroundEff,
  kSkillElemUseCh2Last,
  kSkillElemAdjustOnEarth,
  kSkillElemIgnRetOnEarth,
  kSkillElemGolden,
  kSkillElemAdjustInner,
  kSkillElemCostume,
  kSkillElemAttachCoordName,
  kSkillElemAttachOfsX,
  kSkillElemAttachOfsY,
  kSkillElemAttachOfsZ,
  kSkillElemAttachPosOnly,
  kSkillElemNotReflectWall,
  kSkillElemBV,
  kSkillElemNotUpdateFirst,
  kSkillElemHealthOnly,
  kSkillElemInductiveCoordName,
  kSkillElemInductiveCoordRootName,
  kSkillElemSkillInvincibleAnnul,
  kSkillElemMirrorAnimation,
  kSkillElemSpecifyCharAnimation,
};

// Position of the first name equal to `text` in a null-terminated table;
// -1 when absent or when text is null.
int32_t FindInNameTable(const char* const* table, const char* text);
// The element name's position in the element-kind table, -1 when absent.
int32_t FindSkillElementKind(const cmnXmlElement* element);
// The value of a priority category name (100..600), 0 for any other text.
int32_t FindSkillPriorityValue(const char* text);

// ---- entry records
struct kxSkillSoundEntry {
  int32_t soundId = 0;
  int32_t delay = 0;
  int32_t repeat = 0;
  int32_t interval = 0;
  int32_t doppler = 0;
};

struct kxSkillAnimationEntry {
  kxSkillName chunk;
  kxSkillName coord;
};

struct kxSkillHitShape {
  float hitRadius = 0.0f;
  float hitRadiusWorld = 0.0f;
  int32_t addHitStop = 0;
  float hitRadiusSkill = 0.0f;
  zokxVector3 obbHalfExtents{1.0f, 1.0f, 1.0f};
  int32_t shapeKind = 0;  // 0 sphere, 1 box
  zokxVector3 offset;
};

struct kxSkillEventEffect {
  kxSkillName name;
  kxSkillName coord;
  int32_t shotType = 0;
  int32_t shotParam1 = 0;
  int32_t shotParam2 = 0;
  int32_t planeDir = 0;
  int32_t targetDir = 0;
  int32_t gion = 0;
  int32_t veloDir = 0;
  int32_t veloDirInv = 0;
  int32_t effId = 5;
  int32_t earth = 0;
  int32_t horizontal = 0;
  zokxVector3 offset;
};

struct kxSkillEventEntry {
  int32_t type = -1;
  kxSkillName arg;
  int32_t command = -1;
  kxSkillName commandParameter;
  int32_t effectCount = 0;
  kxSkillEventEffect effects[kSkillEventEffectCount];
  int32_t disableAttackHit = 0;
  int32_t enableAttackHit = 0;
  int32_t offsetEnable = 0;
  zokxVector3 offset;
};

struct kxSkillDamageEntry {
  int32_t index = 0;
  int16_t damageParamIndex = -1;
  float reacXY = 1.0f;
  float reacZ = 1.0f;
  kxFlagSet128 attributes;  // bits in the hit record's numbering
  int32_t hitStop = 0;
  int32_t guardStop = 0;
  float amount = 0.0f;
  float lowerLimit = 0.0f;
  float stunDamage = 0.0f;
  float guardDamage = 0.0f;
  float hhGauge = 0.0f;
  float knockBack = 0.0f;
  int32_t dmgLookId = 0;
  kxHealthRequest health;  // `hlthId` and `hlthArg1`..`hlthArg5`
};

struct kxSkillAddEffect {
  int32_t id = 5;
  zokxString coord;
  int32_t attach = 0;
  int32_t loop = 0;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
};

struct kxSkillAddLettering {
  kxSkillName gionId;
  zokxString gionCoord;
  int32_t gionAttach = 0;
  int32_t gionLoop = 0;
  float gionScale = 1.0f;
};

struct kxSkillGroundEffect {
  int32_t inUse = 0;
  int32_t effId = 5;
  zokxString gion;
  int32_t groundGionDefaultScale = 0;
  int32_t trace = 0;
  int32_t dur = 0;
  int32_t durRand = 0;
};

// One action of a skill. Each per-kind array is sized by the counting pass
// to the number of its elements (its size() is that capacity); the count
// beside it is the number of entries filled.
class kxSkillActionDef {
 public:
  kxSkillActionDef();
  virtual ~kxSkillActionDef();
  kxSkillActionDef(const kxSkillActionDef&) = delete;
  kxSkillActionDef& operator=(const kxSkillActionDef&) = delete;

  // Dispatches one child element of the action by its element kind; a
  // child that is no element kind sets the actor parameter of its name.
  // Always 1.
  int32_t ParseElement(const cmnXmlElement* element);
  // Builds one damage entry and inserts it under its Index (an Index
  // already present keeps the first entry). Always 1.
  int32_t ParseSkillAttack(const cmnXmlElement* element);
  // The general value of `key`, 0 when absent.
  float GetGeneralValue(const char* key) const;

  int32_t actorType = 0;
  int32_t state = 0;
  int32_t characterHitDisable = 0;
  int32_t worldHitDisable = 0;
  int32_t skillHitDisable = 0;
  int32_t numberLimitEnable = 0;
  kxSkillName hitAttachName;
  zokxVector<kxSkillHitShape> hitShapes;
  uint32_t hitShapeCount = 0;
  uint32_t soundCount = 0;
  zokxVector<kxSkillSoundEntry> sounds;
  int32_t animationInherit = 0;
  uint32_t animationCount = 0;
  zokxVector<kxSkillAnimationEntry> animations;
  int32_t mirrorAnimationIndex = 0;
  int32_t charaSpecificAnimationIndex = 0;
  zokxVector<int32_t> charaSpecificIds;
  int32_t animationLoop = 0;
  int32_t useStageTexture = 0;
  uint32_t eventCount = 0;
  zokxVector<kxSkillEventEntry> events;
  int32_t fixedUp = 0;
  float actorParams[kSkillActorParamCount] = {};
  zokxMap<int32_t, kxSkillDamageEntry> damages;
  int32_t directEnemy = 0;
  int32_t directOwnerFront = 0;
  int32_t directEnemyWithoutZ = 0;
  int32_t reflectOpposite = 0;
  kxSkillName targetCoordName;
  kxSkillName inductiveCoordName;
  kxSkillName inductiveCoordRootName;
  int32_t calcRotWithoutVertical = 0;
  zokxList<kxSkillAddEffect> addEffects;
  zokxList<kxSkillAddLettering> addLetterings;
  zokxMap<zokxString, float> generalValues;
  int32_t inductiveNoUpdate = 0;
  int32_t belongEnemy = 0;
  int32_t damageOwner = 0;
  int32_t eachDamageCheckHit = 0;
  int32_t hitMySide = 0;
  int32_t hitMySideAssistSkill = 0;
  int32_t noDamage = 0;
  int32_t ignoreCancellation = 0;
  int32_t hitMySideNoDamage = 0;
  uint32_t groundEffectCount = 0;
  zokxVector<kxSkillGroundEffect> groundEffects;
  int32_t uiUse = 0;
  zokxVector3 uiOffset;
  int32_t drawNearbyCamera = 0;
  int32_t notReflect = 0;
  int32_t notBreak = 0;
  int32_t notBodyParts = 0;
  int32_t useSecondCharacterLast = 0;
  int32_t adjustOnEarth = 0;
  int32_t ignoreReturnOnEarth = 0;
  int32_t golden = 0;
  int32_t adjustInner = 0;
  int32_t costumeEnable = 0;
  zokxList<zokxString> costumeTargets;
  zokxString attachCoordName;
  zokxVector3 attachOffset;
  int32_t attachPositionOnly = 0;
  int32_t notReflectWall = 0;
  int32_t boundingVolumeUse = 0;
  zokxVector3 boundingVolumeSize;
  zokxVector3 boundingVolumeOffset;
  int32_t notUpdateFirst = 0;
  int32_t healthOnly = 0;
  int32_t skillInvincibleAnnul = 0;

 private:
  void ParseAnimation(const cmnXmlElement* element, int32_t kind);
  void ParseHit(const cmnXmlElement* element);
  void ParseSound(const cmnXmlElement* element);
  void ParseEvent(const cmnXmlElement* element);
  void ParseAddEffect(const cmnXmlElement* element);
  void ParseGroundEffect(const cmnXmlElement* element);
  void ParseCostume(const cmnXmlElement* element);
  void ParseGeneral(const cmnXmlElement* element);
  void ParseActorParam(const cmnXmlElement* element);
};

class kxSkillDefinition {
 public:
  kxSkillDefinition();
  virtual ~kxSkillDefinition();
  kxSkillDefinition(const kxSkillDefinition&) = delete;
  kxSkillDefinition& operator=(const kxSkillDefinition&) = delete;

  // Clears the definition, then fills it from the root element of a parsed
  // text (null leaves it cleared). Always 1.
  virtual int32_t Parse(const cmnXmlElement* root);
  // Stores one action under its id; 0 (nothing stored) when the element
  // lacks `id` or `type` or its id is outside 0..19.
  int32_t ParseAction(const cmnXmlElement* element);

  // The first chunk of that name among the loaded documents of the
  // definition's files, in file order (a file not loaded yet is skipped);
  // null when none holds one.
  zokxChunkClump* FindClump(const char* name) const;
  zokxChunkAnm* FindAnm(const char* name) const;

  // The action stored under `id`, null for an id outside 0..19 or unused.
  const kxSkillActionDef* GetAction(int32_t id) const {
    return id >= 0 && id < kSkillActionCount ? actions[id] : nullptr;
  }

  kxSkillName idName;
  uint32_t idHash = 0;
  int32_t skillType = 0;  // 0 motion, 1 effect, -1 another text
  int32_t hasHit = 0;
  int32_t hitPoint = 0;
  int32_t priority = 0;
  int32_t cancellationAttribute = 0;
  int32_t fileCount = 0;  // the `num` value, not the number of paths read
  char filePaths[kSkillFilePathCount][256] = {};
  uint32_t definedActionMask = 0;
  kxSkillActionDef* actions[kSkillActionCount] = {};
  int32_t firstActionId = 0;
  int32_t reflectEnable = 0;
  int32_t guardShaveDisable = 0;
  int32_t bodyPartsEnable = 0;
  int32_t ignoreOffset = 0;

 private:
  void* FindChunkInFiles(const zokxChunkType* type, const char* name) const;
  void Reset();
  void ParseActionList(const cmnXmlElement* list);
};
