#pragma once
// The one place that includes the coroutine header: older libc++ kept it under experimental/.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rm::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rm::coro
#else
#include <experimental/coroutine>
namespace rm::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rm::coro
#endif
