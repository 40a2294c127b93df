// The fighter's model: the model-refresh hook and what the animation and
// head-look steps do with the model.
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxanmmirror.h"
#include "database/kxplayerparam.h"
#include "std/zokxstring.h"

namespace {

// The book animations and the page parts they show.
constexpr int32_t kBookAnmA = 522, kBookAnmB = 523;
// The opponent against whom the pages stay hidden unless forced.
constexpr int32_t kBookHidingOpponent = 11;
constexpr const char* kBookPages[] = {
    "4quk01t0 page1 l01", "4quk01t0 page1 r01", "4quk01t0 page2 l01", "4quk01t0 page2 r01",
    "4quk01t0 page3 l01", "4quk01t0 page3 r01", "4quk01t0 page4 l01", "4quk01t0 page4 r01",
};

}  // namespace

void kxPlayer::UpdateBookPages(int32_t arg) {
  (void)arg;
  const kxGameObjDraw* model = GetModel();
  if (model == nullptr || (model->anmId != kBookAnmA && model->anmId != kBookAnmB)) return;
  if (m_forceBookPages == 0 && enemy != nullptr && enemy->GetCharaId() == kBookHidingOpponent) return;
  for (const char* page : kBookPages) ShowModelPart(page, nullptr);
}

// ---- Extra part models ----

namespace {

constexpr const char* kSpcFolder = "data/spc/";

zokxString Text(const char* s) { return zokxString(s != nullptr ? s : ""); }

}  // namespace

void kxPlayer::LoadExtraModels(const char* const* suffixes, int32_t count) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || suffixes == nullptr) return;
  const zokxString owner = Text(GetCharaCodeWithColour());
  const zokxString code = Text(GetCharaModelCode(GetCharaId(), 0));
  const zokxString path = zokxString(kSpcFolder) + owner + "bod1.tgbin";
  for (int32_t i = 0; i < count; ++i) {
    const zokxString suffix = Text(suffixes[i]);
    model->GetMainPlayer().AddAttachmentFromFile((code + suffix).c_str(), code.c_str(), owner.c_str(), path.c_str(),
                                                 (owner + suffix).c_str(), 0);
  }
}

int32_t kxPlayer::AttachPartModel(const char* partCode, const char* ownerCode, const kxCharacterBase* costumeSource,
                                  const char* fileCode) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return 0;
  zokxString texts[5] = {
      Text(partCode) + "bod1",
      Text(partCode),
      Text(ownerCode),
      zokxString(kSpcFolder) + Text(fileCode != nullptr ? fileCode : ownerCode) + "bod1_f.tgbin",
      Text(ownerCode) + "bod1",
  };
  if (costumeSource != nullptr && costumeSource->GetModel() != nullptr) {
    const kxAnmMirror& mirror = costumeSource->GetModel()->GetMainPlayer();
    if (mirror.HasSecondClump())
      for (zokxString& text : texts) text.ReplaceAll(mirror.GetSecondFrom(), mirror.GetSecondTo());
  }
  model->GetMainPlayer().AddAttachmentFromFile(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                                               texts[4].c_str(), 0);
  return 1;
}

int32_t kxPlayer::AttachAccessoryModel(const char* name, const char* clumpName, const char* fileCode) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return 0;
  const zokxString path = zokxString(kSpcFolder) + Text(fileCode != nullptr ? fileCode : clumpName) + "acc1.tgbin";
  model->GetMainPlayer().AddAttachmentFromFile(name, name, clumpName, path.c_str(), clumpName, 1);
  return 1;
}

void kxPlayer::AttachPartFromFile(const char* name, const char* modelCode, const char* clumpSuffix,
                                  const char* ownerCode, const char* fileName) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  const zokxString path = zokxString(kSpcFolder) + Text(fileName);
  const zokxString clump = Text(GetCharaCodeWithColour()) + Text(clumpSuffix);
  model->GetMainPlayer().AddAttachmentFromChunk(name, modelCode, ownerCode, path.c_str(), clump.c_str());
}

void kxPlayer::ShareModelClump(kxGameObjDraw* other) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || other == nullptr || other->clump == nullptr) return;
  const char* code = other->modelCode.c_str();
  model->GetMainPlayer().AddAttachment(code, code, code, other->clump, 0, 1);
}

void kxPlayer::ClearPartModels() {
  if (kxGameObjDraw* model = GetModel()) model->GetMainPlayer().ClearAttachments();
}

// ---- Animation start and step ----

bool kxPlayer::HasAnm(int32_t anmId) const { return GetAnmData(anmId, 0) != nullptr; }

bool kxPlayer::StartAnm(int32_t anmId) { return HasAnm(anmId) && SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0); }

uint32_t kxPlayer::GetCurrentAnmTime() const {
  const int32_t time = GetModel() != nullptr ? GetModel()->GetTime() : 0;
  return time > 0 ? static_cast<uint32_t>(time) : 0u;
}

int32_t kxPlayer::GetCurrentAnmId() const { return GetModel() != nullptr ? GetModel()->anmId : 1; }

const kxMotionEventRecord* kxPlayer::GetAnmMotionEvents(int32_t anmId, int32_t* count) const {
  const kxMotionRow* row = GetMotionRow(anmId);
  const int32_t n = row != nullptr && row->events != nullptr ? row->eventCount : 0;
  if (count != nullptr) *count = n;
  return n > 0 ? row->events : nullptr;
}
