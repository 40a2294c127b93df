// Payload builder for the dynamics chunk: the head (record counts and, from
// version 104, the clump chunk's page-local index), the spring records in
// the version's layout (16 bytes up to 102, 20 from 103), the collision
// shapes (28 bytes up to 104, 32 from 105, a chain list after bound shapes
// from 113) and the node flags. Add it to a file with
// TgbinWriter::AddChunk("zokxChunkDynamics", name, payload.Bytes(version), version).
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct DynamicsPayload {
  struct Spring {
    float damping = 1.0f;
    float lengthStrength = 1.0f;
    float stiffness = 0.0f;
    float follow = 1.0f;  // written from version 103
    uint16_t coord = 0;
    uint16_t nodeCount = 0;
  };
  struct Shape {
    float centre[3] = {0, 0, 0};
    float radii[3] = {1, 1, 1};
    uint16_t coord = 0;
    uint16_t flags = 0;            // bit 0: bound shape
    uint16_t chain = 0xFFFF;       // written from version 105
    std::vector<uint16_t> chains;  // written from version 113 when flags bit 0 is set
  };
  uint32_t clump = 0xFFFFFFFFu;  // page-local index, written from version 104
  std::vector<Spring> springs;
  std::vector<Shape> shapes;
  std::vector<uint16_t> nodeFlags;  // zeros follow up to the sum of the node counts

  std::vector<uint8_t> Bytes(uint16_t version) const;
};

}  // namespace testsupport
