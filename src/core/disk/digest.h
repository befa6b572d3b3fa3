#pragma once
// A file known by its content where its medium does not keep inode numbers:
// its length and the SHA-256 digest of its bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace morivo::disk {

// SHA-256, fed a piece at a time.
class Digest {
 public:
  Digest();
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits; the object is spent.
  std::string Hex();

 private:
  void Block(const unsigned char* block);
  std::uint32_t state_[8];
  unsigned char pending_[64];
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;
};

std::string DigestOf(std::string_view bytes);

// A regular file's length and digest, read where it stands (no link
// followed, no pipe waited on).
struct ContentId {
  std::uint64_t size = 0;
  std::string digest;
  int error = 0;  // why it could not be read (an errno); ENOENT where no file, EINVAL where no regular file
};
ContentId ContentOf(const std::filesystem::path& path);

}  // namespace morivo::disk
