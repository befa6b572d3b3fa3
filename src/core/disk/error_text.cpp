/*
 * Turns error numbers, user and group ids and file rights into Japanese phrases for messages.
 * ShownName does the name lookup for users and groups alike, and the longer sentences are put
 * together from UserText, GroupText and RightsText. No state is kept here between calls, so a name
 * is looked up again each time it is shown.
 */
#include "core/disk/error_text.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <string.h>
#include <unistd.h>
#include <vector>

#include "core/text/codec.h"

namespace morivo::disk {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENOTDIR: return "途中のフォルダがフォルダではありません";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case EROFS: return "読み取り専用のフォルダです";
    case ENOSPC: return "ディスクに空きがありません";
    case EDQUOT: return "このユーザーが使えるディスクの容量の上限に達しました";
    case EIO: return "ディスクまたはネットワークの読み書きでエラーが起きました";
    case ENOLCK: return "このフォルダではファイルのロックが使えません";
    case ELOOP: return "リンクです";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EISDIR: return "フォルダです";
    case ESTALE: return "ネットワーク上のファイルが見つからなくなりました";
    case ETIMEDOUT: return "ネットワークの応答がありません";
    case EMFILE:
    case ENFILE: return "同時に開いているファイルが多すぎます";
    case ENXIO: return "対応する装置がありません";
    case EINTR: return "処理が割り込みで中断されました";
    case EAGAIN: return "ほかの処理と重なりました";
    case EBADF:
    case EINVAL:
    case EOPNOTSUPP: return "このフォルダではこの操作が使えません";
    // The name is null for a number the C library does not know, and then the number stands alone.
    default: {
      // The system's own name of the error says more than its number alone.
      const char* name = ::strerrorname_np(error);
      return "システムのエラー " + (name ? std::string(name) + "、" : std::string()) + "番号 " +
             std::to_string(error);
    }
  }
}

namespace {

// A user's or a group's name for a message: 「name」, or the number where the
// system knows no name for it or the name is no cp932 text.
template <class Entry, class Id>
std::string ShownName(Id id, int (*lookUp)(Id, Entry*, char*, std::size_t, Entry**), char* Entry::*name) {
  Entry entry{};
  Entry* found = nullptr;
  std::vector<char> buffer(1024);
  int error = 0;
  // ERANGE means the entry did not fit, so the buffer doubles from 1 KiB up to 1 MiB; if even that
  // is too small, the number is shown instead.
  while ((error = lookUp(id, &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  // An id without an entry is no error: the call returns 0 and leaves found null. The name points
  // into buffer, so it is converted while buffer still lives.
  if (error == 0 && found)
    if (auto cp = Utf16ToCp932(Utf8ToUtf16(found->*name))) return "「" + *cp + "」";
  return "（番号 " + std::to_string(id) + "）";
}

}  // namespace

std::string UserText(unsigned uid) {
  return "ユーザー" + ShownName<passwd, uid_t>(static_cast<uid_t>(uid), ::getpwuid_r, &passwd::pw_name);
}

std::string GroupText(unsigned gid) {
  return "グループ" + ShownName<group, gid_t>(static_cast<gid_t>(gid), ::getgrgid_r, &group::gr_name);
}

bool IsSystemGroup(unsigned gid) {
  // Debian gives the groups of people numbers from 1000 on; 65534 is
  // nogroup, and -1 no group at all.
  return gid < 1000 || gid >= 65534;
}

std::string RightsText(const FileRights& rights) {
  if (!rights.Listed()) return "権限 " + RightsLetters(rights.Mode());
  const unsigned uid = ::geteuid();
  const std::vector<unsigned> mine = GroupsOfThisProcess();
  std::string through;
  // The order is that of an access list check: the owner's entry decides first, then a named
  // user's, then the groups', and the others' entry only where none of these match.
  if (uid == rights.uid) {
    through = "持ち主の項目";
  } else if (std::any_of(rights.users.begin(), rights.users.end(), [&](const NamedRights& n) { return n.id == uid; })) {
    through = "このユーザーの項目";
  } else {
    // Each matching group is named, joined by "と", since more than one entry may apply to the
    // user.
    auto add = [&](unsigned gid) {
      if (std::find(mine.begin(), mine.end(), gid) == mine.end()) return;
      through += (through.empty() ? "" : "と") + GroupText(gid);
    };
    add(rights.gid);
    for (const NamedRights& g : rights.groups) add(g.id);
    through = through.empty() ? "その他のユーザーの項目" : through + "の項目";
  }
  // The user's three bits are moved to the owner's place, whose letters come first: 4 becomes
  // 0400, shown as "r--------", and the cut leaves "r--".
  const std::string letters = RightsLetters(RightsForThisUser(rights) << 6).substr(0, 3);
  return "アクセス制御リストでこのユーザーに許された権限 " + letters + "、" + through + "による";
}

std::string OwnerAndRightsText(const FileRights& rights) {
  return UserText(rights.uid) + "のファイル（" + RightsText(rights) + "）";
}

std::string OwnerOnlyRuleText(unsigned owner) {
  return UserText(owner) +
         "のファイルです。このフォルダでは、ファイルを置き換えたり削除したりできるのは、"
         "そのファイルの持ち主とフォルダの持ち主だけに限られています（フォルダにスティッキービットが付いています）";
}

}  // namespace morivo::disk
