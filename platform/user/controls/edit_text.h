// The text of an edit control: a fixed-capacity byte buffer in the layer's code page that
// never moves or grows, so no copy of what was typed is left behind in freed memory. Its
// pages are its own, locked out of swap where the system allows and left out of core dumps.
// Bytes that stop being text are wiped at once, the whole buffer when it is released.
// Offsets given to it are byte offsets; it knows where double-byte characters start.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace user::controls {

class EditText {
 public:
  // The most text an edit holds, and its default limit.
  static constexpr std::size_t kCapacity = 30000;

  EditText();
  ~EditText();
  EditText(const EditText&) = delete;
  EditText& operator=(const EditText&) = delete;

  // False when no pages could be had for the buffer: nothing else may then be asked.
  bool valid() const { return bytes_ != nullptr; }
  // Whether the pages are locked in memory (mlock), so the text never reaches swap.
  bool locked() const { return locked_; }

  std::size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(bytes_, size_); }
  // Every byte of the buffer, text and unused room alike.
  std::span<const char> storage() const { return std::span(bytes_, kCapacity + 1); }

  // The start of the character before `at`, and the end of the one that starts at `at`
  // (which must be a character's start: the edit keeps its caret and anchor on them).
  std::size_t previous(std::size_t at) const;
  std::size_t next(std::size_t at) const;
  // `at` moved back to the start of the character it falls in, within the text.
  std::size_t boundary(std::size_t at) const;
  std::size_t characterCount() const;

  // Replaces the bytes [from, to) with `insert`, cut to the capacity at a character's end.
  // Returns how many bytes of `insert` went in.
  std::size_t replace(std::size_t from, std::size_t to, std::string_view insert);
  void clear();

  // Called with the whole buffer, already wiped, just before it is freed (tests watch it).
  using ReleaseObserver = void (*)(std::span<const char> storage);
  static void observeRelease(ReleaseObserver observer);

 private:
  char* bytes_ = nullptr;
  bool locked_ = false;
  std::size_t size_ = 0;
};

// How many bytes of `text`, at most `room`, end on a character's end.
std::size_t wholeCharacters(std::string_view text, std::size_t room);

}  // namespace user::controls
