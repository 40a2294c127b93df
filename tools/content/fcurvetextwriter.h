#pragma once
// Writes effect curve texts: the type line, the interpolation line, an
// optional version line, the key count and one record line per key, each
// line ended by LF or CR LF.
//
//   testsupport::FcurveTextWriter w("FCURVE_TYPE_GLARE");
//   w.records = {"0,1,1,1", "30,2,2,2"};
//   std::string text = w.Write();

#include <string>
#include <vector>

namespace testsupport {

struct FcurveTextWriter {
  explicit FcurveTextWriter(std::string typeName) : type(std::move(typeName)) {}

  std::string type;  // "FCURVE_TYPE_..."; written with a comma after it
  std::string interpolation = "FCURVE_INTERPOLATION_LINEAR";
  int version = -1;  // a "ver_N," line when not negative
  // The count line as written; empty: the number of records and a comma.
  std::string count;
  std::vector<std::string> records;
  bool crlf = false;

  std::string Write() const;
};

}  // namespace testsupport
