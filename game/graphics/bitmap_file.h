#pragma once

#include <filesystem>
#include <string>

#include "game/core/game_shell.h"
#include "game/graphics/sprite.h"
#include "game/platform/surface.h"

namespace b3 {

// Results of LoadBitmapFile.
enum BitmapFileResult : int {
  kBitmapLoaded = 0,
  kNotABitmapFile = 1,
  kBitmapCannotOpen = 2,
  kBitmapNotCreated = 3,
};

// A picture file read without showing anything: the result, the picture on success and,
// on failure, the message the game shows (empty when it shows none).
struct BitmapFileRead {
  BitmapFileResult result = kBitmapCannotOpen;
  Surface picture;
  std::string message;
};

// Reads the picture file at `path`; `fileName` is the name shown in the messages.
BitmapFileRead ReadBitmapFile(const std::filesystem::path& path, const std::string& fileName);

// A picture file name as the game's data gives it (Windows-1252; a backslash separates
// folders as a slash does) as a name for GameShell::DataFile.
std::string PictureFileName(const std::string& fileName);

// Loads a picture file of the data folder into `loaded`: 0 success, 1 not a bitmap file,
// 2 cannot open (no message), 3 bitmap not created. Failures 1 and 3 show their message
// (stop icon); `loaded` is then left as it was.
BitmapFileResult LoadBitmapFile(GameShell& shell, const std::string& fileName, Surface& loaded);

// Loads a picture file as a sprite whose transparent colour is that of its top-left pixel.
// Returns the result of LoadBitmapFile; on failure the sprite is left as it was.
BitmapFileResult LoadSpriteFromFile(GameShell& shell, const std::string& fileName, Sprite& sprite);

}  // namespace b3
