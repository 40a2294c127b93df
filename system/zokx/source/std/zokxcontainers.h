#pragma once
// All engine containers at once; include the single headers where only one is
// needed.
#include "std/zokxdeque.h"
#include "std/zokxlist.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
