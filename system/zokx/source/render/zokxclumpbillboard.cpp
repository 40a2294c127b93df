// The clump's billboard stepping (model/zokxclump.h): billboards live with
// the animation code, which the model folder does not include.
#include "animation/zokxchunkbillboard.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "tgbin/zokxtgbindocument.h"

void zokxClump::StepBillboards(uint32_t ticks) {
  if (chunk == nullptr || chunk->version < 100 || groupCount == 0) return;
  const Group& level = groups[0];
  for (uint32_t i = 0; i < level.count; ++i) {
    zokxModel* m = level.models[i];
    if (m == nullptr || m->entry == nullptr || m->entry->GetType() != &zokxChunkTypeBillboard) continue;
    auto* billboard = static_cast<zokxBillboard*>(m);
    // Advance stands still while the coord chain's visibility is not 1.
    billboard->Advance(ticks);
    billboard->Update(false);
  }
}
