#include "program_data.h"

#include <cxxabi.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Link-time addresses [begin, end) of one input section.
struct AddressRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

bool IsWritableDataSection(const std::string& section) {
  if (section.starts_with(".data.rel.ro")) return false;
  return section.starts_with(".data") || section.starts_with(".bss") ||
         section.starts_with(".tdata") || section.starts_with(".tbss");
}

// The object file's folder at the top of the build tree: an archive member
// "dir/libx.a(file.o)" or an object "dir/CMakeFiles/x.dir/file.o", relative to `linkDir`.
std::string TopFolder(const std::string& object, const std::string& linkDir,
                      const std::string& buildRoot) {
  std::string file = object.substr(0, object.find('('));
  std::filesystem::path path = (std::filesystem::path(linkDir) / file).lexically_normal();
  std::filesystem::path relative = path.lexically_relative(buildRoot);
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative.begin()->string();
}

// The words of `line`, split at blanks, at most `limit` of them: the last takes the rest of the
// line, blanks and all (an object's path).
std::vector<std::string> Words(const std::string& line, std::size_t limit) {
  std::vector<std::string> words;
  std::size_t at = line.find_first_not_of(" \t");
  while (at != std::string::npos && words.size() + 1 < limit) {
    const std::size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
  }
  if (at != std::string::npos) {
    const std::size_t last = line.find_last_not_of(" \t");
    words.push_back(line.substr(at, last + 1 - at));
  }
  return words;
}

bool IsHexNumber(const std::string& word) {
  return word.size() > 2 && word.starts_with("0x") &&
         std::all_of(word.begin() + 2, word.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The map lists each input section as " .name  0xADDRESS  0xSIZE  object", with a long name
// on a line of its own and the rest on the next line.
std::vector<AddressRange> ProgramRanges(const std::string& linkMap, const std::string& linkDir,
                                        const std::string& buildRoot,
                                        const std::vector<std::string>& folders) {
  std::ifstream in(linkMap);
  std::vector<AddressRange> ranges;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    std::string address, size, object;
    if (line.starts_with(" .")) {
      const std::vector<std::string> words = Words(line, 4);
      section = words[0];
      if (words.size() == 1) continue;
      if (words.size() == 4 && IsHexNumber(words[1]) && IsHexNumber(words[2])) {
        address = words[1], size = words[2], object = words[3];
      } else {
        section.clear();
        continue;
      }
    } else if (!section.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      const std::vector<std::string> words = Words(line, 3);
      if (words.size() != 3 || !IsHexNumber(words[0]) || !IsHexNumber(words[1])) {
        section.clear();
        continue;
      }
      address = words[0], size = words[1], object = words[2];
    } else {
      section.clear();
      continue;
    }
    const std::uint64_t begin = std::stoull(address, nullptr, 16);
    const std::uint64_t length = std::stoull(size, nullptr, 16);
    const bool writable = IsWritableDataSection(section);
    section.clear();
    if (begin == 0 || length == 0 || !writable) continue;
    const std::string folder = TopFolder(object, linkDir, buildRoot);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) continue;
    ranges.push_back({begin, begin + length});
  }
  return ranges;
}

std::string Demangled(const std::string& symbol) {
  int status = 0;
  char* text = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
  if (status != 0) return symbol;
  std::string name = text;
  std::free(text);
  return name;
}

// Where the executable was loaded: the first object dl_iterate_phdr reports is the program.
std::uintptr_t LoadBias() {
  std::uintptr_t bias = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
        return 1;
      },
      &bias);
  return bias;
}

// A function's static with a guard is built on its first use, a guard only counts that, a
// constant (kPascalCase) keeps what its dynamic initialiser gave it, and names beginning
// with "__" are the tool chain's own. A function's static without a guard is a record.
void MarkBuiltOnce(std::vector<DataObject>& objects) {
  auto constant = [](const std::string& name) {
    const std::size_t colons = name.rfind("::");
    const std::string last = colons == std::string::npos ? name : name.substr(colons + 2);
    return last.size() >= 2 && last[0] == 'k' && last[1] >= 'A' && last[1] <= 'Z' &&
           std::all_of(last.begin(), last.end(), [](char c) { return std::isalnum(c) || c == '_'; });
  };
  auto guarded = [&](const std::string& symbol) {
    return std::any_of(objects.begin(), objects.end(),
                       [&](const DataObject& other) { return other.symbol == "_ZGV" + symbol.substr(2); });
  };
  for (DataObject& object : objects) {
    const std::string& symbol = object.symbol;
    object.builtOnce = symbol.starts_with("_ZGV") || symbol.starts_with("__") ||
                       (symbol.starts_with("_ZZ") && guarded(symbol)) ||
                       constant(object.name);
  }
}

}  // namespace

std::vector<DataObject> ProgramDataObjects(const std::string& linkMap, const std::string& linkDir,
                                           const std::string& buildRoot,
                                           const std::vector<std::string>& folders) {
  const std::vector<AddressRange> ranges = ProgramRanges(linkMap, linkDir, buildRoot, folders);
  std::ifstream in("/proc/self/exe", std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(in), {}};
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  const std::uintptr_t bias = LoadBias();
  std::vector<DataObject> objects;
  for (int index = 0; index < header->e_shnum; ++index) {
    if (sections[index].sh_type != SHT_SYMTAB) continue;
    const char* names = image.data() + sections[sections[index].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[index].sh_offset);
    const std::size_t count = sections[index].sh_size / sizeof(Elf64_Sym);
    for (std::size_t s = 0; s < count; ++s) {
      const Elf64_Sym& symbol = symbols[s];
      if (ELF64_ST_TYPE(symbol.st_info) != STT_OBJECT || symbol.st_size == 0) continue;
      const bool inProgram = std::any_of(ranges.begin(), ranges.end(), [&](AddressRange range) {
        return symbol.st_value >= range.begin && symbol.st_value < range.end;
      });
      if (!inProgram) continue;
      const std::string name = names + symbol.st_name;
      objects.push_back({Demangled(name), name, reinterpret_cast<std::byte*>(bias + symbol.st_value),
                         symbol.st_size});
    }
  }
  MarkBuiltOnce(objects);
  return objects;
}
