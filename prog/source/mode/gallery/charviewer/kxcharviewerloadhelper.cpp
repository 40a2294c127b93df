#include "mode/gallery/charviewer/kxcharviewerloadhelper.h"

#include <cstdio>

#include "file/zokxfileaccess.h"
#include "kxdebugprintf.h"
#include "tgbin/zokxfileloadlist.h"

namespace {

const char* const kSpcFolder = "data/spc/";
const char* const kBodyFile = "bod1.tgbin";
const char* const kAccessoryFile = "acc1.tgbin";

// One queued list: `ok` is 0 once a required file was missing.
struct LoadRecord {
  int32_t ok = 1;
  zokxFileLoadList files;
  std::vector<std::string> paths;

  void Add(const std::string& path) {
    files.AddInCurrentHeap(path.c_str());
    paths.push_back(path);
  }
  bool AddIfExists(const std::string& path) {
    if (!zokxFileExists(path.c_str())) return false;
    Add(path);
    return true;
  }
};

using RecordSlots = std::vector<std::unique_ptr<LoadRecord>>;

bool IsLoaded(const RecordSlots& slots, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(slots.size())) return false;
  const LoadRecord* record = slots[static_cast<size_t>(index)].get();
  return record != nullptr && record->ok != 0 && record->files.IsLoaded();
}

LoadRecord* NewRecord(RecordSlots& slots, int32_t index) {
  if (index < 0) return nullptr;
  if (index >= static_cast<int32_t>(slots.size())) slots.resize(static_cast<size_t>(index) + 1);
  // A list queued again replaces the one before; the viewer releases first.
  slots[static_cast<size_t>(index)] = std::make_unique<LoadRecord>();
  return slots[static_cast<size_t>(index)].get();
}

const kxCharViewerModel* ModelAt(const kxCharViewerModelList& models, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(models.size()) ? &models[static_cast<size_t>(index)] : nullptr;
}

// The model's file, then its viewer file, accessory and effects 1-9 (each
// only when it exists). False when a required model file is missing.
bool AddModelFiles(LoadRecord& record, const std::string& path, const std::string& code, const std::string& viewerPath,
                   bool required) {
  if (!record.AddIfExists(path) && required) {
    kxDebugPrintf("クランプファイルがありません。%s", path.c_str());
    return false;
  }
  if (!viewerPath.empty()) record.AddIfExists(viewerPath);
  record.AddIfExists(kSpcFolder + code + kAccessoryFile);
  for (int n = 1; n <= 9; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "eff%1d.tgbin", n);
    record.AddIfExists(kSpcFolder + code + name);
  }
  return true;
}

}  // namespace

struct kxCharViewerLoadHelper::Impl {
  RecordSlots clumpLists, colourLists, extraLists;
  int32_t colourFound[kColourSlots] = {};

  void ClearColourFound() {
    for (int32_t& f : colourFound) f = 0;
  }
  void AddColourFiles(LoadRecord& record, const std::string& model, const std::string& chara) {
    const bool second = (chara == "6wek01" && model == "6wek01") || (chara == "7yek02" && model == "7yek01");
    for (int32_t i = 0; i < kColourSlots; ++i) {
      const std::string name = "col" + std::to_string(second ? 10 + i : i) + ".tgbin";
      if (record.AddIfExists(kSpcFolder + model + name)) colourFound[i] = 1;
    }
    for (int32_t i = 0; i < kColourSlots; ++i)
      record.AddIfExists(kSpcFolder + chara + "acc1col" + std::to_string(i) + ".tgbin");
    record.AddIfExists(kSpcFolder + chara + "acc1tex.tgbin");
  }
  const RecordSlots& Slots(int32_t list) const {
    return list == kClumpList ? clumpLists : list == kColourList ? colourLists : extraLists;
  }
};

kxCharViewerLoadHelper::kxCharViewerLoadHelper() : impl_(std::make_unique<Impl>()) {}
kxCharViewerLoadHelper::~kxCharViewerLoadHelper() { ReleaseAll(); }

void kxCharViewerLoadHelper::Resize(int32_t count) {
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  impl_->clumpLists.resize(n);
  impl_->colourLists.resize(n);
  impl_->extraLists.resize(n);
  impl_->ClearColourFound();
}

void kxCharViewerLoadHelper::QueueClumpFiles(int32_t index, const kxCharViewerModelList& models, int32_t* failed) {
  LoadRecord* record = NewRecord(impl_->clumpLists, index);
  const kxCharViewerModel* m = ModelAt(models, index);
  if (record == nullptr || m == nullptr) return;
  if (!AddModelFiles(*record, m->clumpPath, m->fileCharaCode, m->viewerFilePath, true)) {
    record->ok = 0;
    if (failed != nullptr) *failed = 1;
    return;
  }
  for (const std::string& code : m->extraModelCodes)
    if (!code.empty()) AddModelFiles(*record, kSpcFolder + code + kBodyFile, code, std::string(), false);
}

void kxCharViewerLoadHelper::QueueColourFiles(int32_t index, const kxCharViewerModelList& models) {
  LoadRecord* record = NewRecord(impl_->colourLists, index);
  const kxCharViewerModel* m = ModelAt(models, index);
  if (record == nullptr || m == nullptr) return;
  impl_->ClearColourFound();
  impl_->AddColourFiles(*record, m->modelCode, m->fileCharaCode);
  for (const std::string& code : m->extraModelCodes)
    if (!code.empty()) impl_->AddColourFiles(*record, code, code);
}

void kxCharViewerLoadHelper::QueueExtraFiles(int32_t index, const kxCharViewerModelList& models) {
  LoadRecord* record = NewRecord(impl_->extraLists, index);
  const kxCharViewerModel* m = ModelAt(models, index);
  if (record == nullptr || m == nullptr) return;
  // A missing extra file is skipped like every other optional file: the
  // list must still count as loaded, or the viewer would wait for ever.
  for (const std::string& name : m->extraFileNames) record->AddIfExists(kSpcFolder + name + ".tgbin");
}

namespace {
void ReleaseSlots(RecordSlots& slots) {
  for (std::unique_ptr<LoadRecord>& slot : slots)
    if (slot != nullptr) {
      slot->files.Clear();
      slot.reset();
    }
}
}  // namespace

void kxCharViewerLoadHelper::ReleaseClumpLists() { ReleaseSlots(impl_->clumpLists); }
void kxCharViewerLoadHelper::ReleaseColourLists() { ReleaseSlots(impl_->colourLists); }
void kxCharViewerLoadHelper::ReleaseExtraLists() { ReleaseSlots(impl_->extraLists); }

void kxCharViewerLoadHelper::ReleaseAll() {
  ReleaseClumpLists();
  ReleaseColourLists();
  ReleaseExtraLists();
  impl_->clumpLists.clear();
  impl_->colourLists.clear();
  impl_->extraLists.clear();
  impl_->ClearColourFound();
}

int32_t kxCharViewerLoadHelper::IsClumpListLoaded(int32_t index) const { return IsLoaded(impl_->clumpLists, index); }
int32_t kxCharViewerLoadHelper::IsColourListLoaded(int32_t index) const { return IsLoaded(impl_->colourLists, index); }
int32_t kxCharViewerLoadHelper::IsExtraListLoaded(int32_t index) const { return IsLoaded(impl_->extraLists, index); }

zokxFileLoadList* kxCharViewerLoadHelper::GetLoadedClumpList(int32_t index) const {
  return IsClumpListLoaded(index) ? &impl_->clumpLists[static_cast<size_t>(index)]->files : nullptr;
}

int32_t kxCharViewerLoadHelper::IsColourFound(int32_t slot) const {
  return slot >= 0 && slot < kColourSlots ? impl_->colourFound[slot] : 0;
}

int32_t kxCharViewerLoadHelper::GetMotionFiles(int32_t index, const kxCharViewerModelList& models,
                                               std::vector<std::string>* out) const {
  if (out == nullptr) return 0;
  out->clear();
  out->reserve(16);
  if (const kxCharViewerModel* m = ModelAt(models, index)) {
    out->push_back(m->viewerFilePath);
    out->push_back(kSpcFolder + m->fileCharaCode + kAccessoryFile);
  }
  return out->empty() ? 0 : 1;
}

std::vector<std::string> kxCharViewerLoadHelper::GetQueuedPaths(int32_t list, int32_t index) const {
  const RecordSlots& slots = impl_->Slots(list);
  if (index < 0 || index >= static_cast<int32_t>(slots.size()) || slots[static_cast<size_t>(index)] == nullptr)
    return {};
  return slots[static_cast<size_t>(index)]->paths;
}
