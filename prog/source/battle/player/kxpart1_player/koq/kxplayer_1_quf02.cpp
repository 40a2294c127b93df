#include "battle/player/kxpart1_player/koq/kxplayer_1_quf02.h"

#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_1_QUF02, "kxPlayer_1_QUF02", kxCharacter_Member);

kxPlayer_1_QUF02::kxPlayer_1_QUF02(kxCharacterManager& manager) : kxCharacter_Member(manager) {
  // Medium, heavy, the second special move light, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  kxPlayer_1_KOQ::PlaceMemberDefault(*this);
}

void kxPlayer_1_QUF02::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                   const kxDuelInput* sideSetting, bool isSupport) {
  // The member's model and motions come with its owner's files.
  if (m_charaFiles == nullptr && owner != nullptr) m_charaFiles = owner->GetCharaFileSet();
  kxCharacter_Member::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  kxPlayer_1_KOQ::PlaceMemberDefault(*this);
}

void kxPlayer_1_QUF02::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_1_KOQ::ExecMemberJumpCommand(*this, event);
  kxCharacter_Member::ExecMotionCommand(event, next);
}

int32_t kxPlayer_1_QUF02::IsSwitchingOut() const {
  const kxPlayer_1_KOQ* koq = kxPlayer_1_KOQ::OwnerOf(*this);
  return koq != nullptr && koq->GetStyleIndex() == 0 ? 1 : 0;
}
