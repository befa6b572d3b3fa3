#pragma once
// Why a system call failed, in words for a user.
#include <string>

namespace morivo::disk {

// A short Japanese phrase for a message, as cp932 text:
// "アクセスが拒否されました" for EACCES, and so on.
std::string SystemErrorText(int error);

// A user or a group named for a message: "ユーザー「clerk」",
// "グループ「office」", or by number ("ユーザー（番号 5001）") where the
// system knows no name for it.
std::string UserText(unsigned uid);
std::string GroupText(unsigned gid);

// Why another user's file cannot be replaced in a folder where only a
// file's owner may replace or remove it (the sticky bit): it names the
// owner and the folder's rule, to follow "ファイル「…」は、".
std::string OwnerOnlyRuleText(unsigned owner);

}  // namespace morivo::disk
