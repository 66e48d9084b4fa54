// The coroutine support routines are built on: the standard <coroutine>, or
// <experimental/coroutine> where the standard library offers only that (the
// libc++ of the web build's compiler).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// That compiler (clang 14) warns at every coroutine that the experimental
// traits go away in LLVM 15, where the standard header is there to use; with
// no <coroutine> in its library there is nothing else to use, so the one
// warning is turned off for the files that include this header.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
