#include "core/disk/error_text.h"

#include <cerrno>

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
    case EBADF:
    case EINVAL:
    case EOPNOTSUPP: return "このフォルダではこの操作が使えません";
    default: return "システムのエラー、番号 " + std::to_string(error);
  }
}

}  // namespace morivo::disk
