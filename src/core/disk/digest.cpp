#include "core/disk/digest.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/system_calls.h"

namespace morivo::disk {

Digest::Digest() : context_(EVP_MD_CTX_new()) {
  if (context_ && EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) Fail();
}

Digest::~Digest() { EVP_MD_CTX_free(context_); }

void Digest::Fail() {
  EVP_MD_CTX_free(context_);
  context_ = nullptr;
  // The library leaves its reasons on this thread's error queue; nothing
  // here reads them, and left there they would stand for the next caller's.
  ERR_clear_error();
}

void Digest::Add(std::string_view bytes) {
  if (context_ && EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1) Fail();
}

std::string Digest::Hex() {
  if (!context_) return {};
  unsigned char value[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const bool done = EVP_DigestFinal_ex(context_, value, &size) == 1 && size == 32;
  if (!done) {
    Fail();
    return {};
  }
  EVP_MD_CTX_free(context_);
  context_ = nullptr;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kHex[value[i] >> 4];
    hex += kHex[value[i] & 0xf];
  }
  return hex;
}

std::string DigestOf(std::string_view bytes) {
  Digest digest;
  digest.Add(bytes);
  return digest.Hex();
}

ContentId ContentOf(const std::filesystem::path& path) {
  ContentId id;
  const int fd = OpenPath(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    id.error = errno == ELOOP ? EINVAL : errno;
    return id;
  }
  struct stat st {};
  const bool looked = ::fstat(fd, &st) == 0;
  if (!looked || !S_ISREG(st.st_mode)) {
    id.error = looked ? EINVAL : errno;
    CloseDescriptor(fd);
    return id;
  }
  Digest digest;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      id.error = errno;
      break;
    }
    if (n == 0) break;
    digest.Add(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    id.size += static_cast<std::uint64_t>(n);
  }
  CloseDescriptor(fd);
  if (id.error == 0) {
    id.digest = digest.Hex();
    // The library fails here for want of memory (or where the machine's
    // configuration takes SHA-256 away); either way no digest is known.
    if (id.digest.empty()) id.error = ENOMEM;
  }
  return id;
}

}  // namespace morivo::disk
