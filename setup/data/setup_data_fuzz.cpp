// Feeds arbitrary bytes to the header-file reader as SETUP.0, on both platforms.

#include <cstddef>
#include <cstdint>
#include <new>

#include "setup/data/data_source.h"
#include "setup/data/setup_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool nt : {false, true}) {
    setup::MemorySource source(std::span<const uint8_t>(data, size));
    try {
      setup::ReadSetupData(source, setup::WindowsPlatform{nt, 0x0400});
    } catch (const setup::SetupError&) {
    } catch (const std::bad_alloc&) {
    }
  }
  return 0;
}
