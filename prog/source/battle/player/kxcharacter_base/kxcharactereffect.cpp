#include "battle/player/kxcharacter_base/kxcharactereffect.h"

#include <cstdio>
#include <cstring>

#include "effects/zokxeffectmanager.h"
#include "zokxhash.h"

namespace {

void CopyName(char (&out)[32], const char* name) { std::snprintf(out, sizeof(out), "%s", name != nullptr ? name : ""); }

}  // namespace

void kxEffectRequest::SetCoord(const char* name) { CopyName(coordName, name); }

void kxEffectRequest::SetPositionCoord(const char* name) { CopyName(positionCoordName, name); }

int32_t kxCharacterEffect::KeyOf(const char* name) {
  if (name == nullptr) return -1;
  const uint32_t crc = NameCrc32String(name);
  return crc == 0xFFFFFFFFu ? -2 : static_cast<int32_t>(crc);
}

void kxCharacterEffect::Bind(kxCharacterBase* owner, kxGameObjDraw* model) {
  owner_ = owner;
  model_ = model;
  enabled_ = 1;
}

int32_t kxCharacterEffect::Play(int32_t effectId, const char* name, const kxEffectRequest& request) {
  if (enabled_ == 0 || name == nullptr) return -1;
  // Effect 5 plays sub-effects of a loaded effect file, which need names
  // of their own.
  if (effectId == 5) return -1;
  Record record;
  record.key = KeyOf(name);
  record.name = name;
  record.request = request;
  record.request.effectId = effectId;
  pending_.emplace(record.key, record);
  return record.key;
}

int32_t kxCharacterEffect::PlayRequest(int32_t effectId, const char* name, const kxEffectRequest& request) {
  return enabled_ != 0 ? Play(effectId, name, request) : -1;
}

int32_t kxCharacterEffect::PlayAt(int32_t effectId, const char* name, const zokxVector3& position,
                                  int32_t randomRotation, int32_t pattern) {
  kxEffectRequest request;
  request.SetPosition(position);
  request.randomRotation = randomRotation;
  request.pattern = pattern;
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoord(int32_t effectId, const char* name, const char* coordName,
                                       const char* positionCoordName, int32_t pattern) {
  kxEffectRequest request;
  request.SetCoord(coordName);
  request.SetPositionCoord(positionCoordName);
  request.follow = 1;
  request.pattern = pattern;
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoordFixed(int32_t effectId, const char* name, const char* coordName,
                                            const char* positionCoordName, int32_t pattern) {
  kxEffectRequest request;
  request.SetCoord(coordName);
  request.SetPositionCoord(positionCoordName);
  request.follow = 0;
  request.pattern = pattern;
  return Play(effectId, name, request);
}

void kxCharacterEffect::ApplyGroupWords(const Record& record) const {
  if (record.handle < 0) return;
  bool visible = (record.visible & visibleAll_) != 0;
  for (const auto& entry : groups_) {
    const Group& group = entry.second;
    for (int32_t key : group.keys) {
      if (key == record.key && (group.visible & visibleAll_) == 0) visible = false;
    }
  }
  zokxEffectManager::GetInstance()->SetHidden(record.handle, !visible);
}

void kxCharacterEffect::Update() {
  if (enabled_ == 0) return;
  zokxEffectManager* engine = zokxEffectManager::GetInstance();
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->second.handle < 0 || !engine->IsActive(it->second.handle, 0)) {
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& entry : pending_) {
    Record record = entry.second;
    zokxEffectRequest start;
    start.effectId = record.request.effectId;
    // Without a model no coordinate is found: the effect is placed at the
    // request's position.
    zokxVector3 at(0.0f, 0.0f, 0.0f);
    if (record.request.hasPosition != 0) at = record.request.position;
    if (record.request.hasOffset != 0) {
      at.x += record.request.offset.x;
      at.y += record.request.offset.y;
      at.z += record.request.offset.z;
    }
    start.flags = zokxEffectRequest::kPosition;
    start.position = &at;
    const int32_t id = start.effectId;
    record.handle = id >= 6 && id <= 325 ? engine->Play(start) : -1;
    record.started = 1;
    ApplyGroupWords(record);
    active_.emplace(record.key, record);
  }
  pending_.clear();
}

bool kxCharacterEffect::AddGroup(const char* groupName) {
  if (enabled_ == 0 || groupName == nullptr || groupName[0] == '\0') return false;
  zokxString name(groupName);
  if (groups_.find(name) != groups_.end()) return false;
  groups_.emplace(name, Group());
  return true;
}

bool kxCharacterEffect::AddToGroup(const char* effectName, const char* groupName) {
  if (enabled_ == 0 || groupName == nullptr) return false;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return false;
  const int32_t key = KeyOf(effectName);
  for (int32_t k : it->second.keys) {
    if (k == key) return false;
  }
  it->second.keys.push_back(key);
  return true;
}

void kxCharacterEffect::SetGroupFlags(const char* groupName, int32_t visible, int32_t running) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  it->second.visible = visible;
  it->second.running = running;
  for (int32_t key : it->second.keys) {
    for (RecordMap* map : {&active_, &pending_}) {
      auto range = map->equal_range(key);
      for (auto r = range.first; r != range.second; ++r) {
        if (r->second.request.follow == 0) continue;
        r->second.visible = visible;
        r->second.running = running;
        ApplyGroupWords(r->second);
      }
    }
  }
}

void kxCharacterEffect::StopGroup(const char* groupName, int32_t fadeFrames) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  for (int32_t key : it->second.keys) {
    bool follows = false;
    for (const RecordMap* map : {&active_, &pending_}) {
      auto range = map->equal_range(key);
      for (auto r = range.first; r != range.second; ++r) follows = follows || r->second.request.follow != 0;
    }
    if (follows) StopByKey(key, fadeFrames);
  }
}

bool kxCharacterEffect::Stop(int32_t handle, int32_t fadeFrames) {
  if (enabled_ == 0 || handle < 0) return false;
  zokxEffectManager::GetInstance()->Stop(handle, fadeFrames > 0 ? fadeFrames : 0, 0);
  return true;
}

void kxCharacterEffect::StopByKey(int32_t key, int32_t fadeFrames) {
  if (enabled_ == 0) return;
  auto range = active_.equal_range(key);
  for (auto r = range.first; r != range.second; ++r) {
    Stop(r->second.handle, fadeFrames);
    r->second.handle = -1;
  }
  active_.erase(range.first, range.second);
  pending_.erase(key);
}

void kxCharacterEffect::StopByName(const char* name, int32_t fadeFrames) { StopByKey(KeyOf(name), fadeFrames); }

int32_t kxCharacterEffect::FindHandle(const char* name) const {
  auto it = active_.find(KeyOf(name));
  return it != active_.end() ? it->second.handle : -1;
}

bool kxCharacterEffect::IsPlaying(const char* name) const {
  const int32_t key = KeyOf(name);
  if (pending_.find(key) != pending_.end()) return true;
  auto range = active_.equal_range(key);
  for (auto r = range.first; r != range.second; ++r) {
    if (r->second.handle >= 0 && zokxEffectManager::GetInstance()->IsActive(r->second.handle, 0)) return true;
  }
  return false;
}
