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
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
