#pragma once
// An animation player for animations shared between models: their coord
// names carry a generic prefix, and the mirror plays them on one particular
// model. It binds the animation's entries to a target clump whose objects
// are found through a name replacement and a name suffix, can switch
// between that target and a second clump, reflects the animation's root
// across a world plane (mode 1), keeps extra clumps (attachments) bound to
// the same animation, and keeps effects placed on coords of the model even
// when a rebinding replaces the coords.
//
// Every name the mirror keeps lives in a buffer of kNameSize characters
// with its terminator; a call whose name, or a name derived from it (a
// suffix appended, a rewritten clump name), does not fit is refused and
// changes nothing.

#include <cstdint>

#include "animation/zokxanm.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class zokxChunk;
class zokxChunkClump;
class zokxClump;
class zokxObjectTable;
class zokxTgbinDocument;
class zokxTransformNode;

class kxAnmMirror : public zokxAnm {
 public:
  static constexpr uint32_t kNameSize = 128;

  kxAnmMirror();
  ~kxAnmMirror() override;

  // Takes the document, the clump name, the root coord's name and the
  // optional suffix; builds the target clump over the clump chunk named
  // clump name + suffix. False (and nothing kept) without a document or
  // that chunk, or when a name does not fit.
  bool Setup(zokxTgbinDocument* document, const char* clumpName, const char* rootName, const char* suffix);
  // Setup on the loaded document of `path`; false when it is not loaded.
  bool SetupFromPath(const char* path, const char* clumpName, const char* rootName, const char* suffix);
  // The second clump and its replacement pair: equal texts remove it,
  // otherwise the clump chunk of that name in the document (when found)
  // becomes the second clump. False when a name does not fit.
  bool SetSecondClump(const char* replaceFrom, const char* replaceTo, const char* chunkName,
                      zokxTgbinDocument* document);
  // Mode 1 plays on the target clump and reflects the root; any other mode
  // plays on the second clump (when there is one) or on clumps of the
  // animation's own.
  void SetMode(int32_t mode);
  int32_t GetMode() const { return mode_; }

  // Attachments: extra clumps played by the same animation. Each returns
  // the clump key, -1 when the clump is registered already, when the
  // document or the chunk is missing, or when a derived name does not fit
  // (a clump made for the call is deleted again).
  intptr_t AddAttachment(const char* name, const char* replaceFrom, const char* replaceTo, zokxClump* clump,
                         int32_t owned, int32_t reAdd);
  intptr_t AddAttachmentFromFile(const char* name, const char* replaceFrom, const char* replaceTo, const char* path,
                                 const char* chunkName, int32_t flag);
  intptr_t AddAttachmentFromChunk(const char* name, const char* replaceFrom, const char* replaceTo, const char* path,
                                  const char* chunkName);
  void ClearAttachments();
  // One attachment: its name and replacement pair, its clump, whether the
  // mirror owns it and whether each binding removes it from the animation
  // until the clumps are attached again.
  struct AttachmentRecord {
    zokxString name;
    zokxString replaceFrom;
    zokxString replaceTo;
    zokxClump* clump = nullptr;
    int32_t owned = 0;
    int32_t reAdd = 0;
    intptr_t key = -1;
  };
  uint32_t GetAttachmentCount() const { return static_cast<uint32_t>(attachments_.size()); }
  // The attachment at `index` in the order added; null outside.
  const AttachmentRecord* GetAttachment(uint32_t index) const {
    return index < attachments_.size() ? &attachments_[index] : nullptr;
  }

  // Effects placed on a coord (and moved to a second coord's position) of
  // the model every frame.
  void AddEffect(int32_t handle, zokxTransformNode* coord, zokxTransformNode* second);
  // 0 when the handle's record was removed, else the handle.
  int32_t RemoveEffect(int32_t handle);
  void ClearEffects();
  uint32_t GetEffectCount() const { return static_cast<uint32_t>(effects_.size()); }
  // Pauses or resumes every effect and the animation's own particle root
  // and effect; false (nothing done) when the value is the stored one.
  bool SetPaused(bool on);
  // Moves the particle roots of the effects and of the animation by the
  // root's last movement; with flag 1 the effects themselves as well.
  void CarryEffects(int32_t flag);
  // Places every effect on its coord (see the .cpp).
  void FollowEffects();

  // A replacement and suffix given to the target clump. False without a
  // target clump or texts, or when a text does not fit.
  bool SetExtraReplacement(const char* replaceFrom, const char* replaceTo, const char* suffix);
  intptr_t AddClump(const char* name, const char* replaceFrom, const char* replaceTo, zokxClump* clump) {
    return zokxAnm::AddClump(name, replaceFrom, replaceTo, clump);
  }
  // Every clump of the animation starts its springs from its current pose.
  void SettleDynamics();
  // The coord of this name keeps its unreflected matrix (and is left out of
  // face bindings); settable once. False when set already, for null or a
  // name that does not fit.
  bool SetMatchName(const char* name);

  // M' = S_plane x M x S_flip: a reflection across the world plane normal
  // to the plane axis, then a flip of one axis that makes the basis
  // right-handed again. Values outside 1-3 skip a step.
  void Reflect(zokxMatrix44& m) const;
  // The per-frame step before the clumps update (see the .cpp).
  void PreUpdate();

  bool IsReady() const { return ready_ != 0; }
  bool IsChanged() const { return changed_ != 0; }
  bool HasSecondClump() const { return secondClumpFlag_ != 0; }
  bool HasMatchName() const { return matchFlag_ != 0; }
  const char* GetMatchName() const { return matchName_; }
  const char* GetSecondFrom() const { return secondFrom_; }
  const char* GetSecondTo() const { return secondTo_; }
  zokxClump* GetTargetClump() const { return target_; }
  zokxClump* GetSecondClump() const { return second_; }
  // The root coord found by the last PreUpdate (mode 1), or null.
  zokxTransformNode* GetRoot() const { return root_; }
  const zokxMatrix44& GetReflectedRoot() const { return reflectedRoot_; }
  const zokxMatrix44& GetUnreflectedRoot() const { return unreflectedRoot_; }

  // ---- player hooks ----
  void SetAnm(zokxChunkAnm* anm, int32_t frame) override;
  void Draw() override;
  void OnKeysApplied() override { PreUpdate(); }
  bool ClearsNameReplacement() override;
  void* CreateMissingObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                            zokxObjectTable* table) override;
  void* CreateMissingAttachedObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                    zokxObjectTable* table) override;
  bool AcceptTargetClump(zokxClump* target, const zokxChunkMapEntry* clumpRef) override;
  const char* GetNameSuffix() override { return suffixFlag_ != 0 ? suffix_ : nullptr; }

  int32_t reflectPlane = 1;  // 1 x, 2 y, 3 z, other: none
  int32_t axisFlip = 4;      // 1 x, 2 y, 3 z, other: none
  // 0: coords whose names begin with "1cmn01t0" are the reflected roots;
  // 1: "0cmn01t0" is tried as well.
  int32_t rootChoice = 0;
  // Directional lights of the animation are reflected too.
  int32_t objectReflect = 0;
  // A target clump named "6wuk01bod1" binds to the entry "6wuk01bod1_f".
  int32_t specialPair = 0;
  // 1 while the owning fighter's super-attack cinematic plays (its start
  // sets it, its end clears it); 0 otherwise.
  int32_t cinematicMode = 0;

 private:
  struct EffectRecord {
    int32_t handle = -1;
    int32_t counter = 0;
    int32_t grace = 0;
    zokxTransformNode* coord = nullptr;
    zokxTransformNode* second = nullptr;
    zokxString coordName;
    zokxString secondName;
  };
  // Tables (with their clumps) of an earlier binding that the effects
  // listed may still use.
  struct RebindRecord {
    zokxVector<int32_t> handles;
    struct Held {
      zokxClump* clump;
      zokxObjectTable* table;
    };
    zokxVector<Held> held;
  };

  void ApplyMode();
  void Rebind(zokxChunkAnm* anm, int32_t frame);
  // Frees the records none of whose effects runs any more (all with
  // `everything`).
  void ReleaseRebindRecords(bool everything);
  void BindAttachments();
  void ReattachAttachments();
  // Unbinds the animation when one of its entries plays on `clump`, which
  // is about to be deleted.
  void ForgetClump(zokxClump* clump);
  void DestroyClump(zokxClump*& clump);
  zokxTransformNode* FindCoordByName(const char* name) const;
  // The object-lookup hooks: the key looked up with the second clump's
  // pair swapped into the table (and then with the table's own pair).
  void* FindWithSecondPair(const zokxChunkType* type, const zokxChunkKey& key, zokxObjectTable* table,
                           bool fallBack) const;
  // The per-frame reflection of the root and the top coords (mode 1).
  void ReflectCoords();
  void EndEffect(int32_t handle);
  intptr_t AttachChunk(const char* name, const char* replaceFrom, const char* replaceTo, zokxChunk* chunk,
                       const char* suffix, int32_t reAdd);

  int32_t mode_ = 0;
  int32_t appliedMode_ = 0;
  int32_t ready_ = 0;
  int32_t drawn_ = 0;
  zokxTgbinDocument* document_ = nullptr;
  zokxTgbinDocument* secondDocument_ = nullptr;
  zokxChunkClump* clumpChunk_ = nullptr;
  zokxClump* target_ = nullptr;
  zokxClump* spare_ = nullptr;
  zokxClump* second_ = nullptr;
  zokxChunkAnm* lastAnm_ = nullptr;
  int32_t lastMode_ = 0;
  int32_t changed_ = 0;
  int32_t suffixFlag_ = 0;
  int32_t paused_ = 0;
  int32_t secondClumpFlag_ = 0;
  int32_t matchFlag_ = 0;
  zokxVector3 rootPosition_{0.0f, 0.0f, 0.0f};
  zokxVector3 previousRootPosition_{0.0f, 0.0f, 0.0f};
  int32_t counter_ = 0;
  zokxTransformNode* root_ = nullptr;
  zokxMatrix44 reflectedRoot_;
  zokxMatrix44 unreflectedRoot_;

  char clumpName_[kNameSize] = {};
  char rootName_[kNameSize] = {};
  char suffix_[kNameSize] = {};
  char clumpSuffixed_[kNameSize] = {};
  char rootSuffixed_[kNameSize] = {};
  char extraFrom_[kNameSize] = {};
  char extraTo_[kNameSize] = {};
  char extraSuffix_[kNameSize] = {};
  char attachedSuffix_[kNameSize] = {};
  char matchName_[kNameSize] = {};
  char secondFrom_[kNameSize] = {};
  char secondTo_[kNameSize] = {};
  char rewrittenClumpName_[kNameSize] = {};
  char secondChunkName_[kNameSize] = {};

  zokxVector<RebindRecord> rebinds_;
  zokxVector<EffectRecord> effects_;
  zokxVector<AttachmentRecord> attachments_;
  int32_t attachmentsBound_ = 0;
};
