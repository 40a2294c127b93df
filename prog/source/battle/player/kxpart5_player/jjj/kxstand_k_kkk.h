#pragma once
// The Stand KKK of the JJJ fighter. It replays a special move of its
// fighter on its own: each save records the move just performed, and a
// replay performs the move saved before the latest one (the latest only
// when it is the first), through the Stand's own move of that action id.
// While it replays, its owner cannot guard, switch the style, stand-rush or
// quick-stand, and the Stand's coordinates are those of its replay body
// ("5qex02t0"). During its fighter's super attack it takes a second
// appearance (the super form, "5yux01t0"), which a time stop on its side
// dismisses.

#include <cstdint>
#include <string>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_K_KKK : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  // A recorded move: action id and button.
  struct Replay {
    int32_t actionId = 0;
    int32_t button = 0;
  };
  static constexpr const char* kReplayPrefix = "5qex02t0";
  static constexpr const char* kSuperFormPrefix = "5yux01t0";

  explicit kxStand_K_KKK(kxCharacterManager& manager);
  kxStand_K_KKK();

  // ---- Replay.
  // The previous record becomes the target; a first save is its own target.
  void SaveReplay(int32_t actionId, int32_t button);
  // The target move is requested on the Stand's action manager (forced);
  // once accepted the Stand turns to its "SpecialMove" state.
  void StartReplay();
  // The replay move's begin and end: the flag, and the owner's guard,
  // style, stand-rush and quick-stand actions disabled and enabled again.
  void BeginReplayMode();
  void EndReplayMode();
  // The owner's actions that a replay turns off.
  static constexpr int32_t kBlockedOwnerActions[] = {133, 134, 135, 136, 112, 139, 140};

  // ---- Coordinates qualified by the form: while replaying (or in the
  // second super move) "5qex02t0", in the super form "5yux01t0", else the
  // name as given. A name holding the prefix stays, "t0" is the prefix
  // alone, any other is the prefix, a blank and the name.
  std::string QualifyCoordName(const char* name) const;
  zokxTransformNode* FindCoord(const char* name) const override;
  bool GetCoordPosition(zokxVector3* out, const char* name) const override;

  // The parameter row of fighter 105 while replaying, of fighter 33 in the
  // super form, else the Stand's own.
  const kxPlayerParamRow* GetCharaParam() const override;
  // The idle pose beside the owner, turning while the owner may turn.
  void SyncIdleAnimation(int32_t useSetAnm) override;
  // While replaying the Stand's own condition word as a player.
  void GetConditionFlags(uint32_t* flags) const override;
  // While replaying the Stand keeps its own facing.
  void SetDirectionOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection, int32_t alsoPrevious) override;
  // The idle actions and the combo weights of the second special move.
  void RegisterActions(kxPlayer* opponent) override;
  // "Kkkk1" is the replay move; else the Stand's factory.
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;

  // While replaying the Stand carries its own aura record; in the super
  // form it carries none; otherwise the Stand's aura.
  void StartAura() override;
  // Appear and vanish effects of the replay body; none in the super form.
  void PlayAppearEffect(const zokxVector3* position) override;
  void PlayDisappearEffect(const zokxVector3* position) override;
  // Not shown (no aura, no appear or vanish effect) while its second super
  // move runs; else as the Stand shows.
  bool IsAuraVisible() const override;
  // The Stand of a support fighter keeps its model drawn when it vanishes;
  // any other hides it.
  void HideModel() override;
  // The Stand's own action first; the owner hears the event only while its
  // Stand is enabled, the Stand does not replay and the event is not a
  // landing.
  bool SendActionEvent(int32_t kind, int32_t argument) override;
  // A time stop that begins for the Stand's side while the super form is
  // on sets the time-stop mark and dismisses the Stand.
  void OnEvent(const kxEventRecord* event) override;
  // The movement and round resets clear the records, the replay, the super
  // form and the mark.
  void ResetMoveState() override;
  void ResetStatusForRound() override;

  Replay savedReplay;
  Replay replayTarget;
  // Set while the Stand performs a replayed move.
  int32_t replaying = 0;
  // Set while the Stand shows its super form (only the fighter's
  // super-attack start changes it).
  int32_t ghhaForm = 0;
  // Set when time was stopped on the Stand during the super form; the
  // super attack's end effect is then left out.
  int32_t ghhaFormStopped = 0;

 protected:
  // Into and out of "NoDisp": in the super form without a sound; out of it
  // while replaying with the replay body's own sound.
  int32_t GetNoDispSound(int32_t leaving) const override;

 private:
  void ClearReplayState();
  const char* CoordPrefix() const;
};

// The fighter's Stand when it is a KKK, else null.
kxStand_K_KKK* kxReplayStandOf(const kxPlayer* owner);
