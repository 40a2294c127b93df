#pragma once
// Test fixture that parses container bytes in memory with the engine's chunk
// types registered, and deletes every parsed document at the end of the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

namespace testsupport {

class TgbinParseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxChunkTypeManager::Create();
    zokxChunkTypeManager::Get()->RegisterEngineTypes();
  }
  void TearDown() override {
    for (zokxTgbinDocument* d : docs_) zokxDestroy(d);
    zokxChunkTypeManager::Destroy();
  }
  // Parses `file`; the document (null when parsing failed) lives until TearDown.
  zokxTgbinDocument* Parse(const std::vector<uint8_t>& file) {
    zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
    zokxTgbinParser parser;
    zokxTgbinDocument* d = parser.Parse(&source);
    if (d) docs_.push_back(d);
    return d;
  }
  std::vector<zokxTgbinDocument*> docs_;
};

}  // namespace testsupport
