#include "battle/ui/char/kxuibattlecharslot.h"

#include <cstdio>
#include <string>

#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using C = kxUiBattleChar;
constexpr const char* kF = kxUiBattleChar::kCharFile;
constexpr const char* kT = kxUiBattleChar::kCharTextFile;

const kxUiPartDesc kXej[kxUiBattleChar_5_XEJ::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule01", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule02", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule03", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule04", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule05", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_capsule", "dmy_CODE_capsule06", 1, 0, 1),
};

const kxUiPartDesc kVuj[kxUiBattleChar_6_VUJ::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 0, 1),
    C::Row(kF, "btl_gauge_CODE_seal", "dmy_CODE_icon01", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_seal", "dmy_CODE_icon02", 1, 0, 1),
};

const kxUiPartDesc kQaw[kxUiBattleChar_6_QAW::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kT, "btl_gauge_CODE_recovery", "dmy_btl_gauge_CODE_recovery", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon05", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon04", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon03", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon02", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon01", 1, 1, 1),
    // The effects carry a fixed code in their name.
    C::Row(kF, "btl_gauge_6qaw01_eff", "dmy_CODE_icon05", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_6qaw01_eff", "dmy_CODE_icon04", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_6qaw01_eff", "dmy_CODE_icon03", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_6qaw01_eff", "dmy_CODE_icon02", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_6qaw01_eff", "dmy_CODE_icon01", 1, 1, 1, 0),
};

// The word meter's 32 records: root, frame, the fourteen words, an empty
// record, their fourteen effects, an empty record. The attach nodes are
// formatted once and kept for the program's life.
const kxUiPartDesc* WekTable() {
  static std::string nodes[kxUiBattleChar_6_WEK::kWords];
  static kxUiPartDesc table[kxUiBattleChar_6_WEK::kPartCount] = {};
  static const bool made = [] {
    table[0] = C::RootRow();
    table[1] = C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 1, 1);
    for (int32_t k = 1; k <= kxUiBattleChar_6_WEK::kWords; ++k) {
      char node[32];
      std::snprintf(node, sizeof(node), "dmy_CODE_word%02d", k);
      nodes[k - 1] = node;
      table[k + 1] = C::Row(kF, "btl_gauge_CODE_word", nodes[k - 1].c_str(), 1, 0, 1);
      table[k + 16] = C::Row(kF, "btl_gauge_CODE_word_eff", nodes[k - 1].c_str(), 1, 0, 1);
    }
    return true;
  }();
  (void)made;
  return table;
}

}  // namespace

// ---- capsules

kxUiBattleChar_5_XEJ::kxUiBattleChar_5_XEJ() : kxUiBattleCharTable("kxUiBattleChar_5_XEJ", kXej, kPartCount) {}

void kxUiBattleChar_5_XEJ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* stand = IsKindOf<kxStand_5_KIQ>(player.GetStand());
  if (stand == nullptr) return;
  if (TakeChange(lastCount_, stand->capsuleCount, force)) ShowSlotRow(kFirstCapsule, kCapsules, lastCount_);
}

// ---- seals

kxUiBattleChar_6_VUJ::kxUiBattleChar_6_VUJ() : kxUiBattleCharTable("kxUiBattleChar_6_VUJ", kVuj, kPartCount) {}

void kxUiBattleChar_6_VUJ::UpdateMeter(kxPlayer& player, int32_t /*force*/) {
  const auto* fighter = IsKindOf<kxPlayer_6_VUJ>(&player);
  if (fighter == nullptr) return;
  // Every update: a sealed limb's part plays, the others show frame 0.
  for (int32_t k = 1; k <= 2; ++k) {
    kxUiAnm* seal = GetAnm(kFirstSeal + k - 1);
    if (seal == nullptr) continue;
    if ((fighter->sealMask & (1 << k)) != 0) {
      seal->Play();
    } else {
      ShowFrame(seal, 0);
    }
  }
}

// ---- recovery bullets

kxUiBattleChar_6_QAW::kxUiBattleChar_6_QAW() : kxUiBattleCharTable("kxUiBattleChar_6_QAW", kQaw, kPartCount) {}

void kxUiBattleChar_6_QAW::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_6_QAW>(&player);
  if (fighter == nullptr) return;
  if (TakeChange(lastCount_, fighter->GetBulletCount(), force)) ShowSlotRow(kFirstIcon, kIcons, lastCount_);
  RunMoveAnm(GetAnm(kRecovery), fighter->IsReloadAction(), IsSideFrozen(side_));
  if (!TakeChange(lastEffect_, fighter->powerUp, force)) return;
  for (int32_t i = 0; i < kIcons; ++i) {
    kxUiAnm* effect = GetAnm(kFirstEffect + i);
    if (effect == nullptr) continue;
    if (lastEffect_ != 0) {
      effect->SetVisible(1);
      effect->PlayFromFrame(0);
    } else {
      effect->Stop();
      effect->SetVisible(0);
    }
  }
}

// ---- words

kxUiBattleChar_6_WEK::kxUiBattleChar_6_WEK() : kxUiBattleCharTable("kxUiBattleChar_6_WEK", WekTable(), kPartCount) {}

void kxUiBattleChar_6_WEK::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_6_WEK>(&player);
  if (fighter == nullptr) return;
  const int32_t count = fighter->wordCount;
  if (!TakeChange(lastCount_, count, force)) return;
  // A word collected in this update starts its effect and sound once;
  // words collected earlier keep their effect.
  for (int32_t k = 0; k < kWords; ++k) {
    kxUiAnm* word = GetAnm(kFirstWord + k);
    kxUiAnm* effect = GetAnm(kFirstEffect + k);
    if (k < count) {
      ShowFrame(word, 1);
      if (word != nullptr) word->Play();
      if (effect != nullptr && effect->visible == 0) {
        StartEffect(effect);
        PlaySound(kWordSound);
      }
    } else {
      ShowFrame(word, 0);
      if (effect != nullptr) effect->SetVisible(0);
    }
  }
}
