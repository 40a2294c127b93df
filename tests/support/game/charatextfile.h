// The character string table file "data/spc/stringTable.tgbin" of a few
// characters' texts, for the tests whose fighters read texts of their own:
// the binary chunk "stringTable" holds one XML "data" element per text.
#pragma once

#include <cstdint>
#include <vector>

#include "bossstandfighterbuilder.h"

namespace testsupport {

std::vector<uint8_t> CharaTextFile(const std::vector<CharaTextSpec>& rows);

}  // namespace testsupport
