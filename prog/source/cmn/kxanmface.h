#pragma once
// A facial animation played on coords of its own (a face clump, or the
// clumps its chunk names) and copied, every frame, onto the coords of the
// same name of a target animation: the mirror player that plays the body.

#include <cstdint>

#include "animation/zokxanm.h"
#include "std/zokxvector.h"

class kxAnmMirror;
class zokxClump;
class zokxTgbinDocument;
class zokxTransformNode;

class kxAnmFace : public zokxAnm {
 public:
  kxAnmFace();
  ~kxAnmFace() override;

  // The animation the face is copied onto (not owned); binds at once when
  // a chunk is bound.
  void SetTarget(kxAnmMirror* target);
  kxAnmMirror* GetTarget() const { return target_; }
  // Sets the target and, when the target plays a second clump, makes the
  // face clump over the clump chunk of that name (null: the document's
  // first) in the document. False when no face clump was made.
  bool LoadFaceClump(kxAnmMirror* target, const char* chunkName, zokxTgbinDocument* document);
  // Pairs each of this animation's animated coords with the target's coord
  // of the same name.
  void Bind();

  void Play(zokxChunkAnm* anm) override;
  void PlayFrom(zokxChunkAnm* anm, int32_t frame) override;
  // Copies the face onto the target (rebinding first when the target
  // changed its binding).
  void OnKeysApplied() override;

  struct Binding {
    zokxTransformNode* own = nullptr;
    zokxTransformNode* target = nullptr;
    int32_t enabled = 1;
  };
  const zokxVector<Binding>& GetBindings() const { return bindings_; }
  zokxClump* GetFaceClump() const { return faceClump_; }

  // 0: the target's coords are looked up by their instance names; 1: by
  // their plain names.
  int32_t matchMode = 0;

 private:
  // The face clump plays under the target's second-clump names.
  void PrepareFaceClump();

  kxAnmMirror* target_ = nullptr;
  zokxClump* faceClump_ = nullptr;
  zokxVector<Binding> bindings_;
};
