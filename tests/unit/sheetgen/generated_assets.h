// Runs the generator once per test program into a fresh temporary folder and hands out the
// files it wrote.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/sheetgen/file_fields.h"
#include "tools/sheetgen/assets.h"

struct GeneratedAssets {
  bool written = false;
  std::vector<std::uint8_t> sheet;
  std::vector<std::uint8_t> icon;
};

inline const GeneratedAssets& Generated() {
  static const GeneratedAssets assets = [] {
    GeneratedAssets a;
    std::string dir = (std::filesystem::temp_directory_path() / "sheetgen-test-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return a;
    a.written = sheetgen::WriteAssets(dir);
    a.sheet = ReadWholeFile(dir + "/" + sheetgen::kSheetFileName);
    a.icon = ReadWholeFile(dir + "/" + sheetgen::kIconFileName);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return a;
  }();
  return assets;
}
