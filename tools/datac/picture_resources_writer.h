#pragma once

// Pictures compiled into the game: the data compiler writes them as a C++ source of
// bitmap-file bytes by resource number (game/graphics/resources/picture_resources.h
// declares what it defines), and a contact sheet to look at them.

#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/surface.h"

namespace b3::datac {

struct ResourcePicture {
  int number = 0;
  std::string name;
  Surface picture;  // its top-left pixel has the transparent colour
};

// Writes `file` (in the generated folder) defining `function` over the pictures' bitmap
// files. The file is rewritten only when its text changes, so the game is recompiled only
// when a picture did.
void WritePictureResources(const std::filesystem::path& file, const std::string& function,
                           const std::string& source, const std::vector<ResourcePicture>& pictures);

// A PNG sheet of the pictures over water, `scale` times enlarged, for people to look at.
// With `keyed` the colour of each picture's top-left pixel is left out.
void WriteContactSheet(const std::filesystem::path& file, const std::vector<ResourcePicture>& pictures,
                       int scale, bool keyed = true);

// Writes a file only when its content differs from what is there.
void WriteIfChanged(const std::filesystem::path& file, const std::string& text);

}  // namespace b3::datac
