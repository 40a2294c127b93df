// Engine memory, containers, locks and hashes as the framework kernel uses
// them, with the kernel's creation and deletion helpers.
#pragma once

#include <utility>

#include "memory/zokxmemory.h"
#include "std/zokxcontainers.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"
#include "zokxhash.h"

// Creates a T in the calling thread's current heap, tagged with the kernel's
// source. Owners push their own heap around the call.
template <class T, class... Args>
T* kxNew(Args&&... args) {
  return new (__FILE__, __LINE__) T(std::forward<Args>(args)...);
}

// Destroys an object made with kxNew; the heap that made it must be current.
template <class T>
void kxDelete(T* object) {
  zokxDestroy(object);
}
