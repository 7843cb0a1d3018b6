// The coroutine types, wherever the C++ library keeps them. The browser's toolchain (clang with
// libc++ 13) has them only in <experimental/coroutine>; the compiler then finds the traits
// there itself, and the few names below let the rest of the code say std:: on every platform.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
