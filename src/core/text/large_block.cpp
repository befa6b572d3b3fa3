#include "core/text/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace morivo {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  const std::size_t size = RoundUp(bytes);
  if (size < bytes) throw std::bad_alloc();
  // One huge page more than asked, so that the block can start on a huge
  // page's boundary; the slack either side goes back at once.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: where huge pages are off, the block works with small ones.
  ::madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void FreeLargeBlock(void* p, std::size_t bytes) noexcept {
  if (p != nullptr) ::munmap(p, RoundUp(bytes));
}

LargeBytes::LargeBytes(std::size_t size) : size_(size), capacity_(size) {
  if (size > 0) data_ = LargeBlockAllocator<char>().allocate(size);
}

LargeBytes::LargeBytes(LargeBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

LargeBytes& LargeBytes::operator=(LargeBytes&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

LargeBytes::~LargeBytes() { Release(); }

void LargeBytes::Release() noexcept {
  if (data_ == nullptr) return;
  LargeBlockAllocator<char>().deallocate(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace morivo
