// ProfileText on any bytes, then a run of edits with fuzzer-chosen sections, keys and values.
// The unchanged parse must serialise back to the input; after each edit every line it did not
// touch is still there byte for byte and in order, and a key just written reads back its value,
// also once the text is parsed again.
//
// Input: the text, then for each edit a section, a key and a value, each ended by a backslash
// and one other byte; the edit kinds come from the end of the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/profile_text.h"
#include "platform/kernel/strings.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzzed_input.h"

namespace {

constexpr int kMaxEdits = 8;
constexpr std::size_t kMaxFieldLength = 24;

enum class Edit : std::uint8_t { kSet, kRemoveKey, kRemoveSection, kMaxValue = kRemoveSection };

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return kernel::compareIgnoringCase(a, b) == 0;
}

// The file's lines, each with its own '\n' when it has one.
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return lines;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

std::size_t commonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

// Removing whole lines of `before` gives `after`.
bool onlyLinesRemoved(std::string_view before, std::string_view after) {
  std::vector<std::string_view> kept = linesOf(after);
  std::size_t next = 0;
  for (std::string_view line : linesOf(before)) {
    if (next < kept.size() && kept[next] == line) ++next;
  }
  return next == kept.size();
}

// `after` is `before` with one block of bytes put in somewhere.
bool onlyInserted(std::string_view before, std::string_view after) {
  if (after.size() <= before.size()) return false;
  std::size_t prefix = commonPrefix(before, after);
  return prefix + commonSuffix(before, after, before.size() - prefix) == before.size();
}

// `after` differs from `before` only after the '=' of one line, without a line break.
bool onlyValueReplaced(std::string_view before, std::string_view after) {
  std::size_t prefix = commonPrefix(before, after);
  std::size_t suffix = commonSuffix(before, after, std::min(before.size(), after.size()) - prefix);
  std::string_view removed = before.substr(prefix, before.size() - suffix - prefix);
  std::string_view added = after.substr(prefix, after.size() - suffix - prefix);
  if (removed.empty() && added.empty()) return true;
  if (removed.find('\n') != std::string_view::npos ||
      added.find_first_of("\r\n") != std::string_view::npos) {
    return false;
  }
  std::size_t lineStart = before.substr(0, prefix).rfind('\n');
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  return before.substr(lineStart, prefix - lineStart).find('=') != std::string_view::npos;
}

// Each edit returns the text it left, which the next edit starts from.
std::string checkSet(const std::string& before, const std::string& section, const std::string& key,
                     const std::string& value) {
  ProfileText text(before);
  bool existed = text.value(section, key).has_value();
  if (!text.setValue(section, key, value)) {
    FUZZ_CHECK(text.bytes() == before);
    return before;
  }
  std::string after = text.bytes();
  std::string_view expected =
      trimmed(std::string_view(value).substr(0, value.find_first_of("\r\n")));
  FUZZ_CHECK(text.value(section, key) == expected);
  FUZZ_CHECK(ProfileText(after).value(section, key) == expected);
  std::vector<std::string_view> keys = text.keys(section);
  FUZZ_CHECK(std::any_of(keys.begin(), keys.end(),
                         [&](std::string_view k) { return sameName(k, trimmed(key)); }));
  FUZZ_CHECK(existed ? onlyValueReplaced(before, after) : onlyInserted(before, after));
  return after;
}

std::string checkRemoveKey(const std::string& before, const std::string& section,
                           const std::string& key) {
  ProfileText text(before);
  text.removeKey(section, key);
  std::string after = text.bytes();
  FUZZ_CHECK(!text.value(section, key).has_value());
  FUZZ_CHECK(!ProfileText(after).value(section, key).has_value());
  FUZZ_CHECK(onlyLinesRemoved(before, after));
  return after;
}

std::string checkRemoveSection(const std::string& before, const std::string& section,
                               const std::string& key) {
  ProfileText text(before);
  text.removeSection(section);
  std::string after = text.bytes();
  FUZZ_CHECK(text.keys(section).empty() && !text.value(section, key).has_value());
  FUZZ_CHECK(ProfileText(after).keys(section).empty());
  FUZZ_CHECK(onlyLinesRemoved(before, after));
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedInput input(data, size);
  std::string bytes = input.takeString();
  FUZZ_CHECK(ProfileText(bytes).bytes() == bytes);

  for (int i = 0; i < kMaxEdits && input.remaining() > 0; ++i) {
    std::string section = input.takeString(kMaxFieldLength);
    std::string key = input.takeString(kMaxFieldLength);
    std::string value = input.takeString(kMaxFieldLength);
    switch (input.takeEnum<Edit>()) {
      case Edit::kSet:
        bytes = checkSet(bytes, section, key, value);
        break;
      case Edit::kRemoveKey:
        bytes = checkRemoveKey(bytes, section, key);
        break;
      case Edit::kRemoveSection:
        bytes = checkRemoveSection(bytes, section, key);
        break;
    }
    FUZZ_CHECK(ProfileText(bytes).bytes() == bytes);
  }
  return 0;
}
