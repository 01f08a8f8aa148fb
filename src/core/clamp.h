#pragma once
// Values taken into the width of the record field that stores them: a sum or
// a product of stored values may not fit it.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qz {

inline int16_t ClampToInt16(long long v) {
  return static_cast<int16_t>(std::clamp<long long>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

inline int32_t ClampToInt32(long long v) {
  return static_cast<int32_t>(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace qz
