#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/platform/surface.h"

namespace b3 {

// Screenshots and golden images: 8-bit RGB PNG files.
bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string* error = nullptr);

// Reads an 8-bit RGB or RGBA, non-interlaced PNG (what WritePng writes and what image
// editors usually save); nothing else.
std::optional<Surface> ReadPng(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace b3
