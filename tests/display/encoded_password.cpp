// Prints a password in the form control.ini stores it, so that the lock tests can write a known
// password with the program's own encoding.
#include <cstdio>
#include <cstring>

#include "password/encoding.h"

int main(int argc, char** argv) {
  char text[64];
  if (argc != 2 || std::strlen(argv[1]) >= sizeof text) {
    std::fprintf(stderr, "usage: %s PASSWORD\n", argv[0]);
    return 2;
  }
  std::strcpy(text, argv[1]);
  EncodePassword(text);
  std::fputs(text, stdout);
  return 0;
}
