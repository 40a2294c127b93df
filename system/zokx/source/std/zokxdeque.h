#pragma once
#include <deque>

#include "std/zokxstlallocator.h"

template <class T>
using zokxDeque = std::deque<T, zokxStdAllocator<T>>;
