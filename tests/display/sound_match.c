/* Finds which of the given WAVE files reached an audio capture (SDL's disk audio driver writes
 * the device's raw samples, in the sound's own format when the device took it as asked): for
 * each sound, a stretch of its samples from where it first leaves silence is looked for in
 * the capture. Prints "NAME at BYTE" per sound found; exit 0 when at least one was, 1 when
 * none, 2 on unreadable input. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kStretch = 2048 };

static unsigned char* read_all(const char* path, long* size) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return NULL;
  fseek(file, 0, SEEK_END);
  *size = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char* bytes = *size > 0 ? malloc((size_t)*size) : NULL;
  if (bytes != NULL && fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
    free(bytes);
    bytes = NULL;
  }
  fclose(file);
  return bytes;
}

static unsigned long le32(const unsigned char* p) {
  return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

/* The data chunk of a RIFF WAVE image, or NULL. */
static const unsigned char* wave_data(const unsigned char* image, long size, long* length) {
  if (size < 12 || memcmp(image, "RIFF", 4) != 0 || memcmp(image + 8, "WAVE", 4) != 0) {
    return NULL;
  }
  for (long at = 12; at + 8 <= size;) {
    unsigned long chunk = le32(image + at + 4);
    if (memcmp(image + at, "data", 4) == 0) {
      *length = (long)chunk <= size - at - 8 ? (long)chunk : size - at - 8;
      return image + at + 8;
    }
    at += 8 + (long)chunk + (long)(chunk & 1);
  }
  return NULL;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s CAPTURE.raw SOUND.wav...\n", argv[0]);
    return 2;
  }
  long capture_size = 0;
  unsigned char* capture = read_all(argv[1], &capture_size);
  if (capture == NULL) {
    fprintf(stderr, "sound_match: cannot read %s\n", argv[1]);
    return 2;
  }
  int found = 0;
  for (int i = 2; i < argc; ++i) {
    long size = 0, length = 0;
    unsigned char* image = read_all(argv[i], &size);
    const unsigned char* data = image != NULL ? wave_data(image, size, &length) : NULL;
    if (data == NULL) {
      fprintf(stderr, "sound_match: %s is not a WAVE file\n", argv[i]);
      return 2;
    }
    long start = 0;
    while (start < length && data[start] == 0) ++start;
    start &= ~3L; /* whole frames of up to 16-bit stereo */
    if (length - start >= kStretch) {
      for (long at = 0; at + kStretch <= capture_size; ++at) {
        if (capture[at] == data[start] && memcmp(capture + at, data + start, kStretch) == 0) {
          printf("%s at %ld\n", argv[i], at);
          found = 1;
          break;
        }
      }
    }
    free(image);
  }
  free(capture);
  return found ? 0 : 1;
}
