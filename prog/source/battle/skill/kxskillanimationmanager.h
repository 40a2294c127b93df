#pragma once
// Everything a skill object shows goes through its animation manager: the
// model (a kxSkillDraw) with the animation each action names, the
// fighter's costume parts swapped into that model, the effects and
// letterings each action adds with their placement every frame, the
// visibility and pause of the model's particle root and effect, the
// near-camera fade-out and the draw.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "std/zokxlist.h"
#include "std/zokxstring.h"

class kxGameObjectSkill;
class kxSkillActionDef;
class kxSkillDefinition;
class kxSkillDraw;
class kxUiSoundEffect;
class zokxChunkAnm;
class zokxClump;
class zokxTransformNode;

class kxSkillAnimationManager {
 public:
  // One effect an action added: its handle (-1 none or refused) and how it
  // follows the model.
  struct AddedEffect {
    int32_t handle = -1;
    int32_t attach = 0;
    zokxString coord;
    int32_t loop = 0;
    zokxVector3 scale{1.0f, 1.0f, 1.0f};
  };
  // One lettering an action added; `name` points into the action's entry.
  struct Lettering {
    kxUiSoundEffect* instance = nullptr;
    const char* name = nullptr;
    int32_t attach = 0;
    zokxString coord;
    int32_t loop = 0;
    float scale = 1.0f;
  };

  // The effect ids of a reflection and of a clash, and the clash's sound.
  static constexpr int32_t kReflectEffect = 140;
  static constexpr int32_t kClashEffect = 20;
  static constexpr int32_t kClashSound = 24;
  // The one added effect whose matrix takes the entry's scale at start.
  static constexpr int32_t kScaledStartEffect = 306;
  // The skill whose particle root and effect follow the object's scale.
  static constexpr uint32_t kScaledSkill = 0x3a4291c0u;
  // Without a bounding volume the effects hide when the camera is nearer.
  static constexpr float kNearCameraDistance = 100.0f;

  kxSkillAnimationManager() = default;
  virtual ~kxSkillAnimationManager();
  kxSkillAnimationManager(const kxSkillAnimationManager&) = delete;
  kxSkillAnimationManager& operator=(const kxSkillAnimationManager&) = delete;

  // No model, pattern 0 (the lists are emptied by the skill's release).
  void Reset();

  // ---- the model's animation
  // The action's animation for the skill's variant (0 normal, 1 mirror, 2
  // character-specific) with the fighter's costume parts. An inheriting
  // action, an index beyond the action's count or a chunk that no loaded
  // file of the skill holds leaves the model as it is.
  void LoadActionAnimation(const kxGameObjectSkill& skill, const kxSkillActionDef& action,
                           const kxSkillDefinition* definition);
  // Plays `anm` on the model (made on first use) with the play mode, then
  // the pattern: the stage's index with `useStageTexture`, else the model
  // pattern byte. A null chunk changes nothing.
  void SetModelAnimation(zokxChunkAnm* anm, int32_t useStageTexture, int32_t mode);
  // Registers the clump `clumpName` of the loaded file `path` with the
  // model under the name replacement; -1 when the file is not loaded, the
  // clump is missing or the model refuses it.
  int32_t AttachCostumePart(const char* anmName, const char* replaceFrom, const char* replaceTo, const char* path,
                            const char* clumpName);
  // The per-frame matrix, the animation advanced by `step` time units and
  // the springs stepped over the stage's start height.
  void Update(const kxGameObjectSkill& skill, int32_t step);
  void SetAnimationTime(int32_t frame);
  void SetAnimationSpeed(float speed);
  bool IsAnimationFinished() const;

  // ---- added effects and letterings
  void StartAddedEffects(const kxSkillActionDef& action);
  void PlaceAddedEffects();
  void StopAddedEffects();
  void StartLetterings(const kxSkillActionDef& action);
  void UpdateLetterings(const kxGameObjectSkill& skill);
  void RemoveLetterings();
  void DeleteModel();

  // ---- visibility
  void Hide();
  void Show(bool wasHidden);
  void Suspend(bool particles, bool effect);
  void Resume(bool particles, bool effect, bool wasHidden);
  void KillParticles();
  void Draw(kxGameObjectSkill& skill);

  // ---- queries
  bool GetModelMatrix(zokxMatrix44* out) const;
  bool GetCoordMatrix(const char* name, zokxMatrix44* out) const;
  bool GetCoordPosition(const char* name, zokxVector3* out) const;
  // The model's coordinate of that name; null without model or name.
  zokxTransformNode* FindCoord(const char* name) const;

  void PlayReflectEffect(const kxGameObjectSkill& skill);
  // The effect and sound of two skills cancelling each other out.
  void PlayClashEffect(const kxGameObjectSkill& skill);

  kxSkillDraw* GetModel() const { return model_; }
  const zokxList<AddedEffect>& GetAddedEffects() const { return addedEffects_; }
  const zokxList<Lettering>& GetLetterings() const { return letterings_; }

  uint8_t modelPattern = 0;

 private:
  // The named coordinate's world matrix, else the model's root matrix.
  zokxMatrix44 CoordOrRoot(const zokxString& name) const;
  void SetEffectsHidden(bool hidden);
  kxUiSoundEffect* SpawnLettering(const char* name, const zokxString& coord, float scale) const;
  // Takes the costume clumps off the model and deletes them.
  void ClearCostumeClumps();

  kxSkillDraw* model_ = nullptr;
  zokxList<AddedEffect> addedEffects_;
  zokxList<Lettering> letterings_;
  // The costume clumps registered with the model; the manager owns them.
  zokxList<zokxClump*> costumeClumps_;
};
