#include "system/ui/kxuisoundeffectmanager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxrandom.h"
#include "sound/kxsndsys.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"

namespace {

kxUiSoundEffectManager::FighterSource g_fighterSource = nullptr;

// Field offsets of a catalogue row.
constexpr size_t kNameField = 0, kNameSize = 64;
constexpr size_t kFileField = 64, kFileSize = 128;
constexpr size_t kNodeField = 192, kNodeSize = 64;
constexpr size_t kSoundField = 256, kSoundSize = 64;
constexpr size_t kMaxScaleField = 320, kSpeedField = 324, kScaleByDistanceField = 328, kFollowField = 332,
                 kKeepOnScreenField = 336, kNoOverlapHideField = 340, kMembersField = 344, kMemberSize = 64;

uint32_t ReadU32(const uint8_t* p) { return static_cast<uint32_t>(kxParamPayload::ReadI32(p)); }

float ReadF32(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A text field: its bytes up to the first zero or the field's end.
std::string ReadText(const uint8_t* row, size_t field, size_t size) {
  const char* text = reinterpret_cast<const char*>(row + field);
  const void* end = std::memchr(text, 0, size);
  return std::string(text, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : size);
}

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

kxUiSoundEffectManager* kxUiSoundEffectManager::Get() { return kxGame::Get().owned.uiSoundEffect; }
void kxUiSoundEffectManager::SetFighterSource(FighterSource source) { g_fighterSource = source; }
kxUiSoundEffectManager::FighterSource kxUiSoundEffectManager::GetFighterSource() { return g_fighterSource; }

kxUiSoundEffectManager::~kxUiSoundEffectManager() {
  RemoveAllInstances();
  std::lock_guard<std::mutex> lock(catalogueLock_);
  ReleaseCatalogueLocked();
}

// ---- catalogue

void kxUiSoundEffectManager::ReadCatalogue(const uint8_t* payload, size_t size, const char* file) {
  if (payload == nullptr || size < kHeaderSize) return;
  const int32_t count = kxParamPayload::ReadI32(payload);
  const uint32_t firstId = ReadU32(payload + 4);
  // Only whole rows inside the payload; none for a negative count. A count
  // beyond them is said once per file.
  const size_t whole = (size - kHeaderSize) / kRowSize;
  const size_t rows = count > 0 ? std::min(static_cast<size_t>(count), whole) : 0;
  if (ReadU32(payload) > whole) kxReportClampedRows(file, ReadU32(payload), whole, count <= 0);
  for (size_t i = 0; i < rows; ++i) {
    const uint8_t* row = payload + kHeaderSize + i * kRowSize;
    const std::string name = ReadText(row, kNameField, kNameSize);
    // An empty name defines nothing; its id is still used up.
    if (name.empty()) continue;
    const uint32_t id = firstId + static_cast<uint32_t>(i);
    const uint32_t key = NameCrc32String(name.c_str());
    const std::string firstMember = ReadText(row, kMembersField, kMemberSize);
    if (!firstMember.empty()) {
      if (groups_.count(key) != 0) continue;
      Group group;
      group.id = id;
      for (int32_t m = 0; m < kMaxGroupMembers; ++m) {
        const std::string member = ReadText(row, kMembersField + kMemberSize * static_cast<size_t>(m), kMemberSize);
        if (member.empty()) break;
        group.members[group.count++] = NameCrc32String(member.c_str());
      }
      groups_.emplace(key, group);
      continue;
    }
    if (entries_.count(key) != 0) continue;
    StoredEntry& stored = entries_[key];
    stored.name = name;
    stored.file = ReadText(row, kFileField, kFileSize);
    stored.node = ReadText(row, kNodeField, kNodeSize);
    const std::string sound = ReadText(row, kSoundField, kSoundSize);
    kxUiSoundEffectEntry& e = stored.entry;
    e.id = id;
    e.name = stored.name.c_str();
    e.file = stored.file.c_str();
    e.node = stored.node.c_str();
    e.soundId = sound.empty() ? -1 : FindSoundIdByName(sound.c_str());
    e.maxScale = ReadF32(row + kMaxScaleField);
    e.speed = ReadF32(row + kSpeedField);
    e.scaleByDistance = ReadU32(row + kScaleByDistanceField);
    e.followTarget = ReadU32(row + kFollowField);
    e.keepOnScreen = ReadU32(row + kKeepOnScreenField);
    e.hidesOthers = ReadU32(row + kNoOverlapHideField) == 0 ? 1 : 0;
  }
}

void kxUiSoundEffectManager::LoadLocked() {
  if (loaded_.load() != 0) return;
  int32_t bytes = 0;
  const uint8_t* common = GetTgbinBinaryData(kCommonPath, kCommonChunk, &bytes);
  if (common == nullptr) return;
  ReadCatalogue(common, static_cast<size_t>(bytes), kCommonPath);
  ++loadCount_;
  // The fighter files that are loaded now; the others wait for Reload.
  const kxPlayerParam* table = GetPlayerParam();
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  if (table != nullptr && documents.IsInitialized()) {
    int32_t fighters = 0;
    for (int32_t i = 1; i < table->GetCodeRowCount() && fighters < kMaxFighters; ++i) {
      const kxCharaCodeRow* code = table->GetCodeRow(i);
      const kxPlayerParamRow* row = table->GetRowAt(i);
      if (code == nullptr || row == nullptr || !kxPlayerParam::IsRowAvailable(*row)) continue;
      ++fighters;
      char path[256];
      char chunk[64];
      std::snprintf(path, sizeof path, kFighterPathFormat, code->code);
      std::snprintf(chunk, sizeof chunk, kFighterChunkFormat, code->code);
      if (documents.GetLoadState(path) != zokxTgbinLoadRecord::kLoaded) continue;
      bytes = 0;
      if (const uint8_t* payload = GetTgbinBinaryData(path, chunk, &bytes))
        ReadCatalogue(payload, static_cast<size_t>(bytes), path);
    }
  }
  // Set once the maps are whole: a lookup that sees it needs no lock for
  // the load itself.
  loaded_.store(1);
}

void kxUiSoundEffectManager::Load() {
  std::lock_guard<std::mutex> lock(catalogueLock_);
  LoadLocked();
}

void kxUiSoundEffectManager::ReleaseCatalogueLocked() {
  entries_.clear();
  groups_.clear();
  loaded_.store(0);
}

void kxUiSoundEffectManager::Release() {
  // The slots are erased by the next update step.
  for (kxUiSoundEffect*& instance : instances_) {
    delete instance;
    instance = nullptr;
  }
  std::lock_guard<std::mutex> lock(catalogueLock_);
  ReleaseCatalogueLocked();
}

void kxUiSoundEffectManager::Reload() {
  Release();
  Load();
}

int32_t kxUiSoundEffectManager::ReleaseAll() {
  Release();
  return 1;
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindEntryLocked(uint32_t hash) const {
  const auto it = entries_.find(hash);
  return it != entries_.end() ? &it->second.entry : nullptr;
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::ResolveGroupLocked(const Group& group) const {
  if (group.count <= 0) return nullptr;
  const int32_t index = group.count == 1 ? 0 : static_cast<int32_t>(kxRandomLcgInt(group.count - 1));
  return FindEntryLocked(group.members[index]);
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindEntryByHash(uint32_t hash) {
  std::lock_guard<std::mutex> lock(catalogueLock_);
  LoadLocked();
  return FindEntryLocked(hash);
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindGroupEntry(uint32_t hash) {
  std::lock_guard<std::mutex> lock(catalogueLock_);
  LoadLocked();
  const auto it = groups_.find(hash);
  return it != groups_.end() ? ResolveGroupLocked(it->second) : nullptr;
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindByHash(uint32_t hash) {
  if (const kxUiSoundEffectEntry* entry = FindEntryByHash(hash)) return entry;
  return FindGroupEntry(hash);
}

uint32_t kxUiSoundEffectManager::GetIdByName(const char* name) {
  if (name == nullptr) return 0;
  const kxUiSoundEffectEntry* entry = FindByHash(NameCrc32String(name));
  return entry != nullptr ? entry->id : 0;
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindEntryById(uint32_t id) {
  if (id <= 1) return nullptr;
  std::lock_guard<std::mutex> lock(catalogueLock_);
  LoadLocked();
  for (const auto& [key, stored] : entries_)
    if (stored.entry.id == id) return &stored.entry;
  for (const auto& [key, group] : groups_)
    if (group.id == id) return ResolveGroupLocked(group);
  return nullptr;
}

uint32_t kxUiSoundEffectManager::GetEntryCount() {
  std::lock_guard<std::mutex> lock(catalogueLock_);
  return static_cast<uint32_t>(entries_.size());
}

uint32_t kxUiSoundEffectManager::GetGroupCount() {
  std::lock_guard<std::mutex> lock(catalogueLock_);
  return static_cast<uint32_t>(groups_.size());
}

// ---- instances

kxUiSoundEffect* kxUiSoundEffectManager::SpawnEntry(uint32_t id, const kxUiSoundEffectParam& param) {
  const kxUiSoundEffectEntry* entry = FindEntryById(id);
  if (entry == nullptr || Empty(entry->file) || Empty(entry->node)) return nullptr;
  // Set-up makes the instance's element in the game's default list, and
  // the overlap pass reads the other instances: both under the list lock,
  // which serialises spawns from the control threads.
  std::lock_guard<std::mutex> lock(lock_);
  kxUiSoundEffect* instance = new kxUiSoundEffect();
  if (instance->Setup(*entry, param) == 0) {
    delete instance;
    return nullptr;
  }
  if (entry->hidesOthers != 0 && param.hideOthers != 0) HideOverlapped(instance);
  instances_.push_back(instance);
  return instance;
}

void kxUiSoundEffectManager::HideOverlapped(const kxUiSoundEffect* spawned) {
  if (hideOverlapped_ == 0) return;
  float w = 0.0f, h = 0.0f;
  spawned->GetSize(&w, &h);
  const zokxVector3& p = spawned->GetPosition();
  for (kxUiSoundEffect* other : instances_) {
    if (other == nullptr || other == spawned || other->IsHidden() || !other->HidesOthers()) continue;
    float ow = 0.0f, oh = 0.0f;
    other->GetSize(&ow, &oh);
    const zokxVector3& q = other->GetPosition();
    const float d = std::hypot(p.x - q.x, p.y - q.y);
    if (d <= 0.65f * (ow + oh) + 0.65f * (w + h)) other->SetHidden(1);
  }
}

bool kxUiSoundEffectManager::FindOverlap(const kxUiSoundEffect* instance, float* width, float* height) const {
  if (instance == nullptr) return false;
  float w = 0.0f, h = 0.0f;
  instance->GetSize(&w, &h);
  const zokxVector3& p = instance->GetPosition();
  for (const kxUiSoundEffect* other : instances_) {
    if (other == nullptr || other == instance || other->IsHidden()) continue;
    float ow = 0.0f, oh = 0.0f;
    other->GetSize(&ow, &oh);
    const zokxVector3& q = other->GetPosition();
    const float overlapW = (w + ow) / 2.0f - std::fabs(p.x - q.x);
    const float overlapH = (h + oh) / 2.0f - std::fabs(p.y - q.y);
    if (overlapW > 0.0f && overlapH > 0.0f) {
      if (width != nullptr) *width = overlapW;
      if (height != nullptr) *height = overlapH;
      return true;
    }
  }
  return false;
}

uint32_t kxUiSoundEffectManager::GetInstanceCount() const {
  std::lock_guard<std::mutex> lock(lock_);
  return static_cast<uint32_t>(instances_.size());
}

const kxUiSoundEffect* kxUiSoundEffectManager::GetInstance(uint32_t index) const {
  std::lock_guard<std::mutex> lock(lock_);
  return index < instances_.size() ? instances_[index] : nullptr;
}

bool kxUiSoundEffectManager::ContainsInstance(const kxUiSoundEffect* instance) const {
  std::lock_guard<std::mutex> lock(lock_);
  for (const kxUiSoundEffect* i : instances_)
    if (i == instance && i != nullptr) return true;
  return false;
}

void kxUiSoundEffectManager::RemoveLocked(kxUiSoundEffect*& slot) {
  slot->Stop();
  slot->MarkRemoved();
  delete slot;
  // The slot is erased by the next update step.
  slot = nullptr;
}

void kxUiSoundEffectManager::RemoveInstance(kxUiSoundEffect* instance) {
  if (instance == nullptr) return;
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect*& slot : instances_) {
    if (slot != instance) continue;
    RemoveLocked(slot);
    return;
  }
}

void kxUiSoundEffectManager::RemoveInstanceByName(const char* name) {
  const uint32_t id = GetIdByName(name);
  if (id == 0) return;
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect*& slot : instances_) {
    if (slot == nullptr || slot->GetEntry().id != id) continue;
    RemoveLocked(slot);
    return;
  }
}

void kxUiSoundEffectManager::RemoveAllInstances() {
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect* instance : instances_) delete instance;
  instances_.clear();
}

void kxUiSoundEffectManager::NotifyDuelStep() {
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect* instance : instances_)
    if (instance != nullptr) instance->NotifyDuelStep();
}

void kxUiSoundEffectManager::Ctrl() {
  for (size_t i = 0; i < instances_.size();) {
    kxUiSoundEffect* instance = instances_[i];
    if (instance == nullptr) {
      instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    instance->Ctrl();
    if (instance->IsFinished() && instance->IsAutoRemove()) {
      delete instance;
      instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void kxUiSoundEffectManager::Draw() {
  for (kxUiSoundEffect* instance : instances_)
    if (instance != nullptr) instance->Draw();
}

// ---- through the game's manager

kxUiSoundEffect* kxUiSoundEffectManager::SpawnByName(const char* name, const kxUiSoundEffectParam& param) {
  kxUiSoundEffectManager* manager = Get();
  if (manager == nullptr) return nullptr;
  const uint32_t id = manager->GetIdByName(name);
  return id != 0 ? manager->SpawnEntry(id, param) : nullptr;
}

kxUiSoundEffect* kxUiSoundEffectManager::Spawn(uint32_t id, const kxUiSoundEffectParam& param) {
  kxUiSoundEffectManager* manager = Get();
  return manager != nullptr && id != 0 ? manager->SpawnEntry(id, param) : nullptr;
}

kxUiSoundEffect* kxUiSoundEffectManager::SpawnScaled(uint32_t id, const zokxVector3& world, float scale,
                                                     int32_t rotation) {
  kxUiSoundEffectParam param;
  param.position[0] = world.x;
  param.position[1] = world.y;
  param.position[2] = world.z;
  param.scale = scale;
  param.rotation = static_cast<float>(rotation);
  return Spawn(id, param);
}

std::string kxUiSoundEffectManager::FighterLetteringName(const char* format, const kxUiSoundEffectFighter& fighter) {
  std::string code = fighter.code != nullptr ? fighter.code : "";
  if (fighter.charaId != 82 && fighter.charaId != 102 && code.size() > 4) code.resize(4);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  char name[64];
  // The formats name the code and the player number ("%s_..._%dP").
  std::snprintf(name, sizeof name, format, code.c_str(), fighter.firstPlayer != 0 ? 1 : 2);
  return name;
}

kxUiSoundEffect* kxUiSoundEffectManager::SpawnForFighter(int32_t side, const char* format, uint32_t autoRemove) {
  kxUiSoundEffectFighter fighter;
  if (Get() == nullptr || format == nullptr || g_fighterSource == nullptr || !g_fighterSource(side, &fighter))
    return nullptr;
  kxUiSoundEffectParam param;
  param.position[0] = 640.0f;
  param.position[1] = 360.0f;
  param.autoRemove = autoRemove;
  param.screen = 1;
  return SpawnByName(FighterLetteringName(format, fighter).c_str(), param);
}

const char* kxUiSoundEffectManager::GetText(uint32_t id) {
  kxUiSoundEffectManager* manager = Get();
  if (manager == nullptr) return kxGetText(nullptr);
  const kxUiSoundEffectEntry* entry = manager->FindEntryById(id);
  return kxGetText(entry != nullptr ? entry->name : nullptr);
}

bool kxUiSoundEffectManager::IsActive(const kxUiSoundEffect* instance) {
  const kxUiSoundEffectManager* manager = Get();
  return manager != nullptr && manager->ContainsInstance(instance);
}

void kxUiSoundEffectManager::RemoveAll() {
  if (kxUiSoundEffectManager* manager = Get()) manager->RemoveAllInstances();
}

void kxUiSoundEffectManager::Remove(kxUiSoundEffect* instance) {
  if (kxUiSoundEffectManager* manager = Get()) manager->RemoveInstance(instance);
}

void kxUiSoundEffectManager::RemoveByName(const char* name) {
  if (kxUiSoundEffectManager* manager = Get()) manager->RemoveInstanceByName(name);
}
