#pragma once
// The two bomb Stands WIJ01 (character id 69, of the fighter JOX) and
// WIJ02 (id 70, of QIJ) on their common base, the bomb holder. The Stand
// keeps at most one bomb: the skill object its positioned motion events
// make ("ME_ENTRY_SKILL_ANY"). A new bomb replaces the old one (the old one
// fires its phase 1 while it still acts for the Stand's side); its motion
// commands ("ME_GENERIC_TIMING": the record's mode word is the command's
// kind, a0 its number) detonate it (kind 1: phase 0), hold a pending number
// for the next object (kind 4: numbers of 10 and more hand the object to
// TakeSkillObject instead of making it the bomb) and let it vanish
// ("RELEASE_BOM"). The move reset removes it silently; the round reset
// forgets it. Other fighters' hit rules tell the two Stands' hits apart by
// these classes.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxGameObjectSkill;

class kxStand_4_WIJ_Base : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  // Motion-command kinds and the first pending number that is no bomb.
  static constexpr int32_t kDetonateKind = 1;
  static constexpr int32_t kPendingKind = 4;
  static constexpr int32_t kTakenNumber = 10;

  explicit kxStand_4_WIJ_Base(kxCharacterManager& manager);
  kxStand_4_WIJ_Base();
  ~kxStand_4_WIJ_Base() override = default;

  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;

  // Silent: the bomb vanishes at once; else it fires phase 1. The
  // bomb id is -1 afterwards either way.
  virtual void RemoveBomb(bool silent);
  // An object made while the pending number was 10 or more.
  virtual void TakeSkillObject(int32_t number, kxGameObjectSkill* object) { (void)number, (void)object; }

  bool HasBomb() const;
  // The bomb object while its id resolves, else null.
  kxGameObjectSkill* GetBomb() const;
  // Phase 0 on the bomb ("SCM_4JOX_SPATK_01" as its attack name for id
  // 69's); the bomb id is -1 afterwards.
  void DetonateBomb();

  int32_t bombId = -1;
  int32_t pendingNumber = 0;

 private:
  void Construct();
};

class kxStand_4_WIJ01 : public kxStand_4_WIJ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 69;

  explicit kxStand_4_WIJ01(kxCharacterManager& manager) : kxStand_4_WIJ_Base(manager) {}
  kxStand_4_WIJ01() = default;

  // The left hand holds the bomb switch (parts "lefthand02") during the
  // owner's super-attack start, else the open hand ("lefthand01").
  void UpdateBookPages(int32_t arg) override;
  void RegisterActions(kxPlayer* opponent) override;
};
