#pragma once
// The C++20 coroutine support types, wherever the standard library keeps them: <coroutine>, or
// <experimental/coroutine> in libc++ versions that had not moved them yet (emscripten's).

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
