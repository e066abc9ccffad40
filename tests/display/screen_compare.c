/* Compares a screenshot of the root with the picture the root showed before the saver ran,
 * both binary PPM files of one size, and prints
 *   figures=N black=M same=K
 * where figures are pixels that differ from the picture and are not black (what the saver
 * drew), black are pixels that are black where the picture is not (silhouettes), and same
 * are pixels the picture still shows. Exit 2 on unreadable or mismatched files. */
#include <stdio.h>
#include <stdlib.h>

struct picture {
  int width;
  int height;
  unsigned char* pixels;
};

static int read_ppm(const char* path, struct picture* out) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 0;
  int maxval = 0;
  int ok = fscanf(file, "P6 %d %d %d", &out->width, &out->height, &maxval) == 3 &&
           maxval == 255 && out->width > 0 && out->height > 0 && fgetc(file) != EOF;
  size_t size = ok ? (size_t)out->width * (size_t)out->height * 3 : 0;
  out->pixels = ok ? malloc(size) : NULL;
  ok = ok && out->pixels != NULL && fread(out->pixels, 1, size, file) == size;
  fclose(file);
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s PICTURE.ppm SHOT.ppm\n", argv[0]);
    return 2;
  }
  struct picture picture, shot;
  if (!read_ppm(argv[1], &picture) || !read_ppm(argv[2], &shot)) {
    fprintf(stderr, "screen_compare: cannot read %s or %s as binary PPM\n", argv[1], argv[2]);
    return 2;
  }
  if (picture.width != shot.width || picture.height != shot.height) {
    fprintf(stderr, "screen_compare: %dx%d against %dx%d\n", picture.width, picture.height,
            shot.width, shot.height);
    return 2;
  }
  long figures = 0, black = 0, same = 0;
  size_t count = (size_t)picture.width * (size_t)picture.height;
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = picture.pixels + i * 3;
    const unsigned char* s = shot.pixels + i * 3;
    int shot_black = s[0] == 0 && s[1] == 0 && s[2] == 0;
    if (p[0] == s[0] && p[1] == s[1] && p[2] == s[2]) {
      ++same;
    } else if (shot_black) {
      ++black;
    } else {
      ++figures;
    }
  }
  printf("figures=%ld black=%ld same=%ld\n", figures, black, same);
  return 0;
}
