#pragma once
// Why a system call failed, in words for a user.
#include <string>

namespace morivo::disk {

// A short Japanese phrase for a message, as cp932 text:
// "アクセスが拒否されました" for EACCES, and so on.
std::string SystemErrorText(int error);

}  // namespace morivo::disk
