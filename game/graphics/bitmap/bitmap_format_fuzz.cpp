// Feeds arbitrary bytes to the bitmap file reader that LoadBitmapFile uses.
#include <cstddef>
#include <cstdint>

#include "game/graphics/bitmap/bitmap_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  b3::Surface picture;
  if (b3::DecodeBitmapFile({data, size}, &picture) == b3::BitmapDecode::kOk) {
    // Touch every pixel so that a wrong size shows up under the sanitizers.
    uint32_t sum = 0;
    for (b3::Rgb c : picture.Pixels()) sum += c;
    (void)sum;
  }
  return 0;
}
