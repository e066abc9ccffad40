// The edit's buffer: edits move bytes inside it with memmove and wipe what falls off the end
// with explicit_bzero; nothing of it is ever copied to a growing container. Characters are
// found by walking from the start, as code page 932 text can only be read forwards.
#include "platform/user/controls/edit_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/kernel/code_page.h"

namespace user::controls {
namespace {

EditText::ReleaseObserver releaseObserver = nullptr;

// The buffer with its terminating null, in whole pages.
const std::size_t kMappedSize = [] {
  const auto page = std::size_t(sysconf(_SC_PAGESIZE));
  return (EditText::kCapacity + 1 + page - 1) / page * page;
}();

std::size_t characterLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  return IsDBCSLeadByte(byte) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::size_t wholeCharacters(std::string_view text, std::size_t room) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step = characterLength(text, end);
    if (end + step > room) break;
    end += step;
  }
  return end;
}

EditText::EditText() {
  // Fresh anonymous pages start zeroed and belong to this buffer alone.
  void* pages = mmap(nullptr, kMappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
  if (pages == MAP_FAILED) return;
  bytes_ = static_cast<char*>(pages);
  locked_ = mlock(pages, kMappedSize) == 0;
  madvise(pages, kMappedSize, MADV_DONTDUMP);
}

EditText::~EditText() {
  if (bytes_ == nullptr) return;
  explicit_bzero(bytes_, kMappedSize);
  if (releaseObserver != nullptr) releaseObserver(storage());
  if (locked_) munlock(bytes_, kMappedSize);
  munmap(bytes_, kMappedSize);
}

void EditText::observeRelease(ReleaseObserver observer) { releaseObserver = observer; }

std::size_t EditText::boundary(std::size_t at) const {
  if (at >= size_) return size_;
  std::size_t start = 0;
  while (start < at) {
    const std::size_t step = characterLength(view(), start);
    if (start + step > at) break;
    start += step;
  }
  return start;
}

std::size_t EditText::previous(std::size_t at) const {
  at = boundary(at);
  std::size_t start = 0, last = 0;
  while (start < at) {
    last = start;
    start += characterLength(view(), start);
  }
  return last;
}

std::size_t EditText::next(std::size_t at) const {
  return at >= size_ ? size_ : at + characterLength(view(), at);
}

std::size_t EditText::characterCount() const {
  std::size_t count = 0;
  for (std::size_t at = 0; at < size_; at += characterLength(view(), at)) ++count;
  return count;
}

std::size_t EditText::replace(std::size_t from, std::size_t to, std::string_view insert) {
  from = boundary(from);
  to = boundary(to);
  if (to < from) std::swap(from, to);
  const std::size_t kept = size_ - (to - from);
  const std::size_t taken = wholeCharacters(insert, kCapacity - kept);
  char* bytes = bytes_;
  std::memmove(bytes + from + taken, bytes + to, size_ - to);
  if (taken != 0) std::memcpy(bytes + from, insert.data(), taken);
  const std::size_t newSize = kept + taken;
  if (newSize < size_) explicit_bzero(bytes + newSize, size_ - newSize);
  size_ = newSize;
  bytes[size_] = 0;
  return taken;
}

void EditText::clear() {
  explicit_bzero(bytes_, kCapacity + 1);
  size_ = 0;
}

}  // namespace user::controls
