#include "core/disk/error_text.h"

#include <cerrno>
#include <pwd.h>
#include <string.h>
#include <vector>

namespace morivo::disk {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENOTDIR: return "途中のフォルダがフォルダではありません";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case EROFS: return "読み取り専用のフォルダです";
    case ENOSPC:
    case EDQUOT: return "ディスクに空きがありません";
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
    default: {
      // The system's own name of the error says more than its number alone.
      const char* name = ::strerrorname_np(error);
      return "システムのエラー " + (name ? std::string(name) + "、" : std::string()) + "番号 " +
             std::to_string(error);
    }
  }
}

std::string UserText(unsigned uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name) {
    std::string name = found->pw_name;
    // A login name is ASCII; one that is not would be shown garbled in cp932.
    bool plain = true;
    for (char c : name) plain = plain && c > ' ' && c < 0x7F;
    if (plain) return "ユーザー「" + name + "」";
  }
  return "ユーザー番号 " + std::to_string(uid);
}

std::string OwnerOnlyRuleText(unsigned owner) {
  return UserText(owner) +
         "のファイルです。このフォルダでは、ファイルを置き換えたり削除したりできるのは、"
         "そのファイルの持ち主とフォルダの持ち主だけに限られています（フォルダにスティッキービットが付いています）";
}

}  // namespace morivo::disk
