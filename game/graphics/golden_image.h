#pragma once

// Golden-image checks for the graphics tests. The expected pictures live in
// game/graphics/golden/; run the tests with B3_UPDATE_GOLDEN=1 to write them anew from
// what the code draws now (then look at them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/platform/png.h"
#include "game/platform/surface.h"

namespace b3::golden {

inline std::filesystem::path GoldenPath(const std::string& name,
                                        const char* folder = "game/graphics/golden") {
  return std::filesystem::path(B3_SOURCE_DIR) / folder / (name + ".png");
}

inline bool UpdatingGoldenImages() {
  const char* v = std::getenv("B3_UPDATE_GOLDEN");
  return v && *v && std::string(v) != "0";
}

// Compares a drawn surface with its golden image (or rewrites the image when asked).
inline void ExpectMatchesGolden(const Surface& drawn, const std::string& name,
                                const char* folder = "game/graphics/golden") {
  const auto path = GoldenPath(name, folder);
  if (UpdatingGoldenImages()) {
    std::string error;
    ASSERT_TRUE(WritePng(drawn, path, &error)) << error;
    return;
  }
  std::string error;
  const auto expected = ReadPng(path, &error);
  ASSERT_TRUE(expected.has_value()) << path << ": " << error << " (run with B3_UPDATE_GOLDEN=1 to create it)";
  ASSERT_EQ(expected->Width(), drawn.Width()) << name;
  ASSERT_EQ(expected->Height(), drawn.Height()) << name;
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      if (expected->Pixel(x, y) != drawn.Pixel(x, y)) {
        if (!differing++) firstX = x, firstY = y;
      }
  if (differing) {
    const auto actualPath = std::filesystem::path(B3_BINARY_DIR) / "golden-actual" / (name + ".png");
    std::filesystem::create_directories(actualPath.parent_path());
    WritePng(drawn, actualPath);
    ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                  << "); what was drawn is in " << actualPath;
  }
}

}  // namespace b3::golden
