#include "battle/ui/char/kxuibattlecharstate.h"

#include <cmath>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using C = kxUiBattleChar;
constexpr const char* kF = kxUiBattleChar::kCharFile;
constexpr const char* kT = kxUiBattleChar::kCharTextFile;
constexpr int32_t kOwner = kxUiPartDesc::kDefaultParent;

// A running root on the heart-heat gauge with the read-out in the text file.
const kxUiPartDesc kReadout[2] = {
    C::RootRow(0),
    C::Row(kT, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 0, 1),
};
// A held root with one frame part.
const kxUiPartDesc kFramed[2] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 0, 1),
};
// The marker, on no node: its offset places it.
const kxUiPartDesc kMarker[1] = {
    C::Row(kF, "btl_gauge_CODE", nullptr, kOwner, 1, 1, 0),
};

}  // namespace

kxUiBattleChar_2_WEZ::kxUiBattleChar_2_WEZ() : kxUiBattleCharTable("kxUiBattleChar_2_WEZ", kReadout, kPartCount) {}

bool kxUiBattleChar_2_WEZ::FinishBuild() {
  static const zokxVector3 kOffset(340.0f, -10.0f, 0.0f);
  if (kxUiAnm* readout = GetAnm(1)) readout->SetOffset(&kOffset);
  return true;
}

void kxUiBattleChar_2_WEZ::UpdateMeter(kxPlayer& player, int32_t /*force*/) {
  if (const auto* fighter = IsKindOf<kxPlayer_2_WEZ>(&player))
    ShowFrame(GetAnm(1), fighter->stockGauge.GetStockCount());
}

kxUiBattleChar_3_JUQ::kxUiBattleChar_3_JUQ() : kxUiBattleCharTable("kxUiBattleChar_3_JUQ", kFramed, kPartCount) {}

bool kxUiBattleChar_3_JUQ::FinishBuild() {
  const auto* fighter = IsKindOf<kxPlayer_3_JUQ>(GetSidePlayer(side_));
  if (fighter == nullptr || fighter->bonusFlag != 0) return true;
  kxUiObject* frame = GetPart(1);
  if (frame == nullptr) return false;
  frame->SetVisible(0);
  return true;
}

kxUiBattleChar_4_WUJ::kxUiBattleChar_4_WUJ() : kxUiBattleCharTable("kxUiBattleChar_4_WUJ", kFramed, kPartCount) {}

void kxUiBattleChar_4_WUJ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_4_WUJ>(&player);
  if (fighter == nullptr || !TakeChange(lastState_, fighter->formationMode, force)) return;
  // Other states leave the frame as it was.
  if (lastState_ == 1) ShowFrame(GetAnm(1), 0);
  if (lastState_ == 2) ShowFrame(GetAnm(1), 1);
}

kxUiBattleChar_T_TTT::kxUiBattleChar_T_TTT() : kxUiBattleCharTable("kxUiBattleChar_T_TTT", kReadout, kPartCount) {}

void kxUiBattleChar_T_TTT::UpdateMeter(kxPlayer& player, int32_t /*force*/) {
  if (const auto* fighter = IsKindOf<kxPlayer_T_TTT>(&player)) ShowFrame(GetAnm(1), fighter->disasterLevel);
}

kxUiBattleChar_H_HHH::kxUiBattleChar_H_HHH() : kxUiBattleCharTable("kxUiBattleChar_H_HHH", kMarker, kPartCount) {}

void kxUiBattleChar_H_HHH::UpdateMeter(kxPlayer& player, int32_t /*force*/) {
  const auto* fighter = IsKindOf<kxPlayer_H_HHH>(&player);
  kxUiAnm* marker = GetAnm(0);
  if (fighter == nullptr || marker == nullptr) return;
  int32_t mark = 0;
  const kxPlayer* enemy = player.GetEnemy();
  const kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (health != nullptr && health->IsConditionActive(kMarkCondition))
    mark = static_cast<int32_t>(health->GetParamProduct(kMarkCondition, 0));
  // Only the visible flag: the marker turns active at its first draw.
  marker->visible = mark != 0 ? 1 : 0;
  if (mark == 0) {
    marker->SetTime(0);
    return;
  }
  // The mark's frames over its length (one frame less at 60 a second, two
  // otherwise); a length that leaves none shows the last frame.
  const float frames = kxGame::IsDrawRate60() ? fighter->successTime - 1.0f : fighter->successTime - 2.0f;
  const auto last = static_cast<int32_t>(static_cast<uint32_t>(marker->GetEndTime()) * 30u / 3000u);
  int32_t frame = last;
  if (frames > 0.0f) {
    const float at = std::trunc(static_cast<float>(last) / frames * static_cast<float>(fighter->countdownCount));
    if (at < static_cast<float>(last)) frame = static_cast<int32_t>(at);
  }
  marker->SetTime(frame * kUnitsPerFrame);
}

void kxUiBattleChar_H_HHH::Draw() {
  kxUiAnm* marker = GetAnm(0);
  if (const kxPlayer* target = kxGame::GetDuelPlayer2(kxOtherSide(side_)); target != nullptr && marker != nullptr) {
    marker->active = 1;
    zokxVector3 head;
    if (target->GetCoordPosition(&head, "head")) {
      head.z += kHeadLift;
      zokxVector3 screen;
      WorldToUiScreen(&screen, &head);
      marker->SetOffset(&screen);
    }
  }
  if (!kxIsCameraAnimating()) kxUiBattleCharTable::Draw();
}
