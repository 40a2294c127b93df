#pragma once
// The engine's debug message output (printf-style). Its output is discarded:
// diagnostics written here never reach the user. The format attribute keeps
// every call's arguments checked by the compiler all the same.

void kxDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
