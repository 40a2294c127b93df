#include "battle/skill/kxskillloader.h"

#include <cstring>

#include "battle/skill/kxskillmanager.h"
#include "cmn/xml/cmnxml.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxstring.h"
#include "cmn/kxgame.h"

kxSkillManager* GetGameSkillManager() { return kxGame::Get().owned.skillManager; }

namespace {

// Registers the skill of one chunk; -1 when it cannot.
int32_t RegisterChunk(const zokxChunkBinary* chunk, kxSkillManager* manager, const char* file) {
  if (chunk == nullptr || chunk->data == nullptr) return -1;
  // The payload holds a terminated text; one without a terminator inside
  // its size is read from a terminated copy instead of past its end.
  const char* text = reinterpret_cast<const char*>(chunk->data);
  zokxString copy;
  if (std::memchr(chunk->data, 0, chunk->dataSize) == nullptr) {
    copy.assign(text, chunk->dataSize);
    text = copy.c_str();
  }
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  bool whole = true;
  if (!cmnXml::Parse(&root, text, &whole))
    cmnXml::ReportTooDeep(file, "its skills are not loaded");
  else if (!whole)
    cmnXml::ReportDamaged(file, "only the skills before the damage are read");
  int32_t index = -1;
  if (manager != nullptr && root != nullptr && root->FindAttribute("id") != nullptr) index = manager->Register(root);
  cmnXml::Free(&root);
  return index;
}

}  // namespace

kxSkillLoader::kxSkillLoader() = default;

kxSkillLoader::~kxSkillLoader() { ReleaseIndices(); }

bool kxSkillLoader::Load(const char* path) {
  if (path == nullptr) return false;
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  if (!documents.IsInitialized() || documents.GetLoadState(path) != zokxTgbinLoadRecord::kLoaded) return false;
  const zokxTgbinDocument* document = documents.GetDocument(path);
  if (document == nullptr) return false;
  zokxChunkList chunks;
  zokxTgbinDocument::FindChunksByPattern(document, &zokxChunkTypeBinary, "*", &chunks);
  const uint32_t count = chunks.Count() & 0xFFFFu;
  if (count == 0) return false;

  ReleaseIndices();
  indices_.assign(count, -1);
  count_ = count;
  kxSkillManager* manager = GetGameSkillManager();
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t index = RegisterChunk(static_cast<const zokxChunkBinary*>(chunks.At(i)), manager, path);
    if (index < 0) return false;
    indices_[i] = index;
  }
  return true;
}

void kxSkillLoader::ReleaseIndices() {
  kxSkillManager* manager = GetGameSkillManager();
  for (int32_t& index : indices_) {
    if (index != -1 && manager != nullptr) manager->Release(index);
    index = -1;
  }
  indices_.clear();
  count_ = 0;
}

void kxSkillLoader::Unload() {
  ReleaseIndices();
  indices_.shrink_to_fit();
  files_.Clear();
}
