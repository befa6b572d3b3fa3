// Every narrow literal is compiled to cp932 with transliteration, so a
// character cp932 lacks would be quietly replaced. Refuse it in the sources.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "core/text/codec.h"

namespace morivo {
namespace {

TEST(SourceCharset, EverySourceCharacterEncodesToCp932Exactly) {
  const std::filesystem::path root = std::filesystem::path(MORIVO_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::u16string text = Utf8ToUtf16(ss.str());
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\n') ++line;
      if (text[i] < 0x80) continue;
      std::size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF) ? 2 : 1;
      EXPECT_TRUE(CanStoreCp932(text.substr(i, n)))
          << entry.path().string() << ":" << line << " holds a character cp932 cannot store";
      i += n - 1;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace morivo
