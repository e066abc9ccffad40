// kavrin-sheetgen OUTDIR: draws the fighter's sprite sheet and the saver's icon into
// OUTDIR/sheet.dib and OUTDIR/icon.ico for the program's resources.
// kavrin-sheetgen --png OUTDIR: the contact sheet, enlarged frame strips and the sheet and
// icon over made-up desktops, for looking.
// kavrin-sheetgen --preview OUTDIR: every sequence played at its real timing and motion, as
// an animated PNG and a filmstrip.
#include <cstdio>
#include <string>

#include "tools/sheetgen/assets.h"
#include "tools/sheetgen/preview.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  bool ok = false;
  if (argc == 2) {
    ok = sheetgen::WriteAssets(argv[1]);
  } else if (mode == "--png") {
    ok = sheetgen::WriteContactSheets(argv[2]);
  } else if (mode == "--preview") {
    ok = sheetgen::WritePreviews(argv[2]);
  } else {
    std::fprintf(stderr, "usage: kavrin-sheetgen [--png | --preview] OUTDIR\n");
    return 2;
  }
  if (!ok) std::fprintf(stderr, "kavrin-sheetgen: cannot write into %s\n", argv[argc - 1]);
  return ok ? 0 : 1;
}
