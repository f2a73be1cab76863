#pragma once
// The standard coroutine names. An older standard library (libc++ 13, which
// the browser build's compiler brings) has them only in std::experimental:
// they are made visible in std there, so that engine code spells them one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
