// Pins the faces the text tests draw with: fontconfig reads the tests' own configuration
// (fonts/fonts.conf), which names the font files, instead of the machine's. Set before main,
// so before fontconfig first starts.
#include <cstdlib>

namespace {

const bool kFontsPinned = [] { return setenv("FONTCONFIG_FILE", KAVRIN_TEST_FONTS_CONF, 1) == 0; }();

}  // namespace
