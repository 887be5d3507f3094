#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/surface.h"

namespace b3 {

// Screenshots and golden images: 8-bit RGB PNG files.
bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string* error = nullptr);

// Pictures with soft edges over anything (the game's icons): 8-bit RGBA PNG from pixels
// 0xAARRGGBB, row by row.
bool WriteRgbaPng(int width, int height, const std::vector<uint32_t>& argb, const std::filesystem::path& path,
                  std::string* error = nullptr);

// Reads an 8-bit RGB or RGBA, non-interlaced PNG (what WritePng writes and what image
// editors usually save); nothing else.
std::optional<Surface> ReadPng(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace b3
