// What the kernel's hard-link setting is taken to be, as read from its file.
#include "core/disk/medium.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child.h"
#include "support/temp_folder.h"

namespace morivo::disk {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

// Only a value the setting's file itself holds, and this user may read,
// counts: a missing file, one this user may not read, a folder, a link or a
// FIFO at the name is taken for no protection, and none of them hangs the
// check (each case runs in a child, which a hang would fail alone).
TEST(HardLinksProtected, ReadsTheSettingOnlyFromAFileThatHoldsIt) {
  struct Case {
    const char* name;
    std::function<void(const TempDataFolder&)> make;  // what stands at "setting"
    bool protectedSeen;
    std::optional<test::User> reader = std::nullopt;
  } cases[] = {
      {"it holds 1", [](const TempDataFolder& d) { d.Write("setting", "1\n"); }, true},
      {"it holds 0", [](const TempDataFolder& d) { d.Write("setting", "0\n"); }, false},
      {"it holds 2", [](const TempDataFolder& d) { d.Write("setting", "2\n"); }, true},
      {"no file", [](const TempDataFolder&) {}, false},
      {"a file this user may not read",
       [](const TempDataFolder& d) {
         d.Write("setting", "1\n");
         ASSERT_EQ(::chmod((d / "setting").c_str(), 0600), 0);
       },
       false, test::kNobody},
      {"a folder", [](const TempDataFolder& d) { fs::create_directory(d / "setting"); }, false},
      {"a link to a file that holds 1",
       [](const TempDataFolder& d) {
         d.Write("target", "1\n");
         fs::create_symlink(d / "target", d / "setting");
       },
       false},
      {"a FIFO", [](const TempDataFolder& d) { ASSERT_EQ(::mkfifo((d / "setting").c_str(), 0644), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reader && !test::RunAsRoot()) continue;  // another user's view needs root
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // the reader may reach the name
    c.make(dir);
    testing::SetHardLinkSettingFile((dir / "setting").string());
    EXPECT_EQ(test::InChild([] { return HardLinksProtected() ? 1 : 0; }, c.reader), c.protectedSeen ? 1 : 0);
    testing::SetHardLinkSettingFile("");
  }
}

}  // namespace
}  // namespace morivo::disk
