#pragma once
// A file known by its content where its medium does not keep inode numbers:
// its length and the SHA-256 digest of its bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX, kept out of the callers' view

namespace morivo::disk {

// SHA-256, fed a piece at a time, computed by OpenSSL's libcrypto.
class Digest {
 public:
  Digest();
  ~Digest();
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits; the object is spent.
  // Empty where the library failed at any step (it could not allocate its
  // state, say): a digest of part of the bytes would pass for the file's.
  std::string Hex();

 private:
  void Fail();
  evp_md_ctx_st* context_;  // null once failed or spent
};

// Empty where the library failed, as Hex.
std::string DigestOf(std::string_view bytes);

// A regular file's length and digest, read where it stands (no link
// followed, no pipe waited on).
struct ContentId {
  std::uint64_t size = 0;
  std::string digest;
  // Why it could not be read (an errno): ENOENT where no file, EINVAL where
  // no regular file, ENOMEM where its digest could not be computed.
  int error = 0;
};
ContentId ContentOf(const std::filesystem::path& path);

}  // namespace morivo::disk
