// What GDI remembers of colour-to-monochrome copies: the bits each source rectangle gave,
// kept with the source surface until it is written, so that masks cut again and again from
// an unchanging sheet are copied instead of converted. Only plain copies (no stretching, no
// mirroring) are remembered, and only from a surface already converted once since it last
// changed; all of them together stay within a fixed budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/pixels/surface.h"

namespace gdi {

// The budget for the bits of every surface's conversions together; past it, conversions are
// made but not kept.
constexpr std::size_t kMonoMemoBudget = std::size_t(2) << 20;

class MonoMemo {
 public:
  MonoMemo() = default;
  MonoMemo(const MonoMemo&) = delete;
  MonoMemo& operator=(const MonoMemo&) = delete;
  ~MonoMemo();

  // The rows of the conversion of `area` with `background` as the colour that gives 1, one
  // byte a pixel and area's width to a row; null when it is not kept.
  const std::uint8_t* find(const PixelRect& area, std::uint32_t background) const;
  // Keeps the conversion of `area` that now lies in `dest` from (destLeft, destTop), when the
  // budget allows.
  void remember(const PixelRect& area, std::uint32_t background, const Surface& dest,
                int destLeft, int destTop);

 private:
  struct Conversion {
    PixelRect area;
    std::uint32_t background = 0;
    std::vector<std::uint8_t> bits;
  };
  std::vector<Conversion> conversions_;
  std::size_t bytes_ = 0;
};

// Writes the remembered conversion of `area` of `source` into `dest` from (destLeft, destTop)
// and says so, or says it has none.
bool copyRememberedMono(const Surface& source, const PixelRect& area, std::uint32_t background,
                        Surface& dest, int destLeft, int destTop);

// Called after a conversion of `area` was written into `dest`: the first conversion from a
// surface since it changed only marks it as converted, the ones after it are remembered.
void noteMonoConversion(const Surface& source, const PixelRect& area, std::uint32_t background,
                        const Surface& dest, int destLeft, int destTop);

// How much is remembered over all surfaces now, and how many copies the memo has served since
// the process started, for tests and benchmarks.
struct MonoMemoUse {
  std::size_t conversions = 0;
  std::size_t bytes = 0;
  std::size_t served = 0;
};
MonoMemoUse monoMemoUse();

}  // namespace gdi
