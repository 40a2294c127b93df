#pragma once
// The owning implementation holder: a class keeps its state in one object of
// type T behind this holder, so that its header names T without defining it
// and nothing but the class reaches the state.
//
// The holder creates T with the engine allocator in the calling thread's
// current heap and deletes it when it is destroyed. Copying the holder makes
// a new T copied member for member from the source's; assigning copies the
// source's T into the existing one. A holder whose creation failed (heap
// exhausted) holds null: Get answers null and a copy of it holds null too.
//
// The members that create, copy or delete T are templates, so they are
// compiled where T is complete (in the owner's source file, beside its
// constructor, copy operations and destructor).

#include <type_traits>
#include <utility>

#include "memory/zokxmemory.h"

template <class T>
class zokxPimpl {
 public:
  // A T made from the arguments (a holder passed alone is copied instead).
  template <class... Args>
  requires(sizeof...(Args) != 1 ||
           (!std::is_same_v<std::remove_cvref_t<Args>, zokxPimpl> && ...)) explicit zokxPimpl(Args&&... args)
      : impl_(ZOKX_NEW T(std::forward<Args>(args)...)) {}
  ~zokxPimpl() { zokxDestroy(impl_); }

  zokxPimpl(const zokxPimpl& other) : impl_(other.impl_ != nullptr ? ZOKX_NEW T(*other.impl_) : nullptr) {}
  zokxPimpl& operator=(const zokxPimpl& other) {
    if (this == &other) return *this;
    if (impl_ != nullptr && other.impl_ != nullptr) {
      *impl_ = *other.impl_;
    } else {
      T* copy = other.impl_ != nullptr ? ZOKX_NEW T(*other.impl_) : nullptr;
      zokxDestroy(impl_);
      impl_ = copy;
    }
    return *this;
  }

  T* Get() { return impl_; }
  const T* Get() const { return impl_; }
  T* operator->() { return impl_; }
  const T* operator->() const { return impl_; }

 private:
  T* impl_;
};
