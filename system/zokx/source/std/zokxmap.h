#pragma once
#include <functional>
#include <map>

#include "std/zokxstlallocator.h"

template <class K, class V, class Compare = std::less<K>>
using zokxMap = std::map<K, V, Compare, zokxStdAllocator<std::pair<const K, V>>>;
