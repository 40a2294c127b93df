#include "battle/player/kxpart3_player/kxpart3_classes.h"

#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm01.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_style.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_backstepdash.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_dmg_throw.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_gaugeguard.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_spmd_mode_executability.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_supportentry.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_xov_nmm01.h"
#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_ghha_f_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_qoz_spmd_canfreestate.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spm8.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spmd_settingposskillfirelimit.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_attack.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_support.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/qaz/kxstand_3_zej.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_throw.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_h.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_l.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_m.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_axismove.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_backstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut_crouch.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingrun.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_frontstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_hover.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_jmp.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_nut_crouch.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01_cpu.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_executability.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_triggerkey.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmhighjump.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_styleoff.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_supportentry.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_supportleave.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_unableattackair.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_koj_hha.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_lastresort.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_spmd_executability_bunshin.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_nmm3.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_quick_stand_on.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_spmd_executability_stand.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style_02.h"
#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_supportleave.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxpart3_player/xaw/actioncommand/kxplact_3_xiq_hha.h"
#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"
#include "battle/player/kxpart3_player/xaw/kxstand_3_xiq.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spm_hightension.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_hitderived.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_throwknives.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportentry.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportleave.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart3_player/yek/kxstand_3_yav.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spm2.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spmd_guardderived.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"

extern "C" const kxTypeInfo* const kxPart3ClassTable[] = {
    &kxPlAct_3_YEK_GHHA_L_Extend_3XAW::s_typeInfo,
    &kxPlAct_3_YEK_SPMD_HitDerived::s_typeInfo,
    &kxPlAct_3_YEK_SPMD_ThrowKnives::s_typeInfo,
    &kxPlAct_3_YEK_SPM_HighTension::s_typeInfo,
    &kxPlAct_3_YEK_SupportEntry::s_typeInfo,
    &kxPlAct_3_YEK_SupportLeave::s_typeInfo,
    &kxPlayer_3_YEK::s_typeInfo,
    &kxStand_3_YAV::s_typeInfo,
    &kxPlAct_3_JUQ_SPM01::s_typeInfo,
    &kxPlAct_3_JUQ_SPM02::s_typeInfo,
    &kxPlAct_3_JUQ_SPM03::s_typeInfo,
    &kxPlAct_3_JUQ_SPMD_Power::s_typeInfo,
    &kxPlAct_3_JUQ_STYLE::s_typeInfo,
    &kxPlayer_3_JUQ::s_typeInfo,
    &kxPlAct_3_XOV_NMM01::s_typeInfo,
    &kxPlAct_3_KAQ_BackStepDash::s_typeInfo,
    &kxPlAct_3_KAQ_Dmg_Throw::s_typeInfo,
    &kxPlAct_3_KAQ_GaugeGuard::s_typeInfo,
    &kxPlAct_3_KAQ_SPMD_Mode_Executability::s_typeInfo,
    &kxPlAct_3_KAQ_SupportEntry::s_typeInfo,
    &kxPlAct_GHHA_F_3_KAQ::s_typeInfo,
    &kxPlayer_3_KAQ::s_typeInfo,
    &kxStand_3_XOV::s_typeInfo,
    &kxPlAct_3_WEZ_NMM3::s_typeInfo,
    &kxPlAct_3_WEZ_Quick_Stand_On::s_typeInfo,
    &kxPlAct_3_WEZ_SPMD_Executability_Stand::s_typeInfo,
    &kxPlAct_3_WEZ_Style::s_typeInfo,
    &kxPlAct_3_WEZ_Style_02::s_typeInfo,
    &kxPlAct_3_WEZ_SupportLeave::s_typeInfo,
    &kxPlayer_3_WEZ::s_typeInfo,
    &kxPlAct_3_XIQ_HHA::s_typeInfo,
    &kxPlayer_3_XAW::s_typeInfo,
    &kxStand_3_XIQ::s_typeInfo,
    &kxPlAct_3_VEJ_SPMD_Scrap::s_typeInfo,
    &kxPlAct_3_VEJ_Throw::s_typeInfo,
    &kxPlayer_3_VEJ::s_typeInfo,
    &kxPlAct_3_WAJ_LastResort::s_typeInfo,
    &kxPlAct_3_WAJ_SPMD_Executability_Bunshin::s_typeInfo,
    &kxPlAct_3_KOJ_HHA::s_typeInfo,
    &kxPlayer_3_WAJ::s_typeInfo,
    &kxStand_3_KOJ::s_typeInfo,
    &kxPlAct_3_VUZ_Attack_H::s_typeInfo,
    &kxPlAct_3_VUZ_Attack_L::s_typeInfo,
    &kxPlAct_3_VUZ_Attack_M::s_typeInfo,
    &kxPlAct_3_VUZ_AxisMove::s_typeInfo,
    &kxPlAct_3_VUZ_BackStepDash::s_typeInfo,
    &kxPlAct_3_VUZ_FlyingStepDash::s_typeInfo,
    &kxPlAct_3_VUZ_FlyingNut::s_typeInfo,
    &kxPlAct_3_VUZ_FlyingNut_Crouch::s_typeInfo,
    &kxPlAct_3_VUZ_FlyingRun::s_typeInfo,
    &kxPlAct_3_VUZ_FrontStepDash::s_typeInfo,
    &kxPlAct_3_VUZ_Hover::s_typeInfo,
    &kxPlAct_3_VUZ_Jmp::s_typeInfo,
    &kxPlAct_3_VUZ_NormalAttack::s_typeInfo,
    &kxPlAct_3_VUZ_Nut_Crouch::s_typeInfo,
    &kxPlAct_3_VUZ_SPM01::s_typeInfo,
    &kxPlAct_3_VUZ_SPM01_CPU::s_typeInfo,
    &kxPlAct_3_VUZ_SPMD_Executability::s_typeInfo,
    &kxPlAct_3_VUZ_SPMD_TriggerKey::s_typeInfo,
    &kxPlAct_3_VUZ_SPMHighJump::s_typeInfo,
    &kxPlAct_3_VUZ_StyleOff::s_typeInfo,
    &kxPlAct_3_VUZ_SupportEntry::s_typeInfo,
    &kxPlAct_3_VUZ_SupportLeave::s_typeInfo,
    &kxPlAct_3_VUZ_UnableAttackAir::s_typeInfo,
    &kxPlAct_3_KUJ_SPM2::s_typeInfo,
    &kxPlAct_3_KUJ_SPMD_GuardDerived::s_typeInfo,
    &kxPlayer_3_YIQ::s_typeInfo,
    &kxStand_3_KUJ::s_typeInfo,
    &kxPlAct_3_QOZ_SPMD_CanFreeState::s_typeInfo,
    &kxPlAct_3_WUV_SPM8::s_typeInfo,
    &kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit::s_typeInfo,
    &kxPlayer_3_QOZ::s_typeInfo,
    &kxStand_3_WUV::s_typeInfo,
    &kxPlAct_3_QAZ_Attack::s_typeInfo,
    &kxPlAct_3_QAZ_NormalAttack::s_typeInfo,
    &kxPlAct_3_QAZ_Attack_L::s_typeInfo,
    &kxPlAct_3_QAZ_Attack_M::s_typeInfo,
    &kxPlAct_3_QAZ_Attack_H::s_typeInfo,
    &kxPlAct_3_QAZ_SPMD_StandSPM_Executability::s_typeInfo,
    &kxPlAct_3_QAZ_SPMD_IsHitSPM17::s_typeInfo,
    &kxPlAct_3_QAZ_SupportAppeal::s_typeInfo,
    &kxPlAct_3_QAZ_SupportLeave::s_typeInfo,
    &kxPlayer_3_QAZ::s_typeInfo,
    &kxStand_3_ZEJ::s_typeInfo,
};
extern const int32_t kxPart3ClassCount = static_cast<int32_t>(sizeof kxPart3ClassTable / sizeof kxPart3ClassTable[0]);
