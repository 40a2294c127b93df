#pragma once
#include <vector>

#include "std/zokxstlallocator.h"

template <class T>
using zokxVector = std::vector<T, zokxStdAllocator<T>>;
