#include "versusoffline/kxuiofflinebattlebg.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "mode/kxcmnmenumanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"

namespace {

constexpr const char* kOfflineBgTitles[kxUiOfflineBattleBg::kTitleCount] = {
    "offline_top_title_txt", "single_top_title_txt", "team_top_title_txt", "endless_top_title_txt",
    "tournament_top_title_txt"};

bool OfflineBgIsTournament() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetDuelParam().IsMode14();
}

void OfflineBgPlayFromStart(kxUiAnm* anm, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(speed < 0.0f ? anm->GetEndTime() : 0);
  anm->Play();
}

}  // namespace

const char* kxUiOfflineBattleBg::GetTitleName(int32_t index) {
  return index >= 0 && index < kTitleCount ? kOfflineBgTitles[index] : nullptr;
}

kxUiAnm* kxUiOfflineBattleBg::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiOfflineBattleBg::ResetState() {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) {
    if (kxUiCmnMenu* menu = manager->GetMenu()) {
      if (kxUiAnm* background = menu->GetBackgroundElement()) {
        background->SetVisible(0);
        background->Hold();
      }
    }
  }
  kxUiCmnBase::ResetState();
  const bool tournament = OfflineBgIsTournament();
  const kxUiPartDesc table[kPartCount] = {
      {tournament ? kTournamentFile : kFile, tournament ? "offline_tournament_bg_in" : "offline_top_bg00_in", nullptr,
       kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, kxUiPartDesc::kKeepTime},
      {kFile, "offline_top_bg00_out", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
       kxUiPartDesc::kKeepTime},
      {kFile, "offline_top_bg00_loop", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
       kxUiPartDesc::kKeepTime},
      {kTextFile, "offline_top_bg_starframe00_txtline_loop", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0,
       1, kxUiPartDesc::kKeepTime},
  };
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  SetTitle(0);
}

void kxUiOfflineBattleBg::SetTitle(int32_t index) {
  if (title_ != nullptr) {
    elements.Remove(title_);
    title_ = nullptr;
  }
  const char* name = GetTitleName(index);
  if (name == nullptr) return;
  CreateClumpPart(&title_, &elements, kTextFile, name, kTitleNode, GetPart(kPartIn), "matrix");
}

void kxUiOfflineBattleBg::SetLoopVisible(int32_t flag) {
  loopVisible_ = flag;
  if (kxUiAnm* loop = Anm(kPartLoop)) loop->SetVisible(flag != 0 ? 1 : 0);
}

void kxUiOfflineBattleBg::PlayOpening() {
  OfflineBgPlayFromStart(Anm(kPartIn), 1.0f);
  if (kxUiAnm* band = Anm(kPartTextBand)) {
    band->SetLoop(1);
    OfflineBgPlayFromStart(band, 1.0f);
  }
  if (kxUiClump* text = static_cast<kxUiClump*>(title_)) {
    text->SetVisible(1);
    text->AttachTo(GetPart(kPartIn), kTitleNode, "matrix", 0);
  }
  SetState(kCmnOpening);
}

void kxUiOfflineBattleBg::PlayClosing() {
  for (int32_t part : {kPartIn, kPartLoop})
    if (kxUiAnm* anm = Anm(part)) anm->SetVisible(0);
  OfflineBgPlayFromStart(Anm(kPartOut), 1.0f);
  if (kxUiAnm* band = Anm(kPartTextBand)) {
    band->SetVisible(1);
    band->AttachTo(GetPart(kPartOut), "dmy_offline_top_bg_starframe00_txtline", "pos", 0);
  }
  if (kxUiClump* text = static_cast<kxUiClump*>(title_)) text->AttachTo(GetPart(kPartOut), kTitleNode, "matrix", 0);
  SetState(kCmnClosing);
}

void kxUiOfflineBattleBg::RequestOpenClose(int32_t kind) {
  switch (kind) {
    case kPlayOpening: PlayOpening(); break;
    case kPlayClosing: PlayClosing(); break;
    case kHideAll:
      for (int32_t part = 0; part < kPartCount; ++part)
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
      if (kxUiObject* in = GetPart(kPartIn)) in->SetVisible(1);
      break;
    case kShowOpened:
      PlayOpening();
      if (kxUiAnm* out = Anm(kPartOut)) out->SetVisible(0);
      if (kxUiAnm* in = Anm(kPartIn)) {
        in->SetVisible(1);
        in->SetTime(in->GetEndTime());
        in->Hold();
      }
      if (loopVisible_ != 0) {
        if (kxUiAnm* loop = Anm(kPartLoop)) {
          loop->SetLoop(1);
          OfflineBgPlayFromStart(loop, 1.0f);
        }
      }
      SetState(kCmnOpen);
      break;
    default: kxUiCmnBase::RequestOpenClose(kind); break;
  }
}

void kxUiOfflineBattleBg::OnOpening() {
  kxUiAnm* in = Anm(kPartIn);
  if (in != nullptr && in->IsFinished() == 0 && in->IsAtEnd() == 0) return;
  if (loopVisible_ != 0) {
    if (kxUiAnm* loop = Anm(kPartLoop)) {
      loop->SetLoop(1);
      OfflineBgPlayFromStart(loop, 1.0f);
    }
  }
  SetState(kCmnOpen);
}

void kxUiOfflineBattleBg::OnClosed() {
  kxUiAnm* out = Anm(kPartOut);
  if (out == nullptr || out->IsFinished() != 0) SetState(kCmnClosed);
}
