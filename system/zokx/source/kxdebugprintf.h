#pragma once
// The engine's debug message output (printf-style). The shipped program
// discards it: diagnostics written here never reach the user. Tests may
// install a sink that receives each formatted message. The format attribute
// keeps every call's arguments checked by the compiler all the same.

void kxDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every message once formatted (at most 1023 bytes); null, the
// default, discards them.
using kxDebugPrintfSink = void (*)(const char* message);
void kxSetDebugPrintfSink(kxDebugPrintfSink sink);
