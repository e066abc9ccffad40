// Reading the layer's help files (format: help_file.h). The parser walks the bytes once, line
// by line, and stops at the first fault; the file is opened without following it into a FIFO
// or a device, and read only up to the size limit.
#include "platform/winhelp/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/code_page.h"

namespace winhelp {
namespace {

constexpr std::string_view kSignature = "#kavrin-help 1";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Checks one line's bytes (without its LF): the characters the format allows, whole.
HelpFileError checkLine(std::string_view line) {
  if (line.size() > kMaxHelpLineBytes) return HelpFileError::kLineTooLong;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const BYTE byte = BYTE(line[at]);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return HelpFileError::kControlCharacter;
    if (IsDBCSLeadByte(byte)) {
      if (at + 1 == line.size()) return HelpFileError::kBrokenCharacter;
      const BYTE trail = BYTE(line[++at]);
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return HelpFileError::kBrokenCharacter;
    }
  }
  return HelpFileError::kNone;
}

// "4294967295" at most; digits only.
bool parseContext(std::string_view text, DWORD& context) {
  if (text.empty() || text.size() > 10) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + std::uint64_t(c - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  context = DWORD(value);
  return true;
}

// Tabs read as blanks in the text shown.
std::string withBlanks(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t') c = ' ';
  }
  return out;
}

class Parser {
 public:
  HelpFileResult run(std::string_view bytes) {
    if (bytes.size() > kMaxHelpFileBytes) return fail(HelpFileError::kTooLarge, 0);
    std::size_t number = 0;
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      std::string_view line = bytes.substr(0, end);
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      ++number;
      if (HelpFileError error = checkLine(line); error != HelpFileError::kNone) {
        return fail(error, number);
      }
      if (number == 1) {
        if (line != kSignature) return fail(HelpFileError::kNoSignature, number);
        continue;
      }
      if (HelpFileError error = take(line); error != HelpFileError::kNone) {
        return fail(error, number);
      }
    }
    if (number == 0) return fail(HelpFileError::kNoSignature, 0);
    if (awaitingTitle_) return fail(HelpFileError::kMissingTitle, number);
    if (result_.file.topics.empty()) return fail(HelpFileError::kNoTopics, 0);
    return std::move(result_);
  }

 private:
  // Blanks before a line's first character do not count: an indented ';', '#' or "- " means
  // what it means at the start of a line.
  HelpFileError take(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.starts_with(';')) return HelpFileError::kNone;
    if (text.starts_with('#')) return directive(text);
    if (awaitingTitle_) return HelpFileError::kMissingTitle;
    if (text.empty()) {
      inBlock_ = false;
      return HelpFileError::kNone;
    }
    if (result_.file.topics.empty()) return HelpFileError::kTextOutsideTopic;
    std::vector<HelpBlock>& blocks = result_.file.topics.back().blocks;
    if (text.front() == '-' && (text.size() == 1 || isBlank(text[1]))) {
      const std::string_view item = trimmed(text.substr(1));
      if (item.empty()) {  // an empty item reads as a blank line
        inBlock_ = false;
        return HelpFileError::kNone;
      }
      blocks.push_back(HelpBlock{HelpBlock::Kind::kListItem, withBlanks(item)});
      inBlock_ = true;
    } else if (inBlock_) {
      blocks.back().text += ' ';
      blocks.back().text += withBlanks(text);
    } else {
      blocks.push_back(HelpBlock{HelpBlock::Kind::kParagraph, withBlanks(text)});
      inBlock_ = true;
    }
    return HelpFileError::kNone;
  }

  HelpFileError directive(std::string_view line) {
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));
    if (word == "#context") {
      if (awaitingTitle_) return HelpFileError::kMissingTitle;
      DWORD context = 0;
      if (!parseContext(argument, context)) return HelpFileError::kBadContext;
      if (result_.file.topic(context) != nullptr) return HelpFileError::kDuplicateContext;
      result_.file.topics.emplace_back();
      result_.file.topics.back().context = context;
      awaitingTitle_ = true;
      inBlock_ = false;
      return HelpFileError::kNone;
    }
    if (word == "#title") {
      if (!awaitingTitle_) return HelpFileError::kMisplacedTitle;
      if (argument.empty()) return HelpFileError::kMissingTitle;
      result_.file.topics.back().title = withBlanks(argument);
      awaitingTitle_ = false;
      return HelpFileError::kNone;
    }
    return HelpFileError::kUnknownDirective;
  }

  static HelpFileResult fail(HelpFileError error, std::size_t line) {
    HelpFileResult result;
    result.error = error;
    result.line = line;
    return result;
  }

  HelpFileResult result_;
  bool awaitingTitle_ = false;  // a #context was read and its #title not yet
  bool inBlock_ = false;        // a text line now continues the last block
};

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

HelpFileResult refused(HelpFileError error) {
  HelpFileResult result;
  result.error = error;
  return result;
}

}  // namespace

const HelpTopic* HelpFile::topic(DWORD context) const {
  for (const HelpTopic& t : topics) {
    if (t.context == context) return &t;
  }
  return nullptr;
}

HelpFileResult parseHelpFile(std::string_view bytes) { return Parser().run(bytes); }

HelpFileResult readHelpFile(const std::string& path) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    return refused(errno == ENOENT ? HelpFileError::kMissing : HelpFileError::kUnreadable);
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return refused(HelpFileError::kUnreadable);
  if (!S_ISREG(info.st_mode)) return refused(HelpFileError::kNotRegular);
  if (info.st_size < 0 || std::uint64_t(info.st_size) > kMaxHelpFileBytes) {
    return refused(HelpFileError::kTooLarge);
  }
  // The file may grow while it is read: one byte past the limit is enough to refuse it.
  std::string bytes(kMaxHelpFileBytes + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refused(HelpFileError::kUnreadable);
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  bytes.resize(got);
  return parseHelpFile(bytes);
}

}  // namespace winhelp
