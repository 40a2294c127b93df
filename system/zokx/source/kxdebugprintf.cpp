#include "kxdebugprintf.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

std::atomic<kxDebugPrintfSink> g_sink{nullptr};

}  // namespace

void kxSetDebugPrintfSink(kxDebugPrintfSink sink) { g_sink.store(sink); }

void kxDebugPrintf(const char* format, ...) {
  const kxDebugPrintfSink sink = g_sink.load();
  if (sink == nullptr || format == nullptr) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  sink(text);
}
