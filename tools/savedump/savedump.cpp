// Prints the main-mode progress of a written save image, one "name value"
// line each, for the tests that run the game and check what its automatic
// save wrote:
//   checksum 1|0, gold N, panel B P S (the state of board B's panel P),
//   cleared B P 1|0,
//   mission B P K S (its mission slot K's state), tutorial I 1|0,
//   completion S (the main-mode completion word's state), online points N.
//
//   qel_savedump <save file> [board panel]...
// Exit code 1 when the file is missing or not a whole image, or when the
// lines could not all be written (a full disk must not pass for a save
// without its lines).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "mode/mainmode/kxmainmodeflags.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsavedata.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qel_savedump <save file> [board panel]...\n");
    return 2;
  }
  std::vector<unsigned char> bytes(kxSaveData::kImageSize);
  FILE* f = std::fopen(argv[1], "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "qel_savedump: cannot open %s\n", argv[1]);
    return 1;
  }
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  if (bytes.size() != kxSaveData::kImageSize) {
    std::fprintf(stderr, "qel_savedump: %s holds %zu bytes, not a whole image\n", argv[1], bytes.size());
    return 1;
  }
  ScrambleSaveBuffer(bytes.data(), bytes.size());
  auto save = std::make_unique<kxSaveData>();
  std::memcpy(static_cast<void*>(save.get()), bytes.data(), bytes.size());
  std::printf("checksum %d\n", save->IsChecksumValid() ? 1 : 0);
  std::printf("gold %u\n", save->collection.gold);
  for (int i = 0; i < 32; ++i) std::printf("tutorial %d %d\n", i, save->IsTutorialShown(i) ? 1 : 0);
  const kxSaveItemEntry* completion = save->collection.GetPrologueEntry(0);
  std::printf("completion %u\n", completion != nullptr ? completion->state : 0u);
  std::printf("online points %u\n", save->profile.onlinePoints);
  for (int a = 2; a + 1 < argc; a += 2) {
    const int board = std::atoi(argv[a]), panel = std::atoi(argv[a + 1]);
    const kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(save.get(), board, panel);
    if (record == nullptr) continue;
    std::printf("panel %d %d %d\n", board, panel, kxMainModeFlags::GetState(record));
    std::printf("cleared %d %d %d\n", board, panel, kxMainModeFlags::IsCleared(record) ? 1 : 0);
    for (int k = 0; k < kxMainModeFlags::kMissionSlots; ++k)
      std::printf("mission %d %d %d %d\n", board, panel, k, kxMainModeFlags::GetMissionState(record, k));
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "qel_savedump: its lines were not written: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
