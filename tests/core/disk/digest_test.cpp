// A file known by its content: the SHA-256 digest of its bytes as the
// standard's own examples give it, and what a read that cannot be made says.
#include "core/disk/digest.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include "core/disk/system_calls.h"
#include "support/temp_folder.h"

namespace morivo::disk {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

// A record written with one digest is checked against another read later:
// a wrong digest, or one that differs with how a file happens to be read,
// would take a file for another.
TEST(ContentOf, GivesTheKnownDigestOfAFile) {
  const struct {
    const char* name;
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"one block", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 448 bits: the length no longer fits the first block's padding.
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Many times the read buffer, so it is read in pieces.
      {"a million", std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  TempDataFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.bytes);
    const ContentId id = ContentOf(dir / c.name);
    EXPECT_EQ(id.error, 0);
    EXPECT_EQ(id.size, c.bytes.size());
    EXPECT_EQ(id.digest, c.digest);
    EXPECT_EQ(DigestOf(c.bytes), c.digest);
  }
}

// Only a regular file has a content to know: a link is not followed and a
// pipe not waited on, and a read that fails gives its reason, never a
// digest.
TEST(ContentOf, GivesTheReasonWhereNoRegularFileCanBeRead) {
  TempDataFolder dir;
  dir.Write("file", "abc");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
    if (std::strstr(path, "/failing")) {
      errno = EIO;
      return -1;
    }
    return ::open(path, flags, static_cast<mode_t>(mode));
  });
  dir.Write("failing", "abc");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"none", ENOENT}, {"link", EINVAL}, {"folder", EINVAL}, {"pipe", EINVAL}, {"failing", EIO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentId id = ContentOf(dir / c.name);
    EXPECT_EQ(id.error, c.error);
    EXPECT_EQ(id.digest, "");
  }
  testing::SetOpenFunction(nullptr);
}

// Where the library cannot compute SHA-256 (here: told to take it from a
// provider there is none of, as a broken configuration of the machine
// would), the file gets a reason and no digest: a digest made of nothing
// would pass for another file's.
TEST(ContentOf, GivesAReasonWhereTheLibraryCannotDigest) {
  TempDataFolder dir;
  dir.Write("file", "abc");
  ASSERT_EQ(EVP_set_default_properties(nullptr, "provider=none-such"), 1);
  const ContentId id = ContentOf(dir / "file");
  const std::string digest = DigestOf("abc");
  const unsigned long queued = ERR_peek_error();
  ASSERT_EQ(EVP_set_default_properties(nullptr, ""), 1);
  EXPECT_EQ(id.error, ENOMEM);
  EXPECT_EQ(id.digest, "");
  EXPECT_EQ(digest, "");
  EXPECT_EQ(queued, 0u) << "the library's reasons are left for its next caller";
  EXPECT_EQ(DigestOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace morivo::disk
