#pragma once
// Render-engine paths: UTF-8 with "/" separators and an optional device prefix
// ending in ":". The parser normalises a path in a fixed buffer on the
// caller's stack and records its device, directory, file name and extension.

#include "text/rxstring.h"

#include <cstdint>
#include <string_view>

enum rxPathFlags : std::uint32_t {
  kRxPathDropExcluded = 2,   // drop every character of the excluded set
  kRxPathKeepWildcards = 4,  // with 2: keep "*" and "?"
  kRxPathAnchor = 8,         // anchor a path without device at "ROOT:"
  kRxPathNormalize = 16,     // fold "." and "..", drop empty segments and a trailing "/"
};

class rxPath {
 public:
  static constexpr std::size_t kCapacity = 1023;
  static constexpr std::uint16_t kAbsent = 0x7FFF;
  static constexpr int kMaxSegments = 256;

  // False when the path is refused: longer than the buffer, invalid UTF-8 or
  // a four-byte sequence, more than 256 segments, or (with flag 16) a ".."
  // that would climb above the device's root. A refused path is empty.
  bool Parse(const char* path, std::uint32_t flags);

  std::string_view Full() const { return {m_buffer, m_length}; }
  std::string_view Device() const { return Component(m_deviceStart, m_deviceLength); }
  std::string_view Directory() const { return Component(m_directoryStart, m_directoryLength); }
  std::string_view FileName() const { return Component(m_nameStart, m_nameLength); }
  std::string_view Extension() const { return Component(m_extensionStart, m_extensionLength); }
  // Device and directory without a trailing "/".
  std::string_view DeviceAndDirectory() const;

 private:
  std::string_view Component(std::uint16_t start, std::uint16_t length) const {
    return start == kAbsent ? std::string_view() : std::string_view(m_buffer + start, length);
  }
  void Reset();

  enum SegmentKind : std::uint8_t {
    kDeviceSegment,
    kDirectorySegment,
    kNameSegment,
  };
  struct Segment {
    std::uint16_t start;
    SegmentKind kind;
  };

  char m_buffer[kCapacity];
  std::uint16_t m_length = 0;
  std::uint16_t m_deviceStart = kAbsent, m_deviceLength = 0;
  std::uint16_t m_directoryStart = kAbsent, m_directoryLength = 0;
  std::uint16_t m_nameStart = kAbsent, m_nameLength = 0;
  std::uint16_t m_extensionStart = kAbsent, m_extensionLength = 0;
  Segment m_segments[kMaxSegments];
  int m_segmentCount = 0;
};

// The whole normalised path; empty when it is empty or refused.
rxString rxNormalizePath(const char* path, std::uint32_t flags);
// rxNormalizePath with flag 16, every "\" turned into "/".
rxString rxNormalizePathSlashes(const char* path);
// Device and directory without the trailing "/".
rxString rxGetPathDirectory(const char* path, std::uint32_t flags);
// The device with its colon.
rxString rxGetPathDevice(const char* path, std::uint32_t flags);
// The file name without extension.
rxString rxGetPathFileName(const char* path, std::uint32_t flags);
