#pragma once
// A path split into device (up to and including the first ":"), directory (up
// to and including the last "/"), name and extension (from the last "."),
// after every "\" became "/".

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

class zokxFilePath : public zokxStlAllocator {
 public:
  zokxFilePath() = default;
  ~zokxFilePath() override = default;

  void Split(const char* path);
  // Concatenates device, directory, name and extension into the joined
  // string; a null argument stands for the object's own part.
  const char* Join(const char* device, const char* directory, const char* name, const char* extension);
  void Clear();

  const char* GetDevice() const { return device_.c_str(); }
  const char* GetDirectory() const { return directory_.c_str(); }
  const char* GetName() const { return name_.c_str(); }
  const char* GetExtension() const { return extension_.c_str(); }
  const char* GetJoined() const { return joined_.c_str(); }

 private:
  zokxString device_;
  zokxString directory_;
  zokxString name_;
  zokxString extension_;
  zokxString joined_;
};
