#pragma once
// Memory for the big arrays of large tables and the text of large files.
//
// A store of a million rows needs a few hundred MiB of fresh memory, and on
// a virtual machine every fresh 4 KiB page costs a fault that is dearer
// than the work done on it. Blocks from kLargeBlockBytes up are therefore
// mapped on their own and asked to be backed by huge pages (one fault for
// 2 MiB), and go back to the system as soon as they are freed. Smaller
// blocks come from the ordinary heap.
#include <cstddef>
#include <new>
#include <vector>

namespace morivo {

inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// At least bytes of zero-filled memory, aligned for any type; throws
// std::bad_alloc. Free with FreeLargeBlock and the same size.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* p, std::size_t bytes) noexcept;

template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() noexcept = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) return static_cast<T*>(AllocateLargeBlock(bytes));
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes)
      FreeLargeBlock(p, bytes);
    else
      ::operator delete(p);
  }
  template <class U>
  friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator<U>&) noexcept {
    return true;
  }
};

template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

// Bytes of a fixed size in one block, left as they come (zero when large):
// the buffer a whole file is read into.
class LargeBytes {
 public:
  LargeBytes() = default;
  explicit LargeBytes(std::size_t size);
  LargeBytes(LargeBytes&& other) noexcept;
  LargeBytes& operator=(LargeBytes&& other) noexcept;
  LargeBytes(const LargeBytes&) = delete;
  LargeBytes& operator=(const LargeBytes&) = delete;
  ~LargeBytes();

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Only ever smaller: the bytes after n are no longer part of the block's text.
  void Shrink(std::size_t n) {
    if (n < size_) size_ = n;
  }

 private:
  void Release() noexcept;
  char* data_ = nullptr;
  std::size_t size_ = 0;      // what the text uses
  std::size_t capacity_ = 0;  // what was allocated
};

}  // namespace morivo
