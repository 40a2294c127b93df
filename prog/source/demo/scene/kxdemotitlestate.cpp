#include "demo/scene/kxdemotitlestate.h"

#include <cstdio>

#include "adventure/system/kxadvmanager.h"
#include "database/kxstoryparam.h"
#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "memory/zokxmemory.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {

const char* const kDemoTitleRowNames[kxDemoTitleState::kRowCount] = {"INIT",
                                                                     "PLAY_CREATE_TITLE",
                                                                     "PLAY_CREATE_TITLE_LOOP",
                                                                     "PLAY_DELETE_TITLE",
                                                                     "PLAY_CREATE_COMPLETE",
                                                                     "PLAY_DELETE_COMPLETE",
                                                                     "PLAY_TITLE_CALL"};

constexpr const char* kDemoTitleFollow = "matrix";

const kxStoryRecord* DemoTitleEntry(int32_t part, int32_t episode) {
  const kxStoryParam* story = kxStoryParam::Get();
  return story != nullptr ? story->Find(part, episode - 1) : nullptr;
}

// Script keys: {frame, row, part, episode}.
class kxDemoTitleStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoTitleState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kTitle; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoTitleState::kRowCount;
    return kDemoTitleRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"part", kxDemoKeyField::kNumber}, {"episode", kxDemoKeyField::kNumber}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoTitleState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* title = static_cast<kxDemoTitleState*>(track);
    for (; title->convertedKeys < title->GetKeyCount(); ++title->convertedKeys) {
      const kxDemoScriptKey& key = *title->GetKey(title->convertedKeys);
      kxDemoTitleKey k;
      k.time = key.frame;
      k.part = static_cast<int32_t>(key.GetNumber("part", 1.0));
      k.episode = static_cast<int32_t>(key.GetNumber("episode"));
      k.command = key.row;
      title->AddTitleKey(k);
    }
    title->NextKey();
  }
};

kxDemoTitleStateKind g_demoTitleStateKind;

}  // namespace

const kxStateTableTask::State kxDemoTitleState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"PLAY_CREATE_TITLE", nullptr, &UpdateCreateTitle, nullptr, nullptr},
    {"PLAY_CREATE_TITLE_LOOP", nullptr, &UpdateCreateTitleLoop, nullptr, nullptr},
    {"PLAY_DELETE_TITLE", nullptr, &UpdateDelete, nullptr, nullptr},
    {"PLAY_CREATE_COMPLETE", nullptr, &UpdateCreateComplete, nullptr, nullptr},
    {"PLAY_DELETE_COMPLETE", nullptr, &UpdateDelete, nullptr, nullptr},
    {"PLAY_TITLE_CALL", nullptr, &UpdateTitleCall, nullptr, nullptr},
};

kxDemoTitleState::kxDemoTitleState() : kxDemoTrackBase(kStates, kRowCount) { list_ = ZOKX_NEW kxUiObjectList(); }

kxDemoTitleState::~kxDemoTitleState() {
  if (list_ != nullptr) list_->DeleteAll();
  keys.clear();
  zokxDestroy(list_);
  list_ = nullptr;
}

kxDemoTrackKind& kxDemoTitleState::GetKind() { return g_demoTitleStateKind; }

void kxDemoTitleState::NextKey() {
  if (keyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoTitleKey& key = keys[static_cast<size_t>(keyIndex)];
  keyTime = key.time;
  part = key.part;
  episode = key.episode;
  RequestState(key.command);
  ++keyIndex;
  RunStates();
}

void kxDemoTitleState::EpisodeNumberNode(int32_t scenarioId, int32_t lastRegular, int32_t number, char* out,
                                         int32_t size) {
  if (out == nullptr || size <= 0) return;
  if (scenarioId >= 10000 && scenarioId <= 10013) {
    std::snprintf(out, static_cast<size_t>(size), "story_demo_txt_tille_num_ex");
  } else {
    std::snprintf(out, static_cast<size_t>(size), "story_demo_txt_tille_num_%02d", lastRegular != 0 ? 10 : number);
  }
}

void kxDemoTitleState::CreateTitle(int32_t titlePart, int32_t titleEpisode) {
  const kxStoryRecord* entry = DemoTitleEntry(titlePart, titleEpisode);
  if (entry == nullptr || list_ == nullptr) return;
  char file[256];
  std::snprintf(file, sizeof file, "%sbg/%s.tgbin", "data/ui/story/demo/", entry->backgroundFile.c_str());
  list_->CreateSprite(file, entry->backgroundNode.c_str(), kLayer);
  kxUiClump* background = list_->CreateClump(kMenuFile, "dmy_cmn_menu_story_demo_bg", kLayer);
  list_->CreateAnmAttached(kMenuFile, "cmn_menu_story_demo_eff", "dmy_eff", background, kDemoTitleFollow, 1, kLayer);
  if (kxUiAnm* frameIn = list_->CreateAnm(kMenuFile, "cmn_menu_frame00_in", kLayer)) frameIn->hideAtEnd = 1;
  list_->CreateAnm(kMenuFile, "cmn_menu_frame01_in", kLayer);
  kxUiAnm* titleIn = list_->CreateAnm(kMenuFile, "dmy_cmn_menu_frame01_title_in", kLayer);
  if (kxUiAnm* partTitle = list_->CreateAnmAttached(kStoryTextFile, "story_select_txt", "dmy_title_txt", titleIn,
                                                    kDemoTitleFollow, 1, kLayer)) {
    // The frame of that part in the title-text animation.
    partTitle->SetTime((titlePart - 1) * 3000 / 30);
  }
  kxUiAnm* eyecatch = list_->CreateAnm(kMenuFile, "dmy_story_demo_eyecatch_in", kLayer);
  const kxStoryParam* story = kxStoryParam::Get();
  const int32_t lastRegular = story != nullptr ? story->IsGroupEnd(titlePart, titleEpisode - 1) : 0;
  char node[64];
  EpisodeNumberNode(entry->groupCode, lastRegular, titleEpisode, node, sizeof node);
  list_->CreateClumpAttached(kDemoTextFile, node, "dmy_chapter", eyecatch, kDemoTitleFollow, 1, kLayer);
  std::snprintf(file, sizeof file, "%sLANG/%s.tgbin", "data/ui/story/demo/", entry->titleFile.c_str());
  list_->CreateClumpAttached(file, entry->titleNode.c_str(), "dmy_story_title", eyecatch, kDemoTitleFollow, 1, kLayer);
}

void kxDemoTitleState::CreateComplete(int32_t number) {
  if (list_ == nullptr) return;
  kxUiAnm* endIn = list_->CreateAnm(kMenuFile, "dmy_story_demo_end_in", kLayer);
  char node[64];
  std::snprintf(node, sizeof node, "story_demo_txt_end_%02d", number);
  kxUiSprite* caption = list_->CreateSprite(kDemoTextFile, node, kLayer);
  if (caption == nullptr) return;
  if (endIn != nullptr) caption->AttachTo(endIn, "dmy_story_title", kDemoTitleFollow, 1);
  // Centred on the node.
  const zokxVector3 offset(-caption->size.x * 0.5f, -caption->size.y * 0.5f, 0.0f);
  caption->SetOffset(&offset);
}

void kxDemoTitleState::PlayTitleCall(int32_t callPart, int32_t callEpisode) {
  const kxStoryRecord* entry = DemoTitleEntry(callPart, callEpisode);
  const kxAdvManager* manager = kxAdvManager::GetInstance();
  if (entry == nullptr || manager == nullptr) return;
  const int32_t variant = manager->variantIndex;
  const char* voice = variant >= 0 && static_cast<size_t>(variant) < entry->voiceNames.size()
                          ? entry->voiceNames[static_cast<size_t>(variant)].c_str()
                          : "";
  char voiceId[256];
  std::snprintf(voiceId, sizeof voiceId, "%s_%s", entry->voicePrefix.c_str(), voice);
  kxDemoPlaySpeakingLine(voiceId, 1);
}

void kxDemoTitleState::RequestDraw() {
  if (list_ != nullptr) list_->RequestDrawAll();
}

void kxDemoTitleState::EndStep() {
  if (list_ != nullptr) list_->CtrlAll();
}

void kxDemoTitleState::UpdateCreateTitle(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTitleState*>(self);
  if (!track->Due()) return;
  track->CreateTitle(track->part, track->episode);
  track->NextKey();
}

void kxDemoTitleState::UpdateCreateTitleLoop(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTitleState*>(self);
  if (!track->Due()) return;
  if (track->list_ != nullptr) track->list_->CreateAnm(kMenuFile, "cmn_menu_frame00_loop", kLayer);
  track->NextKey();
}

void kxDemoTitleState::UpdateDelete(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTitleState*>(self);
  if (!track->Due()) return;
  if (track->list_ != nullptr) track->list_->Clear();
  track->NextKey();
}

void kxDemoTitleState::UpdateCreateComplete(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTitleState*>(self);
  if (!track->Due()) return;
  track->CreateComplete(track->part);
  track->NextKey();
}

void kxDemoTitleState::UpdateTitleCall(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTitleState*>(self);
  if (!track->Due()) return;
  track->PlayTitleCall(track->part, track->episode);
  track->NextKey();
}
