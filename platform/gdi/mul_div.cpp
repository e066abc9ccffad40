// MulDiv: a 16-bit quantity scaled by a ratio and rounded, as sizes in points and dialog units
// become pixels. The product is taken in 64 bits; the result is kept to the platform's 16 bits.
#include <cstdint>
#include <limits>

#include "platform/gdi/gdi.h"

int MulDiv(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t(number) * numerator;
  constexpr int kHighest = std::numeric_limits<std::int16_t>::max();
  constexpr int kLowest = std::numeric_limits<std::int16_t>::min();
  if (denominator == 0) return product < 0 ? kLowest : kHighest;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = denominator < 0 ? -std::int64_t(denominator) : denominator;
  const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
  const std::int64_t result = negative ? -quotient : quotient;
  if (result > kHighest) return kHighest;
  if (result < kLowest) return kLowest;
  return int(result);
}
