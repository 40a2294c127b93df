#pragma once
// What the models of a loaded user-interface part show, as the screens'
// capture check sees them: per model of its clumps (a clump part's own, an
// animation part's bound ones), whether its texture is a picture or one
// flat colour (the render bridge's own test of a texture container's
// entry). A ScopedPartPictures held while the files load notes each
// texture created (and passes the creation on to the texture services it
// found installed).
#include <cstdint>
#include <map>
#include <vector>

#include "animation/zokxanmbase.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "renderbridge/zorxarchive.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxtexturecontainer.h"
#include "renderbridge/zorxtextureimage.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureservices.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"

namespace testsupport {

class ScopedPartPictures {
 public:
  ScopedPartPictures() : previous_(&zokxGetTextureServices()), services_(*previous_) {
    current_ = this;
    services_.createTextures = [](const void* container, uint32_t size, uint32_t baseId, uint32_t flags, int32_t fourth,
                                  uint64_t sizes[3]) -> int32_t {
      current_->Note(container, size, baseId, flags);
      return current_->previous_->createTextures != nullptr
                 ? current_->previous_->createTextures(container, size, baseId, flags, fourth, sizes)
                 : 0;
    };
    zokxSetTextureServices(&services_);
  }
  ~ScopedPartPictures() {
    zokxSetTextureServices(previous_);
    current_ = nullptr;
  }
  ScopedPartPictures(const ScopedPartPictures&) = delete;
  ScopedPartPictures& operator=(const ScopedPartPictures&) = delete;

  // The texture of the id: 0 a picture, 1 one flat colour, 2 one
  // see-through colour, -1 none noted.
  static int FlatKind(uint32_t id) {
    if (current_ == nullptr) return zorxDrawnPart::kNoTexture;
    const auto found = current_->flat_.find(id);
    return found != current_->flat_.end() ? found->second : zorxDrawnPart::kNoTexture;
  }

 private:
  void Note(const void* container, uint32_t size, uint32_t baseId, uint32_t flags) {
    zorxTextureContainer reader;
    if (!zorxSerializable::Load(reader, container, size, 0) && !zorxSerializable::Load(reader, container, size, 1))
      return;
    for (size_t i = 0; i < reader.entries.size(); ++i)
      flat_[(flags & 1) ? baseId + static_cast<uint32_t>(i) : reader.entries[i].TextureId()] =
          zorxFlatColourOfEntry(reader.entries[i]);
    reader.ReleasePixels();
  }

  static inline ScopedPartPictures* current_ = nullptr;
  const zokxTextureServices* previous_;
  zokxTextureServices services_;
  std::map<uint32_t, int> flat_;
};

// Per model of the part (level 0), the flat kind of its first textured
// material's texture (ScopedPartPictures::FlatKind; -1 for no texture).
inline std::vector<int> PartTextureKinds(kxUiObject* part) {
  std::vector<zokxClump*> clumps;
  if (auto* anm = dynamic_cast<kxUiAnm*>(part)) {
    if (const zokxAnmCore* player = anm->GetPlayer())
      for (const zokxAnmEntry& e : player->entries)
        if (e.clump != nullptr) clumps.push_back(e.clump);
  } else if (auto* clump = dynamic_cast<kxUiClump*>(part)) {
    if (clump->GetClump() != nullptr) clumps.push_back(clump->GetClump());
  }
  std::vector<int> kinds;
  for (zokxClump* c : clumps)
    for (uint32_t i = 0; i < c->GetModelCount(0); ++i) {
      const zokxModel* model = c->GetModel(i, 0);
      if (model == nullptr) continue;
      int kind = zorxDrawnPart::kNoTexture;
      for (const zokxMaterial* material : model->materialObjects) {
        const zokxChunkTexture* texture = material != nullptr ? material->GetTexture(0, 0) : nullptr;
        if (texture != nullptr) {
          kind = ScopedPartPictures::FlatKind(texture->GetId());
          break;
        }
      }
      kinds.push_back(kind);
    }
  return kinds;
}

}  // namespace testsupport
