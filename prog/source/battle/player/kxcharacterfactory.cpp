#include "battle/player/kxcharacterfactory.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart1_player/jix/kxplayer_1_jix.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"
#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxpart1_player/yek/kxplayer_1_yek.h"
#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/jox/kxplayer_4_jox.h"
#include "battle/player/kxpart4_player/qij/kxplayer_4_qij.h"
#include "battle/player/kxpart4_player/quk/kxplayer_4_quk.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart4_player/zex/kxplayer_4_zex.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"
#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart8_player/viw/kxplayer_8_viw.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

namespace {
kxCharacterFactory::Override g_override = nullptr;
}  // namespace

template <class T>
kxCharacterBase* kxCharacterFactory::CreateCharacter() {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  T* character = kxNew<T>(*manager);
  if (character == nullptr) return nullptr;
  manager->AddCharacter(character);
  return character;
}

kxCharacterBase* kxCharacterFactory::CreatePlayer() { return CreateCharacter<kxPlayer>(); }

kxCharacterBase* kxCharacterFactory::CreateCharacterBase() { return CreateCharacter<kxCharacterBase>(); }

namespace {

// Slots by character id. Until a style or fighter class exists, its slot
// creates a plain kxPlayer; ids 13 and 14 share one creator, the ids of
// the bare character base create no fighter. The fighters with a HUD meter
// have their classes (what the meters read of them so far).
using C = kxCharacterFactory;
const kxCharacterFactory::Creator kSlots[kxCharacterFactory::kSlotCount] = {
    /*   0 */ C::CreatePlayer,
    C::CreateCharacter<kxPlayer_3_XAW>,
    C::CreateCharacter<kxPlayer_3_WAJ>,
    C::CreateCharacter<kxPlayer_2_WEZ>,
    C::CreateCharacter<kxPlayer_7_QEK>,
    /*   5 */ C::CreateCharacter<kxPlayer_1_YEK>,
    C::CreateCharacter<kxPlayer_2_KIZ>,
    C::CreateCharacter<kxPlayer_1_JIX>,
    C::CreateCharacter<kxPlayer_5_JOQ>,
    C::CreateCharacter<kxPlayer_2_QOK>,
    /*  10 */ C::CreateCharacter<kxPlayer_4_ZEX>,
    C::CreateCharacter<kxPlayer_4_QUK>,
    C::CreateCharacter<kxPlayer_3_YEK>,
    C::CreateCharacter<kxPlayer_2_XEQ>,
    C::CreateCharacter<kxPlayer_2_XEQ>,
    /*  15 */ C::CreateCharacter<kxPlayer_2_ZIV>,
    C::CreateCharacter<kxPlayer_3_QOZ>,
    C::CreateCharacter<kxPlayer_1_QEV>,
    C::CreateCharacter<kxPlayer_2_QAJ>,
    C::CreateCharacter<kxPlayer_3_YIQ>,
    /*  20 */ C::CreateCharacter<kxPlayer_5_ZUJ>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_4_WAZ>,
    C::CreateCharacter<kxPlayer_6_VUJ>,
    C::CreateCharacter<kxPlayer_3_JUQ>,
    /*  25 */ C::CreateCharacter<kxPlayer_3_WEZ>,
    C::CreateCharacter<kxPlayer_6_YEZ>,
    C::CreateCharacter<kxPlayer_5_XEJ>,
    C::CreateCharacter<kxPlayer_3_QAZ>,
    C::CreateCharacter<kxPlayer_4_VIW>,
    /*  30 */ C::CreateCharacter<kxPlayer_4_ZUK>,
    C::CreateCharacter<kxPlayer_4_WUJ>,
    C::CreateCharacter<kxPlayer_5_ZAJ>,
    C::CreateCharacter<kxPlayer_5_YUX>,
    C::CreateCharacter<kxPlayer_7_JOZ>,
    /*  35 */ C::CreateCharacter<kxPlayer_0_VUQ>,
    C::CreateCharacter<kxPlayer_3_KAQ>,
    C::CreateCharacter<kxPlayer_5_WIQ>,
    C::CreateCharacter<kxPlayer_6_ZIJ>,
    C::CreateCharacter<kxPlayer_7_QAV>,
    /*  40 */ C::CreateCharacter<kxPlayer_4_JOX>,
    C::CreateCharacter<kxPlayer_4_QIJ>,
    C::CreateCharacter<kxPlayer_8_VIW>,
    C::CreateCharacter<kxPlayer_6_WEK>,
    C::CreatePlayer,
    /*  45 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  50 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  55 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  60 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  65 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    /*  70 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacterBase,
    C::CreateCharacterBase,
    /*  75 */ C::CreateCharacter<kxPlayer_4_XAW>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_5_JAQ>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_X_WWW>,
    /*  80 */ C::CreatePlayer,
    C::CreateCharacter<kxPlayer_4_QUV>,
    C::CreateCharacter<kxPlayer_6_WEK_QJ>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_1_KOQ>,
    /*  85 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_3_VEJ>,
    C::CreateCharacter<kxPlayer_7_YEK>,
    C::CreateCharacterBase,
    /*  90 */ C::CreatePlayer,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_3_VUZ>,
    C::CreateCharacter<kxPlayer_5_WOJ>,
    C::CreatePlayer,
    /*  95 */ C::CreatePlayer,
    C::CreateCharacter<kxPlayer_5_VOZ>,
    C::CreateCharacter<kxPlayer_6_QAW>,
    // 98 is the id of 5_VOZ's style body, a model the fighter puts on, not a
    // fighter of its own.
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_A_AAA>,
    /* 100 */ C::CreateCharacter<kxPlayer_D_DDD>,
    C::CreateCharacter<kxPlayer_H_HHH>,
    C::CreateCharacter<kxPlayer_P_PPP>,
    C::CreateCharacterBase,
    C::CreatePlayer,
    /* 105 */ C::CreateCharacter<kxPlayer_J_JJJ>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_F_FFF>,
    C::CreatePlayer,
    C::CreateCharacter<kxPlayer_T_TTT>,
    /* 110 */ C::CreateCharacterBase,
};

}  // namespace

kxCharacterFactory::Creator kxCharacterFactory::GetCreator(int32_t charaId) {
  if (charaId < 0 || charaId >= kSlotCount) return nullptr;
  return kSlots[charaId];
}

kxCharacterBase* kxCharacterFactory::Create(int32_t charaId) {
  if (g_override != nullptr) return g_override(charaId);
  const Creator creator = GetCreator(charaId);
  return creator != nullptr ? creator() : nullptr;
}

void kxCharacterFactory::Destroy(kxCharacterBase* character) {
  if (character == nullptr) return;
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  const uint32_t id = character->GetId();
  if (manager != nullptr && manager->Find(id) == character) {
    manager->Remove(id);
    return;
  }
  kxDelete(character);
}

void kxCharacterFactory::SetOverride(Override creator) { g_override = creator; }

kxCharacterFactory::Override kxCharacterFactory::GetOverride() { return g_override; }
