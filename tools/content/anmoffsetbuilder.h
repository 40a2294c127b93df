// Builds a character's pairwise animation-offset file "data/spc/" + code +
// "_anmofs.tgbin": one binary chunk per record, named freely (the loader
// picks the chunks whose name matches "*_" + partner code + "*"), payload
// {char name[64]; char partner[8]; 4 reserved bytes; int32 key count; keys
// of {int32 frame; float first[3]; float second[3]}} in this machine's
// byte order.
//
//   AnmOffsetBuilder b("1tst");
//   b.Add({"1tst_throw_2abc", "1tst_throw", "2abc", {{0, {1, 2, 3}, {0, 0, 0}}}});
//   std::vector<uint8_t> file = b.Build();
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct AnmOffsetKeySpec {
  int32_t frame = 0;
  std::array<float, 3> first{};
  std::array<float, 3> second{};
};

struct AnmOffsetRecordSpec {
  std::string chunkName;
  std::string anmName;      // up to 64 bytes (64 writes no terminator)
  std::string partnerCode;  // up to 8 bytes
  std::vector<AnmOffsetKeySpec> keys;
  int32_t declaredCount = -1;  // -1: the number of keys
  int32_t truncate = 0;        // bytes dropped from the payload's end
};

class AnmOffsetBuilder {
 public:
  explicit AnmOffsetBuilder(std::string code) : code_(std::move(code)) {}
  std::string Path() const { return "data/spc/" + code_ + "_anmofs.tgbin"; }
  AnmOffsetBuilder& Add(const AnmOffsetRecordSpec& record) {
    records_.push_back(record);
    return *this;
  }
  static std::vector<uint8_t> Payload(const AnmOffsetRecordSpec& record);
  std::vector<uint8_t> Build() const;

 private:
  std::string code_;
  std::vector<AnmOffsetRecordSpec> records_;
};

}  // namespace testsupport
