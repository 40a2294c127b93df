#include "battle/skill/kxskillspawnrequest.h"

#include <cmath>
#include <cstring>

#include "kxgameobject.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "std/zokxthread.h"
#include "zokxrandom.h"

namespace {

constexpr uint32_t kNoId = 0xffffffffu;
constexpr float kPi = 3.14159265358979323846f;

// The process-wide skill-creation lock: made and enabled at the first
// spawn, kept until exit so that no control thread finds it gone.
zokxCriticalSection& kxSkillCreationLock() {
  static zokxCriticalSection lock;
  static const bool enabled = (lock.Enable(), true);
  (void)enabled;
  return lock;
}

float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
zokxVector3 Scaled(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Sum(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
bool HasLength(const zokxVector3& v) { return Dot(v, v) > 0.0f; }
zokxVector3 Normalised(const zokxVector3& v) { return Scaled(v, 1.0f / std::sqrt(Dot(v, v))); }

// `v` turned by `radians` about `axis` (right-handed); unturned about a zero
// axis, which names no plane to turn in.
zokxVector3 Rotated(const zokxVector3& v, const zokxVector3& axis, float radians) {
  if (!HasLength(axis)) return v;
  const zokxVector3 k = Normalised(axis);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return Sum(Sum(Scaled(v, c), Scaled(Cross(k, v), s)), Scaled(k, Dot(k, v) * (1.0f - c)));
}

const kxGameActor* FindActor(kxGameObject* object) { return dynamic_cast<const kxGameActor*>(object); }

// The one-object shot types: the default, enemy-foot, enemy-target and hit
// placements, with the plane and target aiming of the effect.
void SpawnOne(const kxSkillSpawnRequest& request, const kxSkillEventEffect& effect, const zokxVector3& position,
              std::vector<int32_t>* ids) {
  kxSkillSpawnRequest one(request);
  one.position = position;
  zokxVector3 a = request.direction;
  zokxVector3 u = request.upAxis;
  if (effect.planeDir != 0) {
    if (HasLength(u)) {
      u = Normalised(u);
      a = Cross(Cross(u, a), u);
    } else {
      a = zokxVector3(0.0f, 1.0f, 0.0f);
      u = zokxVector3(0.0f, 0.0f, 1.0f);
    }
  }
  if (effect.targetDir != 0) AimAtCharacter(&a, position, request.targetId);
  one.direction = a;
  one.upAxis = u;
  ids->push_back(one.Spawn());
}

}  // namespace

kxSkillSpawnRequest::kxSkillSpawnRequest(int32_t index, int32_t s, const zokxVector3& p, const zokxVector3& d,
                                         const zokxVector3& u, const zokxVector3& sc)
    : skillIndex(index), side(s), position(p), direction(d), upAxis(u), scale(sc) {}

kxSkillSpawnRequest::kxSkillSpawnRequest(int32_t index, int32_t s, const zokxVector3& p, const zokxVector3& d,
                                         const zokxVector3& u)
    : kxSkillSpawnRequest(index, s, p, d, u, zokxVector3(1.0f, 1.0f, 1.0f)) {}

void kxSkillSpawnRequest::SetName(const char* text) {
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  if (length >= static_cast<size_t>(kNameLength)) return;
  std::memcpy(name, text, length + 1);
}

void kxSkillSpawnRequest::CopyLaunchContext(const kxSkillSpawnRequest& record) {
  creatorActionId = record.creatorActionId;
  creatorActionFrame = record.creatorActionFrame;
  creationStamp = record.creationStamp;
  hasValueA = record.hasValueA;
  valueA = record.valueA;
  contextB = record.contextB;
  contextC = record.contextC;
  hasValueD = record.hasValueD;
  valueD = record.valueD;
  contextE = record.contextE;
  contextF = record.contextF;
  contextG = record.contextG;
}

void kxSkillSpawnRequest::SetAttackSource(const kxSkillAttackSource& source) {
  creatorActionId = source.actionId;
  creatorActionFrame = source.actionFrame;
  creationStamp = source.duelFrame;
  contextC = source.startFrame;
  hasValueA = source.hasSpecialMove;
  valueA = source.specialMove;
  hasValueD = source.hasNormalAttack;
  valueD = source.normalAttack;
  contextB = source.actionWord;
  contextE = source.hitWord[0];
  contextF = source.hitWord[1];
}

int32_t kxSkillSpawnRequest::Spawn() const {
  kxSkillObjectManager* registry = kxGame::Get().owned.skillObjectManager;
  if (registry == nullptr) return -1;
  // A spawn on a control thread takes its turn after the threads before it
  // in the duel's order, so ids, collision slots, tasks and listeners come
  // in the order of the inline run.
  if (const kxPlayerCtrlThread* thread = kxPlayerCtrlThread::GetCurrent())
    if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->WaitForEarlierThreads(thread);
  zokxCriticalSection& lock = kxSkillCreationLock();
  lock.Lock();
  registry->PushHeap();
  kxGameObjectSkill* object = kxNew<kxGameObjectSkill>(*registry);
  registry->PopHeap();
  object->Initialize();
  registry->AddCharacter(object);
  const uint32_t id = object->GetId();
  if (id == kNoId) {
    // Never stored: the spawn deletes it itself.
    registry->PushHeap();
    kxDelete(object);
    registry->PopHeap();
    lock.Unlock();
    return -1;
  }
  object->Setup(id, skillIndex, side, position, direction, upAxis, scale, targetId, creatorFlag);
  object->creatorActionId = creatorActionId;
  object->creatorActionFrame = creatorActionFrame;
  object->creationStamp = creationStamp;
  object->contextB = contextB;
  object->contextC = contextC;
  object->contextE = contextE;
  object->contextF = contextF;
  object->contextG = contextG;
  object->firedAsSupport = firedAsSupport;
  if (hasValueA != 0) {
    object->hasValueA = 1;
    object->contextA = valueA;
  }
  if (hasValueD != 0) {
    object->hasValueD = 1;
    object->contextD = valueD;
  }
  if (parentDamage != nullptr) object->CopyDamageSpec(*parentDamage);
  if (name[0] != '\0') object->SetName(name);
  if (inherit != 0) object->SetInherited();
  object->SetDamageRate(damageRate, ownerCharacterId);
  if (parentObject != nullptr) object->CopyChain(*parentObject);
  if (onMade != nullptr) onMade(onMadeContext, static_cast<int32_t>(id));
  object->Start();
  lock.Unlock();
  return static_cast<int32_t>(id);
}

void SpawnSkillsByShotType(const kxSkillSpawnRequest& request, const kxSkillEventEffect& effect,
                           std::vector<int32_t>* ids) {
  switch (effect.shotType) {
    case 0:  // default
    case 3:  // enemy foot
      SpawnOne(request, effect, request.position, ids);
      break;
    case 4:  // enemy target
      SpawnOne(request, effect, request.enemyPosition, ids);
      break;
    case 5:  // hit position
      SpawnOne(request, effect, request.hitPosition, ids);
      break;
    case 1: {  // n-way horizontal
      const int32_t n = effect.shotParam1;
      const int32_t step = effect.shotParam2;
      zokxVector3 a = request.direction;
      if (effect.targetDir != 0) AimAtCharacter(&a, request.position, request.targetId);
      // The fan is centred on the direction; the product of two data values
      // is taken in 64 bits so that large values cannot overflow.
      float angle = static_cast<float>((1 - static_cast<int64_t>(n)) * static_cast<int64_t>(step)) * 0.5f;
      for (int32_t i = 0; i < n; ++i) {
        kxSkillSpawnRequest one(request);
        one.direction = Rotated(a, request.upAxis, angle * kPi / 180.0f);
        one.upAxis = zokxVector3(0.0f, 0.0f, 1.0f);
        ids->push_back(one.Spawn());
        angle += static_cast<float>(step);
      }
      break;
    }
    case 2: {  // random creation within r of the position
      const int32_t n = effect.shotParam1;
      const int64_t r = effect.shotParam2;
      for (int32_t i = 0; i < n; ++i) {
        kxSkillSpawnRequest one(request);
        zokxVector3 v(static_cast<float>(zokxRandom()), static_cast<float>(zokxRandom()),
                      static_cast<float>(zokxRandom()));
        if (HasLength(v) && r > 0) {
          const int64_t offset = static_cast<int64_t>(zokxRandom()) % (2 * r) - r;
          one.position = Sum(request.position, Scaled(Normalised(v), static_cast<float>(offset)));
        }
        if (effect.targetDir != 0) AimAtCharacter(&one.direction, one.position, request.targetId);
        ids->push_back(one.Spawn());
      }
      break;
    }
    case 6: {  // constant up axis: the direction laid flat
      kxSkillSpawnRequest one(request);
      const zokxVector3 u(0.0f, 0.0f, 1.0f);
      zokxVector3 a = request.direction;
      if (effect.targetDir != 0) AimAtCharacter(&a, request.position, request.targetId);
      a = Sum(a, Scaled(u, -Dot(a, u)));
      one.direction = HasLength(a) ? Normalised(a) : zokxVector3(1.0f, 0.0f, 0.0f);
      one.upAxis = u;
      ids->push_back(one.Spawn());
      break;
    }
    default: break;
  }
}

void AimAtCharacter(zokxVector3* direction, const zokxVector3& from, int32_t targetId) {
  if (direction == nullptr || targetId == -1) return;
  const uint32_t id = static_cast<uint32_t>(targetId);
  // Skill objects first; object ids are unique across the game's registries,
  // so the weak point or character with this id is the object the
  // framework's registry finds.
  const kxGameActor* target = nullptr;
  const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills != nullptr) target = skills->FindSkill(id);
  if (target == nullptr) target = FindActor(kxGameObjectRegistry::Get()->Find(id));
  if (target == nullptr) return;
  zokxVector3 d = target->GetPositionRef();
  d = Sum(d, Scaled(from, -1.0f));
  *direction = HasLength(d) ? Normalised(d) : d;
}
