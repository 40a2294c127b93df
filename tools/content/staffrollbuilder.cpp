#include "staffrollbuilder.h"

#include <cstring>

#include "moviewriter.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

void StaffRollPutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> StaffRollPayload(const std::vector<StaffRollRecord>& records, int64_t lastDeclaredLength) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < records.size(); ++i) {
    const StaffRollRecord& r = records[i];
    const bool last = i + 1 == records.size();
    StaffRollPutU32(out, r.kind);
    StaffRollPutU32(out, last && lastDeclaredLength >= 0 ? static_cast<uint32_t>(lastDeclaredLength)
                                                         : static_cast<uint32_t>(r.text.size()));
    out.insert(out.end(), r.text.begin(), r.text.end());
  }
  return out;
}

std::vector<uint8_t> StaffRollContainer(const char* chunk, const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunk, payload);
  return writer.Write();
}

std::vector<StaffRollRecord> GameStaffRollRecords() {
  return {
      {1, "400"},  // column base
      {4, "240"},  // column spacing
      {3, "640"},  // side offset: the centre line
      {100, "QEL"},       {0, "STAFF"},         {105, "DIRECTOR"}, {6, "A. KOLVAR"}, {5, "PROGRAM"},
      {6, "B. ZOVIDAD"},  {6, "C. BRUNDE"},     {107, "ART"},      {8, "SOUND"},     {9, "DESIGN"},
      {110, "D. HORSE"},  {11, "E. RIDER"},     {12, "F. STAGE"},  {2, "1.5"},  // larger text from here
      {113, "THANK YOU"}, {100, "FOR PLAYING"},
  };
}

std::vector<GameDataFile> BuildStaffRollFiles() {
  const std::vector<uint8_t> payload = StaffRollPayload(GameStaffRollRecords());
  std::vector<GameDataFile> files;
  for (const char* suffix : {"j", "je", "e", "c", "a"}) {
    const std::string chunk = std::string("data_") + suffix;
    files.push_back({std::string("data/ui/staffRoll/staffRollData_") + suffix + ".tgbin",
                     StaffRollContainer(chunk.c_str(), payload)});
  }
  // Two seconds at 30 frames a second; frame i has every plane byte i.
  files.push_back({kStaffRollMoviePath, BuildMovie(kStaffRollMovieWidth, kStaffRollMovieHeight, 60, 33333)});
  return files;
}

}  // namespace testsupport
