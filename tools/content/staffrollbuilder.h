#pragma once
// Builds the staff roll's credits files "data/ui/staffRoll/staffRollData_
// {j,je,e,c,a}.tgbin" (one binary chunk "data_<suffix>" of records {u32
// kind, u32 length, text}; a kind of 100 or more starts a block) and the
// "staffroll" movie.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct StaffRollRecord {
  uint32_t kind = 0;  // 100 + kind starts a block
  std::string text;
};

// The records back to back. A declared length, when given, replaces the
// real one of the last record (a record that lies about its length).
std::vector<uint8_t> StaffRollPayload(const std::vector<StaffRollRecord>& records, int64_t lastDeclaredLength = -1);
std::vector<uint8_t> StaffRollContainer(const char* chunk, const std::vector<uint8_t>& payload);

// The game's credits: blocks of every kind (settings, centred, right and
// left aligned, the three columns of both kinds, plain).
std::vector<StaffRollRecord> GameStaffRollRecords();

constexpr const char* kStaffRollMoviePath = "data/movie/staffroll.usm";
constexpr uint32_t kStaffRollMovieWidth = 64, kStaffRollMovieHeight = 36;

// The five credits files and the movie.
std::vector<GameDataFile> BuildStaffRollFiles();

}  // namespace testsupport
