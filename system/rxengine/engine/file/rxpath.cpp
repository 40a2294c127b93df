#include "file/rxpath.h"

#include "text/rxutf8.h"

#include <cstring>

namespace {
constexpr std::string_view kRootDevice = "ROOT:";
constexpr std::string_view kRootPrefix = "ROOT:/";

// Characters that may not appear in a platform path, in this order; the short
// set leaves out the wildcards.
constexpr std::string_view kExcludedFull = "\";<>|*?";
constexpr std::string_view kExcludedShort = "\";<>|";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

void rxPath::Reset() {
  m_length = 0;
  m_deviceStart = m_directoryStart = m_nameStart = m_extensionStart = kAbsent;
  m_deviceLength = m_directoryLength = m_nameLength = m_extensionLength = 0;
  m_segmentCount = 0;
}

bool rxPath::Parse(const char* path, std::uint32_t flags) {
  Reset();
  if (!path || !*path) return true;

  std::string_view excluded;
  if (flags & kRxPathDropExcluded) excluded = (flags & kRxPathKeepWildcards) ? kExcludedShort : kExcludedFull;
  const bool normalize = (flags & kRxPathNormalize) != 0;
  const std::size_t inputLength = std::strlen(path);

  bool hasDevice = false;
  bool separatorSeen = false;

  auto append = [&](std::string_view text) {
    if (m_length + text.size() > kCapacity) return false;
    std::memcpy(m_buffer + m_length, text.data(), text.size());
    m_length = static_cast<std::uint16_t>(m_length + text.size());
    return true;
  };
  auto pushSegment = [&](std::uint16_t start, SegmentKind kind) {
    if (m_segmentCount >= kMaxSegments) return false;
    m_segments[m_segmentCount++] = {start, kind};
    return true;
  };
  auto firstDirectoryStart = [&]() -> int {
    for (int s = 0; s < m_segmentCount; ++s)
      if (m_segments[s].kind == kDirectorySegment) return m_segments[s].start;
    return -1;
  };

  std::size_t i = 0;
  while (i < inputLength) {
    // Split at "/", "\" and the end; in the first segment a colon ends a
    // device.
    const std::size_t begin = i;
    std::size_t end = i;
    bool deviceEnd = false;
    while (end < inputLength && !IsSeparator(path[end])) {
      if (path[end] == ':' && !hasDevice && !separatorSeen) {
        deviceEnd = true;
        break;
      }
      ++end;
    }
    const bool atEnd = end >= inputLength;
    const bool separatorEnd = !atEnd && !deviceEnd;
    i = atEnd ? inputLength : end + 1;

    // Anchor a path without device at the root, once.
    if (!deviceEnd && !hasDevice && (flags & kRxPathAnchor)) {
      hasDevice = true;
      if (!append(kRootDevice) || !pushSegment(0, kDeviceSegment)) return Reset(), false;
      const bool beginsWithSeparator = begin == 0 && end == 0 && separatorEnd;
      if (!beginsWithSeparator) {
        const std::uint16_t start = m_length;
        if (!append(kRootPrefix.substr(kRootDevice.size())) || !pushSegment(start, kDirectorySegment))
          return Reset(), false;
      }
    }

    // Copy the segment one UTF-8 sequence at a time. Invalid UTF-8, a
    // four-byte sequence or a full buffer refuse the path: cutting it
    // would name a different file.
    const std::uint16_t segmentStart = m_length;
    bool ok = true;
    for (std::size_t k = begin; k < end && ok;) {
      const int len = rxUtf8SequenceLength(path + k);
      if (len == 0 || len == 4 || k + static_cast<std::size_t>(len) > end) {
        ok = false;
        break;
      }
      for (int c = 1; c < len; ++c)
        if ((static_cast<unsigned char>(path[k + c]) & 0xC0) != 0x80) ok = false;
      if (!ok) break;
      if (len == 1 && excluded.find(path[k]) != std::string_view::npos) {
        ++k;
        continue;
      }
      ok = append(std::string_view(path + k, static_cast<std::size_t>(len)));
      k += static_cast<std::size_t>(len);
    }
    if (!ok) return Reset(), false;
    if (deviceEnd) {
      if (!append(":") || !pushSegment(segmentStart, kDeviceSegment)) return Reset(), false;
      hasDevice = true;
      continue;
    }
    if (separatorEnd) {
      separatorSeen = true;
      if (!append("/")) return Reset(), false;
    }

    const std::string_view text(m_buffer + segmentStart, m_length - segmentStart);
    if (normalize) {
      const int directoryStart = firstDirectoryStart();
      if (text == "/" && directoryStart >= 0) {
        m_length = segmentStart;  // doubled separator
        continue;
      }
      if (text == "." || text == "./") {
        m_length = segmentStart;
        continue;
      }
      if (text == ".." || text == "../") {
        if (m_segmentCount > 0 && directoryStart >= 0) {
          const Segment& previous = m_segments[m_segmentCount - 1];
          const std::string_view previousText(m_buffer + previous.start, segmentStart - previous.start);
          if (previous.kind == kDirectorySegment && previous.start >= directoryStart && previousText != "/" &&
              previousText != "../") {
            m_length = previous.start;
            --m_segmentCount;
            continue;
          }
        }
        // A ".." that cannot be folded would leave the device's root.
        if (hasDevice) return Reset(), false;
      }
    }

    if (text.empty()) continue;  // everything of a final segment was dropped
    const bool isName = atEnd && text != "." && text != "..";
    if (!pushSegment(segmentStart, isName ? kNameSegment : kDirectorySegment)) return Reset(), false;
  }
  // A trailing "/" goes unless it is the whole directory part.
  if (normalize && m_length > 0 && m_buffer[m_length - 1] == '/') {
    const int directoryStart = firstDirectoryStart();
    if (directoryStart >= 0 && m_length - directoryStart > 1) --m_length;
  }

  // Record the components.
  for (int s = 0; s < m_segmentCount; ++s) {
    const Segment& seg = m_segments[s];
    const std::uint16_t segEnd = s + 1 < m_segmentCount ? m_segments[s + 1].start : m_length;
    if (seg.kind == kDeviceSegment) {
      m_deviceStart = seg.start;
      m_deviceLength = static_cast<std::uint16_t>(segEnd - seg.start);
    } else if (seg.kind == kDirectorySegment) {
      if (m_directoryStart == kAbsent) m_directoryStart = seg.start;
      m_directoryLength = static_cast<std::uint16_t>(segEnd - m_directoryStart);
    } else {
      m_nameStart = seg.start;
      m_nameLength = static_cast<std::uint16_t>(segEnd - seg.start);
    }
  }
  if (m_nameStart != kAbsent) {
    const std::string_view name(m_buffer + m_nameStart, m_nameLength);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
      m_extensionStart = static_cast<std::uint16_t>(m_nameStart + dot);
      m_extensionLength = static_cast<std::uint16_t>(m_nameLength - dot);
      m_nameLength = static_cast<std::uint16_t>(dot);
    }
  }
  return true;
}

std::string_view rxPath::DeviceAndDirectory() const {
  std::uint16_t end = 0;
  if (m_directoryStart != kAbsent)
    end = static_cast<std::uint16_t>(m_directoryStart + m_directoryLength);
  else if (m_deviceStart != kAbsent)
    end = static_cast<std::uint16_t>(m_deviceStart + m_deviceLength);
  if (end > 0 && m_buffer[end - 1] == '/') --end;
  return {m_buffer, end};
}

rxString rxNormalizePath(const char* path, std::uint32_t flags) {
  rxPath p;
  p.Parse(path, flags);
  return rxString(p.Full());
}

rxString rxNormalizePathSlashes(const char* path) { return rxNormalizePath(path, kRxPathNormalize); }

rxString rxGetPathDirectory(const char* path, std::uint32_t flags) {
  rxPath p;
  p.Parse(path, flags);
  return rxString(p.DeviceAndDirectory());
}

rxString rxGetPathDevice(const char* path, std::uint32_t flags) {
  rxPath p;
  p.Parse(path, flags);
  return rxString(p.Device());
}

rxString rxGetPathFileName(const char* path, std::uint32_t flags) {
  rxPath p;
  p.Parse(path, flags);
  return rxString(p.FileName());
}
