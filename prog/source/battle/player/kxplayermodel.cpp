// The fighter's model: the model-refresh hook and what the animation and
// head-look steps do with the model.
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"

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

// ---- Animation start and step ----

bool kxPlayer::HasAnm(int32_t anmId) const { return GetAnmData(anmId, 0) != nullptr; }

bool kxPlayer::StartAnm(int32_t anmId) { return HasAnm(anmId) && SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0); }

uint32_t kxPlayer::GetCurrentAnmTime() const {
  const int32_t time = GetModel() != nullptr ? GetModel()->GetTime() : 0;
  return time > 0 ? static_cast<uint32_t>(time) : 0u;
}

int32_t kxPlayer::GetCurrentAnmId() const { return GetModel() != nullptr ? GetModel()->anmId : 1; }

// The model moves on by one frame's time; its pose follows.
void kxPlayer::CtrlAnm() {
  UpdateModel();
  UpdateModelPose();
  UpdateModelAfterAnm();
}

const kxMotionEventRecord* kxPlayer::GetAnmMotionEvents(int32_t anmId, int32_t* count) const {
  const kxMotionRow* row = GetMotionRow(anmId);
  const int32_t n = row != nullptr && row->events != nullptr ? row->eventCount : 0;
  if (count != nullptr) *count = n;
  return n > 0 ? row->events : nullptr;
}
