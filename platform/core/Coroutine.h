#pragma once

// The coroutine library under one name: the browser build's standard library
// still keeps it in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace platform::co
#else
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace platform::co
#endif
