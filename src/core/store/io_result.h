#pragma once
// The outcome of a store operation.
#include <string>
#include <utility>

namespace morivo::store {

// message is a Japanese sentence in cp932 for the user, naming the file.
struct IoResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string msg) { return {false, std::move(msg)}; }
};

// Why a system call failed, as a short Japanese phrase for a message:
// "アクセスが拒否されました" for EACCES, and so on.
std::string SystemErrorText(int error);

}  // namespace morivo::store
