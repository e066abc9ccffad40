// The executable's entry: the arguments joined into the platform's one argument text, the SDL
// host started, and the program run on it through the layer's start-up.
#include <cstdio>
#include <string>

#include "platform/host/sdl/sdl_host.h"
#include "platform/startup/program_entry.h"

int main(int argc, char** argv) {
  std::string arguments;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) arguments += ' ';
    arguments += argv[i];
  }
  std::string error;
  std::unique_ptr<host::SdlHost> host = host::SdlHost::start(error);
  if (!host) {
    std::fprintf(stderr, "kavrin: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  return platform::runProgram(*host, kProgram, arguments);
}
