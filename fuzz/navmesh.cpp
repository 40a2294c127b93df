// Prebuilt navigation data of either kind: any block loads into a mesh or
// is refused with nothing of it left, and a loaded mesh takes the flag,
// area, obstacle and off-mesh operations the stage runs on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "math/kxrecastnavigation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (4u << 20)) return 0;
  // Detour reads the tiles in place: a 4-byte aligned copy, as files load.
  std::vector<uint32_t> block((size + 3) / 4);
  if (size > 0) __builtin_memcpy(block.data(), data, size);
  kxRecastNavigation nav;
  if (!nav.Load(block.data(), size)) {
    if (nav.GetNavMesh() != nullptr) __builtin_trap();
    return 0;
  }
  nav.BuildOffMeshIndex();
  dtPolyRef refs[kxRecastNavigation::kMaxAreaPolys];
  for (uint8_t area : {uint8_t{0}, uint8_t{1}, uint8_t{63}}) {
    const int n = nav.GetAreaPolys(area, refs);
    if (n < 0 || n > kxRecastNavigation::kMaxAreaPolys) __builtin_trap();
    nav.SetAreaPolyFlags(area, 1);
    nav.AddAreaPolyFlags(area, 2);
  }
  nav.SetPolyFlags(1);
  nav.AddPolyFlags(4);
  (void)nav.EnableOffMeshConnection(0, 1);
  (void)nav.DisableOffMeshConnection(1, 1);
  const int64_t obstacle = nav.AddObstacle(zokxVector3(0.0f, 0.0f, 0.0f), 50.0f, 100.0f);
  nav.Update();
  nav.RemoveObstacle(obstacle);
  nav.Update();
  nav.Release();
  return 0;
}
