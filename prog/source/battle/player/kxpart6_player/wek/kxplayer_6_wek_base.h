#pragma once
// The common base of both forms of the Stand fighter of character id 43:
// disc items are in play from its set-up on, and at a round reset its
// current Stand is put away and its hit shapes are built again for the
// fighter's side. Each form makes and deletes its own Stands; the base only
// forgets the style's Stand before the style goes.

#include <cstdint>
#include <initializer_list>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxGameObjAttachDraw;

class kxPlayer_6_WEK_Base : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  // The item kind of the discs.
  static constexpr int32_t kDiscKind = 1;

  explicit kxPlayer_6_WEK_Base(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_6_WEK_Base() = default;
  ~kxPlayer_6_WEK_Base() override;

  // The style's commands; every command counts as handled.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetStatusForRound() override;

 protected:
  // The first four combo routes of a Stand mode (0 QEZ, 1 WUK, 2 JEV),
  // without and with the Stand out.
  void SetModeRoutes(int32_t mode);
  // The QEZ look on the fighter's model (its parts shown, the other look's
  // hidden), or the other look; each part with its "_f" twin.
  void ShowQezLook(bool qezLook);
  // One part of the fighter's model and its "_f" twin.
  void ShowLookPart(const char* part, bool show);
  // The same for the face parts of the clone.
  static void ShowQezCloneFace(kxGameObjAttachDraw& clone, bool qezLook);
  // The computer's keys of the fighter's distance, the opponent's action
  // and its own damage, which both forms ask first.
  void AddCommonCpuKeys(zokxVector<uint32_t>* keys) const;
  // One disc from the duel's pool, then the opponent's (an opponent left
  // without any gets `conditionId`); once a disc is held, the conditions
  // `ended` end here and the disc-held flag is set.
  void TakeDiscs(int32_t conditionId, std::initializer_list<int32_t> ended);
};
