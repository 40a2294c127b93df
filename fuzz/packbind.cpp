// Pack archives of the middleware file system from arbitrary bytes: binding
// either refuses the archive or every listed file stays inside it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "middleware/mwfs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> work;
  static mwfs::Binder* binder = nullptr;
  static const std::string path = "/tmp/qel-fuzz-pack-" + std::to_string(::getpid()) + ".qpak";
  static char removed[64];
  if (!binder) {
    // The archive's file goes at the exit.
    std::snprintf(removed, sizeof removed, "%s", path.c_str());
    std::atexit([] { std::remove(removed); });
    mwfs::Config config;
    work.resize(static_cast<size_t>(mwfs::CalculateWorkSize(config)));
    mwfs::InitializeLibrary(config, work.data(), static_cast<int64_t>(work.size()));
    mwfs::CreateBinder(&binder);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  int32_t workSize = 0;
  if (mwfs::GetArchiveBindWorkSize(binder, path.c_str(), &workSize) != mwfs::kOk) return 0;
  std::vector<uint8_t> bindWork(static_cast<size_t>(workSize));
  mwfs::BindId id = 0;
  if (mwfs::BindArchive(binder, path.c_str(), bindWork.data(), workSize, &id) == mwfs::kOk) {
    char buffer[64];
    if (mwfs::StdioFile* s = mwfs::StdioOpen(binder, "a", mwfs::StdioMode::Read)) {
      mwfs::StdioRead(s, sizeof buffer, buffer, sizeof buffer);
      mwfs::StdioClose(s);
    }
    mwfs::Unbind(id);
  }
  return 0;
}
