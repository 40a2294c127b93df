#include "battle/ui/player/kxuibattlesituation.h"

#include <cstdio>
#include <initializer_list>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

bool JudgingUndecidedRound() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsActive() &&
         duel->GetJudge().GetRecord(-1).result == kxDuelJudge::kUndecided;
}

void PlayFrom0(kxUiAnm* anm) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->CancelPlayTo();
  anm->SetTime(0);
  anm->Play();
}

// A digit 0..9 of a multiplier shown as d.dd.
int32_t Digit(int32_t value) { return value < 0 ? 0 : value > 9 ? 9 : value; }

}  // namespace

kxUiAnm* kxUiBattleSituation::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleSituation::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  const int32_t n = side + 1;
  char situation[32], textAttach[40], gha[32], ghaLevel[32], ghaDamage[32];
  std::snprintf(situation, sizeof situation, "btl_situation_%dp", n);
  std::snprintf(textAttach, sizeof textAttach, "dmy_btl_txt_situation_%dp", n);
  std::snprintf(gha, sizeof gha, "dmy_btl_gha_dmg_%dp", n);
  std::snprintf(ghaLevel, sizeof ghaLevel, "dmy_gha_lv_%dp", n);
  std::snprintf(ghaDamage, sizeof ghaDamage, "dmy_gha_dmg_%dp", n);
  // The face of the side's cut-in code; the support face only with a
  // support character.
  char faceFile[kPathSize] = {}, faceNode[64] = {}, supportFile[kPathSize] = {}, supportNode[64] = {};
  const char* cutin = GetCutinCharaCode(side);
  if (cutin != nullptr) {
    MakeCutinPath(faceFile, cutin);
    std::snprintf(faceNode, sizeof faceNode, "cutin_%s", cutin);
  }
  const kxSupportChara* support = GetSideSupport(side);
  const kxPlayer* supportFighter = support != nullptr ? support->GetFighter() : nullptr;
  const char* supportCode = supportFighter != nullptr ? supportFighter->GetCharaCode() : nullptr;
  if (supportCode != nullptr) {
    MakeSupportSelectPath(supportFile, supportCode);
    std::snprintf(supportNode, sizeof supportNode, "csel_support_%s", supportCode);
  }
  const int32_t textFrame = side < 0 ? 0 : side > 1 ? 1 : side;
  using D = kxUiPartDesc;
  constexpr int32_t kNone = D::kNoParent;
  constexpr int32_t kKeep = D::kKeepTime;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonFile, situation, nullptr, D::kAnm, kNone, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_txt_situation_01", textAttach, D::kAnm, kSituation, 0, 1, 0, textFrame},
      {kCommonTextFile, "btl_txt_situation_02", textAttach, D::kAnm, kSituation, 0, 1, 0, textFrame},
      {kCommonFile, "btl_situation_eff", textAttach, D::kAnm, kSituation, 1, 1, 0, kKeep},
      {kCommonFile, "btl_situation_eff", textAttach, D::kAnm, kSituation, 1, 1, 0, kKeep},
      {kCommonFile, "btl_face_cutin", nullptr, D::kAnm, kNone, 1, 1, 0, kKeep},
      {cutin != nullptr ? faceFile : nullptr, faceNode, "dmy_appeal_face", D::kAnm, kFaceFrame, 0, 1, 0, kKeep},
      {kCommonFile, "btl_cutin_support_1p", nullptr, D::kAnm, kNone, 1, 1, 0, kKeep},
      {supportCode != nullptr ? supportFile : nullptr, supportNode, "dmy_cutin_support_1p", D::kAnm, kSupportFrame, 0,
       1, 0, kKeep},
      {kCommonFile, gha, nullptr, D::kAnm, kNone, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_txt_gha_lv", ghaLevel, D::kAnm, kGhaFrame, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_txt_gha_dmg", ghaDamage, D::kClump, kGhaFrame, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_gha_dmg_num", "dmy_num1", D::kAnm, kGhaDamage, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_gha_dmg_num", "dmy_num2", D::kAnm, kGhaDamage, 0, 1, 0, kKeep},
      {kCommonTextFile, "btl_gha_dmg_num", "dmy_num3", D::kAnm, kGhaDamage, 0, 1, 0, kKeep},
  };
  CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (kxUiObject* root = GetPart(kSituation)) {
    const zokxVector3 depth(0.0f, 0.0f, GetDefaultDepth());
    root->SetOffset(&depth);
  }
  if (kxUiAnm* text2 = GetAnm(kText2)) text2Height_ = text2->GetHeight();
  UpdateAll(1);
}

void kxUiBattleSituation::Show(int32_t side, int32_t kind) {
  if (kxUiBattleSituation* situation = kxUiBattleManager::GetSideSituation(side)) situation->ShowPart(kind, 0);
}

void kxUiBattleSituation::ShowCutinOf(int32_t sideFlag, int32_t kind, int32_t play) {
  if (kxUiBattleSituation* other = kxUiBattleManager::GetSideSituation(sideFlag == 0 ? 1 : 0))
    other->ShowFaceCutin(kind, play);
}

void kxUiBattleSituation::RestartFaceCutin(int32_t side) {
  for (int32_t s : {0, 1}) {
    if (side != -1 && side != s) continue;
    if (kxUiBattleSituation* situation = kxUiBattleManager::GetSideSituation(s))
      if (kxUiAnm* frame = situation->GetAnm(kFaceFrame)) frame->SetTime(0);
  }
}

void kxUiBattleSituation::RestartSupportCutin(int32_t side, int32_t event) {
  if (event != 6) return;
  if (kxUiBattleSituation* situation = kxUiBattleManager::GetSideSituation(side))
    if (kxUiAnm* frame = situation->GetAnm(kSupportFrame)) frame->SetTime(0);
}

void kxUiBattleSituation::ShowFaceCutin(int32_t kind, int32_t play) {
  kxUiAnm* frame = GetAnm(kFaceFrame);
  kxUiAnm* face = GetAnm(kFace);
  if (face != nullptr && frame != nullptr) {
    face->AttachTo(frame, "dmy_btl_face_cutin", kFollowMode, 0);
    face->SetVisible(1);
  }
  if (frame != nullptr) {
    if (play != 0) {
      if (frame->IsFinished() != 0) frame->SetTime(0);
      frame->PlayTo(kFacePlayEnd);
    } else {
      frame->CancelPlayTo();
    }
    frame->SetVisible(1);
    frame->Play();
  }
  if (face != nullptr) face->SetTime(kind == kKindFace ? kFaceTime1 : kind == kKindFaceCrisis ? kFaceTime2 : 0);
}

void kxUiBattleSituation::StartSituation() {
  situationRunning_ = 1;
  kxUiAnm* text2 = GetAnm(kText2);
  if (text2 != nullptr && text2->visible != 0) {
    // The second text sits under the first when both show.
    const zokxVector3 offset(0.0f, stacked_ != 0 ? text2Height_ : 0.0f, 0.0f);
    text2->SetOffset(&offset);
    if (kxUiAnm* effect = GetAnm(kEffect2)) effect->SetOffset(&offset);
  }
  PlayFrom0(GetAnm(kSituation));
}

kxUiObject* kxUiBattleSituation::ShowPart(int32_t kind, int32_t /*frames*/) {
  if (!JudgingUndecidedRound()) return nullptr;
  switch (kind) {
    case kKindText1:
      if (kxUiObject* text = GetPart(kText1)) text->SetVisible(1);
      PlayFrom0(GetAnm(kEffect1));
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayBgm(0, kText1Cue, 0, -1.0f);
      stacked_ = 1;
      StartSituation();
      return GetPart(kText1);
    case kKindText2:
      if (kxUiObject* text = GetPart(kText2)) text->SetVisible(1);
      PlayFrom0(GetAnm(kEffect2));
      StartSituation();
      return GetPart(kText2);
    case kKindFace:
    case kKindFaceCrisis:
    case kKindFaceHhg: {
      kxUiAnm* frame = GetAnm(kFaceFrame);
      PlayFrom0(frame);
      if (kxUiAnm* face = GetAnm(kFace)) {
        if (frame != nullptr) face->AttachTo(frame, "dmy_btl_face_cutin", kFollowMode, 0);
        face->SetVisible(1);
        face->SetTime(kind == kKindFaceCrisis ? kFaceTime2 : kFaceTime1);
      }
      return frame;
    }
    case kKindSupport: {
      kxUiAnm* frame = GetAnm(kSupportFrame);
      PlayFrom0(frame);
      if (kxUiAnm* face = GetAnm(kSupportFace)) {
        face->SetVisible(1);
        face->SetTime(side_ * kUnitsPerFrame);
      }
      return frame;
    }
    case kKindGha: {
      const kxPlayer* player = GetSidePlayer(side_);
      kxUiAnm* frame = GetAnm(kGhaFrame);
      if (player == nullptr || frame == nullptr) return nullptr;
      if (kxUiAnm* level = GetAnm(kGhaLevel)) {
        level->SetVisible(1);
        level->SetTime(Digit(player->GetGhaDamageLevel()) * kUnitsPerFrame);
      }
      if (kxUiObject* damage = GetPart(kGhaDamage)) damage->SetVisible(1);
      // The multiplier as d.dd, kept within 0.00..9.99.
      float x = player->GetGhaDamageRate();
      if (!(x > 0.0f)) x = 0.0f;
      if (x > 9.99f) x = 9.99f;
      const int32_t ones = static_cast<int32_t>(x);
      const int32_t tenths = static_cast<int32_t>(x * 10.0f);
      const int32_t hundredths = static_cast<int32_t>(x * 100.0f);
      const int32_t digits[3] = {hundredths - 10 * tenths, tenths - 10 * ones, ones};
      for (int32_t i = 0; i < 3; ++i) {
        if (kxUiAnm* digit = GetAnm(kGhaHundredths + i)) {
          digit->SetVisible(1);
          digit->SetTime(Digit(digits[i]) * kUnitsPerFrame);
        }
      }
      PlayFrom0(frame);
      ghaRunning_ = 1;
      return frame;
    }
    default: return nullptr;
  }
}

void kxUiBattleSituation::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  kxUiAnm* situation = GetAnm(kSituation);
  if (situationRunning_ != 0 && (situation == nullptr || situation->IsAtEnd() != 0)) {
    stacked_ = 0;
    situationRunning_ = 0;
    if (situation != nullptr) {
      situation->SetTime(0);
      situation->SetVisible(0);
      situation->Hold();
    }
    for (int32_t part : {kText1, kText2, kEffect1, kEffect2}) {
      if (kxUiAnm* anm = GetAnm(part)) {
        anm->Hold();
        anm->SetVisible(0);
      }
    }
  }
  kxUiAnm* gha = GetAnm(kGhaFrame);
  if (ghaRunning_ != 0 && (gha == nullptr || gha->IsAtEnd() != 0)) {
    ghaRunning_ = 0;
    if (gha != nullptr) {
      gha->SetTime(0);
      gha->SetVisible(0);
      gha->Hold();
    }
    for (int32_t part : {kGhaLevel, kGhaHundredths, kGhaTenths, kGhaOnes}) {
      if (kxUiAnm* anm = GetAnm(part)) {
        anm->Hold();
        anm->SetVisible(0);
      }
    }
    if (kxUiObject* damage = GetPart(kGhaDamage)) damage->SetVisible(0);
  }
}
