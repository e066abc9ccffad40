// A profile file's text as lines that keep their exact bytes: sections, "key=value" lines and
// everything else (comments, blank lines, junk), each with its own line ending. Reads and
// edits find sections and keys regardless of case; serialising gives back every line that was
// not edited byte for byte. Quotes around values are kept, not stripped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ProfileText {
 public:
  explicit ProfileText(std::string_view bytes);

  std::string bytes() const;

  // The value of the first such key in the first such section, trimmed of blanks.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

  // The keys of the first such section, in file order, trimmed; empty when it is missing.
  std::vector<std::string_view> keys(std::string_view section) const;

  // Replaces the value of an existing key in place, or adds the key after the last key of its
  // section, or adds the section at the end. The value is cut at a line break. False, with
  // nothing changed, for a section or key that a file line could not hold.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  // Removes every line of the key in every section of that name.
  void removeKey(std::string_view section, std::string_view key);

  // Removes every section of that name: its header and all lines up to the next section.
  void removeSection(std::string_view section);

 private:
  struct Line {
    std::string text;    // without the line ending
    std::string ending;  // "\r\n", "\n", or "" for a last line without one
  };

  // One past the last line of the section whose header line is at header.
  std::size_t sectionEnd(std::size_t header) const;
  std::optional<std::size_t> findSection(std::string_view section, std::size_t from = 0) const;
  std::optional<std::size_t> findKey(std::size_t header, std::string_view key) const;
  void insertLine(std::size_t position, std::string text);

  std::vector<Line> lines_;
  std::string newline_ = "\n";  // the ending of new lines: the file's first ending
};
