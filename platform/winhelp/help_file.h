// The layer's help files: a text format of its own, read with every bound checked. A file is
// refused whole when it is not a regular file, larger than kMaxHelpFileBytes or malformed;
// there is no partial result. Indexes, keywords, links and pictures are not in the format.
//
// The format (code page 932 text, lines ending in LF or CR LF, at most kMaxHelpLineBytes each):
//   #kavrin-help 1            the first line, exactly
//   ; text                    a comment, anywhere
//   #context 9000             starts a topic: a decimal context number, 0 to 4294967295, once
//   #title Text               the topic's title: the line right after #context (comments aside)
//   text lines                joined into one paragraph up to a blank line
//   - text                    starts a list item; the lines after it continue the item
// Blanks before a line's first character do not count, and tabs are blanks. Other control
// characters, a split double-byte character, any other '#' line and text before the first
// topic make the file malformed, as does a file without a topic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace winhelp {

constexpr std::size_t kMaxHelpFileBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxHelpLineBytes = 1000;

struct HelpBlock {
  enum class Kind : std::uint8_t { kParagraph, kListItem };
  Kind kind = Kind::kParagraph;
  std::string text;  // the lines joined by single blanks, never empty
};

struct HelpTopic {
  DWORD context = 0;
  std::string title;  // never empty
  std::vector<HelpBlock> blocks;
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // in file order, each context once
  // The topic of a context number; null when the file has none.
  const HelpTopic* topic(DWORD context) const;
};

enum class HelpFileError : std::uint8_t {
  kNone,
  kMissing,           // no file of that name
  kUnreadable,        // it exists but cannot be opened or read
  kNotRegular,        // a folder, a FIFO, a device...
  kTooLarge,          // more than kMaxHelpFileBytes
  kNoSignature,       // the first line is not "#kavrin-help 1"
  kLineTooLong,       // a line of more than kMaxHelpLineBytes
  kControlCharacter,  // a byte below 0x20 other than tab, CR before LF and LF, or 0x7F
  kBrokenCharacter,   // a lead byte without its trail byte on the same line
  kUnknownDirective,  // a '#' line other than #context and #title
  kBadContext,        // #context without a number in range, or with more after it
  kDuplicateContext,  // a second topic of the same context
  kMissingTitle,      // a topic whose #title is missing or empty
  kMisplacedTitle,    // #title anywhere but right after #context
  kTextOutsideTopic,  // text before the first #context
  kNoTopics,
};

struct HelpFileResult {
  HelpFileError error = HelpFileError::kNone;
  std::size_t line = 0;  // the faulty line, from 1; 0 when the fault is the file as a whole
  HelpFile file;         // empty unless error is kNone
};

HelpFileResult parseHelpFile(std::string_view bytes);
// Reads and parses the file at `path` without blocking on it (a FIFO is refused, not opened
// for reading) and without reading more than the limit and one byte.
HelpFileResult readHelpFile(const std::string& path);

}  // namespace winhelp
