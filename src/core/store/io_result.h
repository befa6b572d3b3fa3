#pragma once
// The outcome of a store operation.
#include <functional>
#include <string>
#include <utility>

#include "core/disk/error_text.h"

namespace morivo::store {

// message is a Japanese sentence in cp932 for the user, naming the file.
struct IoResult {
  bool ok = true;
  std::string message;
  // What the command found cut short by an earlier write and put back
  // before it ran: said before the command's own outcome.
  std::string told;
  // Where set, called once told has been shown to the user: until then a
  // note stays that makes the next start tell it again, so that a program
  // ended while the message is up loses nothing of it.
  std::function<void()> forgetTold;
  explicit operator bool() const { return ok; }
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string msg) {
    IoResult failed;
    failed.ok = false;
    failed.message = std::move(msg);
    return failed;
  }
};

// What a command whose write succeeded shows: its own text, then what the
// write still had to say (that the new contents could not be confirmed on
// the disk, or that a set's record could not be tidied), never dropped.
inline std::string WithWriteNote(std::string done, const IoResult& written) {
  if (!written.message.empty()) done += "\r" + written.message;
  return done;
}

// The sentence a refused or failed command's message ends with when no file
// was touched.
inline constexpr char kNothingChanged[] = "\rどのファイルも変更していません。";

// Why a system call failed, as a short Japanese phrase for a message.
using disk::SystemErrorText;

}  // namespace morivo::store
