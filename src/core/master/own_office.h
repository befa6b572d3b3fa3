#pragma once
// The own office's particulars: the addressees of the report (one governor
// per prefecture) and the addressee an office address points to.
#include <string>
#include <string_view>
#include <vector>

namespace morivo::master {

// "01.北海道知事" … "47.沖縄県知事": position i is prefecture code i + 1.
const std::vector<std::string>& AddresseeItems();

// The position of the prefecture whose name begins like the address (its
// first two characters, byte for byte), or -1 when none does.
int AddresseeFromAddress(std::string_view address);

// The stored addressee index (text that is no number counts as 0), or -1
// when it is outside the list.
int AddresseeIndex(std::string_view stored);

}  // namespace morivo::master
