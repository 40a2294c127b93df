#pragma once
// Everything a skill object shows goes through its animation manager: the
// model with the animation each action names, the effects and letterings
// each action adds, their placement, visibility and drawing. This is the
// manager's least form: it keeps the model pattern and the visibility and
// has no model yet, so every request that needs one does nothing.

#include <cstdint>

#include "math/zokxmatrix.h"

class kxGameObjectSkill;
class kxSkillActionDef;

class kxSkillAnimationManager {
 public:
  kxSkillAnimationManager() = default;
  virtual ~kxSkillAnimationManager() = default;
  kxSkillAnimationManager(const kxSkillAnimationManager&) = delete;
  kxSkillAnimationManager& operator=(const kxSkillAnimationManager&) = delete;

  // The model's world matrix; false without a model.
  bool GetModelMatrix(zokxMatrix44* /*out*/) const { return false; }
  // Loads the action's animation for the variant (0 normal, 1 mirror, 2
  // character-specific).
  void LoadAction(const kxGameObjectSkill& /*skill*/, const kxSkillActionDef& /*action*/, int32_t /*variant*/) {}
  // Advances the model by `step` time units.
  void Update(const kxGameObjectSkill& /*skill*/, int32_t /*step*/) {}
  // Places the attached effects and updates the letterings.
  void PlaceAttachments(const kxGameObjectSkill& /*skill*/) {}
  void StartAdded(const kxGameObjectSkill& /*skill*/, const kxSkillActionDef& /*action*/) {}
  void StopAdded() {}
  void RemoveLetterings() {}
  void DeleteModel() {}
  void KillParticleRoot() {}
  void PlayReflectEffect(const kxGameObjectSkill& /*skill*/) {}
  // The effect and sound of two skills cancelling each other out.
  void PlayClashEffect(const kxGameObjectSkill& /*skill*/) {}
  void Hide() { hidden = 1; }
  void Show() { hidden = 0; }
  void Draw(const kxGameObjectSkill& /*skill*/) {}
  // The model's animation has played to its end.
  bool IsAnimationEnded() const { return false; }
  // The world matrix of the model's coordinate `name`; false without one.
  bool GetCoordMatrix(const char* /*name*/, zokxMatrix44* /*out*/) const { return false; }
  // Stops the particles of the model.
  void KillParticles() {}

  uint8_t modelPattern = 0;
  int32_t hidden = 0;
};
