#pragma once
// Whether this build can start threads. A web page built without shared
// memory has one thread only: work that goes to a thread elsewhere (the
// store's commits, a log's writes) is done in place there, at once.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
