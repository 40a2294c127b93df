#include "fcurvetextwriter.h"

namespace testsupport {

std::string FcurveTextWriter::Write() const {
  const char* end = crlf ? "\r\n" : "\n";
  std::string text = type + "," + end + interpolation + "," + end;
  if (version >= 0) text += "ver_" + std::to_string(version) + "," + end;
  text += (count.empty() ? std::to_string(records.size()) + "," : count) + end;
  for (const std::string& r : records) text += r + end;
  return text;
}

}  // namespace testsupport
