// Navigation data blocks for tests, built at test time with Recast from a
// flat square floor: kind 1 (plain tiled Detour mesh) and kind 2 (tiled mesh
// with the tile-cache layers it was built from), in the block layout the
// framework's navigation object loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// An off-mesh connection baked into a kind-1 mesh (navigation units, y up).
struct NavOffMeshLink {
  float start[3];
  float end[3];
  float radius = 0.5f;
  uint16_t flags = 1;
  uint8_t area = 0;
  uint8_t direction = 1;  // both ways
  uint32_t userId = 0;
};

struct NavFloorOptions {
  // The floor spans x and z from 0 to tiles * tileCells * cellSize at y = 0.
  int tiles = 2;  // along each of x and z
  int tileCells = 32;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  std::vector<NavOffMeshLink> offMeshLinks;  // kind 1 only
};

struct NavData {
  std::vector<uint8_t> bytes;
  // Offsets of each mesh tile record (its reference, then its size), of the
  // tile-cache part (kind 2: its tile count) and of each compressed tile
  // record (its unused word, then its size).
  std::vector<size_t> meshTileRecords;
  size_t tileCachePart = 0;
  std::vector<size_t> compressedTileRecords;
};

// The floor's side in navigation units.
inline float NavFloorSize(const NavFloorOptions& o) { return static_cast<float>(o.tiles * o.tileCells) * o.cellSize; }

// Builds the block; an empty block when Recast or Detour fails.
NavData BuildNavFloor(uint32_t kind, const NavFloorOptions& options = {});

}  // namespace testsupport
