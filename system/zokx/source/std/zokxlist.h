#pragma once
#include <list>

#include "std/zokxstlallocator.h"

template <class T>
using zokxList = std::list<T, zokxStdAllocator<T>>;
