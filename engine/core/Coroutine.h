#pragma once

// The coroutine types under one name on every platform. C++ libraries that predate C++20's
// <coroutine> (the browser build's libc++ 13) ship the same types as <experimental/coroutine>, and
// their compilers look them up there.
#if __has_include(<coroutine>)
#include <coroutine>
#define KESTRANE_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define KESTRANE_COROUTINE_NAMESPACE std::experimental
#endif

namespace Engine {

template <class Promise = void>
using CoroutineHandle = KESTRANE_COROUTINE_NAMESPACE::coroutine_handle<Promise>;
using SuspendAlways = KESTRANE_COROUTINE_NAMESPACE::suspend_always;
using SuspendNever = KESTRANE_COROUTINE_NAMESPACE::suspend_never;

}  // namespace Engine

#undef KESTRANE_COROUTINE_NAMESPACE
