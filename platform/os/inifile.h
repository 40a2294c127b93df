// Private-profile settings files: "[section]" headers and "key=value" lines.
// Section and key names match without regard to ASCII case; values are
// trimmed of surrounding blanks and of one pair of enclosing quotes.
// Reading never creates a file; the first write does. A file is read once
// and kept in memory; it is read again after it changed on disk, and a write
// through these functions updates the kept copy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// The key's value as an integer: a missing file, section or key gives
// `defaultValue`; a value that does not start with a decimal number gives 0.
int32_t GetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* path);

// Copies the key's value (or `defaultValue` when missing) into `out`, cut to
// `outSize - 1` bytes and always terminated. Returns the bytes copied.
size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                               size_t outSize, const char* path);

// Sets the key's value, adding the section and key when missing. A null
// `value` deletes the key. Returns false when the file cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path);

// The first line of the file that is no setting (1-based), with why in
// `why`: longer than 4096 bytes, holding control bytes, or neither a
// "[section]", a "key=value" line, a comment (";", "#") nor blank. Such
// lines set nothing. 0 when every line is one, or without a file.
uint32_t FindDamagedProfileLine(const char* path, const char** why);

// How many times a settings file was opened for reading (tests count the
// reads of a start-up with it).
uint64_t ProfileFileReads();

}  // namespace os
