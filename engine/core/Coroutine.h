#pragma once
// The standard coroutine types under one name, tessavel::coro. A C++ library that has only
// the Coroutines TS header (the web build's libc++, from clang 14) gets them from
// <experimental/coroutine>, where that compiler also looks for them; everywhere else they
// are std's own. Routines use these names and compile the same on every target.

#if __has_include(<coroutine>)
#include <coroutine>
namespace tessavel::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace tessavel::coro
#else
#include <experimental/coroutine>
namespace tessavel::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace tessavel::coro
#endif
