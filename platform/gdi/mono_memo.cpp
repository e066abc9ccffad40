// The memo of colour-to-monochrome copies and its budget. A memo belongs to its source
// surface, which drops it on every write (surface.h), so a kept conversion always shows the
// pixels as they are; nothing here is thread-safe, like the rest of GDI.
#include "platform/gdi/mono_memo.h"

#include <cstring>
#include <memory>

namespace gdi {

namespace {

// Trivially destructible, so memos that outlive it at exit may still give their bytes back.
constinit MonoMemoUse totalUse;

std::size_t areaBytes(const PixelRect& area) {
  return std::size_t(area.right - area.left) * std::size_t(area.bottom - area.top);
}

}  // namespace

MonoMemo::~MonoMemo() {
  totalUse.conversions -= conversions_.size();
  totalUse.bytes -= bytes_;
}

const std::uint8_t* MonoMemo::find(const PixelRect& area, std::uint32_t background) const {
  for (const Conversion& conversion : conversions_) {
    if (conversion.area == area && conversion.background == background) {
      return conversion.bits.data();
    }
  }
  return nullptr;
}

void MonoMemo::remember(const PixelRect& area, std::uint32_t background, const Surface& dest,
                        int destLeft, int destTop) {
  const std::size_t size = areaBytes(area);
  if (totalUse.bytes + size > kMonoMemoBudget || find(area, background) != nullptr) return;
  const auto width = std::size_t(area.right - area.left);
  Conversion conversion{area, background, std::vector<std::uint8_t>(size)};
  for (int y = 0; y < area.bottom - area.top; ++y) {
    std::memcpy(conversion.bits.data() + std::size_t(y) * width,
                dest.row(destTop + y) + destLeft, width);
  }
  conversions_.push_back(std::move(conversion));
  bytes_ += size;
  ++totalUse.conversions;
  totalUse.bytes += size;
}

bool copyRememberedMono(const Surface& source, const PixelRect& area, std::uint32_t background,
                        Surface& dest, int destLeft, int destTop) {
  const auto* memo = static_cast<const MonoMemo*>(source.derived().get());
  const std::uint8_t* bits = memo ? memo->find(area, background) : nullptr;
  if (bits == nullptr) return false;
  const auto width = std::size_t(area.right - area.left);
  for (int y = 0; y < area.bottom - area.top; ++y) {
    std::memcpy(dest.row(destTop + y) + destLeft, bits + std::size_t(y) * width, width);
  }
  ++totalUse.served;
  return true;
}

void noteMonoConversion(const Surface& source, const PixelRect& area, std::uint32_t background,
                        const Surface& dest, int destLeft, int destTop) {
  std::shared_ptr<void>& derived = source.derived();
  if (!derived) {
    derived = std::make_shared<MonoMemo>();
    return;
  }
  static_cast<MonoMemo*>(derived.get())->remember(area, background, dest, destLeft, destTop);
}

MonoMemoUse monoMemoUse() { return totalUse; }

}  // namespace gdi
