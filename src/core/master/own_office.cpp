/*
 * Ties the addressee captions, the address lookup and the stored index to one zero-based position
 * in a shared prefecture table.
 */
#include "core/master/own_office.h"

#include "core/text/strutil.h"

namespace morivo::master {

namespace {
// Reordering would shift stored indexes and caption codes: 東京都 at position 12 becomes "13.東京都知事".
const char* const kNames[47] = {
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県", "茨城県", "栃木県", "群馬県",
    "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県", "石川県", "福井県", "山梨県", "長野県",
    "岐阜県", "静岡県", "愛知県", "三重県", "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県",
    "鳥取県", "島根県", "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};
}  // namespace

const std::vector<std::string>& AddresseeItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 47; ++i)
      v.push_back(PadLeftZero(std::to_string(i + 1), 2) + "." + kNames[i] + "知事");
    return v;
  }();
  return items;
}

int AddresseeFromAddress(std::string_view address) {
  // Every prefecture name begins with two double-byte characters.
  if (address.size() < 4) return -1;
  // No two names share these four bytes, so at most one entry can match.
  const std::string_view stem = address.substr(0, 4);
  for (int i = 0; i < 47; ++i)
    if (std::string_view(kNames[i]).substr(0, 4) == stem) return i;
  return -1;
}

int AddresseeIndex(std::string_view stored) {
  // The default 0 is in range, so unreadable text selects 北海道, while "47" gives -1 because stored
  // values count from zero.
  const long long v = ToIntDef(TrimBlanks(stored), 0);
  return v >= 0 && v < 47 ? static_cast<int>(v) : -1;
}

}  // namespace morivo::master
