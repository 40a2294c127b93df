// A fuzz target with a planted fault for the fuzz script's test: built with
// PLANTED_OVERFLOW, an input whose first word is positive overflows a signed
// addition; without it the same input is harmless. Built with PLANTED_SLOW
// the same input takes 1.5 s, a slow unit and no fault.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  int32_t word;
  std::memcpy(&word, data, sizeof word);
#if defined(PLANTED_SLOW)
  if (word > 0) ::usleep(1500000);
#endif
#if defined(PLANTED_OVERFLOW)
  volatile int32_t sum = word;
  sum = sum + INT32_MAX;
  if (sum == 0) std::puts("zero");
#else
  if (word == 0) std::puts("zero");
#endif
  return 0;
}
