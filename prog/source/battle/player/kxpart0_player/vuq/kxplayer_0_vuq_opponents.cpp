// The fighter's rule of powered opponents: by the opponent's character id,
// the class the opponent must be of and the state that counts as powered.
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"

namespace {

constexpr int32_t kNoRule = -1;

int32_t Powered(bool on) { return on ? 1 : 0; }
bool HoldsItem(const kxPlayer& p) { return p.itemStock.GetCount(0) > 0; }
bool InMode(int32_t mode) { return mode == 1 || mode == 2; }

// The opponent as class T: the test's verdict, or no rule when the class
// does not match the row.
template <class T, int32_t (*Test)(const T&)>
int32_t Rule(const kxPlayer& opponent) {
  const T* typed = IsKindOf<const T>(&opponent);
  return typed != nullptr ? Test(*typed) : kNoRule;
}

int32_t WajPowered(const kxPlayer_3_WAJ& p) { return Powered(p.bunshinActive != 0); }
template <class T>
int32_t ItemPowered(const T& p) {
  return Powered(HoldsItem(p));
}
int32_t KizPowered(const kxPlayer_2_KIZ& p) { return Powered(p.windFeelActive != 0 || InMode(p.GetModeState())); }
int32_t XeqPowered(const kxPlayer_2_XEQ& p) { return Powered(InMode(p.GetModeState()) || p.ultimateActive != 0); }
int32_t QevPowered(const kxPlayer_1_QEV& p) { return Powered(p.lastRippleActive != 0); }
int32_t QajPowered(const kxPlayer_2_QAJ& p) { return Powered(InMode(p.GetModeState())); }
int32_t ZujPowered(const kxPlayer_5_ZUJ& p) { return Powered(p.IsZovidad()); }
int32_t VujPowered(const kxPlayer_6_VUJ& p) { return Powered((p.sealMask & 0x6) != 0); }
int32_t JuqPowered(const kxPlayer_3_JUQ& p) { return Powered(p.bonusFlag != 0); }
int32_t XejPowered(const kxPlayer_5_XEJ& p) { return Powered(p.IsStandDistorted()); }
int32_t Viw4Powered(const kxPlayer_4_VIW& p) { return Powered(p.fury != 0); }
int32_t ZukPowered(const kxPlayer_4_ZUK& p) {
  const kxStand_4_KEZ* kez = p.GetKez();
  return Powered(kez != nullptr && kez->electricLevel == 4);
}
int32_t ZajPowered(const kxPlayer_5_ZAJ& p) { return Powered(p.m_hhaActive != 0); }
int32_t VuqPowered(const kxPlayer_0_VUQ& p) { return Powered(p.powerOn == 1); }
int32_t WiqPowered(const kxPlayer_5_WIQ& p) { return Powered(p.revived != 0); }
// 1 and 2 are powered, 0 is not; higher states leave the flag as it is.
int32_t WekPowered(const kxPlayer_6_WEK& p) {
  if (p.standMode == 0) return 0;
  return InMode(p.standMode) ? 1 : kNoRule;
}
int32_t WwwPowered(const kxPlayer_X_WWW& p) { return Powered(p.poweredUp != 0); }
int32_t QuvPowered(const kxPlayer_4_QUV& p) { return Powered(p.standHairMode != 0 || p.whiteHair != 0); }
int32_t VejPowered(const kxPlayer_3_VEJ& p) { return Powered(p.magnetLevel == 2); }
int32_t YekPowered(const kxPlayer_7_YEK& p) { return Powered(HoldsItem(p) || p.GetModeWord() == 1); }
int32_t VozPowered(const kxPlayer_5_VOZ& p) { return Powered(p.m_hhaMode != 0); }
int32_t AaaPowered(const kxPlayer_A_AAA& p) { return Powered(p.weaponMode == 1); }
int32_t HhhPowered(const kxPlayer_H_HHH& p) { return Powered(p.GetStyleWord() != 0); }
int32_t PppPowered(const kxPlayer_P_PPP& p) { return Powered(HoldsItem(p) || p.powerUpActive != 0); }
int32_t TttPowered(const kxPlayer_T_TTT& p) { return Powered(p.disasterLevel == 2); }

struct OpponentRow {
  int32_t charaId;
  int32_t (*rule)(const kxPlayer& opponent);
};

const OpponentRow kOpponents[] = {
    {2, &Rule<kxPlayer_3_WAJ, WajPowered>},
    {4, &Rule<kxPlayer_7_QEK, ItemPowered<kxPlayer_7_QEK>>},
    {6, &Rule<kxPlayer_2_KIZ, KizPowered>},
    {13, &Rule<kxPlayer_2_XEQ, XeqPowered>},
    {17, &Rule<kxPlayer_1_QEV, QevPowered>},
    {18, &Rule<kxPlayer_2_QAJ, QajPowered>},
    {20, &Rule<kxPlayer_5_ZUJ, ZujPowered>},
    {23, &Rule<kxPlayer_6_VUJ, VujPowered>},
    {24, &Rule<kxPlayer_3_JUQ, JuqPowered>},
    {27, &Rule<kxPlayer_5_XEJ, XejPowered>},
    {29, &Rule<kxPlayer_4_VIW, Viw4Powered>},
    {30, &Rule<kxPlayer_4_ZUK, ZukPowered>},
    {32, &Rule<kxPlayer_5_ZAJ, ZajPowered>},
    {34, &Rule<kxPlayer_7_JOZ, ItemPowered<kxPlayer_7_JOZ>>},
    {35, &Rule<kxPlayer_0_VUQ, VuqPowered>},
    {37, &Rule<kxPlayer_5_WIQ, WiqPowered>},
    {39, &Rule<kxPlayer_7_QAV, ItemPowered<kxPlayer_7_QAV>>},
    {43, &Rule<kxPlayer_6_WEK, WekPowered>},
    {79, &Rule<kxPlayer_X_WWW, WwwPowered>},
    {81, &Rule<kxPlayer_4_QUV, QuvPowered>},
    {87, &Rule<kxPlayer_3_VEJ, VejPowered>},
    {88, &Rule<kxPlayer_7_YEK, YekPowered>},
    {91, &Rule<kxPlayer_7_YEK, YekPowered>},
    {96, &Rule<kxPlayer_5_VOZ, VozPowered>},
    {98, &Rule<kxPlayer_5_VOZ, VozPowered>},
    {99, &Rule<kxPlayer_A_AAA, AaaPowered>},
    {101, &Rule<kxPlayer_H_HHH, HhhPowered>},
    {102, &Rule<kxPlayer_P_PPP, PppPowered>},
    {109, &Rule<kxPlayer_T_TTT, TttPowered>},
};

}  // namespace

int32_t kxPlayer_0_VUQ::IsOpponentPowered(const kxPlayer& opponent) {
  const int32_t id = opponent.GetCharaId();
  for (const OpponentRow& row : kOpponents)
    if (row.charaId == id) return row.rule(opponent);
  return kNoRule;
}
