// Splits an icon file into what the platform keeps as resources: an icon-group directory that
// names each image by resource id, and the images themselves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

struct IconGroup {
  struct Image {
    WORD id;
    std::span<const BYTE> bytes;  // a view into the icon file
  };
  std::vector<BYTE> directory;
  std::vector<Image> images;
};

// Images get the ids firstImageId, firstImageId + 1, ... An empty group for a file that is
// not an icon file or whose entries point outside it.
IconGroup SplitIconFile(std::span<const BYTE> file, WORD firstImageId);
