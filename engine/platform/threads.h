#pragma once
// Whether the build has worker threads. The browser build is single-threaded, so that it runs
// without SharedArrayBuffer (any static host, in-app browsers, every engine); work a worker
// thread does elsewhere runs on the page's event loop there.
namespace rm {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace rm
