#include "demo/scene/kxdemomoviestate.h"

#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "memory/zokxmemory.h"

namespace {

const char* const kDemoMovieRowNames[kxDemoMovieState::kRowCount] = {"WAIT", "CREATE", "DELETE",
                                                                     "PLAY", "STOP",   "PAUSE"};

class kxDemoMovieStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoMovieState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kMovie; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoMovieState::kRowCount;
    return kDemoMovieRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"name", kxDemoKeyField::kText}, {"pauseValue", kxDemoKeyField::kNumber}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoMovieState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* movie = static_cast<kxDemoMovieState*>(track);
    for (; movie->convertedKeys < movie->GetKeyCount(); ++movie->convertedKeys) {
      const kxDemoScriptKey& key = *movie->GetKey(movie->convertedKeys);
      auto* k = ZOKX_NEW kxDemoMovieKey();
      k->startFrame = key.frame;
      k->name.assign(key.GetText("name"));
      k->pauseValue = static_cast<int32_t>(key.GetNumber("pauseValue"));
      k->row = key.row;
      movie->AddMovieKey(k);
    }
    movie->NextKey();
  }
};

kxDemoMovieStateKind g_demoMovieStateKind;

}  // namespace

const kxStateTableTask::State kxDemoMovieState::kStates[kRowCount] = {
    {"WAIT", nullptr, nullptr, nullptr, &Draw},         {"CREATE", nullptr, &UpdateCreate, nullptr, &Draw},
    {"DELETE", nullptr, &UpdateDelete, nullptr, &Draw}, {"PLAY", nullptr, &UpdatePlay, nullptr, &Draw},
    {"STOP", nullptr, &UpdateStop, nullptr, &Draw},     {"PAUSE", nullptr, &UpdatePause, nullptr, &Draw},
};

kxDemoMovieState::kxDemoMovieState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoMovieState::~kxDemoMovieState() {
  // A movie never outlives its cutscene.
  if (kxDemoGetMovieCalls().stop != nullptr) kxDemoGetMovieCalls().stop();
  for (kxDemoMovieKey* k : keys) zokxDestroy(k);
  keys.clear();
}

kxDemoTrackKind& kxDemoMovieState::GetKind() { return g_demoMovieStateKind; }

void kxDemoMovieState::NextKey() {
  if (nextKeyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kWait);
    return;
  }
  const kxDemoMovieKey* next = keys[static_cast<size_t>(nextKeyIndex)];
  if (next == nullptr) return;
  key.startFrame = next->startFrame;
  key.unused[0] = next->unused[0];
  key.unused[1] = next->unused[1];
  key.name = next->name;
  key.pauseValue = next->pauseValue;
  key.row = next->row;
  RequestState(key.row);
  ++nextKeyIndex;
  RunStates();
}

void kxDemoMovieState::EndStep() {
  if (kxDemoGetMovieCalls().update != nullptr) kxDemoGetMovieCalls().update();
}

void kxDemoMovieState::Draw(kxStateTableTask* /*self*/) {
  if (kxDemoGetMovieCalls().draw != nullptr) kxDemoGetMovieCalls().draw();
}

void kxDemoMovieState::UpdateCreate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMovieState*>(self);
  if (!track->Due()) return;
  if (kxDemoGetMovieCalls().play != nullptr) kxDemoGetMovieCalls().play(track->key.name.c_str());
  track->NextKey();
}

void kxDemoMovieState::UpdateDelete(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMovieState*>(self);
  if (!track->Due()) return;
  if (kxDemoGetMovieCalls().stop != nullptr) kxDemoGetMovieCalls().stop();
  track->NextKey();
}

void kxDemoMovieState::UpdatePlay(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMovieState*>(self);
  if (!track->Due()) return;
  if (kxDemoGetMovieCalls().resume != nullptr) kxDemoGetMovieCalls().resume();
  track->NextKey();
}

void kxDemoMovieState::UpdateStop(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMovieState*>(self);
  if (!track->Due()) return;
  if (kxDemoGetMovieCalls().halt != nullptr) kxDemoGetMovieCalls().halt();
  track->NextKey();
}

void kxDemoMovieState::UpdatePause(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMovieState*>(self);
  if (!track->Due()) return;
  if (kxDemoGetMovieCalls().pause != nullptr) kxDemoGetMovieCalls().pause(track->key.pauseValue);
  track->NextKey();
}
