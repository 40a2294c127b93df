// Movie files: a file is refused or every frame it announces lies inside it
// and copies out whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzinput.h"
#include "middleware/movie.h"
#include "middleware/mwfs.h"
#include "os/os.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    static std::vector<uint8_t> work;
    mwfs::Config config;
    work.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    mwfs::InitializeLibrary(config, work.data(), static_cast<int64_t>(work.size()));
    return true;
  }();
  (void)once;
  const std::string path = fuzzinput::WriteFile("m.usm", data, size);
  if (path.empty()) return 0;
  mwmovie::Player player;
  player.SetFile(nullptr, path.c_str());
  player.Start();
  if (player.GetStatus() != mwmovie::Status::Playing) return 0;
  const uint64_t w = player.GetWidth(), h = player.GetHeight();
  const uint64_t frameBytes = w * h + 2 * (w / 2) * (h / 2);
  mwmovie::FrameInfo frame;
  if (!player.ReferFrame(&frame) || frameBytes == 0 || frameBytes * player.GetFrameCount() > size) std::abort();
  std::vector<uint8_t> y(w * h), u((w / 2) * (h / 2)), v(u.size());
  if (!player.CopyFrame(frame, y.data(), u.data(), v.data())) std::abort();
  return 0;
}
