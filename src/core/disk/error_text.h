#pragma once
// Why a system call failed, in words for a user.
#include <string>

#include "core/disk/access_list.h"

namespace morivo::disk {

// A short Japanese phrase for a message, as cp932 text:
// "アクセスが拒否されました" for EACCES, and so on.
std::string SystemErrorText(int error);

// A user or a group named for a message: "ユーザー「clerk」",
// "グループ「office」", or by number ("ユーザー（番号 5001）") where the
// system knows no name for it.
std::string UserText(unsigned uid);
std::string GroupText(unsigned gid);

// Whether a group is one of the system's own (root's, the daemons',
// nogroup): a user is never told to join it, which would let them into
// every file of that group.
bool IsSystemGroup(unsigned gid);

// A file's rights as a message shows them to this user: "権限 rw-r-----"
// where its mode bits say all; where it has an access list, what the list
// gives this user and through which entry ("アクセス制御リストでこのユーザー
// に許された権限 r--、グループ「office」の項目による"), since its mode bits
// then show the list's mask, not this user's rights.
std::string RightsText(const FileRights& rights);
// Whose file it is, with its rights as above: "ユーザー「clerk」のファイル
// （権限 rw-------）".
std::string OwnerAndRightsText(const FileRights& rights);

// Why another user's file cannot be replaced in a folder where only a
// file's owner may replace or remove it (the sticky bit): it names the
// owner and the folder's rule, to follow "ファイル「…」は、".
std::string OwnerOnlyRuleText(unsigned owner);

}  // namespace morivo::disk
