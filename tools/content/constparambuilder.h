// Builds constant-parameter files: a container with one binary chunk whose
// payload is an XML text of "data" elements.
//
//   ConstParamBuilder b("0cmn01_constParam");
//   b.Add("GrdPowRcvRate", "1.5");
//   std::vector<uint8_t> file = b.Build();
//
// Options: no payload at all (an empty chunk), or a payload without the
// final zero byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ConstParamBuilder {
 public:
  explicit ConstParamBuilder(std::string chunkName, std::string rootName = "param")
      : chunkName_(std::move(chunkName)), rootName_(std::move(rootName)) {}

  // A "data" element with both attributes.
  ConstParamBuilder& Add(const std::string& name, const std::string& value);
  // Any element text placed among the children as it is.
  ConstParamBuilder& AddRaw(const std::string& element);
  ConstParamBuilder& WithoutPayload() {
    noPayload_ = true;
    return *this;
  }
  ConstParamBuilder& WithoutFinalZero() {
    finalZero_ = false;
    return *this;
  }

  // The XML text (without the zero byte).
  std::string Text() const;
  // The container file.
  std::vector<uint8_t> Build() const;

 private:
  std::string chunkName_;
  std::string rootName_;
  std::vector<std::string> children_;
  bool noPayload_ = false;
  bool finalZero_ = true;
};

}  // namespace testsupport
