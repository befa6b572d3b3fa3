#pragma once
// A write that fails half-way, as on a full disk: the process's file-size
// limit (which holds for root too) lowered while fn runs. Writes past the
// limit then fail with EFBIG instead of ending the process.
#include <csignal>
#include <sys/resource.h>
#include <utility>

namespace morivo::test {

template <class Fn>
decltype(auto) WithFileSizeLimit(rlim_t bytes, Fn&& fn) {
  struct Limit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit Limit(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &old);
      oldHandler = std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = old;
      small.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~Limit() {
      ::setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, oldHandler);
    }
  } limit(bytes);
  return std::forward<Fn>(fn)();
}

}  // namespace morivo::test
