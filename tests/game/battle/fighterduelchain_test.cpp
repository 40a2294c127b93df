// The synthetic fighters through the battle chain at 60 frames per second:
// the generated fighter tables, bodies, motions, motion rows and CPU files
// loaded as the start-up and the battle loading load them, the fighters made
// by the character factory, both sides fought by their computer controllers
// on the generated arena through the battle root's collision passes, until
// the judge decides the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/effect/kxeffectparam.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_spm03.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_style.h"
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spm7.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_hhastart.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_quf.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf01.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf02.h"
#include "battle/player/kxpart2_player/qok/actioncommand/kxplact_2_qok_spm3.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingnut.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm01.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_executability.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_hitderived.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmhighjump.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_executability_mode.h"
#include "battle/player/kxpart2_player/kiz/actioncommand/kxplact_2_kiz_spmd_timestopped.h"
#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxpart2_player/qaj/actioncommand/kxplact_2_qaj_mode.h"
#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_exland.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spa3.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spmd_axismove.h"
#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_qoz_spmd_canfreestate.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spmd_settingposskillfirelimit.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_yez_spmd_spm03.h"
#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_zuy_spmd_commandderived.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_14_word.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_l.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_s.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_14_word_executability.h"
#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_qj_ghha_l.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez_qj.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_jev.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez.h"
#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "database/kxparampayload.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spmd_guardderived.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_spm_destiny.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_jaq_gaugecancel.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm3.h"
#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"
#include "battle/player/kxpart5_player/zaj/actioncommand/kxplact_5_zaj_spmd.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxpart5_player/zaj/kxstand_5_yaj.h"
#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_effect.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_hhastart.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "model/zokxtransformnode.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxpart5_player/woj/kxstand_5_qew.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"
#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"
#include "battle/player/kxpart5_player/wiq/kxstand_5_qik.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_kiq_spmd_shootvirus.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_xej_spmd_01.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_quz_spmd_homing.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_finishspm.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_loopspm.h"
#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "adventure/base/kxadvbaseanm.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/duelmanager/kxdueltimestopbehavior_timeskip.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "app/kxfighterhooks.h"
#include "system/stage/kxstageobjectmanager.h"
#include "battle/player/kxplayer_mode/kxplact_style_mode.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_03.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_ghha_s.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_modeexecutability.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_spmd_spm_executability.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_style.h"
#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_supportentry.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spm_02_ready.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_placement.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_reload.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_shoot.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart5_player/quy/actioncommand/kxplact_h_hhh.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart7_player/yek/kxhorse_7_qiz.h"
#include "battle/player/kxpart7_player/yek/kxhorse_s_sss.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm02.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm04.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_commandderived.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_connect.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_reload.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_shoot.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01_cpu.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_triggerkey.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/fff/kxstand_g_ggg.h"
#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"
#include "battle/player/kxpart4_player/quk/kxplayer_4_quk.h"
#include "battle/player/kxpart4_player/quk/kxstand_4_ziq.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart4_player/zex/kxplayer_4_zex.h"
#include "battle/player/kxpart4_player/zex/kxstand_4_voj.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm1.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm10.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm2.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxplayer_ripple/kxplact_spmd_ripple.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart8_player/viw/kxplayer_8_viw.h"
#include "battle/player/kxpart8_player/viw/kxstand_8_kiv.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_throw.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_spm.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/qaz/kxstand_3_zej.h"
#include "battle/player/kxpart4_player/zuk/actioncommand/kxplact_4_zuk_spm.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/ui/char/kxuibattlechargauge.h"
#include "battle/ui/char/kxuibattlecharstate.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "kxcmnutil.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm7.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spmd.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_yoj_spm11.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"
#include "battle/player/kxpart4_player/quv/actioncommand/kxplact_4_quv.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_spmd.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_spm01.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battlecommonbuilder.h"
#include "bossstandfighterbuilder.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "cmnmenubuilder.h"
#include "actionduel.h"
#include "cmnuibuilder.h"
#include "collisionmanagerfixture.h"
#include "cpudatabuilder.h"
#include "database/kxdatabasesupportitem.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "scene/battleendfixture.h"
#include "sound/kxsndstagesemanager.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "supportcharaparambuilder.h"
#include "supportitemparambuilder.h"
#include "app/kxbattledata.h"
#include "sys/kxgameservicehooks.h"
#include "system/message/kxspeakinglinemanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "gamedatafolder.h"
#include "battle/kxbattleframes.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "zujfighterbuilder.h"
#include "zokxrandom.h"

namespace {

using testsupport::GameDataFile;

std::vector<int32_t> g_fighterChainScenes;
uint32_t g_fighterChainSeed = 0;
// The battle's draws start from the match's seed as the battle scene comes
// in, as a networked match seeds them: the frames the loading takes vary
// with the file loads.
void NoteFighterChainScene(int32_t id, const char*) {
  g_fighterChainScenes.push_back(id);
  if (id == 8) {
    zokxRandomSeed(g_fighterChainSeed);
    kxCharacterBase::SeedAllCharacters(static_cast<int32_t>(g_fighterChainSeed));
    // The computer controllers draw their own seeds from their fighters.
    if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->SetupCpu();
  }
}
std::vector<kxDuelJudge::RoundDecided> g_fighterChainRounds;
void NoteFighterChainRound(const kxDuelJudge::RoundDecided& decided) { g_fighterChainRounds.push_back(decided); }

// The battle effects the blows request, counted by id as the effect manager
// makes them: the hit spark, the heavy hit spark, the gauge guard's spark and the
// just guard's flash.
constexpr int32_t kFighterChainSparks[4] = {37, 38, 41, 36};
int32_t g_fighterChainSparkCount[4] = {0, 0, 0, 0};
zokxEffectManager::Factory g_fighterChainSparkFactory[4] = {nullptr, nullptr, nullptr, nullptr};
template <int32_t Index>
zokxEffect* CountFighterChainSpark() {
  ++g_fighterChainSparkCount[Index];
  return g_fighterChainSparkFactory[Index] != nullptr ? g_fighterChainSparkFactory[Index]() : nullptr;
}

// The scenes of other subsystems around the chain: the battle select
// replaces itself by the battle loading; the auto save and the battle end
// menu return at once, the menu leaving return type 0.
class FighterChainAroundScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    switch (GetSceneId()) {
      case 20: scenes->ScenePushNow(13); break;
      case 11:
        SetDuelReturnType(0);
        scenes->ScenePopNow();
        break;
      case 2: scenes->ScenePopNow(); break;
      default: break;
    }
  }
  void End() override { EndBase(); }
};

// The fade plate's frame task (42); the battle scene steps the duel timers
// itself.
class FighterChainFadeStep : public kxTaskBase {
 public:
  explicit FighterChainFadeStep(kxUiFade& fade) : fade_(fade) {
    AddTask("FadeMng Ctrl", 42, 0, this, &FighterChainFadeStep::Fade);
  }

 private:
  void Fade() { fade_.Update(); }
  kxUiFade& fade_;
};

// The game's skill definitions, which the game object makes at start-up.
struct GameSkills {
  GameSkills() {
    kxGame::Get().owned.skillManager = ZOKX_NEW kxSkillManager();
    kxGame::Get().owned.skillManager->Initialize(kxSkillManager::kGameCapacity);
  }
  ~GameSkills() {
    kxGame::Get().owned.skillManager->Clear();
    zokxDestroy(kxGame::Get().owned.skillManager);
    kxGame::Get().owned.skillManager = nullptr;
  }
};

class FighterDuelChain : public battletest::BattleEndChainTest {
 protected:
  void SetUp() override {
    BattleEndChainTest::SetUp();
    // A second timer step would move the duel two frames a frame.
    steps_.reset();
    fadeStep_ = std::make_unique<FighterChainFadeStep>(fade_);
    // The battle loading makes the sides' fighters through the factory.
    for (int32_t side = 0; side < 2; ++side) Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
    kxGameOwnedObjects& owned = kxGame::Get().owned;
    previous_ = owned;
    owned.characterManager = &characters_;
    owned.playerParam = &playerParam_;
    owned.playerLoadParam = &loadParam_;
    owned.damageParam = &damageParam_;
    owned.damageEffect = &damageEffect_;
    owned.effectParam = &effectParam_;
    owned.anmIdTable = &anmIds_;
    owned.supportCharaParam = &supports_;
    // The generated folder's fighter files, as the data folder holds them;
    // the same for every case, built once per process.
    struct Built {
      std::vector<GameDataFile> files;
      std::string error;
    };
    static const Built built = [] {
      Built b;
      std::vector<GameDataFile>& files = b.files;
      files = testsupport::BuildFighterTableFiles();
      for (GameDataFile& file : testsupport::BuildSyntheticFighterFiles(&b.error)) files.push_back(std::move(file));
      for (GameDataFile& file : testsupport::BuildBattleCommonFiles(testsupport::SyntheticSpeakingLines()))
        files.push_back(std::move(file));
      files.push_back(testsupport::BuildSupportCharaParamFile(testsupport::SyntheticSupportCodes()));
      files.push_back(
          {kxDatabaseSupportItem::kPath,
           testsupport::TableContainer({{"SupportItemParam", testsupport::SupportItemParamBuilder().Build()}})});
      std::vector<testsupport::CpuDataFile> cpu = {testsupport::BuildCpuCommonFile()};
      for (const testsupport::SyntheticFighterSpec& fighter : testsupport::SyntheticFighters())
        for (testsupport::CpuDataFile& file : testsupport::BuildSyntheticCpuFiles(fighter.code))
          cpu.push_back(std::move(file));
      for (const testsupport::CpuDataFile& file : cpu) files.push_back({file.path, file.bytes});
      // The battle loading's versus screen waits for its layouts and each
      // fighter's pictures.
      for (GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
      for (GameDataFile& file : testsupport::BuildBattleSelectFiles()) files.push_back(std::move(file));
      for (GameDataFile& file : testsupport::BuildBattleLoadingFiles(testsupport::CharaSelectFighterCodes()))
        files.push_back(std::move(file));
      for (GameDataFile& file : testsupport::BuildCommonUiFiles()) files.push_back(std::move(file));
      // The character string table with the boss fighter's companion texts.
      files.push_back(testsupport::BuildCharaStringTableFile());
      return b;
    }();
    ASSERT_EQ(built.error, "");
    for (const GameDataFile& file : built.files) ASSERT_TRUE(load_.Write(file.path, file.bytes)) << file.path;
    // The stage table and the arena every stage key is placed on; the
    // start-up's common files hold the table.
    owned.stageInfoManager = &stages_;
    static const std::vector<GameDataFile> stageFiles = [] {
      std::vector<GameDataFile> all = testsupport::BuildArenaStageFiles();
      for (GameDataFile& file : testsupport::BuildStageGimmickFiles()) all.push_back(std::move(file));
      // The data folder's copy for this machine's hardware class, under the
      // path the game asks for.
      for (GameDataFile& file : all)
        if (const size_t at = file.path.find("/HIGH_SPEC/"); at != std::string::npos)
          file.path.replace(at, std::strlen("/HIGH_SPEC/"), "/_SPEC/");
      return all;
    }();
    for (const GameDataFile& file : stageFiles) ASSERT_TRUE(load_.Write(file.path, file.bytes)) << file.path;
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxStageInfo::kPath, false), nullptr);
    // The start-up's battle data, the character codes among its common
    // files.
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kStringTablePath, false), nullptr);
    ASSERT_EQ(kxRequestBattleData(), 0);
    ASSERT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    ASSERT_TRUE(kxAreBattleDataLoaded());
    ASSERT_EQ(kxBattleDataFailedPath(), nullptr);
    kxSetupBattleData();
    // The fighters' own loading hooks, as the game installs them.
    kxInstallFighterLoadHooks();
    // The effect table's factories, the sparks' counted.
    std::copy(effectParam_.GetFactories(), effectParam_.GetFactories() + kxEffectParam::kEffectIdCount, factories_);
    const zokxEffectManager::Factory counting[4] = {&CountFighterChainSpark<0>, &CountFighterChainSpark<1>,
                                                    &CountFighterChainSpark<2>, &CountFighterChainSpark<3>};
    for (int32_t i = 0; i < 4; ++i) {
      g_fighterChainSparkFactory[i] = factories_[kFighterChainSparks[i]];
      ASSERT_NE(g_fighterChainSparkFactory[i], nullptr) << "effect " << kFighterChainSparks[i];
      factories_[kFighterChainSparks[i]] = counting[i];
    }
    effects_.emplace(factories_, kxEffectParam::kEffectIdCount);
    kxSceneManager::SetEnterObserver(&NoteFighterChainScene);
    kxDuelJudge::SetRoundObserver(&NoteFighterChainRound);
    previousService_ = kxGetGameServiceHooks();
    kxInstallSpeakingLineHooks();
    kxSpeakingLineManager::Create();
    kxBattleResultRecord::SetInstance(&result_);
  }
  void TearDown() override {
    uint32_t hookCount = 0;
    for (const kxFighterLoadHooks* row = kxGetFighterLoadHooks(&hookCount); hookCount-- > 0; ++row) {
      kxBattleLoadingCtrl::SetColourHook(row->charaId, nullptr);
      kxBattleLoadingCtrl::SetFileHook(row->charaId, nullptr);
      kxBattleLoadingCtrl::SetStageHook(row->charaId, nullptr);
    }
    ResetChain();
    effects_.reset();
    fadeStep_.reset();
    kxSceneManager::SetEnterObserver(nullptr);
    kxDuelJudge::SetRoundObserver(nullptr);
    kxSpeakingLineManager::Destroy();
    kxSetPlayerCaptionHooks(nullptr);
    kxSetGameServiceHooks(&previousService_);
    PauseStageSe(0);
    kxBattleResultRecord::SetInstance(nullptr);
    Duel().Clear();
    kxTerminateBattleData();
    stages_.Clear();
    kxInstallEffectParam(nullptr);
    kxGame::Get().owned = previous_;
    BattleEndChainTest::TearDown();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void RegisterStandIns() override {
    for (int32_t id : {2, 11, 20}) testsupport::RegisterTestScene(id, &CreateScene<FighterChainAroundScene>, "around");
  }

  // A match of one round of `seconds` between the computer-controlled
  // characters `a` (side 0) and `b`.
  void SetUpMatch(int32_t a, int32_t b, int32_t seconds) {
    kxDuelParam& param = Duel().GetDuelParam();
    param.SetMode(1);
    param.GetRule().SetRoundCount(1);
    param.GetRule().SetTimeLimit(static_cast<int16_t>(seconds));
    const int32_t arena = kxStageKeyToId(testsupport::kArenaStageKey);
    param.SetStage(arena, arena, 0);
    const int32_t ids[2] = {a, b};
    for (int32_t side = 0; side < 2; ++side) {
      kxDuelInput* input = param.GetPlayerParam(side);
      input->SetCpu(ids[side], 4, side == 0 ? costume0_ : 0, side == 0 ? colour0_ : side);
      input->SetSlot(side);
    }
  }

  // Starts the battle root for the computer fighters `a` and 17 (one round
  // of `seconds`) from `seed` and runs frames until side 0's fighter is a
  // `Fighter`; null after 3,000 frames.
  template <class Fighter>
  Fighter* LoadFighter(int32_t a, int32_t seconds, uint32_t seed, int32_t b = 17, bool bWaits = false) {
    SetUpMatch(a, b, seconds);
    // A waiting side 1: a player who presses nothing, not the computer.
    if (bWaits) Duel().GetDuelParam().GetPlayerParam(1)->SetHuman(b, 0, 0, 0, 0, 0);
    g_fighterChainScenes.clear();
    g_fighterChainRounds.clear();
    g_fighterChainSeed = seed;
    uiPad_.triggered = kDecide;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    if (zokxTgbinDocManager::Get().LoadAndWait(testsupport::kArenaPath, false) == nullptr) return nullptr;
    zokxRandomSeed(seed);
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
    Fighter* fighter = nullptr;
    for (int32_t frame = 0; frame < 3000 && fighter == nullptr; ++frame) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      fighter = IsKindOf<Fighter>(Duel().GetPlayer(0));
    }
    return fighter;
  }

  // What one exchange left: the defender's life lost, its action, and the
  // sparks requested since the previous frame.
  struct Exchange {
    int32_t side = -1;
    float lost = 0.0f;
    int32_t action = 0;
    bool damageAction = false;
    int32_t frame = 0;
  };
  struct MatchRun {
    std::vector<uint32_t> digests;
    int32_t frames = 0;
    std::vector<Exchange> hits, guards;
    std::vector<std::array<int32_t, 4>> sparkTotals;
    // Per frame and side: the computer controller runs the common file's
    // built-in GUARD (or GUARD_CH) row.
    std::vector<std::array<bool, 2>> guardRow;
    // Frames of the battle on which the common CPU data was loaded.
    int32_t commonLoadedFrames = 0;
  };
  // Requests the battle root for the match set up, its draws from `seed`.
  void StartMatch(uint32_t seed) {
    g_fighterChainScenes.clear();
    g_fighterChainRounds.clear();
    g_fighterChainSeed = seed;
    uiPad_.triggered = kDecide;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    // The battle scene places the arena's objects from its container.
    EXPECT_NE(zokxTgbinDocManager::Get().LoadAndWait(testsupport::kArenaPath, false), nullptr);
    zokxRandomSeed(seed);
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
  }
  // Runs the match started until the root is gone or `limit` frames,
  // calling `each` (frame) after every frame.
  template <class Each>
  int32_t PlayMatch(int32_t limit, Each each) {
    int32_t frame = 0;
    for (; frame < limit && (frame == 0 || Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId)); ++frame) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      each(frame);
    }
    return frame;
  }

  // Runs the match from the root request until the root is gone or the
  // frame limit; per frame a digest of the duel's clocks, the judge's round
  // and result and each fighter's action, place and life.
  MatchRun RunMatch(uint32_t seed, int32_t limit) {
    for (int32_t side = 0; side < 2; ++side) lastLife_[side] = 0.0f, lastAction_[side] = 0;
    StartMatch(seed);
    MatchRun run;
    for (int32_t frame = 0; frame < limit && (frame == 0 || Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));
         ++frame) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      uint32_t h = 2166136261u;
      auto mix = [&h](uint32_t w) { h = (h ^ w) * 16777619u; };
      auto mixFloat = [&mix](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
      };
      const kxDuelTimerManager& t = Duel().GetTimerManager();
      for (int32_t w : {t.allFrames, Duel().GetJudge().GetCurrentRound(), Duel().GetJudge().GetRecord(-1).result})
        mix(static_cast<uint32_t>(w));
      for (int32_t side = 0; side < 2; ++side) {
        const kxPlayer* p = Duel().GetPlayer(side);
        if (p == nullptr) continue;
        mix(static_cast<uint32_t>(p->GetActionManager().GetCurrentId()));
        for (float f : {p->GetPositionRef().x, p->GetPositionRef().y, p->GetPositionRef().z, p->GetLife()}) mixFloat(f);
      }
      // From the battle scene on, frame by frame.
      if (std::find(g_fighterChainScenes.begin(), g_fighterChainScenes.end(), 8) != g_fighterChainScenes.end())
        run.digests.push_back(h);
      ++run.frames;
      NoteExchanges(run);
    }
    return run;
  }

  void NoteExchanges(MatchRun& run) {
    const kxCpuCommonData& common = kxCpuCommonData::Get();
    const kxCpuActionRow* guardRow = nullptr;
    const kxCpuActionRow* guardChRow = nullptr;
    common.GetGuardRow(&guardRow);
    common.GetGuardChRow(&guardChRow);
    if (common.IsLoaded() != 0 && Duel().GetPlayer(0) != nullptr) ++run.commonLoadedFrames;
    std::array<bool, 2> guarding = {false, false};
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer* p = Duel().GetPlayer(side);
      const kxCpuPlayer* cpu = p != nullptr ? p->GetCpuPlayer() : nullptr;
      const kxCpuActionRow* row = cpu != nullptr ? cpu->GetSequencer().GetRow() : nullptr;
      guarding[side] = row != nullptr && (row == guardRow || row == guardChRow);
    }
    run.guardRow.push_back(guarding);
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer* p = Duel().GetPlayer(side);
      const float life = p != nullptr ? p->GetLife() : 0.0f;
      const int32_t action = p != nullptr ? p->GetActionManager().GetCurrentId() : 0;
      const bool hit = p != nullptr && life < lastLife_[side] && lastLife_[side] > 0.0f;
      const bool guarded = p != nullptr && (action == kGuardHit || action == kJustGuard) && action != lastAction_[side];
      if (hit || guarded) {
        Exchange e;
        e.side = side;
        e.lost = lastLife_[side] - life;
        e.action = action;
        e.damageAction = p->IsInDamageAction();
        e.frame = static_cast<int32_t>(run.sparkTotals.size());
        (guarded ? run.guards : run.hits).push_back(e);
      }
      lastLife_[side] = life;
      lastAction_[side] = action;
    }
    run.sparkTotals.push_back({g_fighterChainSparkCount[0], g_fighterChainSparkCount[1], g_fighterChainSparkCount[2],
                               g_fighterChainSparkCount[3]});
  }
  // The sparks of kind `i` the effect manager made from the frame before an
  // exchange to a few frames after it (the effects start on the fighter's
  // next effect step).
  static int32_t SparksAround(const MatchRun& run, const Exchange& e, int32_t i) {
    const size_t from = e.frame > 0 ? static_cast<size_t>(e.frame - 1) : 0;
    const size_t to = std::min(run.sparkTotals.size() - 1, static_cast<size_t>(e.frame) + 4);
    return run.sparkTotals[to][i] - run.sparkTotals[from][i];
  }
  static constexpr int32_t kGuardHit = 134;   // "PL_ACT_GUARDHIT"
  static constexpr int32_t kJustGuard = 136;  // "PL_ACT_JUST_GUARD"
  float lastLife_[2] = {0.0f, 0.0f};
  // The costume and the colour of side 0's fighter.
  int32_t costume0_ = 0;
  int32_t colour0_ = 0;
  int32_t lastAction_[2] = {0, 0};

  std::unique_ptr<FighterChainFadeStep> fadeStep_;
  kxCharacterManager characters_{kxGameObjectRegistry::Get()};
  kxGameOwnedObjects previous_;
  kxPlayerParam playerParam_;
  kxPlayerLoadParam loadParam_;
  kxDamageParam damageParam_;
  kxDamageEffect damageEffect_;
  kxEffectParam effectParam_;
  zokxEffectManager::Factory factories_[kxEffectParam::kEffectIdCount] = {};
  std::optional<testsupport::ScopedEffectManager> effects_;
  kxConstParamTable anmIds_;
  kxSupportCharaParam supports_;
  testsupport::ScopedCollisionManager collision_;
  kxStageInfoManager stages_;
  kxGameServiceHooks previousService_;
  kxBattleResultRecord result_;
};

TEST_F(FighterDuelChain, TwoComputerFightersFightTheirRoundToAJudgedWinnerAndReplayFromTheSeed) {
  SetUpMatch(17, 7, 40);
  const MatchRun first = RunMatch(77, 6000);
  const std::vector<int32_t> scenes = g_fighterChainScenes;
  ASSERT_EQ(g_fighterChainRounds.size(), 1u)
      << "after " << first.frames << " frames, scenes " << ::testing::PrintToString(scenes);
  const kxDuelJudge::RoundDecided decided = g_fighterChainRounds[0];
  EXPECT_TRUE(decided.record.result == kxDuelJudge::kSide0Won || decided.record.result == kxDuelJudge::kSide1Won)
      << "result " << decided.record.result << ", life " << decided.life[0] << " / " << decided.life[1];
  EXPECT_EQ(decided.matchResult, decided.record.result);
  EXPECT_NE(decided.record.flags & kxDuelJudge::kFlagKo, 0)
      << "a knock-out; life " << decided.life[0] << " / " << decided.life[1];
  // Blows landed on both sides before the judge spoke.
  EXPECT_LT(decided.life[0] + decided.life[1], 2000.0f);
  const std::vector<int32_t> expected = {16, 20, 13, 8, 9, 14, 17, 19, 18, 10, 2, 11};
  EXPECT_EQ(scenes, expected);
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));

  // The blows: each took the damage table's value (light 50, medium 80,
  // heavy 120, a throw's slam 100; the last what life was left) from the
  // defender, put it in a damage reaction and requested its hit spark (the
  // heavy one for heavy blows and slams); the guarded ones (the computer guards on
  // the blow's timing, plainly or with a just guard) took nothing and
  // requested the blow's spark at the guard or the just guard's flash.
  ASSERT_FALSE(first.hits.empty());
  for (const Exchange& e : first.hits) {
    SCOPED_TRACE(testing::Message() << "side " << e.side << " hit on frame " << e.frame);
    const bool last = e.frame == first.hits.back().frame;
    const bool heavyBlow = e.lost == 120.0f || e.lost == 100.0f;
    EXPECT_TRUE(e.lost == 50.0f || e.lost == 80.0f || heavyBlow || last) << e.lost;
    EXPECT_TRUE(e.damageAction) << "action " << e.action;
    const int32_t light = SparksAround(first, e, 0), heavy = SparksAround(first, e, 1);
    if (last)
      EXPECT_EQ(light + heavy, 1);
    else
      EXPECT_EQ(heavyBlow ? heavy : light, 1) << e.lost << " light " << light << " heavy " << heavy;
  }
  ASSERT_FALSE(first.guards.empty());
  for (const Exchange& e : first.guards) {
    SCOPED_TRACE(testing::Message() << "side " << e.side << " guard on frame " << e.frame);
    EXPECT_EQ(e.lost, 0.0f);
    if (e.action == kGuardHit)
      EXPECT_GE(SparksAround(first, e, 0) + SparksAround(first, e, 1), 1) << "the blow's spark at the guard";
    else
      EXPECT_GE(SparksAround(first, e, 3), 1) << "the just guard's flash";
  }

  // The computer guards from the common file's built-in GUARD row: the
  // battle loading brought "data/cpu/cmn_cpu.tgbin" in, the controller
  // picked the row as an attack came, and a guard followed while it ran.
  EXPECT_GT(first.commonLoadedFrames, 0) << "the common CPU data was never loaded in the battle";
  int32_t guardRowFrames = 0;
  for (const std::array<bool, 2>& frame : first.guardRow) guardRowFrames += frame[0] + frame[1];
  EXPECT_GT(guardRowFrames, 0) << "no side ever ran the GUARD row";
  int32_t guardsFromTheRow = 0;
  for (const Exchange& e : first.guards) {
    const int32_t from = std::max(0, e.frame - 40);
    for (int32_t f = from; f <= e.frame && f < static_cast<int32_t>(first.guardRow.size()); ++f)
      if (first.guardRow[static_cast<size_t>(f)][static_cast<size_t>(e.side)]) {
        ++guardsFromTheRow;
        break;
      }
  }
  EXPECT_GT(guardsFromTheRow, 0) << "of " << first.guards.size() << " guards, none came while the GUARD row ran";

  ResetChain();
  const MatchRun second = RunMatch(77, 6000);
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t frame = 0; frame < first.digests.size(); ++frame)
    ASSERT_EQ(first.digests[frame], second.digests[frame]) << "frame " << frame;
}

// A human side that never presses anything against the computer over a
// best-of-three: the computer knocks it out in the first round and goes on
// choosing its moves in the second (the knocked-out fighter's ground word
// once stayed airborne, so the computer saw an opponent in the air and had
// nothing to choose until it moved).
TEST_F(FighterDuelChain, TheComputerKeepsFightingAfterWinningARound) {
  SetUpMatch(17, 7, 30);
  kxDuelParam& param = Duel().GetDuelParam();
  param.GetRule().SetRoundCount(3);
  param.GetPlayerParam(0)->SetHuman(17, 0, 0, 0, 0, 0);
  std::array<int32_t, 3> actionChanges = {0, 0, 0};
  int32_t lastAction = -1;
  g_fighterChainScenes.clear();
  g_fighterChainRounds.clear();
  g_fighterChainSeed = 77;
  uiPad_.triggered = kDecide;
  Duel().GetTimerManager().Reset();
  Duel().SetupJudge();
  fade_.Init();
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(testsupport::kArenaPath, false), nullptr);
  zokxRandomSeed(77);
  Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
  for (int32_t frame = 0; frame < 9000 && (frame == 0 || Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));
       ++frame) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
    const kxPlayer* computer = Duel().GetPlayer(1);
    if (computer == nullptr) continue;
    const int32_t action = computer->GetActionManager().GetCurrentId();
    const int32_t round = Duel().GetJudge().GetCurrentRound();
    if (action != lastAction && round >= 0 && round < 3) ++actionChanges[static_cast<size_t>(round)];
    lastAction = action;
  }
  ASSERT_EQ(g_fighterChainRounds.size(), 2u) << ::testing::PrintToString(g_fighterChainScenes);
  for (const kxDuelJudge::RoundDecided& decided : g_fighterChainRounds) {
    EXPECT_EQ(decided.record.result, kxDuelJudge::kSide1Won);
    EXPECT_NE(decided.record.flags & kxDuelJudge::kFlagKo, 0) << "life " << decided.life[0] << " / " << decided.life[1];
  }
  // Both rounds saw the computer walk, attack and recover alike.
  EXPECT_GT(actionChanges[1], actionChanges[0] / 2) << actionChanges[0] << " then " << actionChanges[1];
}

// The flying fighter through the battle loading of the generated folder: its
// class from its slot, its special-move chains and its second form's motion
// table read into variant 2; against a computer it fights on its own moves.
TEST_F(FighterDuelChain, TheFlyingFighterLoadsWithItsMovesAndSecondForm) {
  const kxPlayer_2_XEQ* xeq = LoadFighter<const kxPlayer_2_XEQ>(13, 30, 78);
  ASSERT_NE(xeq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = xeq->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPM01>(m.GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPMHighJump>(m.GetAction(68)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPMD_Executability>(m.GetAction(69)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPMD_HitDerived>(m.GetAction(70)), nullptr);
  ASSERT_NE(xeq->GetMotionSet(2).rows, nullptr) << "the second form's table";
  const kxMotionRow& row = xeq->GetMotionSet(2).rows[kxPlAct_2_XEQ_FlyingNut::kHoverAnm];
  EXPECT_STREQ(row.motionName, "2xeq02_stand");
  EXPECT_EQ(xeq->GetMotionSetIndex(), 0);
}

// The weapon fighter through the battle loading of the generated folder: its
// class from its slot, its style and super-attack start, its decorated moves
// and the constants of its UV gauge.
TEST_F(FighterDuelChain, TheWeaponFighterLoadsWithItsDecoratedMovesAndConstants) {
  const kxPlayer_A_AAA* quj = LoadFighter<const kxPlayer_A_AAA>(99, 30, 79);
  ASSERT_NE(quj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = quj->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_A_AAA_Style>(m.GetAction(112)), nullptr);
  const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(124));
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_A_AAA_GHHA_S>(cost->GetInner()), nullptr);
  const auto* spend = IsKindOf<kxPlAct_A_AAA_SPMD_SPM_Executability>(m.GetAction(67));
  ASSERT_NE(spend, nullptr);
  EXPECT_EQ(spend->csmStandGauge, 20.0f);
  const auto* gunOnly = IsKindOf<kxPlAct_A_AAA_SPMD_ModeExecutability>(m.GetAction(68));
  ASSERT_NE(gunOnly, nullptr);
  EXPECT_EQ(gunOnly->execType, 1);
  EXPECT_NE(IsKindOf<kxPlAct_A_AAA_03>(m.GetAction(69)), nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_A_AAA_SupportEntry>(m.GetAction(157)), nullptr)
      << "a main fighter has no entry of its own";
  EXPECT_EQ(m.GetHudCommandId(127), -1);
  EXPECT_FLOAT_EQ(quj->uvGaugeRecover, 0.3f);
  EXPECT_FLOAT_EQ(quj->uvGaugeConsume, -0.5f);
  EXPECT_STREQ(quj->machineGunShowParts[0].c_str(), "2quj01t0 body");
}

// A fighter in any colour names the bones and parts of the body it wears
// (its costume's), not a body of another costume: its footstep dust finds
// its feet, its motions replace the common ones under that body's code and
// the weapon fighter's hand parts are its body's. A costume with a body of
// its own is that body, animated by the first costume's motions.
TEST_F(FighterDuelChain, AFighterInEveryColourNamesTheBonesOfTheBodyItWears) {
  struct Case {
    int32_t chara, costume;
    const char* body;
  } const cases[] = {{1, 0, "1qel00"}, {1, 1, "1qel02"}, {99, 0, "2quj01"}, {99, 1, "2quj11"}, {84, 1, "1koq02"}};
  for (const Case& c : cases) {
    for (int32_t colour = 0; colour < 4; ++colour) {
      SCOPED_TRACE(::testing::Message() << "fighter " << c.chara << ", costume " << c.costume << ", colour " << colour);
      costume0_ = c.costume;
      colour0_ = colour;
      kxPlayer* fighter = LoadFighter<kxPlayer>(c.chara, 30, 90 + colour);
      costume0_ = colour0_ = 0;
      ASSERT_NE(fighter, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
      ASSERT_EQ(fighter->GetCharaId(), c.chara);
      ASSERT_EQ(fighter->GetColour(), colour);
      ASSERT_NE(fighter->GetModel(), nullptr);
      const std::string code = fighter->GetCharaCodeWithColour() != nullptr ? fighter->GetCharaCodeWithColour() : "";
      EXPECT_EQ(code, c.body);
      // The animation drives that body, in the first costume's motions.
      std::vector<std::string> driven;
      for (const zokxAnmEntry& e : fighter->GetModel()->GetMainPlayer().entries)
        if (e.clump != nullptr) driven.push_back(kxObjectNames::ChunkName(e.clump));
      EXPECT_EQ(driven, std::vector<std::string>{code + "bod1"});
      zokxVector3 at;
      for (const char* foot : {"t0 l foot", "t0 r foot"})
        EXPECT_TRUE(fighter->GetClumpPosition(&at, (code + foot).c_str())) << code + foot;
      ResetChain();
    }
  }
}

// Every fighter of the roster set up in each costume its row names, and in
// costume 1 whatever its row holds (a peer online or a replay may ask for
// it): it draws a body of the data folder, the one of that costume's slot
// or of slot 0 when the slot is empty, and finds its feet on it.
TEST_F(FighterDuelChain, EveryFighterInEveryCostumeDrawsABodyWithItsFeet) {
  std::vector<std::string> bare;
  for (const testsupport::SyntheticFighterSpec& spec : testsupport::SyntheticFighters()) {
    const testsupport::PlayerParamRowSpec row = testsupport::SyntheticFighterRow(spec);
    const int32_t costumes = std::max<int32_t>(2, static_cast<int32_t>(row.modelCodes.size()));
    for (int32_t costume = 0; costume < costumes; ++costume) {
      const std::string asked = static_cast<size_t>(costume) < row.modelCodes.size() ? row.modelCodes[costume] : "";
      const std::string body = asked.empty() ? row.modelCodes[0] : asked;
      const std::string what = std::to_string(spec.id) + " " + spec.code + " costume " + std::to_string(costume);
      costume0_ = costume;
      kxPlayer* fighter = LoadFighter<kxPlayer>(spec.id, 30, 40 + costume);
      costume0_ = 0;
      const kxGameObjDraw* model = fighter != nullptr ? fighter->GetModel() : nullptr;
      const char* code = fighter != nullptr ? fighter->GetCharaCodeWithColour() : nullptr;
      zokxVector3 at;
      if (model == nullptr || model->clump == nullptr)
        bare.push_back(what + ": no body drawn for " + body);
      else if (code == nullptr || body != code)
        bare.push_back(what + ": wears " + (code != nullptr ? code : "nothing") + ", not " + body);
      else
        for (const char* foot : {"t0 l foot", "t0 r foot"})
          if (!fighter->GetClumpPosition(&at, (body + foot).c_str())) bare.push_back(what + ": no " + body + foot);
      ResetChain();
    }
  }
  EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
}

// The disaster fighter through the battle loading of the generated folder:
// its class from its slot, its first special move from the kind key
// "Tttt01", its constants read, and the part model named by the code of
// character 110 attached from the file its load list brings.
TEST_F(FighterDuelChain, TheDisasterFighterLoadsWithItsMoveConstantsAndPartModel) {
  kxPlayer_T_TTT* zek = LoadFighter<kxPlayer_T_TTT>(109, 32, 80);
  ASSERT_NE(zek, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  EXPECT_NE(IsKindOf<kxPlAct_T_TTT_SPM01>(zek->GetActionManager().GetAction(67)), nullptr);
  EXPECT_EQ(zek->disasterLifeThreshold[0], 0.6f);
  EXPECT_EQ(zek->disasterLifeThreshold[1], 0.3f);
  EXPECT_EQ(zek->guardDamageRate[2], 0.5f);
  ASSERT_NE(zek->GetModel(), nullptr);
  const kxAnmMirror& mirror = zek->GetModel()->GetMainPlayer();
  bool attached = false;
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (std::string(record->name.c_str()) == "8zewbod1") attached = record->clump != nullptr;
  }
  EXPECT_TRUE(attached) << "the part model of character 110";
}

// The talking fighter through the battle loading of the generated folder:
// its class from its slot, the cork and the crackers inside their Ripple
// decorators with both start motions, the talk with its loop and end, its
// constants and its three skill rows (the palm leaf's on the common slot).
TEST_F(FighterDuelChain, TheTalkingFighterLoadsWithItsThreeMovesConstantsAndSkills) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_2_WEZ* wez = LoadFighter<kxPlayer_2_WEZ>(3, 30, 84);
  ASSERT_NE(wez, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = wez->GetActionManager();
  auto inner = [&m](int32_t id) -> kxPlAct_SpecialMove* {
    auto* ripple = IsKindOf<kxPlAct_SPMD_Ripple>(m.GetAction(id));
    return ripple != nullptr ? ripple->GetInnermost() : nullptr;
  };
  const auto* cork = IsKindOf<kxPlAct_2_WEZ_SPM1>(inner(67));
  ASSERT_NE(cork, nullptr);
  EXPECT_EQ(cork->normalStartAnimationId, 303) << "PL_ANM_SPA_01";
  EXPECT_EQ(cork->styleStartAnimationId, 313) << "PL_ANM_SPA_11";
  const auto* crackers = IsKindOf<kxPlAct_2_WEZ_SPM2>(inner(68));
  ASSERT_NE(crackers, nullptr);
  EXPECT_EQ(crackers->styleStartAnimationId, 314) << "PL_ANM_SPA_12";
  const auto* talk = IsKindOf<kxPlAct_2_WEZ_SPM10>(m.GetAction(76));
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->loopAnimationId, 316) << "PL_ANM_SPA_14";
  EXPECT_EQ(talk->endAnimationId, 317) << "PL_ANM_SPA_15";
  EXPECT_EQ(talk->specialOpponent, 0) << "against character 17";
  EXPECT_FLOAT_EQ(wez->GetConstParam().GetFloat("SklAdjust_Lv2"), 1.5f);
  EXPECT_FLOAT_EQ(wez->GetConstParam().GetFloat("palmOfxZ"), 30.0f);
  EXPECT_EQ(wez->GetMeterLevel(), 0);
  EXPECT_EQ(wez->GetSkillTable().GetMap().size(), 3u);
  EXPECT_GE(kxPlayer::LookupNamedId(wez->GetSkillTable(), kxPlayer_2_WEZ::kPalmLeafSlot), 0);
}

// The three fighters of the mode and Ripple styles through the battle
// loading of the generated folder: each class from its slot with its
// decorated moves read; the burn fighter with its accessory attached, the
// wind fighter with its finish skill's slot, the glasses fighter with its
// own landing.
bool HasAttachment(const kxPlayer& p, const char* name) {
  if (p.GetModel() == nullptr) return false;
  const kxAnmMirror& mirror = p.GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (std::string(record->name.c_str()) == name) return record->clump != nullptr;
  }
  return false;
}

TEST_F(FighterDuelChain, TheBurnFighterLoadsWithItsModeBlowAndAccessory) {
  kxPlayer_2_QAJ* qaj = LoadFighter<kxPlayer_2_QAJ>(18, 30, 81);
  ASSERT_NE(qaj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = qaj->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_Style_Mode>(m.GetAction(67)), nullptr);
  const auto* blow = IsKindOf<kxPlAct_2_QAJ_Mode>(m.GetAction(70));
  ASSERT_NE(blow, nullptr);
  EXPECT_EQ(blow->modeAnimationId, 307) << "PL_ANM_SPA_05";
  EXPECT_FLOAT_EQ(qaj->GetConstParam().GetFloat("BurnDistanceMax"), 240.0f);
  EXPECT_TRUE(HasAttachment(*qaj, "2qaj01brn1"));
}

TEST_F(FighterDuelChain, TheWindFighterLoadsWithItsDecoratorsAndFinishSkill) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_2_KIZ* kiz = LoadFighter<kxPlayer_2_KIZ>(6, 30, 82);
  ASSERT_NE(kiz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = kiz->GetActionManager();
  const auto* gate = IsKindOf<kxPlAct_2_KIZ_SPMD_Executability_Mode>(m.GetAction(70));
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->chkType, 6);
  EXPECT_NE(IsKindOf<kxPlAct_2_KIZ_SPMD_TimeStopped>(m.GetAction(71)), nullptr);
  EXPECT_EQ(kiz->GetModeEndAction(), 75);
  EXPECT_GE(kxPlayer::LookupNamedId(kiz->GetSkillTable(), kxPlayer_2_KIZ::kModeFinishSlot), 0);
  kiz->StartMode2();
  EXPECT_NE(kiz->GetModel(), nullptr) << "the mode-2 body came with the load list";
  kiz->EndMode();
}

TEST_F(FighterDuelChain, TheGlassesFighterLoadsWithItsLandingAndMoves) {
  kxPlayer_2_ZIV* ziv = LoadFighter<kxPlayer_2_ZIV>(15, 30, 83);
  ASSERT_NE(ziv, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = ziv->GetActionManager();
  EXPECT_NE(dynamic_cast<kxPlAct_2_ZIV_ExLand*>(m.GetAction(12)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_ZIV_SPA3>(m.GetAction(69)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_ZIV_SPMD_AxisMove>(m.GetAction(71)), nullptr);
  EXPECT_TRUE(ziv->IsModelPartVisible("2ziv01t0 glasses", nullptr));
}

// The held-projectile fighter through the battle loading of the generated
// folder: its class from its slot, its held move from its special-move data
// with its loop and end animations, and its skill rows naming the projectile
// and the four lenses of the skill file its load list brings.
TEST_F(FighterDuelChain, TheHeldProjectileFighterLoadsWithItsMoveAndSkills) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_2_QOK* qok = LoadFighter<kxPlayer_2_QOK>(9, 31, 79);
  ASSERT_NE(qok, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const auto* held = IsKindOf<kxPlAct_2_QOK_SPM3>(qok->GetActionManager().GetAction(69));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->loopAnimationId, 311) << "PL_ANM_SPA_09";
  EXPECT_EQ(held->endAnimationId, 312) << "PL_ANM_SPA_10";
  EXPECT_EQ(qok->GetSkillTable().GetMap().size(), 5u) << "the projectile and the four lenses";
}

// The team fighter through the battle loading of the generated folder: its
// class from its slot, both members made with it, stored in the character
// manager and set up from the member files its load list brings (bodies
// with their motions, motion rows, "drawScale"), and its special-move
// chains read: the move of one member style, the projectile throw and the
// super-attack start that puts the partner away.
TEST_F(FighterDuelChain, TheTeamFighterLoadsWithBothMembersAndItsMoves) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_1_KOQ* koq = LoadFighter<kxPlayer_1_KOQ>(84, 32, 80);
  ASSERT_NE(koq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxCharacterManager* chars = kxGame::Get().owned.characterManager;
  ASSERT_NE(chars, nullptr);
  const kxPlayer_1_QUF01* first = koq->GetFirstMember();
  const kxPlayer_1_QUF02* second = koq->GetSecondMember();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(chars->Find(first->GetId()), first);
  EXPECT_EQ(chars->Find(second->GetId()), second);
  EXPECT_STREQ(first->GetCharaCode(), "1quo");
  EXPECT_STREQ(second->GetCharaCode(), "1qut");
  EXPECT_EQ(koq->GetStandCharacter(), second);
  ASSERT_NE(second->GetModel(), nullptr);
  EXPECT_NE(second->GetMotionSet(0).rows, nullptr) << "the member's motion rows";
  EXPECT_TRUE(second->HasAnm(kxGetAnimationIdOfName("PL_ANM_STY_S_OUT"))) << "its motions through the fighter's files";
  EXPECT_FLOAT_EQ(first->standOffsetDefault.currentScale, 0.9f) << "drawScale";
  EXPECT_FLOAT_EQ(second->standOffsetDefault.currentScale, 1.1f);
  const kxPlayerActionManager& m = koq->GetActionManager();
  const auto* styled = IsKindOf<kxPlAct_1_KOQ_SPMD_Quf>(m.GetAction(69));
  ASSERT_NE(styled, nullptr);
  EXPECT_EQ(styled->styleRestriction, 2);
  EXPECT_NE(IsKindOf<kxPlAct_1_KOQ_SPM7>(m.GetAction(73)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_1_KOQ_SPMD_HHAStart>(m.GetAction(114)), nullptr);
  EXPECT_EQ(koq->GetSkillTable().GetMap().size(), 1u) << "the thrown projectile";
}

// The gunslinger through the battle loading of the generated folder: its
// class from its slot, its six action classes from its special moves, its
// three skills (the charge, the shot's flash and the bullet), its hat and
// gun from the accessory file its load list brings.
TEST_F(FighterDuelChain, TheGunslingerLoadsWithItsMovesSkillsAndAccessories) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_6_QAW* qaw = LoadFighter<kxPlayer_6_QAW>(97, 30, 84);
  ASSERT_NE(qaw, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = qaw->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPMD_Shoot>(m.GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPM02>(m.GetAction(68)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPM04>(m.GetAction(70)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPMD_Connect>(m.GetAction(71)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPMD_Reload>(m.GetAction(72)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_QAW_SPMD_CommandDerived>(m.GetAction(73)), nullptr);
  EXPECT_EQ(qaw->reloadActionIds.size(), 2u);
  EXPECT_EQ(qaw->GetSkillTable().GetMap().size(), 3u) << "the charge, the shot's flash and the bullet";
  EXPECT_GE(kxPlayer::LookupNamedId(qaw->GetSkillTable(), kxPlayer_6_QAW::kShotSkillIndex), 0);
  EXPECT_TRUE(HasAttachment(*qaw, kxPlayer_6_QAW::kCupClump));
  EXPECT_TRUE(HasAttachment(*qaw, kxPlayer_6_QAW::kGunClump));
}

// The revolver fighter through the battle loading of the generated folder:
// its class, its shoot, placement, reload and ready moves, its bullet and
// muzzle skills, the pistol's cylinder and the chest point on its body;
// once the round runs its six companions float at their places beside it
// as effects, and a press of the style button sends the first one to the
// gun (its meter icon goes dark).
TEST_F(FighterDuelChain, TheRevolverFighterLoadsWithItsCompanionsMovesAndSkills) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  auto* joq = LoadFighter<kxPlayer_5_JOQ>(8, 30, 86);
  ASSERT_NE(joq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = joq->GetActionManager();
  for (int32_t id : {67, 68, 69, 75, 76}) {
    const auto* shoot = IsKindOf<kxPlAct_5_JOQ_SPMD_Shoot>(m.GetAction(id));
    ASSERT_NE(shoot, nullptr) << id;
    EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_SPM_02_Shoot>(shoot->GetInner()), nullptr) << id;
  }
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_SPMD_Placement>(m.GetAction(70)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_SPMD_Reload>(m.GetAction(72)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_SPM_02_Ready>(m.GetAction(73)), nullptr);
  EXPECT_EQ(std::vector<int32_t>(joq->reloadMoveIds.begin(), joq->reloadMoveIds.end()), (std::vector<int32_t>{72, 74}));
  EXPECT_GE(kxPlayer::LookupNamedId(joq->GetSkillTable(), kxPlayer_5_JOQ::kMuzzleSkillIndex), 0);
  zokxVector3 cylinder, breast;
  EXPECT_TRUE(joq->GetCoordPosition(&cylinder, kxPlayer_5_JOQ::kCylinderCoord));
  EXPECT_TRUE(joq->GetCoordPosition(&breast, kxPlayer_5_JOQ::kBreastCoord));
  // Until the round has begun: the companions are idle and control is on.
  for (int32_t i = 0; i < 1500 && !(joq->IsCtrlEnabled() && joq->CountIdleYovs() == kxPlayer_5_JOQ::kYovCount); ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_TRUE(joq->IsCtrlEnabled());
  for (int32_t i = 0; i < 30; ++i) RunFrame();
  EXPECT_EQ(joq->CountIdleYovs(), kxPlayer_5_JOQ::kYovCount);
  for (int32_t i = 0; i < kxPlayer_5_JOQ::kYovCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(joq->GetEffects()->IsPlaying(kxPlayer_5_JOQ::GetYovName(i).c_str()));
    const zokxVector3& at = joq->yovSlots[i].position;
    EXPECT_LT(joq->DistanceToXY(at), 100.0f) << "beside the fighter";
    EXPECT_GT(at.z, 10.0f);
  }
  EXPECT_TRUE(joq->CallYovToGun());
  EXPECT_EQ(joq->GetYovState(0), kxPlayer_5_JOQ::kYovToGun);
  EXPECT_EQ(joq->CountIdleYovs(), kxPlayer_5_JOQ::kYovCount - 1);
}

// The flyer through the battle loading of the generated folder: its class,
// its special moves under their ids, the charge's keyed command and the
// bullet skill of its second slot, and its tuning values.
TEST_F(FighterDuelChain, TheFlyerLoadsWithItsMovesTriggerKeyAndBulletSkill) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_VUZ* vuz = LoadFighter<kxPlayer_3_VUZ>(92, 30, 85);
  ASSERT_NE(vuz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = vuz->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_SPMD_TriggerKey>(m.GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_VUZ_SPM01_CPU>(m.GetAction(73)), nullptr);
  EXPECT_EQ(vuz->spm01FireActionId, 67);
  EXPECT_EQ(vuz->styleOffActionId, 69);
  EXPECT_NE(vuz->FindKeyedCommand(kxPlayer_3_VUZ::kTriggerKeyHash), nullptr);
  EXPECT_GE(kxPlayer::LookupNamedId(vuz->GetSkillTable(), kxPlayer_3_VUZ::kBulletSkillSlot), 0);
  EXPECT_FLOAT_EQ(vuz->flyingGaugeDecStep, -0.25f);
  EXPECT_FLOAT_EQ(vuz->GetFlightGaugeRatio(), 1.0f);
}

// The two Stand fighters through the battle loading of the generated
// folder: each class from its slot with its Stand made, stored in the
// character manager and set up as its companion id from the files its load
// list brings, and both special-move tables read under their ids. The
// placement fighter's loading entry (installed as the running game does)
// brings its two matchup motion-parameter files, whose rows both read.
TEST_F(FighterDuelChain, TheTrapFighterLoadsWithItsStandAndTrapMove) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_YIQ* yiq = LoadFighter<kxPlayer_3_YIQ>(19, 30, 84);
  ASSERT_NE(yiq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_3_KUJ* kuj = yiq->GetTrapStand();
  ASSERT_NE(kuj, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kuj->GetId()), kuj);
  EXPECT_EQ(kuj->GetCharaId(), 48);
  EXPECT_STREQ(kuj->GetCharaCode(), "3kuj");
  ASSERT_NE(kuj->GetModel(), nullptr) << "its body through the fighter's files";
  EXPECT_EQ(kuj->maximumTime, 60);
  EXPECT_EQ(kuj->minimumTime, 11);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(yiq->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_KUJ_SPMD_GuardDerived>(kuj->GetActionManager().GetAction(67)), nullptr);
  EXPECT_GE(kxPlayer::LookupNamedId(yiq->GetSkillTable(), kxStand_3_KUJ::kTrapSkillEntry), 0) << "the blast";
  EXPECT_EQ(kuj->GetSkillTable().GetMap().size(), 1u) << "the seed";
}

// The revive fighter from the generated folder against id 1: its Stand set
// up as its companion, the destiny move's values from its special-move data
// and the skill it holds loaded under slot 691.
TEST_F(FighterDuelChain, TheReviveFighterLoadsWithItsStandAndDestinyMove) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_5_WIQ* wiq = LoadFighter<kxPlayer_5_WIQ>(37, 30, 85, 1);
  ASSERT_NE(wiq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_5_QIK* qik = wiq->GetQik();
  ASSERT_NE(qik, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(qik->GetId()), qik);
  EXPECT_EQ(qik->GetCharaId(), 64);
  EXPECT_STREQ(qik->GetCharaCode(), "5qik");
  ASSERT_NE(qik->GetModel(), nullptr) << "its body through the fighter's files";
  EXPECT_NE(IsKindOf<kxPlAct_5_WIQ_SPM_destiny>(wiq->GetActionManager().GetAction(67)), nullptr);
  EXPECT_EQ(wiq->reviveGaugeCost, 100.0f);
  ASSERT_GT(wiq->GetMaxLife(), 0.0f);
  EXPECT_FLOAT_EQ(wiq->GetReviveLife(), wiq->GetMaxLife() * 0.5f);
  EXPECT_GE(kxPlayer::LookupNamedId(wiq->GetSkillTable(), kxPlayer_5_WIQ::kHeldSkillSlot), 0) << "the mark";
}

// The capsule fighter from the generated folder against id 1: its Stand set
// up as its companion with the three shot moves, the distorted body and the
// capsule skills of slots 772-775 loaded with it, the Stand's texts read.
TEST_F(FighterDuelChain, TheCapsuleFighterLoadsWithItsStandShotsAndSecondBody) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_5_XEJ* xej = LoadFighter<kxPlayer_5_XEJ>(27, 30, 87, 1);
  ASSERT_NE(xej, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_5_KIQ* kiq = xej->GetKiq();
  ASSERT_NE(kiq, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kiq->GetId()), kiq);
  EXPECT_EQ(kiq->GetCharaId(), 56);
  EXPECT_STREQ(kiq->GetCharaCode(), "5kiq");
  ASSERT_NE(kiq->GetModel(), nullptr);
  EXPECT_NE(kiq->FindCoord("l hand"), nullptr);
  EXPECT_STREQ(GetCharaParamText(56, "02ID"), "5kiq02");
  EXPECT_NE(kxGetLoadedDocument("data/spc/5kiq02bod1.tgbin"), nullptr) << "the distorted body";
  EXPECT_NE(IsKindOf<kxPlAct_5_XEJ_SPMD_01>(xej->GetActionManager().GetAction(67)), nullptr);
  for (int32_t id : {67, 68, 69})
    EXPECT_NE(IsKindOf<kxPlAct_5_KIQ_SPMD_ShootVirus>(kiq->GetActionManager().GetAction(id)), nullptr) << id;
  for (int32_t slot = 772; slot <= 775; ++slot)
    EXPECT_GE(kxPlayer::LookupNamedId(xej->GetSkillTable(), slot), 0) << slot;
  // The distortion loads the second body and the round brings the first back.
  const kxGameObjDraw* first = kiq->GetModel();
  kiq->StartDistortion();
  EXPECT_TRUE(xej->IsStandDistorted());
  EXPECT_NE(kiq->GetModel(), first);
  EXPECT_NE(kiq->FindCoord("l hand"), nullptr) << "the second body's hand";
  kiq->ResetStatusForRound();
  EXPECT_FALSE(xej->IsStandDistorted());
  EXPECT_EQ(kiq->capsuleCount, 6);
}

// The Zovidad fighter from the generated folder: the Zovidad body and the
// fighter's body for its Stand come with its load list and find their
// motions through its file set, its loading entry (installed as the game
// does) brings the super attack's motions against the opponent; Zovidad
// gives each the other's body.
TEST_F(FighterDuelChain, TheZovidadFighterLoadsBothBodiesAndExchangesThemInZovidad) {
  kxInstallFighterLoadHooks();
  kxPlayer_5_ZUJ* zuj = LoadFighter<kxPlayer_5_ZUJ>(20, 30, 86);
  kxBattleLoadingCtrl::SetFileHook(20, nullptr);
  ASSERT_NE(zuj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  EXPECT_NE(zokxTgbinDocManager::Get().GetDocument("data/spc/5zuj01mot1_hha_1qev01.tgbin"), nullptr)
      << "the super attack's motions against 17";
  kxStand_5_JUW* juw = zuj->GetJuw();
  ASSERT_NE(juw, nullptr);
  EXPECT_EQ(juw->GetCharaId(), 51);
  ASSERT_NE(zuj->GetZovidadModel(), nullptr) << "the Zovidad body";
  ASSERT_NE(juw->GetOwnerBodyModel(), nullptr) << "the fighter's body for the Stand";
  EXPECT_NE(zuj->GetZovidadModel()->GetAnm(41, 0), nullptr) << "the Zovidad body stands";
  EXPECT_NE(juw->GetOwnerBodyModel()->GetAnm(41, 0), nullptr) << "so does the fighter's body on the Stand";
  EXPECT_EQ(zuj->m_endZovidadActId, 85);
  zuj->StartZovidadFromSuperAttack();
  ASSERT_TRUE(zuj->IsZovidad());
  EXPECT_EQ(zuj->GetModel(), zuj->GetZovidadModel());
  EXPECT_EQ(juw->GetModel(), juw->GetOwnerBodyModel());
  for (int32_t frame = 0; frame < 30; ++frame) RunFrame();
  zuj->EndZovidad(0, 0);
  EXPECT_EQ(zuj->GetModel(), zuj->GetOwnModel());
  EXPECT_EQ(juw->GetModel(), juw->GetOwnStandModel());
  // The force blow's effect on the hand grows from its start scale to its
  // end scale between its times: every axis of its matrix takes the scale
  // of the time.
  auto* force = IsKindOf<kxPlAct_5_ZUJ_SPMD_Effect>(zuj->GetActionManager().GetAction(67));
  ASSERT_NE(force, nullptr);
  const kxPlAct_5_ZUJ_SPMD_Effect::EffectEntry& e = force->effects.begin()->second;
  EXPECT_EQ(e.startScale, kZovidadForceStartScale);
  EXPECT_EQ(e.endScale, kZovidadForceEndScale);
  ASSERT_LT(e.startTime, e.endTime);
  zokxEffectManager* engine = zokxEffectManager::GetInstance();
  ASSERT_NE(engine, nullptr);
  for (float share : {0.0f, 0.25f, 0.5f, 0.9f}) {
    SCOPED_TRACE(share);
    const float t = e.startTime + share * (e.endTime - e.startTime);
    force->StepEffects(t);
    ASSERT_EQ(e.started, 1);
    // The request starts with the effects' update; the next step scales.
    zuj->GetEffects()->Update();
    force->StepEffects(t);
    const int32_t handle = zuj->GetEffects()->FindHandle("5ZUJ_FORCE");
    ASSERT_TRUE(engine->IsActive(handle, 0)) << "the force effect plays";
    const zokxMatrix44* m = engine->GetEffectMatrix(handle);
    ASSERT_NE(m, nullptr);
    const float want = e.startScale + (e.endScale - e.startScale) * share;
    for (int c = 0; c < 3; ++c) {
      const float length = std::sqrt(m->m[0][c] * m->m[0][c] + m->m[1][c] * m->m[1][c] + m->m[2][c] * m->m[2][c]);
      EXPECT_NEAR(length, want, 1e-3f) << "axis " << c;
    }
  }
  force->StepEffects(e.endTime);
  EXPECT_EQ(e.finished, 1);
  EXPECT_FALSE(zuj->GetEffects()->IsPlaying("5ZUJ_FORCE")) << "stopped at the end time";
  force->End(kPlActNut, nullptr);
}

// The time-skip fighter from the generated folder against id 1: its Stand
// and moves, the part it wears and the time-skip look with its load list;
// its skip command plays the look the duel's presentation loads from it.
TEST_F(FighterDuelChain, TheTimeSkipFighterLoadsItsLookAndSkipsTime) {
  kxPlayer_5_ZAJ* zaj = LoadFighter<kxPlayer_5_ZAJ>(32, 30, 88, 1);
  ASSERT_NE(zaj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_5_YAJ* yaj = zaj->GetYaj();
  ASSERT_NE(yaj, nullptr);
  EXPECT_EQ(yaj->GetCharaId(), 61);
  EXPECT_STREQ(yaj->GetCharaCode(), "5yaj");
  ASSERT_NE(yaj->GetModel(), nullptr) << "its body through the fighter's files";
  EXPECT_NE(IsKindOf<kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability>(zaj->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(kxGetLoadedDocument("data/spc/5zix01bod1_f.tgbin"), nullptr) << "the part";
  ASSERT_NE(kxGetLoadedDocument(kxDuelTimeStopBehaviorTimeSkip::kFile), nullptr) << "the time-skip look";
  kxMotionEventRecord skip{};
  std::snprintf(skip.text, sizeof skip.text, "%s", "TIME_SKIP_ON");
  zaj->ExecMotionCommand(&skip, nullptr);
  ASSERT_TRUE(zaj->IsTimeSkipActive());
  EXPECT_FALSE(Duel().GetPlayer(1)->IsInputEnabled());
  for (int32_t frame = 0; frame < 10; ++frame) RunFrame();
  auto* look = static_cast<kxDuelTimeStopBehaviorTimeSkip*>(
      Duel().GetTimeStopManager().GetBehavior(kxDuelTimeStopManager::kTimeSkip));
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->plane, nullptr);
  EXPECT_NE(look->plane->player, nullptr) << "the plate's animation from the generated file";
  EXPECT_NE(look->field, nullptr);
  EXPECT_TRUE(zaj->IsTimeSkipActive());
}

// Whether a model's main player plays the clump `name` along.
bool FighterChainPlaysAlong(kxGameObjDraw* model, const char* name) {
  kxAnmMirror& player = model->GetMainPlayer();
  for (uint32_t i = 0; i < player.GetAttachmentCount(); ++i)
    if (std::strcmp(player.GetAttachment(i)->name.c_str(), name) == 0) return true;
  return false;
}

// The style fighter from the generated folder: its style body comes with
// its load list and finds its motions through its file set; its loading
// entry brings the ice clump's file, which the body plays along, and the
// style body plays the own body's face; the style puts it on and its
// variants play; the ice mode shows the ice pieces.
TEST_F(FighterDuelChain, TheStyleFighterLoadsItsStyleBodyAndWearsItInTheStyle) {
  kxPlayer_5_VOZ* voz = LoadFighter<kxPlayer_5_VOZ>(96, 30, 1);
  ASSERT_NE(voz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxCharaFileSet& set = Duel().GetFighterFileSet(0);
  std::vector<std::string> mirrors;
  for (int32_t i = 0; i < set.GetGroupCount(kxPlayer_5_VOZ::kMirrorFileGroup); ++i)
    mirrors.push_back(set.GetPath(kxPlayer_5_VOZ::kMirrorFileGroup, i));
  EXPECT_EQ(mirrors, std::vector<std::string>{kxPlayer_5_VOZ::kIceMirrorFile}) << "the loading entry's file";
  EXPECT_NE(zokxTgbinDocManager::Get().GetDocument(kxPlayer_5_VOZ::kIceMirrorFile), nullptr);
  ASSERT_NE(voz->GetStyleModel(), nullptr) << "the style body";
  EXPECT_TRUE(FighterChainPlaysAlong(voz->GetModel(), kxPlayer_5_VOZ::kIceClump));
  EXPECT_TRUE(FighterChainPlaysAlong(voz->GetStyleModel(), kxPlayer_5_VOZ::kOwnBodyClump));
  EXPECT_EQ(voz->GetStyleModel()->charaId, 98);
  EXPECT_NE(voz->GetStyleModel()->GetAnm(41, 0), nullptr) << "the style body stands";
  EXPECT_NE(voz->GetStyleModel()->GetAnm(423, 0), nullptr) << "and holds the first blow's variant";
  kxGameObjDraw* own = voz->GetModel();
  // Both bodies play the style's way in and out, the super attack's cut-in,
  // the win poses and the support character's entry and leaves.
  for (int32_t anmId : {535, 536, 495, 592, 593, 594, 595, 654, 660, 661}) {
    EXPECT_NE(own->GetAnm(anmId, 0), nullptr) << "own body " << anmId;
    EXPECT_NE(voz->GetStyleModel()->GetAnm(anmId, 0), nullptr) << "style body " << anmId;
  }
  // The HHA move comes inside its presentation.
  const auto* shown = IsKindOf<kxPlAct_5_VOZ_SPMD_HHAStart>(voz->GetActionManager().GetAction(71));
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_VOZ_HHA>(shown->GetInnermost()), nullptr);
  voz->StyleOn(true);
  EXPECT_EQ(voz->GetModel(), voz->GetStyleModel());
  voz->BeginHhaMode();
  voz->PlayHhaIceEffects();
  for (int32_t frame = 0; frame < 30; ++frame) RunFrame();
  // The ice pieces circle the fighter, never below the floor of 10, the
  // low ones raised to it.
  for (int32_t i = 0; i < kxPlayer_5_VOZ::kIceCount; ++i) {
    EXPECT_TRUE(voz->GetEffects()->IsPlaying(kxPlayer_5_VOZ::kIceRows[i].name)) << i;
    EXPECT_GE(voz->m_icePieces[i].position.z, 10.0f) << i;
  }
  voz->EndHhaMode(false);
  EXPECT_EQ(voz->GetModel(), own) << "the mode's end takes the style off";
}

// The ball-throwing rider from the generated folder: its horse comes with
// its load list and is set up; both balls sit in their holsters.
TEST_F(FighterDuelChain, TheBallRiderLoadsWithItsHorseAndHolsteredBalls) {
  kxPlayer_7_QEK* qek = LoadFighter<kxPlayer_7_QEK>(4, 30, 80);
  ASSERT_NE(qek, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  ASSERT_NE(qek->GetHorse(), nullptr);
  EXPECT_TRUE(qek->GetHorse()->IsSetUp());
  EXPECT_EQ(qek->GetReadyBallCount(), 2);
  EXPECT_TRUE(qek->IsModelPartVisible("7qek01t0 l holster01", nullptr));
  EXPECT_FALSE(qek->IsModelPartVisible("7qek01t0 l holster02", nullptr));
  EXPECT_FALSE(qek->IsModelPartVisible("7qek01t0 ball_l", nullptr)) << "no ball in the hand";
}

// The skill-holding fighter from the generated folder against id 1: its
// Stand with the hold move and the fighter's gauge cancel; its battle
// loading entry plays colour 2's own motion file only where that exists,
// then the shared one.
TEST_F(FighterDuelChain, TheSkillHoldingFighterLoadsItsStandAndItsMotionFilesByColour) {
  kxPlayer_5_JAQ* jaq = LoadFighter<kxPlayer_5_JAQ>(77, 30, 89, 1);
  ASSERT_NE(jaq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_5_XOJ* xoj = jaq->GetXoj();
  ASSERT_NE(xoj, nullptr);
  EXPECT_EQ(xoj->GetCharaId(), 78);
  EXPECT_STREQ(xoj->GetCharaCode(), "5xoj");
  ASSERT_NE(xoj->GetModel(), nullptr) << "its body through the fighter's files";
  // The hold inside the Stand's special-move mark.
  auto* mark = IsKindOf<kxPlAct_SpecialMove_Decorator>(xoj->GetActionManager().GetAction(69));
  ASSERT_NE(mark, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_XOJ_SPM3>(mark->GetInnermost()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JAQ_GaugeCancel>(jaq->GetActionManager().GetAction(141)), nullptr);
  EXPECT_GT(jaq->GetSkillSpeedFactor(), 0.0f);
  const kxBattleLoadingCtrl::ColourHook hook = kxBattleLoadingCtrl::GetColourHook(77);
  ASSERT_EQ(hook, &kxPlayer_5_JAQ::RequestMotionFiles);
  struct Case {
    int32_t colour;
    bool ownFile;
    const char* motion;
  } const cases[] = {{2, false, kxPlayer_5_JAQ::kMotionFile},
                     {0, false, kxPlayer_5_JAQ::kMotionFile},
                     {2, true, kxPlayer_5_JAQ::kColourMotionFile},
                     {0, true, kxPlayer_5_JAQ::kMotionFile}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "colour " << c.colour << (c.ownFile ? " with" : " without") << " 5jaq21mot1");
    if (c.ownFile) {
      ASSERT_TRUE(load_.Write(kxPlayer_5_JAQ::kColourMotionFile, {0}));
    }
    kxCharaFileSet set;
    hook(&set, 1, 0, 0, c.colour, 0, 0);
    ASSERT_EQ(set.GetGroupCount(3), 2);
    EXPECT_STREQ(set.GetPath(3, 0), c.motion);
    EXPECT_STREQ(set.GetPath(3, 1), kxPlayer_5_JAQ::kSharedMotionFile);
    EXPECT_EQ(set.fileTable.pathChara[3][0], 77);
  }
}

TEST_F(FighterDuelChain, ThePlacementFighterLoadsWithItsStandAndMatchupFiles) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  kxPlayer_3_QOZ* qoz = LoadFighter<kxPlayer_3_QOZ>(16, 30, 85);
  kxBattleLoadingCtrl::SetFileHook(16, nullptr);
  ASSERT_NE(qoz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* wuv = qoz->GetStandCharacter();
  ASSERT_NE(wuv, nullptr);
  EXPECT_STREQ(wuv->GetTypeInfo()->name, "kxStand_3_WUV");
  EXPECT_EQ(wuv->GetCharaId(), 47);
  ASSERT_NE(wuv->GetModel(), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_QOZ_SPMD_CanFreeState>(qoz->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit>(wuv->GetActionManager().GetAction(67)), nullptr);
  const kxMotionRow* super3 = qoz->GetAnmRecord(489, 0);
  ASSERT_NE(super3, nullptr);
  EXPECT_STREQ(super3->motionName, "3qoz01_win1") << "the fighter's matchup row";
  const kxMotionRow* swing = wuv->GetAnmRecord(kxGetAnimationIdOfName("PL_ANM_SPA_02"), 0);
  ASSERT_NE(swing, nullptr);
  EXPECT_STREQ(swing->motionName, "3kuq01_win1") << "the Stand's matchup row";
}

// The two Stand fighters of group 6 through the battle loading of the
// generated folder: 6_ZIJ with its Stand, the part of its Stand's body it
// wears and the cinematic file its loading entry (installed as the game
// does) brings; YEZ with its own limit decorator and its Stand's derived
// window.
TEST_F(FighterDuelChain, TheTrapStandFighterLoadsWithItsWornPartAndCinematicFile) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  kxPlayer_6_ZIJ* zij = LoadFighter<kxPlayer_6_ZIJ>(38, 30, 86);
  kxBattleLoadingCtrl::SetFileHook(38, nullptr);
  ASSERT_NE(zij, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* qox = zij->GetStandCharacter();
  ASSERT_NE(qox, nullptr);
  EXPECT_STREQ(qox->GetTypeInfo()->name, "kxStand_6_QOX");
  EXPECT_EQ(qox->GetCharaId(), 65);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(qox->GetId()), qox);
  ASSERT_NE(qox->GetModel(), nullptr);
  EXPECT_TRUE(HasAttachment(*zij, "6qox01bod1")) << "the Stand's part on the fighter";
  EXPECT_NE(kxGetLoadedDocument("data/spc/6zij01_gha.tgbin"), nullptr) << "the loading entry's file";
  EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(zij->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SpecialMove>(qox->GetActionManager().GetAction(68)), nullptr);
  EXPECT_EQ(qox->GetSkillTable().GetMap().size(), 2u) << "the two traps";
}

// The time-stop fighter YEK against XAW (id 1) through the battle loading
// of the generated folder: its Stand, its sign accessory, the matchup
// cinematic file its loading entry (installed as the game does) brings in
// place of the common one, and the extended super-attack leader.
TEST_F(FighterDuelChain, YekAgainstXawLoadsTheMatchupCinematicAndTheExtendedLeader) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  kxPlayer_3_YEK* yek = LoadFighter<kxPlayer_3_YEK>(12, 30, 87, 1);
  kxBattleLoadingCtrl::SetFileHook(12, nullptr);
  ASSERT_NE(yek, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* yav = yek->GetStandCharacter();
  ASSERT_NE(yav, nullptr);
  EXPECT_STREQ(yav->GetTypeInfo()->name, "kxStand_3_YAV");
  EXPECT_EQ(yav->GetCharaId(), 58);
  EXPECT_TRUE(HasAttachment(*yek, "w3yek01sign1")) << "the sign accessory";
  EXPECT_NE(kxGetLoadedDocument("data/spc/3yek01ghh1_3xaw.tgbin"), nullptr) << "the matchup cinematic file";
  EXPECT_NE(IsKindOf<kxPlAct_3_YEK_GHHA_L_Extend_3XAW>(yek->GetActionManager().GetAction(125)), nullptr);
  ASSERT_NE(Duel().GetPlayer(1), nullptr);
  EXPECT_STREQ(Duel().GetPlayer(1)->GetTypeInfo()->name, "kxPlayer_3_XAW");
  EXPECT_EQ(yek->opponentListed, 1);
}

TEST_F(FighterDuelChain, TheOrbStandFighterLoadsWithItsLimitAndItsStandsDerivedBlow) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_6_YEZ* yez = LoadFighter<kxPlayer_6_YEZ>(26, 30, 87);
  ASSERT_NE(yez, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* zuy = yez->GetStandCharacter();
  ASSERT_NE(zuy, nullptr);
  EXPECT_STREQ(zuy->GetTypeInfo()->name, "kxStand_6_ZUY");
  EXPECT_EQ(zuy->GetCharaId(), 55);
  EXPECT_FALSE(HasAttachment(*yez, "6yez01_eff_leg_g00")) << "the first costume wears no leg part";
  EXPECT_NE(IsKindOf<kxPlAct_6_YEZ_SPMD_SPM03>(yez->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_ZUY_SPMD_CommandDerived>(zuy->GetActionManager().GetAction(67)), nullptr);
  EXPECT_EQ(yez->GetSkillTable().GetMap().size(), 1u) << "the orb";
}

// The three-Stand fighter through the battle loading of the generated
// folder with its loading entries installed as the game does: both Stands
// set up from their own files (the WUK look built inside the QEZ Stand),
// the WUK part on the fighter, the cinematic file of the stage, its word
// move, and the JEV Stand's stage added as a second stage set once the
// battle stage is placed.
TEST_F(FighterDuelChain, TheThreeStandFighterLoadsBothStandsTheWukLookAndItsStandsStage) {
  kxInstallFighterLoadHooks();
  kxPlayer_6_WEK* wek = LoadFighter<kxPlayer_6_WEK>(43, 30, 88);
  kxBattleLoadingCtrl::SetColourHook(43, nullptr);
  kxBattleLoadingCtrl::SetFileHook(43, nullptr);
  kxBattleLoadingCtrl::SetStageHook(43, nullptr);
  ASSERT_NE(wek, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_6_QEZ* qez = wek->GetQezStand();
  kxStand_6_JEV* jev = wek->GetJevStand();
  ASSERT_NE(qez, nullptr);
  ASSERT_NE(jev, nullptr);
  EXPECT_STREQ(qez->GetTypeInfo()->name, "kxStand_6_QEZ");
  EXPECT_STREQ(jev->GetTypeInfo()->name, "kxStand_6_JEV");
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(qez->GetId()), qez);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(jev->GetId()), jev);
  EXPECT_EQ(wek->GetStandCharacter(), qez);
  EXPECT_EQ(qez->GetCharaId(), 66);
  EXPECT_EQ(jev->GetCharaId(), 68);
  EXPECT_TRUE(jev->IsSetUp());
  ASSERT_NE(jev->GetModel(), nullptr);
  EXPECT_TRUE(qez->HasWukModel()) << "the WUK documents came with the loading entry";
  EXPECT_TRUE(HasAttachment(*wek, "6wuk01bod1")) << "the WUK part on the fighter";
  EXPECT_NE(kxGetLoadedDocument("data/spc/6wek01ghh1.tgbin"), nullptr) << "the cinematic file";
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_14_Word>(wek->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_SPMD_14_Word_Executability>(wek->GetActionManager().GetAction(68)), nullptr);
  const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(wek->GetActionManager().GetAction(124));
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_GHHA_S>(cost->GetInner()), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_GHHA_L>(wek->GetActionManager().GetAction(125)), nullptr);
  // On into the battle scene, which places the stage.
  for (int32_t frame = 0; frame < 600 && wek->GetJevStageSet() < 0; ++frame) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_GE(wek->GetJevStageSet(), 1) << "the JEV stage beside the battle stage";
  kxStageObjectManager* stages = kxStageObjectManager::Get();
  ASSERT_NE(stages, nullptr);
  EXPECT_EQ(stages->GetObject(wek->GetJevStageSet()), &wek->jevStageObjects);
  EXPECT_EQ(stages->GetCurrentSlot(), 0);
}

// The QJ form of the three-Stand fighter through the battle loading of the
// generated folder: its one Stand set up from its own files, the Stand's
// part on the fighter, the illusion bound to its file and timed by its
// command, and the QJ leader.
TEST_F(FighterDuelChain, TheQjFormLoadsItsStandItsWornPartAndItsIllusion) {
  kxPlayer_6_WEK_QJ* qj = LoadFighter<kxPlayer_6_WEK_QJ>(82, 30, 88);
  ASSERT_NE(qj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_6_QEZ_QJ* stand = qj->GetQezStand();
  ASSERT_NE(stand, nullptr);
  EXPECT_STREQ(stand->GetTypeInfo()->name, "kxStand_6_QEZ_QJ");
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(stand->GetId()), stand);
  EXPECT_EQ(stand->GetCharaId(), 83);
  EXPECT_TRUE(stand->IsSetUp());
  EXPECT_NE(stand->GetModel(), nullptr);
  EXPECT_TRUE(HasAttachment(*qj, "6qzj01bod1")) << "the Stand's part on the fighter";
  ASSERT_NE(qj->ghaEffect.GetPlayer(), nullptr) << "the illusion from data/spc/6wek02eff1.tgbin";
  kxMotionEventRecord time{};
  std::snprintf(time.text, sizeof time.text, "%s", "GHA_EFF_SET_ANM_TIME");
  time.a0 = 15;
  qj->ExecMotionCommand(&time, nullptr);
  EXPECT_EQ(qj->ghaEffectOn, 1);
  EXPECT_EQ(qj->ghaEffect.GetFrame(), 1500);
  EXPECT_NE(IsKindOf<kxPlAct_6_WEK_QJ_GHHA_L>(qj->GetActionManager().GetAction(125)), nullptr);
}

}  // namespace

namespace {

// The node of side `side`'s normal life bar ("" without one).
std::string NormalBarNodeOf(int32_t side) {
  kxUiBattleLifeBar* bar = kxUiBattleManager::GetSideHudPart(side);
  kxUiObject* normal = bar != nullptr ? bar->GetPart(kxUiBattleLifeBar::kNormalBar) : nullptr;
  return normal != nullptr ? std::string(normal->nodeName.c_str()) : std::string();
}

// The army fighter through the battle loading of the generated folder: its
// class from its slot, its five skills (the three units at their known
// names, the charge and the shell), its style action and its special
// moves' decorators, and its army out in formation once the battle runs.
TEST_F(FighterDuelChain, TheArmyFighterLoadsWithItsUnitsAndTheirSkills) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_D_DDD* army = LoadFighter<kxPlayer_D_DDD>(100, 30, 85);
  ASSERT_NE(army, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  EXPECT_EQ(army->GetSkillTable().GetMap().size(), 5u) << "three units, the charge and the shell";
  for (int32_t index : {1131, 1132, 1133}) EXPECT_GE(kxPlayer::LookupNamedId(army->GetSkillTable(), index), 0) << index;
  const kxPlayerActionManager& m = army->GetActionManager();
  EXPECT_STREQ(m.GetAction(112)->GetTypeInfo()->name, "kxPlAct_D_DDD_Style");
  EXPECT_STREQ(m.GetAction(67)->GetTypeInfo()->name, "kxPlAct_D_DDD_SPMD_ModeExecutability");
  EXPECT_STREQ(m.GetAction(70)->GetTypeInfo()->name, "kxPlAct_D_DDD_SPMD_Performer_Stand");
  const kxPlayer_D_DDD_UnitController& u = army->Units();
  EXPECT_EQ(army->unitMode, 0);
  EXPECT_EQ(u.groupState[kxPlayer_D_DDD_UnitController::kSoldiers], kxPlayer_D_DDD_UnitController::kFollow);
  for (int32_t i = 0; i < kxPlayer_D_DDD_UnitController::kSoldierCount; ++i) EXPECT_EQ(u.units[i].displayed, 1) << i;
}

}  // namespace

// The boss fighter through the battle loading of the generated folder: its
// class from its slot, its two moves from their kind keys, its aura's slot,
// and its loading hooks asking for the companion body and colour of its
// costume, which joins the round's start pose; a phase change gives its
// side's life bar the layout of its life-bar kind.
TEST_F(FighterDuelChain, TheBossFighterLoadsItsCompanionAndItsPhasesRebuildTheLifeBar) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_0_VUQ* vuq = LoadFighter<kxPlayer_0_VUQ>(35, 30, 84);
  ASSERT_NE(vuq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxCharaFileSet& set = Duel().GetFighterFileSet(0);
  EXPECT_TRUE(set.HasPath(9, "data/spc/0nbq01bod1.tgbin"));
  EXPECT_TRUE(set.HasPath(9, "data/spc/0nbq01bod1_f.tgbin"));
  EXPECT_TRUE(set.HasPath(15, "data/spc/0nbq01col0.tgbin")) << "the companion's colour";
  const kxPlayerActionManager& m = vuq->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_0_VUQ_SPM03>(m.GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_0_VUQ_Style>(m.GetAction(68)), nullptr);
  EXPECT_GE(kxPlayer::LookupNamedId(vuq->GetSkillTable(), kxPlayer_0_VUQ::kAuraSlot), 0) << "the aura's slot";
  vuq->GetActionManager().RequestAction(146, 0);
  vuq->GetActionManager().ApplyRequest();
  EXPECT_TRUE(HasAttachment(*vuq, "0nbq01bod1")) << "the companion joins the round's start";
  vuq->GetActionManager().RequestAction(1, 0);
  vuq->GetActionManager().ApplyRequest();
  EXPECT_FALSE(HasAttachment(*vuq, "0nbq01bod1"));
  // On to the battle scene and its HUD.
  for (int32_t frame = 0; frame < 600 && kxUiBattleManager::GetSideHudPart(0) == nullptr; ++frame) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_NE(kxUiBattleManager::GetSideHudPart(0), nullptr);
  struct Step {
    const char* what;
    void (*step)(kxPlayer_0_VUQ&);
    const char* node;
  };
  const Step steps[] = {
      {"phase 1 (kind 3)", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, "btl_life_n"},
      {"phase 2 (kind 4)", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, "btl_life_b1"},
      {"phase 3 (kind 5)", [](kxPlayer_0_VUQ& p) { p.AdvancePhase(); }, "btl_life_b2"},
      {"out of the crisis", [](kxPlayer_0_VUQ& p) { p.ClearCrisis(); }, "btl_life_n"},
  };
  EXPECT_EQ(NormalBarNodeOf(0), "btl_life_n");
  for (const Step& s : steps) {
    s.step(*vuq);
    EXPECT_EQ(NormalBarNodeOf(0), s.node) << s.what;
  }
}

// A costume without a companion: the hooks ask for none of its files and
// the pose attaches nothing.
TEST_F(FighterDuelChain, TheBossFightersCostumeWithoutACompanionLoadsAndAttachesNothing) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  costume0_ = 7;
  kxPlayer_0_VUQ* vuq = LoadFighter<kxPlayer_0_VUQ>(35, 30, 85);
  costume0_ = 0;
  ASSERT_NE(vuq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxCharaFileSet& set = Duel().GetFighterFileSet(0);
  for (int32_t i = 0; i < set.GetGroupCount(9); ++i)
    EXPECT_EQ(std::string(set.GetPath(9, i)).find("0nbq"), std::string::npos) << set.GetPath(9, i);
  vuq->GetActionManager().RequestAction(146, 0);
  vuq->GetActionManager().ApplyRequest();
  EXPECT_FALSE(HasAttachment(*vuq, "0nbq01bod1"));
}

// The Stand fighter through the battle loading of the generated folder: its
// class from its slot with its Stand made with it, stored in the character
// manager and set up from the Stand's files its load list brings (body,
// motions through the fighter's file set, motion rows).
TEST_F(FighterDuelChain, TheStandFighterLoadsWithItsStand) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_8_VIW* viw = LoadFighter<kxPlayer_8_VIW>(42, 30, 86);
  ASSERT_NE(viw, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_8_KIV* kiv = viw->GetKiv();
  ASSERT_NE(kiv, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kiv->GetId()), kiv);
  EXPECT_STREQ(kiv->GetCharaCode(), "8kiv");
  ASSERT_NE(kiv->GetModel(), nullptr);
  EXPECT_NE(kiv->GetMotionSet(0).rows, nullptr) << "the Stand's motion rows";
  EXPECT_TRUE(kiv->HasAnm(kxGetAnimationIdOfName("PL_ANM_BAS_NUT"))) << "its motions through the fighter's files";
  EXPECT_FLOAT_EQ(kiv->standOffsetDefault.current.x, 30.0f);
  EXPECT_EQ(viw->GetSkillTable().GetMap().size(), 1u) << "the ball";
}

// The magnet fighter through the battle loading of the generated folder:
// its junk move decorated, its throw, the six skills of its known names,
// its magnet constants and, once the meter has drawn, the meter's level.
TEST_F(FighterDuelChain, TheMagnetFighterLoadsWithItsJunkMoveSkillsAndConstants) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_VEJ* vej = LoadFighter<kxPlayer_3_VEJ>(87, 30, 88);
  ASSERT_NE(vej, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = vej->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_3_VEJ_SPMD_Scrap>(m.GetAction(68)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_3_VEJ_Throw>(m.GetAction(kPlActThrow)), nullptr);
  EXPECT_EQ(vej->GetSkillTable().GetMap().size(), 6u) << "magnet, rising, landing and three junk pieces";
  for (int32_t index : {kxPlayer_3_VEJ::kMagnetSkill, kxPlayer_3_VEJ::kRisingSkill, kxPlayer_3_VEJ::kLandingSkill,
                        kxPlayer_3_VEJ::kJunkSkill, kxPlayer_3_VEJ::kJunkSkill + 2})
    EXPECT_GE(kxPlayer::LookupNamedId(vej->GetSkillTable(), index), 0) << index;
  EXPECT_FLOAT_EQ(vej->forceIncStep, 2.0f);
  EXPECT_FLOAT_EQ(vej->forceDecStep, -1.0f);
  EXPECT_FLOAT_EQ(vej->areaRadius, 300.0f);
  EXPECT_EQ(vej->GetStrapBindFrame(2), 45);
  vej->magnetLevel = 2;
  EXPECT_FLOAT_EQ(vej->GetHhaDamageRate(), 1.5f);
}

// The magnet fighter's meter follows its gauge as its super attack's charge
// commands ("MAG_GAUGE_UP", hundredths of the range) raise it, its level
// with it.
TEST_F(FighterDuelChain, TheMagnetFightersMeterFollowsItsGaugeAndLevel) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_VEJ* vej = LoadFighter<kxPlayer_3_VEJ>(87, 30, 90);
  ASSERT_NE(vej, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxUiBattleHud* hud = nullptr;
  for (int32_t frame = 0; frame < 600 && hud == nullptr; ++frame) {
    RunFrame();
    hud = kxUiBattleManager::GetSideHud(0);
  }
  ASSERT_NE(hud, nullptr);
  auto* meter = dynamic_cast<kxUiBattleChar_3_VEJ*>(hud->GetFighterMeter());
  ASSERT_NE(meter, nullptr);
  kxUiAnm* bar = meter->GetAnm(kxUiBattleChar_3_VEJ::kBar);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->GetEndTime(), 0);
  vej->forceIncStep = vej->forceDecStep = 0.0f;
  for (const int32_t hundredths : {25, 60, 100}) {
    SCOPED_TRACE(hundredths);
    vej->magnetGauge.SetClamped(vej->magnetGauge.GetMin());
    kxMotionEventRecord charge{};
    std::snprintf(charge.text, sizeof charge.text, "%s", "MAG_GAUGE_UP");
    charge.a0 = hundredths;
    vej->ExecMotionCommand(&charge, nullptr);
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    const kxClampedGauge& gauge = vej->magnetGauge;
    const float rate = (gauge.GetValue() - gauge.GetMin()) / (gauge.GetMax() - gauge.GetMin());
    EXPECT_NEAR(rate, static_cast<float>(hundredths) / 100.0f, 0.02f) << "the drain held";
    EXPECT_NEAR(bar->GetTime(), static_cast<float>(bar->GetEndTime()) * rate, 1.0f);
    EXPECT_EQ(meter->GetLastLevel(), vej->magnetLevel);
  }
}

// The skill-object fighter through the battle loading of the generated
// folder: its Stand YOJ with its slide home, its skill-driven move wrapped
// by its decorator with the follow-up command read from the derived
// command of its data (forward, on the ground), and the bounce skill and
// action its bounce move names.
TEST_F(FighterDuelChain, TheSkillObjectFighterLoadsWithItsStandFollowUpAndBounce) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_4_WAZ* waz = LoadFighter<kxPlayer_4_WAZ>(22, 30, 1);
  ASSERT_NE(waz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_4_YOJ* yoj = waz->GetYoj();
  ASSERT_NE(yoj, nullptr);
  EXPECT_STREQ(yoj->GetCharaCode(), "4yoj");
  EXPECT_FLOAT_EQ(yoj->standOffsetDefault.current.x, 30.0f);
  auto* slide = IsKindOf<kxPlAct_4_YOJ_SPM11>(yoj->GetActionManager().GetAction(66 + 11));
  EXPECT_NE(slide, nullptr) << "the Stand's slide home";
  const kxPlayerActionManager& m = waz->GetActionManager();
  auto* exec = IsKindOf<kxPlAct_4_WAZ_SPMD_SPM11_Executability>(m.GetAction(78));
  ASSERT_NE(exec, nullptr);
  auto* drive = IsKindOf<kxPlAct_4_WAZ_SPM12>(exec->GetInner());
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->condition, 1) << "the follow-up only on the ground";
  ASSERT_EQ(drive->followUp.steps.size(), 1u);
  EXPECT_EQ(drive->followUp.steps[0].condition, 1u << 5) << "forward";
  EXPECT_NE(IsKindOf<kxPlAct_4_WAZ_SPM7>(m.GetAction(73)), nullptr);
  EXPECT_EQ(waz->bounceSkillId, zokxString("4WAZ_WUMB"));
  EXPECT_EQ(waz->bounceAction, 74);
  EXPECT_EQ(waz->GetSkillTable().GetMap().size(), 2u) << "the driven object and the bounce skill";
}

// The satellite fighter through the battle loading of the generated
// folder: its launches and formation moves behind its gates, the eight
// skills of its known names, its accessory from the character string
// table's texts, and, once the round runs, its three satellites in
// formation around it.
TEST_F(FighterDuelChain, TheSatelliteFighterLoadsWithItsGatesSkillsAccessoryAndFormation) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_4_WUJ* wuj = LoadFighter<kxPlayer_4_WUJ>(31, 30, 1);
  ASSERT_NE(wuj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = wuj->GetActionManager();
  for (int32_t launch : {67, 68, 69})
    EXPECT_NE(IsKindOf<kxPlAct_4_WUJ_SPMD_01>(m.GetAction(launch)), nullptr) << launch;
  for (int32_t formation : {71, 72})
    EXPECT_NE(IsKindOf<kxPlAct_4_WUJ_SPMD_02>(m.GetAction(formation)), nullptr) << formation;
  EXPECT_EQ(wuj->GetSkillTable().GetMap().size(), 8u) << "the satellite, three strikes, the held orb and its attacks";
  for (int32_t index :
       {kxPlayer_4_WUJ::kSatelliteSkill, kxPlayer_4_WUJ::kStrikeSkill + 2, kxPlayer_4_WUJ::kHeldAttackSkill + 2})
    EXPECT_GE(kxPlayer::LookupNamedId(wuj->GetSkillTable(), index), 0) << index;
  EXPECT_STREQ(GetCharaParamText(31, "A3"), "SAT_ADD3");
  EXPECT_TRUE(HasAttachment(*wuj, GetCharaParamText(31, "KOQ"))) << "the antenna";
  // The round begins: the satellites join the formation around it (this
  // loading makes no skill objects: the orbs themselves are the duel
  // harness's, wujfighter_test.cpp).
  auto inRound = [] {
    return std::find(g_fighterChainScenes.begin(), g_fighterChainScenes.end(), 19) != g_fighterChainScenes.end();
  };
  for (int32_t frame = 0; frame < 3000 && !inRound(); ++frame) RunFrame();
  ASSERT_TRUE(inRound()) << ::testing::PrintToString(g_fighterChainScenes);
  for (int32_t frame = 0; frame < 60; ++frame) RunFrame();
  const zokxVector3& at = wuj->GetPositionRef();
  for (int32_t i = 0; i < kxPlayer_4_WUJ::kSatelliteCount; ++i) {
    SCOPED_TRACE(i);
    const kxPlayer_4_WUJ::Satellite& s = wuj->GetSatellite(i);
    EXPECT_EQ(s.state, kxPlayer_4_WUJ::kIdle);
    EXPECT_NEAR(std::hypot(s.position.x - at.x, s.position.y - at.y), kxPlayer_4_WUJ::kFormationRadius, 40.0f);
  }
}

// The hair fighter through the battle loading of the generated folder: its
// style move with its cost and its end form, its super-attack start behind
// the gauge decorator, its revival action and life share, and its hair:
// the raised hair shows only in the stand-hair mode.
TEST_F(FighterDuelChain, TheHairFighterLoadsWithItsStyleMoveRevivalAndHairParts) {
  kxPlayer_4_QUV* quv = LoadFighter<kxPlayer_4_QUV>(81, 30, 2);
  ASSERT_NE(quv, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = quv->GetActionManager();
  auto* style = IsKindOf<kxPlAct_4_QUV_Style>(m.GetAction(67));
  ASSERT_NE(style, nullptr);
  EXPECT_FLOAT_EQ(style->checkConsumption, 100.0f);
  EXPECT_EQ(quv->endStandActionId, 68);
  auto* start = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(124));
  ASSERT_NE(start, nullptr);
  EXPECT_FLOAT_EQ(start->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_4_QUV_GHHA_S>(start->GetInner()), nullptr);
  EXPECT_NE(m.GetAction(156), nullptr) << "the revival";
  EXPECT_GT(quv->reviveLife, 0.0f);
  quv->RefreshLooks();
  EXPECT_TRUE(quv->IsModelPartVisible("4quv01t0 hair", nullptr));
  EXPECT_FALSE(quv->IsModelPartVisible("4quv01t0 hair stand", nullptr));
  quv->EnterStandHair(true, false);
  EXPECT_TRUE(quv->IsModelPartVisible("4quv01t0 hair stand", nullptr));
  quv->LeaveStandHair(true, true);
  EXPECT_FALSE(quv->IsModelPartVisible("4quv01t0 hair stand", nullptr));
}

// The ripple fighter through the battle loading of the generated folder:
// its charge as a special move, the ability part named by its text and
// hidden until the ability is on, the counter and tar-end skills.
TEST_F(FighterDuelChain, TheRippleFighterLoadsWithItsAbilityPartAndSkills) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_WEZ* wez = LoadFighter<kxPlayer_3_WEZ>(25, 30, 89);
  ASSERT_NE(wez, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  EXPECT_NE(IsKindOf<kxPlAct_3_WEZ_Style>(wez->GetActionManager().GetAction(67)), nullptr);
  EXPECT_STREQ(wez->partName.c_str(), "3wez01_ripple");
  EXPECT_GE(kxPlayer::LookupNamedId(wez->GetSkillTable(), kxPlayer::FindNameIndex("3WEZ_SLOT_01")), 0);
  EXPECT_GE(kxPlayer::LookupNamedId(wez->GetSkillTable(), kxPlayer::FindNameIndex("3WEZ_SLOT_03")), 0);
  EXPECT_FLOAT_EQ(wez->GetConstParam().GetFloat("quickStandOnCsmGauge"), 50.0f);
  const kxGameObjDraw* model = wez->GetModel();
  ASSERT_NE(model, nullptr);
  wez->AbilityOff(false);
  EXPECT_FALSE(wez->IsModelPartVisible("3wez01_ripple", nullptr));
  wez->AbilityOn(true);
  EXPECT_TRUE(wez->IsModelPartVisible("3wez01_ripple", nullptr));
}

// The projectile fighter against fighter 1 through the battle loading of
// the generated folder: its shot move, the partner's and its hiding
// object's skills, the "3zik01" part on its model and its smoke running on
// its model's points.
TEST_F(FighterDuelChain, TheProjectileFighterLoadsWithItsPartnerSkillsPartAndSmoke) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_JUQ* juq = LoadFighter<kxPlayer_3_JUQ>(24, 30, 131, 1);
  ASSERT_NE(juq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  EXPECT_NE(IsKindOf<kxPlAct_3_JUQ_SPM01>(juq->GetActionManager().GetAction(67)), nullptr);
  for (const char* slot : {"3JUQ_SLOT_01", "3JUQ_SLOT_03", "3JUQ_SLOT_09"})
    EXPECT_GE(kxPlayer::LookupNamedId(juq->GetSkillTable(), kxPlayer::FindNameIndex(slot)), 0) << slot;
  ASSERT_NE(juq->GetModel(), nullptr);
  const kxAnmMirror& mirror = juq->GetModel()->GetMainPlayer();
  bool part = false;
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a)
    part = part || mirror.GetAttachment(a)->name == "3zik01bod1";
  EXPECT_TRUE(part);
  // Its first battle steps place the smoke.
  for (int32_t frame = 0; frame < 120 && juq->carried[0].handle < 0; ++frame) RunFrame();
  EXPECT_NE(juq->FindCoord("w3juq01t0 tbc01"), nullptr);
  EXPECT_GE(juq->carried[0].handle, 0) << "the first smoke runs";
}

// The footprint fighter, ZEX and QUK through the battle loading of the
// generated folder: each beside its Stand with its body, the footprint
// skill of the trail move, ZEX's Stand model as a part of its own and
// QUK's counter-provoke with its special poses.
TEST_F(FighterDuelChain, TheFootprintFighterLoadsWithItsStandAndFootprintSkill) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_F_FFF* fff = LoadFighter<kxPlayer_F_FFF>(107, 30, 91);
  ASSERT_NE(fff, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_G_GGG* ggg = fff->GetGggStand();
  ASSERT_NE(ggg, nullptr);
  EXPECT_EQ(ggg->GetCharaId(), 108);
  EXPECT_STREQ(ggg->GetCharaCode(), "4kux");
  ASSERT_NE(ggg->GetModel(), nullptr);
  EXPECT_FLOAT_EQ(ggg->standOffsetDefault.current.x, 40.0f);
  EXPECT_GE(kxPlayer::LookupNamedId(fff->GetSkillTable(), kxPlayer::FindNameIndex("CMN_SLOT_000")), 0);
  EXPECT_NE(fff->GetActionManager().GetAction(67), nullptr);
}

TEST_F(FighterDuelChain, ZexLoadsWithItsStandAndItsStandsModelAsAPart) {
  kxPlayer_4_ZEX* zex = LoadFighter<kxPlayer_4_ZEX>(10, 30, 92);
  ASSERT_NE(zex, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_4_VOJ* voj = zex->GetVoj();
  ASSERT_NE(voj, nullptr);
  EXPECT_STREQ(voj->GetCharaCode(), "4voj");
  ASSERT_NE(voj->GetModel(), nullptr);
  ASSERT_NE(zex->GetModel(), nullptr);
  const kxAnmMirror& mirror = zex->GetModel()->GetMainPlayer();
  bool attached = false;
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (std::string(record->name.c_str()) == "4voj01bod1") attached = record->clump != nullptr;
  }
  EXPECT_TRUE(attached) << "the Stand's model as a part";
}

TEST_F(FighterDuelChain, QukLoadsWithItsStandAndCounterProvoke) {
  kxPlayer_4_QUK* quk = LoadFighter<kxPlayer_4_QUK>(11, 30, 93);
  ASSERT_NE(quk, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  ASSERT_NE(quk->GetZiq(), nullptr);
  EXPECT_STREQ(quk->GetZiq()->GetCharaCode(), "4ziq");
  EXPECT_NE(IsKindOf<kxPlAct_4_QUK_Provoke01>(quk->GetActionManager().GetAction(144)), nullptr);
  EXPECT_TRUE(quk->HasAnm(kxPlAct_4_QUK_Provoke01::kSpecialAnm)) << "the special poses";
}

// The Fury fighter through the battle loading of the generated folder: its
// Stand, its provocation and pull moves, the Fury length, and the two hair
// models its body carries, worn only while the mode runs.
TEST_F(FighterDuelChain, TheFuryFighterLoadsWithItsStandMovesAndHairModels) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  // In every colour the fighter wears its one body, whose hair it shows.
  for (int32_t colour = 0; colour < 4; ++colour) {
    SCOPED_TRACE(::testing::Message() << "colour " << colour);
    colour0_ = colour;
    kxPlayer_4_VIW* viw = LoadFighter<kxPlayer_4_VIW>(29, 30, 29);
    colour0_ = 0;
    ASSERT_NE(viw, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
    ASSERT_NE(viw->GetQiw(), nullptr);
    const kxPlayerActionManager& m = viw->GetActionManager();
    const auto* provoke = IsKindOf<kxPlAct_SpecialMove_Decorator>(m.GetAction(71));
    ASSERT_NE(provoke, nullptr) << "the provocation, allowed outside the mode";
    EXPECT_NE(IsKindOf<kxPlAct_4_VIW_SPM05>(provoke->GetInnermost()), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_4_VIW_SPMD_BreakPoint>(m.GetAction(72)), nullptr);
    EXPECT_FLOAT_EQ(viw->GetConstParam().GetFloat("FuryTimeFrame"), 240.0f);
    ASSERT_NE(viw->GetModel(), nullptr);
    const zokxClump* clump = viw->GetModel()->clump;
    const zokxModel* hair = FindModel(clump, "4viw01t0 hair");
    const zokxModel* hairF = FindModel(clump, "4viw01t0 hair_f");
    ASSERT_NE(hair, nullptr);
    ASSERT_NE(hairF, nullptr);
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    EXPECT_TRUE(hair->IsHidden()) << "no hair outside the mode";
    // The opponent's combo gravity counts triple in the mode.
    kxPlayer* enemy = Duel().GetPlayer(1);
    ASSERT_NE(enemy, nullptr);
    const int32_t gravity = enemy->GetTuning().gravityRateActionCount;
    ASSERT_GT(gravity, 0) << "the common constants give it";
    viw->BeginFury();
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    EXPECT_FALSE(hair->IsHidden());
    EXPECT_FALSE(hairF->IsHidden());
    EXPECT_EQ(enemy->GetTuning().gravityRateActionCount, gravity * 3);
    viw->EndFury(false);
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    EXPECT_TRUE(hair->IsHidden());
    EXPECT_EQ(enemy->GetTuning().gravityRateActionCount, gravity);
    ResetChain();
  }
}

// The seal fighter through the battle loading of the generated folder: its
// Stand, its seal parts, the head objects of its super attack on its own
// model and the divided body on the opponent's.
TEST_F(FighterDuelChain, TheSealFighterLoadsWithItsStandSealPartsAndHeadObjects) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_6_VUJ* vuj = LoadFighter<kxPlayer_6_VUJ>(23, 30, 88);
  ASSERT_NE(vuj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* zuq = vuj->GetStandCharacter();
  ASSERT_NE(zuq, nullptr);
  EXPECT_STREQ(zuq->GetTypeInfo()->name, "kxStand_6_ZUQ");
  EXPECT_EQ(zuq->GetCharaId(), 54);
  ASSERT_NE(vuj->GetModel(), nullptr);
  EXPECT_NE(FindModel(vuj->GetModel()->clump, "6vuj01t0 l arm seal01"), nullptr);
  ASSERT_NE(zuq->GetModel(), nullptr);
  EXPECT_NE(FindModel(zuq->GetModel()->clump, "6zuq01t0 l add arm"), nullptr);
  // The battle scene pairs the sides once both are loaded.
  for (int32_t i = 0; i < 600 && vuj->GetModel()->GetAttachCount() == 0; ++i) RunFrame();
  ASSERT_GE(vuj->GetModel()->GetAttachCount(), 12);
  for (int32_t slot : {10, 11}) EXPECT_NE(vuj->GetModel()->GetAttach(slot), nullptr) << slot;
  kxPlayer* enemy = Duel().GetPlayer(1);
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(enemy->GetModel(), nullptr);
  EXPECT_NE(enemy->GetModel()->GetAttach(1), nullptr) << "the opponent's divided body";
  EXPECT_GE(GetDamageParamIndex("DAMAGE_ID_DUMMY_NOREACTION"), 0);
}

// The electric fighter through the battle loading of the generated folder:
// its Stand with its tuning rates and charge loop, its charge and electric
// moves, the level-4 spark its character text names, and its meter
// following the electricity that a charge command changes: the first half
// fills up to the half mark, the second beyond it.
TEST_F(FighterDuelChain, TheElectricFighterLoadsWithItsStandMovesAndItsMeterFollows) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_4_ZUK* zuk = LoadFighter<kxPlayer_4_ZUK>(30, 30, 31);
  ASSERT_NE(zuk, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_4_KEZ* kez = zuk->GetKez();
  ASSERT_NE(kez, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kez->GetId()), kez);
  EXPECT_STREQ(kez->GetCharaCode(), "4kez");
  EXPECT_FLOAT_EQ(kez->recoverStep, 0.2f);
  EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPM_ElectricCharge>(zuk->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_4_ZUK_SPMD_ElectricCheck>(zuk->GetActionManager().GetAction(68)), nullptr);
  EXPECT_STREQ(GetCharaParamText(30, "SLOT09"), "4ZUK_SLOT_09");
  EXPECT_GE(kxPlayer::LookupNamedId(kez->GetSkillTable(), kez->FindNameIndex("4ZUK_SLOT_09")), 0)
      << "the Stand's level-4 spark";
  kxUiBattleHud* hud = nullptr;
  for (int32_t frame = 0; frame < 600 && hud == nullptr; ++frame) {
    RunFrame();
    hud = kxUiBattleManager::GetSideHud(0);
  }
  ASSERT_NE(hud, nullptr);
  auto* meter = dynamic_cast<kxUiBattleChar_4_ZUK*>(hud->GetFighterMeter());
  ASSERT_NE(meter, nullptr);
  kxUiAnm* first = meter->GetAnm(kxUiBattleChar_4_ZUK::kFirstHalf);
  kxUiAnm* second = meter->GetAnm(kxUiBattleChar_4_ZUK::kSecondHalf);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  kez->drainStep = kez->standStep = kez->recoverStep = 0.0f;
  struct Step {
    float before;
    int32_t first, second;
    float firstRate;
    bool secondShown;
  };
  const Step steps[] = {{20.0f, 20, 0, 0.4f, false}, {90.0f, 30, 50, 1.0f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.before);
    kez->electricity.SetClamped(s.before);
    kxMotionEventRecord command{};
    command.a0 = s.first;
    command.a1 = s.second;
    zuk->ExecMotionCommand(&command, nullptr);
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    EXPECT_EQ(first->GetTime(), static_cast<int32_t>(static_cast<float>(first->GetEndTime()) * s.firstRate));
    EXPECT_EQ(second->visible != 0, s.secondShown);
  }
}

// The stand-power fighter through the battle loading of the generated
// folder: its Stand, its costly blow and subspace move, the hole skill of
// its first slot, its tuning, and its meter following the stand power that
// a motion command changes.
TEST_F(FighterDuelChain, TheStandPowerFighterLoadsWithItsStandMovesAndItsMeterFollows) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_QAZ* qaz = LoadFighter<kxPlayer_3_QAZ>(28, 30, 32);
  ASSERT_NE(qaz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  ASSERT_NE(qaz->GetZej(), nullptr);
  EXPECT_STREQ(qaz->GetZej()->GetCharaCode(), "3zej");
  const auto* blow = IsKindOf<kxPlAct_3_QAZ_SPMD_StandSPM_Executability>(qaz->GetActionManager().GetAction(67));
  ASSERT_NE(blow, nullptr);
  EXPECT_FLOAT_EQ(blow->cost, 20.0f);
  EXPECT_NE(IsKindOf<kxPlAct_3_QAZ_SPMD_IsHitSPM17>(qaz->GetActionManager().GetAction(68)), nullptr);
  EXPECT_GE(kxPlayer::LookupNamedId(qaz->GetSkillTable(), kxStand_3_ZEJ::kHoleSkillName), 0) << "the hole";
  EXPECT_FLOAT_EQ(qaz->hitCost, -5.0f);
  kxUiBattleHud* hud = nullptr;
  for (int32_t frame = 0; frame < 600 && hud == nullptr; ++frame) {
    RunFrame();
    hud = kxUiBattleManager::GetSideHud(0);
  }
  ASSERT_NE(hud, nullptr);
  auto* meter = dynamic_cast<kxUiBattleChar_3_QAZ*>(hud->GetFighterMeter());
  ASSERT_NE(meter, nullptr);
  kxUiAnm* bar = meter->GetAnm(3);
  ASSERT_NE(bar, nullptr);
  qaz->recoveryStep = qaz->drainStep = 0.0f;
  for (const float add : {-30.0f, 150.0f}) {
    SCOPED_TRACE(add);
    qaz->standPower.SetClamped(50.0f);
    kxMotionEventRecord command{};
    std::snprintf(command.text, sizeof command.text, "%s", "ADD_STAND_GAUGE");
    command.value = add;
    qaz->ExecMotionCommand(&command, nullptr);
    const float rate = add < 0.0f ? 0.2f : 1.0f;
    EXPECT_FLOAT_EQ(qaz->GetStandPowerRatio(), rate) << "kept within 0 to 100";
    for (int32_t i = 0; i < 4; ++i) RunFrame();
    EXPECT_EQ(bar->GetTime(), static_cast<int32_t>(static_cast<float>(bar->GetEndTime()) * rate));
  }
}

// The clone fighter from the generated folder: its battle requests the
// clones' files (id 50, the Stand's Bunshin body among them) with its own,
// both clones are set up with the Stand's body, and Bunshin puts the Stand
// into its second body and back.
TEST_F(FighterDuelChain, TheCloneFighterLoadsItsClonesFilesAndTheStandChangesBody) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_3_WAJ* waj = LoadFighter<kxPlayer_3_WAJ>(2, 30, 89);
  ASSERT_NE(waj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_3_KOJ* koj = waj->GetKoj();
  ASSERT_NE(koj, nullptr);
  EXPECT_STREQ(koj->GetCharaCode(), "3koj");
  ASSERT_NE(koj->GetModel(), nullptr);
  const kxCharaFileSet& files = Duel().GetFighterFileSet(0);
  bool bunshinBody = false;
  for (int32_t group = 0; group < kxCharaFileTable::kGroups; ++group)
    for (int32_t i = 0; i < files.GetGroupCount(group); ++i)
      bunshinBody = bunshinBody || std::string(files.GetPath(group, i)) == "data/spc/3koj02bod1.tgbin";
  EXPECT_TRUE(bunshinBody) << "the clones' files";
  for (int32_t n = 0; n < kxStand_3_KOJ::kCloneCount; ++n) {
    const kxStand_3_KOJ_Bunshin* clone = koj->GetClone(n);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCharaId(), 50);
    EXPECT_NE(clone->GetModel(), nullptr) << n;
  }
  EXPECT_EQ(static_cast<int32_t>(koj->GetHistory().size()), kxStand_3_KOJ::HistoryLengthAt(kxBattleFrameRate()));
  const kxGameObjDraw* own = koj->GetModel();
  // The bodies the Stand's animation drives.
  auto driven = [koj] {
    std::vector<std::string> names;
    if (kxGameObjDraw* model = koj->GetModel())
      for (const zokxAnmEntry& e : model->GetMainPlayer().entries)
        if (e.clump != nullptr) names.push_back(kxObjectNames::ChunkName(e.clump));
    return names;
  };
  koj->StartBunshin();
  ASSERT_TRUE(waj->IsBunshinOn());
  EXPECT_NE(koj->GetModel(), own) << "the second body";
  EXPECT_NE(koj->GetModel(), nullptr);
  // That body is the one drawn, in the first body's motions, its bones
  // found under its own code.
  RunFrame();
  EXPECT_EQ(driven(), std::vector<std::string>{"3koj02bod1"});
  zokxVector3 at;
  EXPECT_TRUE(koj->GetClumpPosition(&at, "3koj02t0 trall"));
  waj->EndBunshinQuietly();
  EXPECT_FALSE(waj->IsBunshinOn());
  RunFrame();
  EXPECT_EQ(driven(), std::vector<std::string>{"3koj01bod1"});
}

// The clone fighter on side 1, which plays colour 1: its Stand wears its
// owner's colour, its clones take the Stand's colour, their files (with
// Bunshin's second body) are requested in that colour, and Bunshin's body
// is there to wear it.
TEST_F(FighterDuelChain, TheCloneFighterInAnotherColourStillFindsItsBunshinBody) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  ASSERT_NE(LoadFighter<kxPlayer>(1, 30, 91, 2), nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxPlayer_3_WAJ* waj = IsKindOf<kxPlayer_3_WAJ>(Duel().GetPlayer(1));
  ASSERT_NE(waj, nullptr);
  ASSERT_EQ(waj->GetColour(), 1);
  kxStand_3_KOJ* koj = waj->GetKoj();
  ASSERT_NE(koj, nullptr);
  EXPECT_EQ(koj->GetColour(), 1) << "a Stand wears its owner's colour";
  ASSERT_NE(koj->GetModel(), nullptr);
  bool bunshinBody = false;
  for (int32_t group = 0; group < kxCharaFileTable::kGroups; ++group)
    bunshinBody = bunshinBody || Duel().GetFighterFileSet(1).HasPath(group, "data/spc/3koj02bod1.tgbin");
  EXPECT_TRUE(bunshinBody) << "the clones' files";
  for (int32_t n = 0; n < kxStand_3_KOJ::kCloneCount; ++n) {
    SCOPED_TRACE(n);
    const kxStand_3_KOJ_Bunshin* clone = koj->GetClone(n);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetColour(), koj->GetColour());
    EXPECT_EQ(clone->GetSide(), 1);
    ASSERT_NE(clone->GetModel(), nullptr);
  }
  const kxGameObjDraw* own = koj->GetModel();
  koj->StartBunshin();
  ASSERT_TRUE(waj->IsBunshinOn());
  ASSERT_NE(koj->GetModel(), nullptr) << "the second body";
  EXPECT_NE(koj->GetModel(), own);
  EXPECT_EQ(koj->GetModel()->pattern, koj->GetColour()) << "the second body in the Stand's colour";
  waj->EndBunshinQuietly();
  EXPECT_NE(koj->GetModel(), nullptr) << "back in its own body";
}

// A fighter on side 1, which plays colour 1, sets its companions up in its
// colour: the team fighter's member and the ball-throwing rider's horse
// draw that colour's pattern.
TEST_F(FighterDuelChain, ATeamMemberWearsItsOwnersColour) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  auto check = [&](const char* name, int32_t ownerId) {
    SCOPED_TRACE(name);
    auto* owner = IsKindOf<kxPlayer_TeamStyle>(Duel().GetPlayer(1));
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(owner->GetCharaId(), ownerId);
    ASSERT_EQ(owner->GetColour(), 1);
    kxCharacterBase* member = owner->GetMemberCharacter();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetColour(), 1);
    ASSERT_NE(member->GetModel(), nullptr);
    EXPECT_EQ(member->GetModel()->pattern, 1);
  };
  // One battle a test: the team fighter's member (the clone fighter's
  // case above has a Stand's).
  ASSERT_NE(LoadFighter<kxPlayer>(1, 30, 91, 84), nullptr);
  check("team member", 84);
}

// The Zovidad fighter on side 1 builds its second body in its colour.
TEST_F(FighterDuelChain, ASecondBodyWearsItsFightersColour) {
  kxInstallFighterLoadHooks();
  ASSERT_NE(LoadFighter<kxPlayer>(1, 30, 86, 20), nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxBattleLoadingCtrl::SetFileHook(20, nullptr);
  kxPlayer_5_ZUJ* zuj = IsKindOf<kxPlayer_5_ZUJ>(Duel().GetPlayer(1));
  ASSERT_NE(zuj, nullptr);
  ASSERT_EQ(zuj->GetColour(), 1);
  ASSERT_NE(zuj->GetZovidadModel(), nullptr);
  EXPECT_EQ(zuj->GetZovidadModel()->pattern, 1);
}

TEST_F(FighterDuelChain, AHorseWearsItsRidersColour) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxInstallFighterLoadHooks();
  ASSERT_NE(LoadFighter<kxPlayer>(1, 30, 91, 4), nullptr);
  kxPlayer_HorsebackStyle* rider = IsKindOf<kxPlayer_HorsebackStyle>(Duel().GetPlayer(1));
  ASSERT_NE(rider, nullptr);
  ASSERT_EQ(rider->GetColour(), 1);
  kxCharacter_Horse* horse = rider->GetHorse();
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->GetColour(), 1);
  ASSERT_NE(horse->GetModel(), nullptr);
  EXPECT_EQ(horse->GetModel()->pattern, 1);
}

// The goggles fighter from the generated folder against id 1: its flying
// Stand set up as its companion with its bone and homing move, the loop and
// finishing orders, the goggles on its head; over the battle's own frames
// the Stand hovers low with its downwash blowing.
TEST_F(FighterDuelChain, TheGogglesFighterLoadsWithItsFlyingStandAndItsDownwash) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_5_YUX* yux = LoadFighter<kxPlayer_5_YUX>(33, 30, 94, 1);
  ASSERT_NE(yux, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_5_QUZ* quz = yux->GetQuz();
  ASSERT_NE(quz, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(quz->GetId()), quz);
  EXPECT_EQ(quz->GetCharaId(), 72);
  EXPECT_STREQ(quz->GetCharaCode(), "5quz");
  ASSERT_NE(quz->GetModel(), nullptr);
  EXPECT_NE(quz->FindCoord("bodybone"), nullptr);
  EXPECT_NE(yux->FindModel("5yux01t0 mcl1"), nullptr);
  EXPECT_NE(yux->FindModel("5yux01t0 mcl1 wing"), nullptr);
  EXPECT_NE(yux->FindCoord("mcl1"), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_YUX_SPMD_LoopSPM>(yux->GetActionManager().GetAction(67)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_YUX_SPMD_FinishSPM>(yux->GetActionManager().GetAction(68)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_QUZ_SPMD_Homing>(quz->GetActionManager().GetAction(67)), nullptr);
  // Once the round has begun, the Stand called out.
  for (int32_t i = 0; i < 1500 && !yux->IsCtrlEnabled(); ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_TRUE(yux->IsCtrlEnabled());
  yux->StandOnAtOnce(0);
  bool blew = false;
  for (int32_t frame = 0; frame < 60 && !blew; ++frame) {
    RunFrame();
    blew = quz->IsModelVisible() != 0 && quz->WantsDownwash();
  }
  EXPECT_TRUE(blew) << "the Stand hovers low with its downwash";
  EXPECT_LE(quz->GetBodyBonePosition().z, 150.0f);
  // Raised above its height, it stops blowing.
  quz->UpdateDownwash();
  EXPECT_TRUE(quz->GetEffects()->IsPlaying("DOWNWASH"));
  zokxVector3 high = quz->GetPositionRef();
  high.z += 60.0f;
  quz->SetPosition(high);
  quz->SyncModelTransform();
  ASSERT_GT(quz->GetBodyBonePosition().z, 150.0f);
  quz->UpdateDownwash();
  EXPECT_FALSE(quz->GetEffects()->IsPlaying("DOWNWASH"));
}

// The fake-mode fighter through the battle loading of the generated folder,
// against the fighter of id 1 on either side (side 1 plays colour 1): its
// Stand, the cinematic and motion files its loading entry (installed as
// the game does) brings for its colour, and colour 1's own cinematic.
TEST_F(FighterDuelChain, TheFakeModeFighterLoadsItsStandAndTheFilesOfItsColour) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  struct Case {
    int32_t side;
    uint32_t seed;
    const char* cinematic;
    const char* motion;
    int32_t cutinAnm;
  } const cases[] = {
      {0, 93, "data/spc/3kaq01ghh1.tgbin", "data/spc/3kaq01mot2.tgbin", 495},
      {1, 94, "data/spc/3kaq11ghh1.tgbin", "data/spc/3kaq11mot2.tgbin", 608},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    kxInstallFighterLoadHooks();
    const kxPlayer* first =
        c.side == 0 ? LoadFighter<kxPlayer_3_KAQ>(36, 30, c.seed, 1) : LoadFighter<kxPlayer>(1, 30, c.seed, 36);
    ASSERT_NE(first, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
    kxPlayer_3_KAQ* kaq = IsKindOf<kxPlayer_3_KAQ>(Duel().GetPlayer(c.side));
    ASSERT_NE(kaq, nullptr);
    EXPECT_EQ(kaq->GetColour(), c.side);
    kxStand_3_XOV* xov = kaq->GetXov();
    ASSERT_NE(xov, nullptr);
    EXPECT_EQ(xov->GetCharaId(), 63);
    ASSERT_NE(xov->GetModel(), nullptr);
    ASSERT_NE(kaq->GetModel(), nullptr);
    EXPECT_EQ(kaq->GetModel()->colourVariant, c.side);
    const kxCharaFileSet& set = Duel().GetFighterFileSet(c.side);
    EXPECT_TRUE(set.HasPath(6, c.cinematic));
    EXPECT_TRUE(set.HasPath(3, c.motion));
    EXPECT_TRUE(set.HasPath(3, "data/spc/3kaq00mot2.tgbin"));
    EXPECT_NE(kxGetLoadedDocument(c.cinematic), nullptr) << "the loading entry's file";
    const auto* cost = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(kaq->GetActionManager().GetAction(124));
    ASSERT_NE(cost, nullptr);
    const auto* start = IsKindOf<kxPlAct_GHHA_S_Stand>(cost->GetInner());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->cutinAnmId, c.cutinAnm);
    EXPECT_NE(kaq->GetActionManager().GetAction(67), nullptr) << "its feint";
    ResetChain();
  }
}

// The invisible-style fighter through the battle loading of the generated
// folder against the common fighter: its moves and style action from its
// data, its second body for the style, whose opacity fades out during the
// cycle, and its marker meter following the countdown on the opponent.
TEST_F(FighterDuelChain, TheInvisibleFighterLoadsFadesInItsStyleAndItsMarkerFollowsTheCountdown) {
  kxPlayer_H_HHH* quy = LoadFighter<kxPlayer_H_HHH>(101, 30, 33, 1);
  ASSERT_NE(quy, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  const kxPlayerActionManager& m = quy->GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_H_HHH_Style>(m.GetAction(112)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_H_HHH_SPM17>(m.GetAction(83)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_H_HHH_StyleJump>(m.GetAction(69)), nullptr);
  EXPECT_GT(quy->successTime, 0.0f);
  kxUiBattleHud* hud = nullptr;
  for (int32_t frame = 0; frame < 600 && hud == nullptr; ++frame) {
    RunFrame();
    hud = kxUiBattleManager::GetSideHud(0);
  }
  ASSERT_NE(hud, nullptr);
  auto* meter = dynamic_cast<kxUiBattleChar_H_HHH*>(hud->GetFighterMeter());
  ASSERT_NE(meter, nullptr);

  const kxGameObjDraw* own = quy->GetModel();
  quy->StyleOn();
  ASSERT_NE(quy->GetModel(), nullptr);
  EXPECT_NE(quy->GetModel(), own) << "the style's own body";
  float at30 = -1.0f, at58 = -1.0f;
  for (int32_t i = 0; i < 240 && (at30 < 0.0f || at58 < 0.0f) && quy->styleOn != 0; ++i) {
    RunFrame();
    if (quy->opacityFrame == 31) at30 = quy->GetModelOpacity();
    if (quy->opacityFrame == 59) at58 = quy->GetModelOpacity();
  }
  EXPECT_FLOAT_EQ(at30, 1.0f);
  EXPECT_LT(at58, 0.01f);
  quy->StyleOff(0, 0);

  // The mark counts once the round is under way.
  for (int32_t frame = 0; frame < 900 && !Duel().GetJudge().IsActive(); ++frame) RunFrame();
  kxMotionEventRecord start{};
  std::strncpy(start.text, "COUNTDOWN_STR", sizeof start.text - 1);
  quy->ExecMotionCommand(&start, nullptr);
  kxUiAnm* marker = meter->GetAnm(0);
  ASSERT_NE(marker, nullptr);
  int32_t first = -1;
  for (int32_t i = 0; i < 240 && quy->countdownActive != 0 && quy->countdownCount < 20; ++i) {
    RunFrame();
    if (first < 0 && quy->countdownCount > 0) first = marker->GetTime();
  }
  ASSERT_GE(quy->countdownCount, 20) << "the opponent stayed within the mark's reach: active " << quy->countdownActive
                                     << " judge " << Duel().GetJudge().IsActive() << " distance "
                                     << quy->GetEnemyDistance(1);
  EXPECT_NE(marker->visible, 0);
  EXPECT_GT(marker->GetTime(), first) << "the marker moved on with the count";
}

// The horseback fighter through the battle loading of the generated folder
// against the common fighter: its loading hooks for the characters 90 and
// 91 run, its horse is set up and carries it once the round begins, and
// its HHA's end puts on the VIQ body loaded with it, and leaving the form
// puts its own body back on in any colour.
TEST_F(FighterDuelChain, TheHorsebackFighterLoadsRidesItsHorseAndWearsItsVIQBody) {
  EXPECT_EQ(kxBattleLoadingCtrl::GetFileHook(88), &kxPlayer_7_YEK::RequestExtraFiles);
  EXPECT_EQ(kxBattleLoadingCtrl::GetColourHook(88), &kxPlayer_7_YEK::RequestExtraColourFiles);
  for (int32_t colour : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "colour " << colour);
    colour0_ = colour;
    kxPlayer_7_YEK* yek = LoadFighter<kxPlayer_7_YEK>(88, 30, 34, 1);
    colour0_ = 0;
    ASSERT_NE(yek, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
    auto* horse = IsKindOf<kxHorse_7_QIZ>(yek->GetHorse());
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->GetTypedRider(), yek);
    ASSERT_NE(yek->viqModel, nullptr) << "the VIQ body loads with the fighter";
    for (int32_t frame = 0; frame < 900 && !Duel().GetJudge().IsActive(); ++frame) RunFrame();
    EXPECT_EQ(yek->IsRiding(), 1) << "the round starts on the horse";
    EXPECT_TRUE(horse->IsHorseState("Riding"));
    yek->EnterVIQMode();
    EXPECT_EQ(yek->GetModel(), yek->viqModel);
    EXPECT_EQ(yek->GetCharaId(), 91);
    for (int32_t frame = 0; frame < 30; ++frame) RunFrame();
    yek->LeaveVIQMode();
    EXPECT_EQ(yek->GetModel(), yek->normalModel);
    EXPECT_EQ(yek->GetCharaId(), 88);
    EXPECT_EQ(yek->GetColour(), colour);
    ResetChain();
  }
}

// The second horseback fighter through the battle loading of the
// generated folder: its horse and its companion are set up with their own
// bodies from its files, it rides when the round begins, and on foot its
// companion comes out with its call and stands beside it.
TEST_F(FighterDuelChain, TheSecondHorsebackFighterLoadsItsHorseAndCallsItsCompanionOut) {
  kxPlayer_P_PPP* ppp = LoadFighter<kxPlayer_P_PPP>(102, 30, 34, 1);
  ASSERT_NE(ppp, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  // Its first costume's colour textures are numbered from 10.
  EXPECT_TRUE(Duel().GetFighterFileSet(0).HasPath(15, "data/spc/7ppp01col10.tgbin"));
  auto* horse = IsKindOf<kxHorse_S_SSS>(ppp->GetHorse());
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->GetTypedRider(), ppp);
  kxStand_V_VVV* companion = ppp->GetCompanionStand();
  ASSERT_NE(companion, nullptr);
  EXPECT_STREQ(companion->GetCharaCode(), "7vvv");
  ASSERT_NE(companion->GetModel(), nullptr) << "the companion's body";
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(companion->GetId()), companion);
  for (int32_t frame = 0; frame < 900 && !Duel().GetJudge().IsActive(); ++frame) RunFrame();
  EXPECT_EQ(ppp->IsRiding(), 1) << "the round starts on the horse";
  EXPECT_TRUE(companion->IsStandState("NoDisp"));
  ppp->PutAwayHorse();
  kxMotionEventRecord call{};
  call.a0 = 1;
  ppp->OnME_STAND_APPEARANCE(&call, nullptr);
  for (int32_t frame = 0; frame < 10; ++frame) RunFrame();
  EXPECT_TRUE(companion->IsStandState("Nut"));
  EXPECT_TRUE(ppp->KeepsCompanionOut());
  const zokxVector3 a = ppp->GetPositionRef(), b = companion->GetPositionRef();
  // Placed from the owner's drawn place, which may run a half frame apart.
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), std::hypot(70.0f, 50.0f), 10.0f) << "beside it at its offset";
}

constexpr const char* kMemberColour = "data/spc/5zev01col0.tgbin";

// The team fighter from the generated folder against id 1: its member and
// its Stand are set up with their own bodies through the fighter's files,
// the member's line bones are on its body, and the aging blow's command
// ages the opponent once the round runs.
TEST_F(FighterDuelChain, TheTeamFighterLoadsBothPartnersAndAgesTheOpponent) {
  // A colour texture of the member's, which its colour set names.
  ASSERT_TRUE(load_.Write(kMemberColour, testsupport::BuildPlaceholderContainer("5zev01col0")));
  kxPlayer_5_WOJ* woj = LoadFighter<kxPlayer_5_WOJ>(93, 30, 5, 1);
  ASSERT_NE(woj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxPlayer_5_ZEV* zev = woj->GetZev();
  kxStand_5_QEW* qew = woj->GetQew();
  ASSERT_NE(zev, nullptr);
  ASSERT_NE(qew, nullptr);
  EXPECT_STREQ(zev->GetCharaCode(), "5zev");
  EXPECT_STREQ(qew->GetCharaCode(), "5qew");
  // The fighter's loading entry (installed as the game does) brings the
  // member's colour set along with the fighter's own.
  const kxCharaFileSet& files = Duel().GetFighterFileSet(0);
  EXPECT_TRUE(files.HasPath(kxBattleLoadingCtrl::kColourGroup, kMemberColour));
  EXPECT_TRUE(files.HasPath(kxBattleLoadingCtrl::kColourGroup, "data/spc/5woj01col0.tgbin"));
  ASSERT_NE(zev->GetModel(), nullptr) << "the member's body";
  ASSERT_NE(qew->GetModel(), nullptr) << "the Stand's body";
  for (const char* bone : {kxPlayer_5_ZEV::kStringBone, kxPlayer_5_ZEV::kHook01Bone, kxPlayer_5_ZEV::kHook02Bone})
    EXPECT_NE(zev->GetModel()->FindCoord(bone, 0), nullptr) << bone;
  EXPECT_LT(woj->agingDecStepNormal, 0.0f) << "the generated drain";
  for (int32_t frame = 0; frame < 900 && !Duel().GetJudge().IsActive(); ++frame) RunFrame();
  kxMotionEventRecord top{};
  std::strncpy(top.text, "AGING_LV_MAX", sizeof top.text - 1);
  woj->ExecMotionCommand(&top, nullptr);
  RunFrame();
  RunFrame();
  EXPECT_EQ(woj->agingLevel, 3);
  EXPECT_GT(woj->GetEnemy()->GetHealthManager()->GetCount(kxPlayer_5_WOJ::kAgingCondition), 0);
  // The hook on the opponent lands on its chest.
  zev->hookOnEnemy = 1;
  RunFrame();
  EXPECT_EQ(zev->hookOnEnemy, 1);
  zokxTransformNode* hook = zev->GetModel()->FindCoord(kxPlayer_5_ZEV::kHook01Bone, 0);
  zokxTransformNode* spine = woj->GetEnemy()->GetModel()->FindCoord("spine1", 0);
  ASSERT_NE(spine, nullptr);
  hook->UpdateWorldChain();
  spine->UpdateWorldChain();
  const zokxVector3 a = hook->GetWorldMatrix().GetTranslation(), b = spine->GetWorldMatrix().GetTranslation();
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
  EXPECT_NEAR(a.z, b.z, 0.5f);
}

// The team fighter's string shot from the generated folder against id 1:
// next to the opponent its hit binds it with the string (action 42, the
// reaction of the shot's damage row), and the string-bind loop its special
// moves name holds it while the loop runs.
TEST_F(FighterDuelChain, TheTeamFightersStringShotRunsTheStringBindLoop) {
  // Its opponent waits: the computer, which closes in and throws, would
  // break the string's bind before its loop.
  kxPlayer_5_WOJ* woj = LoadFighter<kxPlayer_5_WOJ>(93, 30, 7, 1, true);
  ASSERT_NE(woj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  for (int32_t frame = 0; frame < 900 && !Duel().GetJudge().IsActive(); ++frame) RunFrame();
  kxPlayer* enemy = woj->GetEnemy();
  ASSERT_NE(enemy, nullptr);
  bool looped = false, boundInLoop = true;
  for (int32_t attempt = 0; attempt < 4 && !looped; ++attempt) {
    zokxVector3 at = woj->GetPositionRef();
    zokxVector3 toward = enemy->GetPositionRef();
    const float dx = toward.x - at.x, dy = toward.y - at.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
      at.x = toward.x - dx / length * 60.0f;
      at.y = toward.y - dy / length * 60.0f;
      woj->SetPosition(at);
    }
    enemy->ChangeAction(1, 0);
    enemy->GetActionManager().ApplyRequest();
    woj->ChangeAction(68, 0);
    woj->GetActionManager().ApplyRequest();
    for (int32_t frame = 0; frame < 240; ++frame) {
      RunFrame();
      if (woj->GetActionManager().GetCurrentId() != 70) continue;
      looped = true;
      if (enemy->GetActionManager().GetCurrentId() != 42) boundInLoop = false;
    }
  }
  EXPECT_TRUE(looped) << "the string-bind loop ran";
  EXPECT_TRUE(boundInLoop) << "the opponent stayed bound through it";
  EXPECT_STREQ(IsKindOf<kxPlAct_SpecialMove_Decorator>(woj->GetActionManager().GetAction(70))
                   ->GetInnermost()
                   ->GetTypeInfo()
                   ->name,
               "kxPlAct_5_WOJ_SPM1_Loop");
  EXPECT_EQ(woj->stringHold, 0) << "let go after the loop";
}

// The replay-Stand fighter from the generated folder against the goggles
// fighter (id 33, colour 1): the borrowed parts' bodies, face, accessories
// and colour textures load with it, the "5yux01" parts in colour 0; its
// Stand is set up as its companion; once the round runs, its move makes the
// Stand come out and replay it.
TEST_F(FighterDuelChain, TheReplayStandFighterLoadsTheBorrowedPartsAndItsStandReplaysItsMove) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_J_JJJ* jjj = LoadFighter<kxPlayer_J_JJJ>(105, 30, 95, 33);
  ASSERT_NE(jjj, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_K_KKK* kkk = kxReplayStandOf(jjj);
  ASSERT_NE(kkk, nullptr);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kkk->GetId()), kkk);
  EXPECT_EQ(kkk->GetCharaId(), 106);
  EXPECT_STREQ(kkk->GetCharaCode(), "5qex");
  const kxCharaFileSet& files = Duel().GetFighterFileSet(0);
  for (const char* body : {"data/spc/5joq01bod1.tgbin", "data/spc/5joq01bod1_f.tgbin", "data/spc/5yux01bod1.tgbin"})
    EXPECT_TRUE(files.HasPath(9, body)) << body;
  for (const char* accessory : {"data/spc/5joq01acc1.tgbin", "data/spc/5yux01acc1.tgbin"})
    EXPECT_TRUE(files.HasPath(10, accessory)) << accessory;
  for (const char* colour : {"data/spc/5joq01col0.tgbin", "data/spc/5yux01col0.tgbin"})
    EXPECT_TRUE(files.HasPath(15, colour)) << colour;
  // The mirror files of the borrowed body and of the Stand's body hold the
  // "_f" clumps a mirror binds; the Stand's mirror plays its face clump (the
  // head and face coordinates), not the whole body it falls back to.
  for (const char* face : {"5joq01bod1_f", "5qex02bod1_f"}) {
    const zokxTgbinDocument* document = kxGetLoadedDocument(("data/spc/" + std::string(face) + ".tgbin").c_str());
    ASSERT_NE(document, nullptr) << face;
    EXPECT_NE(const_cast<zokxTgbinDocument*>(document)->FindChunk(&zokxChunkTypeClump, face), nullptr) << face;
  }
  ASSERT_NE(kkk->GetModel(), nullptr);
  const zokxClump* standMirror = kkk->GetModel()->GetMainPlayer().GetTargetClump();
  ASSERT_NE(standMirror, nullptr);
  zokxVector<zokxChunkObject*> mirrorCoords;
  EXPECT_EQ(standMirror->CollectObjectsAll(&zokxChunkTypeCoord, &mirrorCoords), 2u);
  EXPECT_EQ(jjj->yuxPattern, 0);
  EXPECT_EQ(jjj->joqPattern, 0);
  for (int32_t i = 0; i < 1500 && !jjj->IsCtrlEnabled(); ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_TRUE(jjj->IsCtrlEnabled());
  // The judge starts the round after the fighters' entrances.
  for (int32_t i = 0; i < 1500 && !Duel().GetJudge().IsActive(); ++i) RunFrame();
  ASSERT_TRUE(Duel().GetJudge().IsActive());
  ASSERT_TRUE(jjj->GetActionManager().RequestAction(67, 5));
  jjj->GetActionManager().ApplyRequest();
  ASSERT_EQ(jjj->GetActionManager().GetCurrentId(), 67);
  bool replayed = false;
  for (int32_t frame = 0; frame < 120 && !replayed; ++frame) {
    RunFrame();
    replayed = kkk->replaying != 0 && kkk->IsModelVisible() != 0;
  }
  EXPECT_TRUE(replayed) << "the Stand came out to replay the move";
  EXPECT_EQ(kkk->GetActionManager().GetCurrentId(), 67);
}

// The cloud fighter from the generated folder: its Stand, its clouds'
// skills by their known names and its glow's coordinate; its Stand's
// strike wears "Dravomi" and "QifCloud".
TEST_F(FighterDuelChain, TheCloudFighterLoadsItsStandAndSkillsAndWearsItsGlow) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_X_WWW* voq = LoadFighter<kxPlayer_X_WWW>(79, 30, 5, 1);
  ASSERT_NE(voq, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxStand_X_TTT* ttt = voq->GetTtt();
  ASSERT_NE(ttt, nullptr);
  EXPECT_EQ(ttt->GetCharaId(), 80);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(ttt->GetId()), ttt);
  for (int32_t name : {kxPlayer_X_WWW::kPendingCloudSkill, kxPlayer_X_WWW::kChainCloudSkill})
    EXPECT_GE(kxPlayer::LookupNamedId(voq->GetSkillTable(), name), 0) << name;
  EXPECT_NE(voq->FindCoord("t0"), nullptr);
  for (int32_t i = 0; i < 1500 && !voq->IsCtrlEnabled(); ++i) {
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  ASSERT_TRUE(voq->IsCtrlEnabled());
  voq->StandOnAtOnce(0);
  for (int32_t frame = 0; frame < 20; ++frame) RunFrame();
  kxPlayerActionManager& actions = voq->GetActionManager();
  ASSERT_TRUE(actions.RequestActionEx(70, 6, true, false, 0, -1));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), 70);
  RunFrame();
  EXPECT_EQ(voq->dravomiActive, 1);
  EXPECT_EQ(ttt->qifCloudActive, 1);
}

// The gunman from the generated folder: his horse comes with his load list
// and is set up, he rides it once the round starts, the finishing
// coordinate sits on both models, and his shot spends a bullet of his
// magazine.
TEST_F(FighterDuelChain, TheGunmanLoadsOnHisHorseAndHisShotSpendsABullet) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_7_QAV* qav = LoadFighter<kxPlayer_7_QAV>(39, 30, 41);
  ASSERT_NE(qav, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  ASSERT_NE(qav->GetHorse(), nullptr);
  EXPECT_TRUE(qav->GetHorse()->IsSetUp());
  EXPECT_NE(qav->GetModel()->FindCoordExact(kxPlayer_7_QAV::kRushCoord), nullptr);
  EXPECT_NE(qav->GetHorse()->GetModel()->FindCoordExact(kxPlayer_7_QAV::kRushCoord), nullptr);
  auto inRound = [] {
    return std::find(g_fighterChainScenes.begin(), g_fighterChainScenes.end(), 19) != g_fighterChainScenes.end();
  };
  for (int32_t frame = 0; frame < 3000 && !inRound(); ++frame) RunFrame();
  ASSERT_TRUE(inRound()) << ::testing::PrintToString(g_fighterChainScenes);
  for (int32_t frame = 0; frame < 1500 && !qav->IsCtrlEnabled(); ++frame) RunFrame();
  ASSERT_TRUE(qav->IsCtrlEnabled());
  EXPECT_NE(qav->IsRiding(), 0);
  EXPECT_EQ(qav->bullets, 10);
  kxPlayerActionManager& actions = qav->GetActionManager();
  ASSERT_TRUE(actions.RequestActionEx(67, 5, true, false, 0, -1));
  actions.ApplyRequest();
  ASSERT_EQ(actions.GetCurrentId(), 67);
  for (int32_t frame = 0; frame < 60 && qav->bullets == 10; ++frame) RunFrame();
  EXPECT_EQ(qav->bullets, 9);
  EXPECT_EQ(qav->bullets, 9);
}

// The corpse-gathering Stand fighter from the generated folder: its Stand
// comes and is set up, its gun and L-mode skills are named, its super
// attack's chunk is on its body, and the hand and L-mode points are there.
TEST_F(FighterDuelChain, TheCorpseFighterLoadsWithItsStandSkillsAndCinematic) {
  ASSERT_EQ(kxGame::Get().owned.skillManager, nullptr);
  GameSkills skills;
  kxPlayer_7_JOZ* joz = LoadFighter<kxPlayer_7_JOZ>(34, 30, 80);
  ASSERT_NE(joz, nullptr) << ::testing::PrintToString(g_fighterChainScenes);
  kxCharacter_Stand* xiw = joz->GetStandCharacter();
  ASSERT_NE(xiw, nullptr);
  EXPECT_STREQ(xiw->GetTypeInfo()->name, "kxStand_7_XIW");
  EXPECT_EQ(xiw->GetCharaId(), 62);
  EXPECT_TRUE(xiw->IsSetUp());
  for (int32_t name : {kxPlayer_7_JOZ::kGunSkill, kxPlayer_7_JOZ::kLModeSkill})
    EXPECT_GE(kxPlayer::LookupNamedId(joz->GetSkillTable(), name), 0) << name;
  EXPECT_NE(joz->GetAttachedAnm(), nullptr) << "the super attack's chunk";
  EXPECT_NE(joz->FindCoord(kxPlayer_7_JOZ::kGunCoord), nullptr);
  zokxVector3 clump;
  EXPECT_TRUE(joz->GetClumpPosition(&clump, kxPlayer_7_JOZ::kLModeClump));
}

// ---- Rounds that reach their end.

// A rider's just guard: the horseback fighter 4 ("7qek") rides on side 1
// against fighter 7 and neither side presses anything, so the round runs to
// its clock; a just guard begins in the saddle mid-round. The rider's
// speeds are kept across the horse's move, and without a brake in the
// saddle the guard's side slide carried the horse on at its slide speed for
// good: the guard never left its slide, and its presentation never ended,
// holding the opponent's control off and the time-up back.
TEST_F(FighterDuelChain, ARidersJustGuardEndsItsSlideAndTheClockJudgesTheRound) {
  constexpr int32_t kJustGuard = 136;
  SetUpMatch(7, 4, 10);
  kxDuelParam& param = Duel().GetDuelParam();
  param.GetPlayerParam(0)->SetHuman(7, 0, 0, 0, 0, 0);
  param.GetPlayerParam(1)->SetHuman(4, 0, 0, 0, 0, 0);
  StartMatch(2);
  int32_t activeFrames = 0, guardFrames = 0;
  bool guarded = false, left = false, rodeThrough = true, opponentHeld = false, opponentFreed = false;
  PlayMatch(5000, [&](int32_t) {
    auto* rider = IsKindOf<kxPlayer_HorsebackStyle>(Duel().GetPlayer(1));
    const kxPlayer* other = Duel().GetPlayer(0);
    if (rider == nullptr || other == nullptr || !Duel().GetJudge().IsActive()) return;
    if (!guarded) {
      // A second into the round, the guarded blow's answer.
      if (++activeFrames == 60 && rider->IsRiding() != 0) {
        kxDamageInfo blow;
        rider->ApplyJustGuardResult(blow);
        guarded = true;
      }
      return;
    }
    if (!left && rider->GetActionManager().GetCurrentId() == kJustGuard) {
      ++guardFrames;
      rodeThrough = rodeThrough && rider->IsRiding() != 0;
      opponentHeld = opponentHeld || other->IsCtrlDisabledByJustGuard();
    } else if (guardFrames > 0) {
      left = true;
      opponentFreed = opponentFreed || !other->IsCtrlDisabledByJustGuard();
    }
  });
  ASSERT_TRUE(guarded) << "the rider never rode a second of the round";
  EXPECT_GT(guardFrames, 0) << "the just guard never began";
  EXPECT_TRUE(left) << "the just guard never ended";
  // The slide of 8 duel frames, its wear-off and the end pose.
  EXPECT_LE(guardFrames, 120);
  EXPECT_TRUE(rodeThrough) << "the guard is made in the saddle";
  EXPECT_TRUE(opponentHeld) << "the guard's presentation holds the opponent";
  EXPECT_TRUE(opponentFreed) << "and lets it go at its end";
  ASSERT_EQ(g_fighterChainRounds.size(), 1u) << ::testing::PrintToString(g_fighterChainScenes);
  const kxDuelJudge::RoundDecided& decided = g_fighterChainRounds[0];
  EXPECT_EQ(decided.record.flags, kxDuelJudge::kFlagTimeUp);
  EXPECT_EQ(decided.record.result, kxDuelJudge::kDraw);
}

// Mashed rounds on the arena, a table of pairs and seeds: side 0 walks in
// every direction and mashes the four attack buttons by pad, the computer
// fights side 1. While the round is fought no fighter, and no rider's
// horse, leaves the stage circle or sinks under the floor; no just guard and
// no stagger lasts for good; and the round is judged.
TEST_F(FighterDuelChain, AMashedRoundKeepsEveryFighterOnTheArenaAndEnds) {
  constexpr float kStageRadius = 650.0f;
  constexpr int32_t kLongestReaction = 240;
  struct Case {
    int32_t human, computer;
    uint32_t seed;
  } const cases[] = {
      {7, 4, 2},    // against the horseback fighter
      {4, 7, 3},    // the rider mashes
      {7, 4, 5},    // against the horseback fighter, another seed
      {42, 7, 7},   // a Stand fighter mashes
      {7, 88, 11},  // against the second horseback fighter
  };
  // The mash: a direction held for half a second at a time, in a fixed
  // sequence, and every tenth frame one of the four attack buttons in turn.
  constexpr uint32_t kDirections[] = {testsupport::kPadRight,
                                      testsupport::kPadRight | testsupport::kPadUp,
                                      testsupport::kPadRight,
                                      testsupport::kPadDown,
                                      testsupport::kPadLeft,
                                      testsupport::kPadUp,
                                      testsupport::kPadRight | testsupport::kPadDown,
                                      0};
  // The light, medium and heavy attacks and the fourth face button.
  constexpr uint32_t kButtons[] = {testsupport::kPadLight, testsupport::kPadMedium, testsupport::kPadHeavy, 0x4000};
  std::vector<testsupport::PadRow> rows;
  for (int32_t f = 0, i = 0; f < 6000; f += 5, ++i) {
    const uint32_t direction = kDirections[(f / 30) % std::size(kDirections)];
    rows.push_back({f, direction | (i % 2 == 0 ? kButtons[(i / 2) % 4] : 0u), {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fighter " << c.human << " against " << c.computer << ", seed " << c.seed);
    testsupport::PadScript pads;
    pads.SetFrames(0, testsupport::MakePadFrames(rows));
    SetUpMatch(c.human, c.computer, 20);
    Duel().GetDuelParam().GetPlayerParam(0)->SetHuman(c.human, 0, 0, 0, 0, 0);
    StartMatch(c.seed);
    std::string fault;
    float farthest = 0.0f, lowest = 0.0f;
    int32_t inReaction[2][2] = {}, longest[2] = {0, 0};
    int32_t nowFrame = 0, nowAction = 0;
    const auto note = [&](const char* what, int32_t side, const zokxVector3& at, const zokxVector3& centre) {
      const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
      farthest = std::max(farthest, distance);
      lowest = std::min(lowest, at.z);
      if (fault.empty() && (distance > kStageRadius + 0.5f || at.z < -0.5f))
        fault = (testing::Message() << what << " of side " << side << " at (" << at.x << ", " << at.y << ", " << at.z
                                    << ") on frame " << nowFrame << " in action " << nowAction)
                    .GetString();
    };
    PlayMatch(9000, [&](int32_t frame) {
      pads.SetFrame(frame + 1);
      const kxStageObjectManager* stage = kxStageObjectManager::Get();
      if (stage == nullptr) return;
      zokxVector3 centre(0.0f, 0.0f, 0.0f);
      stage->GetCenter(&centre);
      for (int32_t side = 0; side < 2; ++side) {
        const kxPlayer* p = Duel().GetPlayer(side);
        if (p == nullptr) continue;
        const int32_t action = p->GetActionManager().GetCurrentId();
        nowFrame = frame, nowAction = action;
        // While the round is fought; thrown, locked, held by a super
        // attack's cinematic or a support character's entry, the circle
        // does not hold a fighter.
        const bool fought = Duel().GetJudge().IsActive() && Duel().GetJudge().GetRecord(-1).result == 0;
        if (fought && action != 18 && action != 38 && action != 126 && (action < 157 || action > 160)) {
          // A rider's place is its horse's (its actor sits on the saddle).
          const auto* rider = IsKindOf<const kxPlayer_HorsebackStyle>(p);
          if (rider != nullptr && rider->IsRiding() != 0)
            note("horse", side, rider->GetHorse()->GetPositionRef(), centre);
          else
            note("actor", side, p->GetPositionRef(), centre);
          note("model", side, *p->GetPositionAddress(), centre);
        }
        const int32_t kinds[2] = {136, 16};  // the just guard, the stagger
        for (int32_t k = 0; k < 2; ++k) {
          inReaction[side][k] = action == kinds[k] ? inReaction[side][k] + 1 : 0;
          longest[k] = std::max(longest[k], inReaction[side][k]);
        }
      }
    });
    EXPECT_EQ(fault, "") << "farthest " << farthest << ", lowest " << lowest;
    EXPECT_LE(longest[0], kLongestReaction) << "a just guard";
    EXPECT_LE(longest[1], kLongestReaction) << "a stagger";
    ASSERT_EQ(g_fighterChainRounds.size(), 1u) << ::testing::PrintToString(g_fighterChainScenes);
    // Blows landed, so the round was fought.
    EXPECT_LT(g_fighterChainRounds[0].life[0] + g_fighterChainRounds[0].life[1], 2000.0f);
    ResetChain();
  }
}

// Throws pressed every 30 frames by side 0 (forward held, from the round's
// frame 200 two attack buttons) against the computer, a table of pairs and
// seeds: while the round is fought a fighter is in the thrown reaction (18)
// only while a thrower in its throw (127) holds it, past the frame the
// seizure is asked for and the frame it is let go. A grab that connected on
// its animation's last frame (the computer walking into it) had asked to
// end as a whiff already: the throw ended with the seizure still asked for,
// nothing let the opponent go, and it lay seized with nobody throwing it
// (the horseback fighter 88 for 28 frames here; in the game fighter 1 for
// the rest of the round, seized again at each whiffed grab after it).
TEST_F(FighterDuelChain, AThrowPressedEveryThirtyFramesLeavesNobodyThrownWithoutItsThrower) {
  constexpr int32_t kHandOverFrames = 2;
  constexpr int32_t kDefaultLevel = 2;
  struct Case {
    int32_t human, computer;
    uint32_t seed;
  } const cases[] = {
      {101, 1, 9},                                        // the companion fighter against the time-stop fighter
      {101, 1, 3}, {101, 1, 4}, {101, 1, 5}, {5, 88, 3},  // against the horseback fighter
  };
  // Counted from the round's first fought frame: forward held, and from
  // its frame 200 on the throw every 30 frames.
  std::vector<testsupport::PadRow> rows = {{0, testsupport::kPadRight, {}}};
  for (int32_t f = 200; f < 9000; f += 30) {
    rows.push_back({f, testsupport::kPadRight | testsupport::kPadLight | testsupport::kPadMedium, {}});
    rows.push_back({f + 3, testsupport::kPadRight, {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fighter " << c.human << " against " << c.computer << ", seed " << c.seed);
    testsupport::PadScript pads;
    pads.SetFrames(0, testsupport::MakePadFrames(rows));
    SetUpMatch(c.human, c.computer, 60);
    Duel().GetDuelParam().GetPlayerParam(0)->SetHuman(c.human, 0, 0, 0, 0, 0);
    Duel().GetDuelParam().GetPlayerParam(1)->SetCpu(c.computer, kDefaultLevel, 0, 1);
    StartMatch(c.seed);
    int32_t alone[2] = {0, 0}, longestAlone = 0, held = 0, fought = 0;
    std::string first;
    PlayMatch(9000, [&](int32_t) {
      if (!Duel().GetJudge().IsActive()) return;
      pads.SetFrame(++fought);
      for (int32_t side = 0; side < 2; ++side) {
        const kxPlayer* p = Duel().GetPlayer(side);
        const kxPlayer* other = Duel().GetPlayer(side ^ 1);
        if (p == nullptr || other == nullptr) continue;
        const bool thrown = p->GetActionManager().GetCurrentId() == kPlActDmgThrow;
        const kxPlayer* thrower = p->holder != nullptr ? p->holder : other;
        const bool throwing = thrower->GetActionManager().GetCurrentId() == kPlActThrow;
        if (thrown && throwing) ++held;
        alone[side] = thrown && !throwing ? alone[side] + 1 : 0;
        if (alone[side] > kHandOverFrames && first.empty())
          first = (testing::Message() << "side " << side << " from duel frame " << Duel().GetFrameCount()).GetString();
        longestAlone = std::max(longestAlone, alone[side]);
      }
    });
    EXPECT_GT(held, 0) << "no throw caught in " << fought << " fought frames";
    EXPECT_LE(longestAlone, kHandOverFrames) << "thrown with nobody throwing: " << first;
    ASSERT_EQ(g_fighterChainRounds.size(), 1u) << ::testing::PrintToString(g_fighterChainScenes);
    ResetChain();
  }
}

// A rider thrown off its horse, a table of the horseback fighters on the
// computer's side against fighter 5 throwing every 30 frames (forward held,
// from the round's frame 200): the horse leaves the state of its rider's
// loss (forced out or thrown with its owner) within five seconds, playing
// its riderless animation and going, so that the rider may mount again;
// and the computer's rider comes back into the fight and lands blows after
// it. The horses had no riderless animations: the horse waited for good in
// the last pose it shared with its rider, and the rider kept to the
// stage's edge, never mounting again, until the clock ended the round.
TEST_F(FighterDuelChain, AThrownRidersHorseGoesAndTheRiderFightsOn) {
  constexpr int32_t kDefaultLevel = 2;
  constexpr int32_t kHorseAwayFrames = 300;
  struct Case {
    int32_t computer;
    uint32_t seed;
  } const cases[] = {
      {88, 3},  // "7yek"
      {39, 3},  // "7qav"
      {4, 3},   // "7qek"
  };
  std::vector<testsupport::PadRow> rows = {{0, testsupport::kPadRight, {}}};
  for (int32_t f = 200; f < 9000; f += 30) {
    rows.push_back({f, testsupport::kPadRight | testsupport::kPadLight | testsupport::kPadMedium, {}});
    rows.push_back({f + 3, testsupport::kPadRight, {}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fighter 5 against " << c.computer << ", seed " << c.seed);
    testsupport::PadScript pads;
    pads.SetFrames(0, testsupport::MakePadFrames(rows));
    SetUpMatch(5, c.computer, 60);
    Duel().GetDuelParam().GetPlayerParam(0)->SetHuman(5, 0, 0, 0, 0, 0);
    Duel().GetDuelParam().GetPlayerParam(1)->SetCpu(c.computer, kDefaultLevel, 0, 1);
    StartMatch(c.seed);
    int32_t fought = 0, away = 0, longestAway = 0, thrownOffAt = -1;
    float lifeAtThrowOff = 0.0f;
    bool hitAfter = false;
    PlayMatch(9000, [&](int32_t) {
      if (!Duel().GetJudge().IsActive()) return;
      pads.SetFrame(++fought);
      const auto* rider = IsKindOf<const kxPlayer_HorsebackStyle>(Duel().GetPlayer(1));
      const kxPlayer* thrower = Duel().GetPlayer(0);
      if (rider == nullptr || thrower == nullptr) return;
      const zokxString state = rider->GetHorseStateName();
      const bool lost = state == "ForcedOut" || state == "OwnerThrown";
      away = lost ? away + 1 : 0;
      longestAway = std::max(longestAway, away);
      if (lost && thrownOffAt < 0) {
        thrownOffAt = fought;
        lifeAtThrowOff = thrower->GetLife();
      }
      if (thrownOffAt >= 0 && thrower->GetLife() < lifeAtThrowOff) hitAfter = true;
    });
    ASSERT_GE(thrownOffAt, 0) << "the rider was never thrown off in " << fought << " fought frames";
    EXPECT_LE(longestAway, kHorseAwayFrames) << "the horse stayed with its lost rider's pose";
    EXPECT_TRUE(hitAfter) << "the rider never fought again after frame " << thrownOffAt;
    ResetChain();
  }
}

// Every fighter of the roster on the computer's side, at the default
// difficulty, against fighter 7 whose player does nothing: within its first
// ten seconds of the round the computer closes in and lands a blow. A
// fighter that cannot move with its Stand out or in another mode, a run
// that stops out of the blows' reach, or a computer that keeps striking the
// air from there, leaves the waiting player's life whole.
TEST_F(FighterDuelChain, EveryFightersComputerClosesInAndHitsAPlayerWhoWaits) {
  constexpr int32_t kFirstSeconds = 600;
  constexpr int32_t kWaitingFighter = 7;
  constexpr int32_t kDefaultLevel = 2;
  std::vector<std::string> missed;
  for (const testsupport::SyntheticFighterSpec& fighter : testsupport::SyntheticFighters()) {
    SetUpMatch(kWaitingFighter, fighter.id, 30);
    kxDuelParam& param = Duel().GetDuelParam();
    param.GetPlayerParam(0)->SetHuman(kWaitingFighter, 0, 0, 0, 0, 0);
    param.GetPlayerParam(1)->SetCpu(fighter.id, kDefaultLevel, 0, 1);
    StartMatch(5);
    int32_t fought = 0, hitAt = -1;
    float life = 0.0f;
    int32_t lastAction = 0;
    float distance = 0.0f;
    for (int32_t frame = 0; frame < 6000 && fought < kFirstSeconds && hitAt < 0; ++frame) {
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      const kxPlayer* waiting = Duel().GetPlayer(0);
      const kxPlayer* computer = Duel().GetPlayer(1);
      if (waiting == nullptr || computer == nullptr || !Duel().GetJudge().IsActive()) continue;
      if (fought++ == 0) life = waiting->GetLife();
      if (waiting->GetLife() < life) hitAt = fought;
      lastAction = computer->GetActionManager().GetCurrentId();
      const zokxVector3& a = computer->GetPositionRef();
      const zokxVector3& b = waiting->GetPositionRef();
      distance = std::hypot(a.x - b.x, a.y - b.y);
    }
    if (hitAt < 0)
      missed.push_back(std::to_string(fighter.id) + " " + fighter.code + " (fought " + std::to_string(fought) +
                       " frames, action " + std::to_string(lastAction) + " at " +
                       std::to_string(static_cast<int32_t>(distance)) + ")");
    ResetChain();
  }
  EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
}
