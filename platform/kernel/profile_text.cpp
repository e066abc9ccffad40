// Parsing and editing of profile text. A section line starts with '[' and has a ']'; a key
// line has a key before its first '='; a line that starts with ';' is a comment. Any other
// line, also a '[' line without ']', is kept as it is and never read as a key. Lines before
// the first section belong to none.
#include "platform/kernel/profile_text.h"

#include "platform/kernel/strings.h"

namespace {

// Keeps a profile text as a list of lines and edits that list in place. The constructor splits the
// bytes into lines_, the state that reads and edits share, and bytes() joins texts and endings
// again. Nothing is indexed: findSection scans for a header, sectionEnd and findKey work from its
// position, and sectionNameOf, keyOf and valueOf interpret a single line. A position holds only
// until a line before it is inserted or erased. The views that value and keys return point into
// lines_, so they must not be used after an edit.
std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<std::string_view> sectionNameOf(std::string_view line) {
  std::string_view text = trimmed(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  // The first ']' closes the name and the rest of the line is ignored, so "[a]b]" names section
  // "a". "[]" gives an empty name, not nullopt, and so still ends the section above it.
  std::size_t close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimmed(text.substr(1, close - 1));
}

std::optional<std::string_view> keyOf(std::string_view line) {
  std::string_view text = trimmed(line);
  if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view key = trimmed(text.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
}

// Needs a line that keyOf accepted: without '=', npos + 1 wraps to 0 and the whole line would come
// back. Only the first '=' separates, so "k = a=b" gives "a=b".
std::string_view valueOf(std::string_view line) { return trimmed(line.substr(line.find('=') + 1)); }

bool sameName(std::string_view a, std::string_view b) { return kernel::compareIgnoringCase(a, b) == 0; }

// Refuses names that would not read back the same: "a]b" would be found again as "a", and a line
// break would split the header. The caller trims first, so a name of blanks arrives empty.
bool validSection(std::string_view section) {
  return !section.empty() && section.find_first_of("\r\n]") == std::string_view::npos;
}

bool validKey(std::string_view key) {
  return !key.empty() && key.front() != ';' && key.front() != '[' &&
         key.find_first_of("\r\n=") == std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText(std::string_view bytes) {
  bool endingSeen = false;
  while (!bytes.empty()) {
    std::size_t newline = bytes.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      // A last line cut off after its CR still ends there; the CR is kept as its ending.
      const bool cr = bytes.back() == '\r';
      line.text = std::string(bytes.substr(0, bytes.size() - (cr ? 1 : 0)));
      if (cr) line.ending = "\r";
      bytes = {};
    } else {
      // Only a CR right before the LF belongs to the ending; one elsewhere in the line stays in
      // the text. The newline > 0 test keeps the index from wrapping when the LF comes first.
      bool crlf = newline > 0 && bytes[newline - 1] == '\r';
      line.text = std::string(bytes.substr(0, crlf ? newline - 1 : newline));
      line.ending = crlf ? "\r\n" : "\n";
      bytes.remove_prefix(newline + 1);
      // Only the first line that ends in LF sets the ending for inserted lines, so in a mixed file
      // "a\r\nb\n" new lines get "\r\n".
      if (!endingSeen) newline_ = line.ending;
      endingSeen = true;
    }
    lines_.push_back(std::move(line));
  }
}

std::string ProfileText::bytes() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.ending;
  return out;
}

std::optional<std::string_view> ProfileText::value(std::string_view section, std::string_view key) const {
  std::optional<std::size_t> header = findSection(trimmed(section));
  if (!header) return std::nullopt;
  std::optional<std::size_t> line = findKey(*header, trimmed(key));
  if (!line) return std::nullopt;
  return valueOf(lines_[*line].text);
}

std::vector<std::string_view> ProfileText::keys(std::string_view section) const {
  std::vector<std::string_view> found;
  std::optional<std::size_t> header = findSection(trimmed(section));
  if (!header) return found;
  for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i) {
    if (auto key = keyOf(lines_[i].text)) found.push_back(*key);
  }
  return found;
}

bool ProfileText::setValue(std::string_view section, std::string_view key, std::string_view value) {
  section = trimmed(section);
  key = trimmed(key);
  if (!validSection(section) || !validKey(key)) return false;
  value = value.substr(0, value.find_first_of("\r\n"));

  std::optional<std::size_t> header = findSection(section);
  if (!header) {
    // Sets the new section off with a blank line unless the text already ends in one. With
    // "[a]\nk=1", setting x to 2 in section b gives "[a]\nk=1\n\n[b]\nx=2\n".
    if (!lines_.empty() && !trimmed(lines_.back().text).empty()) insertLine(lines_.size(), "");
    insertLine(lines_.size(), "[" + std::string(section) + "]");
    insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
    return true;
  }
  if (std::optional<std::size_t> line = findKey(*header, key)) {
    std::string& text = lines_[*line].text;
    // Keeps the key's spelling and the blanks around '=': "Key =  old" becomes "Key =  new".
    // Blanks after the old value go with it.
    std::size_t valueStart = text.find_first_not_of(" \t", text.find('=') + 1);
    if (valueStart == std::string::npos) valueStart = text.size();
    text = text.substr(0, valueStart) + std::string(value);
    return true;
  }
  // Stays right below the header when the section has no keys. Otherwise it ends up after the last
  // key, so blank lines and comments that close the section remain below the new line.
  std::size_t position = *header + 1;
  for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i) {
    if (keyOf(lines_[i].text)) position = i + 1;
  }
  insertLine(position, std::string(key) + "=" + std::string(value));
  return true;
}

void ProfileText::removeKey(std::string_view section, std::string_view key) {
  section = trimmed(section);
  key = trimmed(key);
  // Erasures happen only below the header, so its index stays valid and the next search can start
  // one line after it.
  for (auto header = findSection(section); header; header = findSection(section, *header + 1)) {
    for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end;) {
      auto found = keyOf(lines_[i].text);
      if (found && sameName(*found, key)) {
        lines_.erase(lines_.begin() + std::ptrdiff_t(i));
        // The erase moves the next line into position i, so i stays and the end shrinks instead;
        // advancing would skip the second of two adjacent duplicates.
        --end;
      } else {
        ++i;
      }
    }
  }
}

void ProfileText::removeSection(std::string_view section) {
  section = trimmed(section);
  // Searching from the top again is needed because the erase shifts the lines that follow. Each
  // pass removes at least the header, so the loop ends.
  while (auto header = findSection(section)) {
    lines_.erase(lines_.begin() + std::ptrdiff_t(*header), lines_.begin() + std::ptrdiff_t(sectionEnd(*header)));
  }
}

std::size_t ProfileText::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !sectionNameOf(lines_[i].text)) ++i;
  return i;
}

std::optional<std::size_t> ProfileText::findSection(std::string_view section, std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i) {
    auto name = sectionNameOf(lines_[i].text);
    if (name && sameName(*name, section)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileText::findKey(std::size_t header, std::string_view key) const {
  for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
    auto found = keyOf(lines_[i].text);
    if (found && sameName(*found, key)) return i;
  }
  return std::nullopt;
}

// An empty or bare CR ending can occur only on the last line, so the completion below matters when
// appending; elsewhere the line before keeps its ending.
void ProfileText::insertLine(std::size_t position, std::string text) {
  if (position > 0) {
    // The line before gets its line break completed; a cut-off CR keeps its byte.
    std::string& ending = lines_[position - 1].ending;
    if (ending.empty()) ending = newline_;
    if (ending == "\r") ending = "\r\n";
  }
  lines_.insert(lines_.begin() + std::ptrdiff_t(position), Line{std::move(text), newline_});
}
