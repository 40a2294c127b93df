#pragma once
// Conversions between UTF-8 and the engine's wide-character strings, used by
// every engine call into the platform file layer.

#include <string>

// A new zero-terminated wide string, allocated in the current heap; the
// caller frees it with zokxDelete. Null for a null input.
wchar_t* zokxUtf8ToWide(const char* utf8);

std::wstring zokxUtf8ToWideString(const char* utf8);
std::string zokxWideToUtf8String(const wchar_t* wide);
