#include "battle/ui/kxuibattleobject.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxfileloadset.h"
#include "kxkernelmemory.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"

namespace {

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

const kxDuelInput* SideSettings(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr;
}

int32_t DuelMode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

void PrintPath(char* out, const char* format, const char* code) {
  if (out == nullptr) return;
  std::snprintf(out, kxUiBattleObject::kPathSize, format, code != nullptr ? code : "");
}

}  // namespace

kxUiBattleObject::kxUiBattleObject() = default;

kxUiBattleObject::kxUiBattleObject(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiBattleObject::~kxUiBattleObject() {
  StopListening();
  kxUiObjectBase::ReleaseAll();
  FreeSlotCounters();
}

void kxUiBattleObject::Ctrl() {
  kxUiObjectBase::Ctrl();
  UpdateAll(0);
}

void kxUiBattleObject::ReleaseAll() {
  kxUiObjectBase::ReleaseAll();
  FreeSlotCounters();
}

void kxUiBattleObject::FreeSlotCounters() {
  if (slotCounters_ == nullptr) return;
  PushHeap();
  zokxDelete(slotCounters_);
  PopHeap();
  slotCounters_ = nullptr;
}

kxUiAnm* kxUiBattleObject::CreateAnmPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                         const char* attachNode, kxUiObject* parent, const char* /*followMode*/) {
  return kxUiObjectBase::CreateAnmPart(out, list, file, node, attachNode, parent, kFollowMode);
}

kxUiClump* kxUiBattleObject::CreateClumpPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                             const char* attachNode, kxUiObject* parent, const char* /*followMode*/) {
  return kxUiObjectBase::CreateClumpPart(out, list, file, node, attachNode, parent, kFollowMode);
}

kxUiSprite* kxUiBattleObject::CreateSpritePart(kxUiObject** out, kxUiObjectList* list, const char* file,
                                               const char* node, const char* attachNode, kxUiObject* parent,
                                               const char* /*followMode*/) {
  return kxUiObjectBase::CreateSpritePart(out, list, file, node, attachNode, parent, kFollowMode);
}

kxUiTexture* kxUiBattleObject::CreateTexturePart(kxUiObject** out, kxUiObjectList* list, const char* file,
                                                 const char* node, const char* attachNode, kxUiObject* parent,
                                                 const char* /*followMode*/) {
  return kxUiObjectBase::CreateTexturePart(out, list, file, node, attachNode, parent, kFollowMode);
}

void kxUiBattleObject::AllocSlots(const kxUiBattlePartSlot* table, int32_t count) {
  if (table == nullptr || count <= 0) return;
  FreeSlotCounters();
  PushHeap();
  slotCounters_ = new (__FILE__, __LINE__) int32_t[count];
  PopHeap();
  if (slotCounters_ == nullptr) return;
  for (int32_t i = 0; i < count; ++i) slotCounters_[i] = 0;
  slotTable_ = table;
  slotCount_ = count;
  activeMask_ = 0;
}

kxUiObject* kxUiBattleObject::ShowPart(int32_t slot, int32_t frames) {
  // A slot at or past the table's end is refused like a negative one, so
  // neither the table nor a bit past bit 31 of the mask is touched.
  if (slot < 0 || slot >= slotCount_ || slot >= 32 || slotTable_ == nullptr || slotCounters_ == nullptr) return nullptr;
  const kxUiBattlePartSlot& record = slotTable_[slot];
  kxUiObject* part = GetPart(record.part);
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  if (anm != nullptr) {
    const int32_t end = anm->GetEndTime();
    if (frames <= 0) {
      anm->ClearLoop();
      anm->SetTime(record.startFrame > 0 ? record.startFrame * kUnitsPerFrame : 0);
      anm->PlayTo(record.endFrame > 0 ? record.endFrame * kUnitsPerFrame : end);
      slotCounters_[slot] = -1;
    } else {
      const int32_t loopStart = record.loopStartFrame > 0 ? record.loopStartFrame * kUnitsPerFrame : 0;
      const int32_t loopEnd = record.loopEndFrame > 0 ? record.loopEndFrame * kUnitsPerFrame : end;
      anm->CancelPlayTo();
      anm->SetLoopRangeAt(loopStart, loopStart, loopEnd);
      slotCounters_[slot] = frames;
    }
    if (record.sound != -1)
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(record.sound, -1);
    anm->SetVisible(1);
    anm->Play();
  }
  activeMask_ |= 1u << slot;
  return anm;
}

void kxUiBattleObject::UpdateAll(int32_t /*arg*/) {
  for (int32_t i = 0; i < slotCount_; ++i) UpdateSlot(i);
}

void kxUiBattleObject::UpdateSlot(int32_t slot) {
  if (slot < 0 || slot >= slotCount_ || slot >= 32 || slotTable_ == nullptr || slotCounters_ == nullptr) return;
  const uint32_t bit = 1u << slot;
  if ((activeMask_ & bit) == 0) return;
  const kxUiBattlePartSlot& record = slotTable_[slot];
  kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(record.part));
  if (anm != nullptr && anm->visible != 0 && anm->IsAtEnd() == 0 && anm->IsFinished() == 0) {
    int32_t& counter = slotCounters_[slot];
    // A single play waits for its end; a loop runs for its count of updates.
    if (counter <= 0) return;
    const int32_t before = counter--;
    if (before != 1) return;
  }
  if (anm != nullptr) {
    anm->SetVisible(record.visibleAfterEnd);
    anm->SetTime(0);
    anm->Hold();
  }
  activeMask_ &= ~bit;
}

bool kxUiBattleObject::IsSideFrozen(int32_t side) const {
  if (flags_ != 0) return true;
  const kxPlayer* player = GetSidePlayer(side);
  return player != nullptr && player->IsTimeStopped();
}

kxPlayer* kxUiBattleObject::GetSidePlayer(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && (side == 0 || side == 1) ? duel->GetPlayer(side) : nullptr;
}

kxSupportChara* kxUiBattleObject::GetSideSupport(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && (side == 0 || side == 1) ? duel->GetSupport(side) : nullptr;
}

void kxUiBattleObject::MakeCutinPath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/cutin/cutin_%s.tgbin", code);
}
void kxUiBattleObject::MakeBattleCharPath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/char/btl_%s.tgbin", code);
}
void kxUiBattleObject::MakeGionParamPath(char* out, const char* code) {
  PrintPath(out, "data/param/battle/gion/gion_%s.bin.tgbin", code);
}
void kxUiBattleObject::MakeGionPath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/gion/gion_%s.tgbin", code);
}
void kxUiBattleObject::MakeNamePath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/name/LANG/name_%s.tgbin", code);
}
void kxUiBattleObject::MakeSupportSelectPath(char* out, const char* code) {
  PrintPath(out, "data/ui/btlsel/char/csel_support_%s.tgbin", code);
}
void kxUiBattleObject::MakeBattleSupportPath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/char/btl_sp_%s.tgbin", code);
}
void kxUiBattleObject::MakeBattleCharTextPath(char* out, const char* code) {
  PrintPath(out, "data/ui/duel/char/LANG/btl_%s_txt.tgbin", code);
}

const char* kxUiBattleObject::GetCutinCharaCode(int32_t side) {
  const kxDuelInput* settings = SideSettings(side);
  return settings != nullptr ? GetCharaCode(settings->GetCharaId()) : nullptr;
}

kxUiFontApp* kxUiBattleObject::AddTextElement(int32_t anchor, float size, kxUiObject* parent, const char* node,
                                              const char* followMode) {
  PushHeap();
  kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (text == nullptr) return nullptr;
  text->SetColorBytes(0xFFFFFFFFu);
  text->SetAnchor(anchor);
  text->SetSize(size, size);
  text->SetOutline(0);
  text->SetRuby(0);
  if (parent != nullptr) text->Setup(parent, node, followMode, 0);
  elements.Add(text);
  return text;
}

void kxUiBattleObject::ListenToEvents(EventFunction onEvent) {
  kxEventManager* events = kxFramework::Get().eventManager;
  if (listening_ != 0 || events == nullptr) return;
  events->AddListener(this, onEvent);
  listening_ = 1;
}

void kxUiBattleObject::StopListening() {
  if (listening_ == 0) return;
  listening_ = 0;
  if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
}

int32_t kxUiBattleObject::ReadSaveOptionWord(int32_t offset, int32_t fallback) {
  const kxSaveData* save = GetSaveData();
  const uint8_t* section = save != nullptr ? reinterpret_cast<const uint8_t*>(&save->options.practice) : nullptr;
  const int32_t at = offset - kxSaveData::kPracticeBlockOffset;
  if (section == nullptr || at < 0 || at + 4 > static_cast<int32_t>(sizeof(kxSavePracticeBlock))) return fallback;
  const uint8_t* p = section + at;
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int32_t kxUiBattleObject::GetSideControllerLabel(int32_t side, int32_t fromSettings) {
  auto isComputer = [fromSettings](int32_t s) {
    if (fromSettings != 0) {
      const kxDuelInput* settings = SideSettings(s);
      return settings != nullptr && settings->IsCpu();
    }
    const kxPlayer* player = GetSidePlayer(s);
    return player != nullptr && player->IsCpuActive() != 0;
  };
  if (isComputer(side)) return isComputer(side ^ 1) ? 2 : 1;
  if (DuelMode() == 14) {
    const kxDuelManager* duel = Duel();
    if (duel != nullptr && !duel->GetDuelParam().IsLocalSide(side)) return 3;
  }
  return 0;
}

bool kxUiBattleObject::AddIfExists(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet, const char* path) {
  if (path == nullptr || !zokxFileExists(path)) return false;
  if (loadSet != nullptr) loadSet->AddFile(path);
  if (uiList != nullptr) uiList->AddFile(path);
  return true;
}

void kxUiBattleObject::AddBattleUiFiles(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet) {
  if (uiList == nullptr || loadSet == nullptr) return;
  auto add = [&](const char* path) {
    loadSet->AddFile(path);
    uiList->AddFile(path);
  };
  for (const char* path : kCommonFiles) add(path);
  // The banners of the stage's gimmick.
  kxUiStageGimmickDisplay::AddStageGimmickUiFile(uiList, loadSet);
  // The tutorial layout of the trial build; the event-demo builds have none
  // of their own here.
  if (kxGame::IsPlayKind(3)) add(kTrialTutorialFile);
  if (kxNetworkWrapper::IsOnlineDuel() || (DuelMode() == 3 && !kxGame::IsPlayKind(4))) add(kOnlineFile);

  char path[kPathSize];
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* settings = SideSettings(side);
    if (settings == nullptr) continue;
    if (const char* code = GetCharaCode(settings->GetCharaId())) {
      for (void (*make)(char*, const char*) :
           {&MakeBattleCharPath, &MakeNamePath, &MakeGionPath, &MakeGionParamPath, &MakeBattleCharTextPath}) {
        make(path, code);
        AddIfExists(uiList, loadSet, path);
      }
    }
    if (const char* cutin = GetCutinCharaCode(side)) {
      MakeCutinPath(path, cutin);
      AddIfExists(uiList, loadSet, path);
    }
    const kxDuelManager* duel = Duel();
    if (duel == nullptr || !duel->GetDuelParam().HasSupportChara(side)) continue;
    if (const char* support = GetCharaCode(settings->GetSupportId())) {
      for (void (*make)(char*, const char*) : {&MakeBattleSupportPath, &MakeSupportSelectPath, &MakeGionPath,
                                               &MakeGionParamPath, &MakeBattleCharTextPath}) {
        make(path, support);
        AddIfExists(uiList, loadSet, path);
      }
    }
  }
}
