#include "app/kxfighterhooks.h"

#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"

namespace {

using Ctrl = kxBattleLoadingCtrl;
const kxFighterLoadHooks kRows[] = {
    // The placement fighter's motion-parameter files (its matchup file when
    // it exists).
    {kxPlayer_3_QOZ::kCharaId, nullptr, &kxPlayer_3_QOZ::RequestBattleFiles, nullptr},
    // The companion body of the boss fighter's costume and its colours.
    {kxPlayer_0_VUQ::kCharaId, &kxPlayer_0_VUQ::RequestCompanionColourFiles, &kxPlayer_0_VUQ::RequestCompanionBodyFiles,
     nullptr},
    // The army fighter's helicopter parts.
    {kxPlayer_D_DDD::kCharaId, nullptr, &kxPlayer_D_DDD::PreloadFiles, nullptr},
    // The Stand fighter 6_ZIJ's super-attack cinematic file.
    {kxPlayer_6_ZIJ::kCharaId, nullptr, &kxPlayer_6_ZIJ::RequestBattleFiles, nullptr},
    // The time-stop fighter YEK's super-attack cinematic file (its own
    // against the fighter of id 1).
    {kxPlayer_3_YEK::kCharaId, nullptr, &kxPlayer_3_YEK::RequestBattleFiles, nullptr},
    // The Zovidad fighter's super-attack motions against its opponent.
    {kxPlayer_5_ZUJ::kCharaId, nullptr, &kxPlayer_5_ZUJ::AddMatchupMotionFiles, nullptr},
    // The clone fighter WAJ's clones (id 50): their files and colour set.
    {kxPlayer_3_WAJ::kCharaId, &kxPlayer_3_WAJ::RequestCloneColourFiles, &kxPlayer_3_WAJ::RequestCloneFiles, nullptr},
    // The fake-mode fighter's super-attack cinematic and motion files of its
    // colour.
    {kxPlayer_3_KAQ::kCharaId, &kxPlayer_3_KAQ::RequestBattleFiles, nullptr, nullptr},
    // The horseback fighter 7_YEK's characters 90 and 91 (its VIQ form).
    {kxPlayer_7_YEK::kCharaId, &kxPlayer_7_YEK::RequestExtraColourFiles, &kxPlayer_7_YEK::RequestExtraFiles, nullptr},
    // The ball-throwing rider's super-attack cinematic (its own against the
    // fighter of id 34).
    {kxPlayer_7_QEK::kCharaId, nullptr, &kxPlayer_7_QEK::AddGhhaFiles, nullptr},
    // The skill-holding fighter's motion file of its colour and its shared
    // one.
    {kxPlayer_5_JAQ::kCharaId, &kxPlayer_5_JAQ::RequestMotionFiles, nullptr, nullptr},
    // The replay-Stand fighter's borrowed parts: their colour textures, then
    // their bodies, face and accessories.
    {kxPlayer_J_JJJ::kCharaId, &kxPlayer_J_JJJ::RequestBorrowedColours, &kxPlayer_J_JJJ::RequestBorrowedModels,
     nullptr},
    // The three-Stand fighter 6_WEK: its WUK and JEV Stands' sets and files,
    // its super-attack cinematic file by stage, and its JEV Stand's stage.
    {kxPlayer_6_WEK::kCharaId, &kxPlayer_6_WEK::RequestBattleCharaSets, &kxPlayer_6_WEK::RequestBattleFiles,
     &kxPlayer_6_WEK::AddBattleStageFiles},
    // The gunman's super-attack cinematic (its own against the fighter of
    // id 34).
    {kxPlayer_7_QAV::kCharaId, nullptr, &kxPlayer_7_QAV::AddGhhaFiles, nullptr},
    // The style fighter's style body (id 98): its colour set, its files and
    // the body's ice clump.
    {kxPlayer_5_VOZ::kCharaId, &kxPlayer_5_VOZ::RequestStyleColourFiles, &kxPlayer_5_VOZ::RequestStyleFiles, nullptr},
    // The second horseback fighter's horse and companion (ids 103 and 104):
    // their colour sets.
    {kxPlayer_P_PPP::kCharaId, &kxPlayer_P_PPP::RequestCompanionColourFiles, nullptr, nullptr},
    // The team fighter's member (id 94): its colour set and its files.
    {kxPlayer_5_WOJ::kCharaId, &kxPlayer_5_WOJ::RequestMemberSet, &kxPlayer_5_WOJ::RequestMemberFiles, nullptr},
};

}  // namespace

const kxFighterLoadHooks* kxGetFighterLoadHooks(uint32_t* count) {
  *count = static_cast<uint32_t>(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

void kxInstallFighterLoadHooks() {
  for (const kxFighterLoadHooks& row : kRows) {
    if (row.colour != nullptr) Ctrl::SetColourHook(row.charaId, row.colour);
    if (row.file != nullptr) Ctrl::SetFileHook(row.charaId, row.file);
    if (row.stage != nullptr) Ctrl::SetStageHook(row.charaId, row.stage);
  }
}

bool kxFighterLoadHooksInstalled() {
  for (const kxFighterLoadHooks& row : kRows) {
    if (row.colour != nullptr && Ctrl::GetColourHook(row.charaId) != row.colour) return false;
    if (row.file != nullptr && Ctrl::GetFileHook(row.charaId) != row.file) return false;
    if (row.stage != nullptr && Ctrl::GetStageHook(row.charaId) != row.stage) return false;
  }
  return true;
}
