// The render cores' building blocks: the 640-point DCT-IV against the
// plain sum, AES-192 block decryption against the published test vector, and
// the chunk header reader on the walks a stream file takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/zoscfourcc.h"
#include "effect/zoscaes.h"
#include "effect/zoscchunkheader.h"
#include "effect/zoscdct4.h"

namespace {

TEST(ZoscDct4, MatchesThePlainSumAndInvertsWithFactor320) {
  const double pi = 3.14159265358979323846;
  std::vector<double> impulse(640, 0.0), out(640);
  impulse[0] = 1.0;
  ASSERT_EQ(zoscDct4_640(impulse.data(), out.data()), kZoscOk);
  for (uint32_t k = 0; k < 640; ++k) ASSERT_NEAR(out[k], std::cos(pi * (k + 0.5) / 1280.0), 1e-12) << k;

  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> input(640);
  for (double& v : input) v = value(random);
  ASSERT_EQ(zoscDct4_640(input.data(), out.data()), kZoscOk);
  for (uint32_t k = 0; k < 640; k += 7) {
    double sum = 0;
    for (uint32_t n = 0; n < 640; ++n) sum += input[n] * std::cos(pi / 640.0 * (n + 0.5) * (k + 0.5));
    ASSERT_NEAR(out[k], sum, 1e-10) << k;
  }
  // Twice, in place, gives the input times 320.
  std::vector<double> twice = input;
  zoscDct4_640(twice.data(), twice.data());
  zoscDct4_640(twice.data(), twice.data());
  for (uint32_t n = 0; n < 640; ++n) ASSERT_NEAR(twice[n], 320.0 * input[n], 1e-10) << n;
}

std::vector<uint8_t> AesHex(const char* text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; text[i] != '\0' && text[i + 1] != '\0'; i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text + i, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(ZoscAes, DecryptsTheAes192VectorInAndOutOfPlace) {
  auto state = std::make_unique<zoscAesState>();
  std::memset(state.get(), 0, sizeof(zoscAesState));
  ASSERT_EQ(zoscAesBuildTables(state.get()), kZoscOk);
  EXPECT_EQ(state->substitution[0x00], 0x63);
  EXPECT_EQ(state->substitution[0x53], 0xED);
  EXPECT_EQ(state->inverseSubstitution[0x63], 0x00);
  EXPECT_EQ(state->roundConstants[7], 0x80);
  const std::vector<uint8_t> key = AesHex("000102030405060708090a0b0c0d0e0f1011121314151617");
  const std::vector<uint8_t> plain = AesHex("00112233445566778899aabbccddeeff");
  const std::vector<uint8_t> cipher = AesHex("dda97ca4864cdfe06eaf70a0ec0d7191");
  zoscAesExpandKey(state.get(), key.data());
  uint8_t out[16];
  zoscAesDecryptBlock(state.get(), cipher.data(), out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), plain);
  uint8_t inPlace[16];
  std::memcpy(inPlace, cipher.data(), 16);
  zoscAesDecryptBlock(state.get(), inPlace, inPlace);
  EXPECT_EQ(std::memcmp(inPlace, out, 16), 0);
}

TEST(ZoscAes, KeyTextsAreCutPaddedAndMasked) {
  auto make = [] {
    auto state = std::make_unique<zoscAesState>();
    std::memset(state.get(), 0, sizeof(zoscAesState));
    zoscAesBuildTables(state.get());
    return state;
  };
  auto keys = [](const zoscAesState& s) {
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s.roundKeys),
                                reinterpret_cast<const uint8_t*>(s.roundKeys) + sizeof(s.roundKeys));
  };
  struct Case {
    const char* name;
    const char* text;
    const char* same;  // a text giving the same schedule, or null
  };
  const Case cases[] = {
      {"30 characters use their first 24", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
      {"24 characters fill the key", "ABCDEFGHIJKLMNOPQRSTUVWX", nullptr},
      {"a short text is zero-padded", "key", nullptr},
  };
  for (const Case& c : cases) {
    auto state = make();
    ASSERT_EQ(zoscAesSetKey(state.get(), c.text), kZoscOk);
    // The schedule of the zero-padded, masked bytes.
    uint8_t raw[kZoscAesKeyBytes] = {};
    for (uint32_t i = 0; i < kZoscAesKeyBytes && c.text[i] != '\0'; ++i) raw[i] = static_cast<uint8_t>(c.text[i]);
    for (uint32_t i = 0; i < kZoscAesKeyBytes; ++i) raw[i] ^= kZoscAesKeyMask[i];
    auto expected = make();
    zoscAesExpandKey(expected.get(), raw);
    EXPECT_EQ(keys(*state), keys(*expected)) << c.name;
    if (c.same != nullptr) {
      auto other = make();
      zoscAesSetKey(other.get(), c.same);
      EXPECT_EQ(keys(*state), keys(*other)) << c.name;
    }
  }
  // No key text leaves the state as it was.
  auto state = make();
  const std::vector<uint8_t> before = keys(*state);
  EXPECT_EQ(zoscAesSetKey(state.get(), ""), kZoscOk);
  EXPECT_EQ(zoscAesSetKey(state.get(), nullptr), kZoscOk);
  EXPECT_EQ(keys(*state), before);
}

std::vector<uint8_t> ChunkBytes(const char* id, uint32_t size, bool little, uint32_t total) {
  std::vector<uint8_t> bytes(total, 0xEE);
  std::memcpy(bytes.data(), id, std::min<uint32_t>(4, total));
  for (uint32_t i = 0; i < 4 && 4 + i < total; ++i) {
    bytes[4 + i] = static_cast<uint8_t>(little ? size >> (8 * i) : size >> (24 - 8 * i));
  }
  if (total >= 12) std::memcpy(bytes.data() + 8, "WAVE", 4);
  return bytes;
}

TEST(ZoscChunkHeader, WalksAndStopsInsideTheBytes) {
  struct Case {
    const char* name;
    const char* id;
    uint32_t size;
    bool little;
    uint32_t available;
    zoscResult result;
    uint32_t consumed;
    uint32_t reportedSize;
    uint32_t reportedId;
  };
  const Case cases[] = {
      {"odd size pads", "data", 5, true, 40, kZoscOk, 14, 5, zoscFourCC("data")},
      {"even size", "fmt ", 16, true, 40, kZoscOk, 24, 16, zoscFourCC("fmt ")},
      {"big-endian size", "COMM", 18, false, 40, kZoscOk, 26, 18, zoscFourCC("COMM")},
      {"payload past the end", "data", 100, true, 40, kZoscChunkPastEnd, 40, 100, zoscFourCC("data")},
      {"missing pad byte", "data", 5, true, 13, kZoscOk, 13, 5, zoscFourCC("data")},
      {"size near 2^32", "data", 0xFFFFFFF9u, true, 40, kZoscChunkPastEnd, 40, 0xFFFFFFF9u, zoscFourCC("data")},
      {"RIFF container", "RIFF", 1000, true, 40, kZoscOk, 12, 4, zoscFourCC("WAVE")},
      {"FORM container", "FORM", 1000, false, 40, kZoscOk, 12, 4, zoscFourCC("WAVE")},
      {"PLVQ with 11 bytes", "PLVQ", 1000, false, 11, kZoscChunkPastEnd, 11, 4, 0},
      {"3 bytes", "data", 0, true, 3, kZoscChunkNoId, 3, 0, 0},
      {"7 bytes", "data", 0, true, 7, kZoscChunkNoSize, 7, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = ChunkBytes(c.id, c.size, c.little, c.available);
    uint32_t id = 1, size = 1, consumed = 1;
    EXPECT_EQ(zoscReadChunkHeader(bytes.data(), c.available, c.little ? 1 : 0, &id, &size, &consumed), c.result)
        << c.name;
    EXPECT_EQ(consumed, c.consumed) << c.name;
    EXPECT_LE(consumed, c.available) << c.name;
    EXPECT_EQ(size, c.reportedSize) << c.name;
    EXPECT_EQ(id, c.reportedId) << c.name;
  }
}

}  // namespace
