// The help file parser on any bytes, in a heap block of exactly their size so that a read past
// them is caught. A refused file gives no topic and names a line that exists; an accepted one
// holds only what the format allows, finds each of its topics by context, and reads back the
// same when written out again in the format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/winhelp/help_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using winhelp::HelpBlock;
using winhelp::HelpFile;
using winhelp::HelpFileError;
using winhelp::HelpFileResult;

std::size_t lineCount(std::string_view bytes) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++lines) {
    const std::size_t end = bytes.find('\n', at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
  }
  return lines;
}

// Text the viewer may draw: no control character, no blank at either end, not empty.
void checkText(const std::string& text) {
  FUZZ_CHECK(!text.empty());
  FUZZ_CHECK(text.front() != ' ' && text.back() != ' ');
  for (char c : text) FUZZ_CHECK(BYTE(c) >= 0x20 && BYTE(c) != 0x7F);
}

// The file in the format, each block on one line; empty when a block does not fit a line.
std::string written(const HelpFile& file) {
  std::string out = "#kavrin-help 1\n";
  for (const winhelp::HelpTopic& topic : file.topics) {
    out += "#context " + std::to_string(topic.context) + "\n#title " + topic.title + "\n";
    for (const HelpBlock& block : topic.blocks) {
      const std::string line =
          (block.kind == HelpBlock::Kind::kListItem ? "- " : "") + block.text;
      if (line.size() > winhelp::kMaxHelpLineBytes) return {};
      out += line + "\n\n";
    }
  }
  return out;
}

bool sameFile(const HelpFile& a, const HelpFile& b) {
  if (a.topics.size() != b.topics.size()) return false;
  for (std::size_t t = 0; t < a.topics.size(); ++t) {
    const winhelp::HelpTopic& x = a.topics[t];
    const winhelp::HelpTopic& y = b.topics[t];
    if (x.context != y.context || x.title != y.title || x.blocks.size() != y.blocks.size()) {
      return false;
    }
    for (std::size_t i = 0; i < x.blocks.size(); ++i) {
      if (x.blocks[i].kind != y.blocks[i].kind || x.blocks[i].text != y.blocks[i].text) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto block = std::make_unique<char[]>(size);
  if (size != 0) std::memcpy(block.get(), data, size);
  const std::string_view bytes(block.get(), size);
  const HelpFileResult result = winhelp::parseHelpFile(bytes);

  if (result.error != HelpFileError::kNone) {
    FUZZ_CHECK(result.file.topics.empty());
    FUZZ_CHECK(result.line <= lineCount(bytes));
    return 0;
  }
  FUZZ_CHECK(!result.file.topics.empty());
  std::set<DWORD> contexts;
  for (const winhelp::HelpTopic& topic : result.file.topics) {
    FUZZ_CHECK(contexts.insert(topic.context).second);
    FUZZ_CHECK(result.file.topic(topic.context) == &topic);
    checkText(topic.title);
    for (const HelpBlock& b : topic.blocks) checkText(b.text);
  }
  // Each context once: a number next to one of them that is not itself one finds nothing.
  const DWORD other = *contexts.rbegin() + 1;
  if (!contexts.contains(other)) FUZZ_CHECK(result.file.topic(other) == nullptr);

  const std::string again = written(result.file);
  if (!again.empty() && again.size() <= winhelp::kMaxHelpFileBytes) {
    const HelpFileResult reread = winhelp::parseHelpFile(again);
    FUZZ_CHECK(reread.error == HelpFileError::kNone);
    FUZZ_CHECK(sameFile(result.file, reread.file));
  }
  return 0;
}
