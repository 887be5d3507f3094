/*
 * Loads picture files for the game: ReadBitmapFile reads the bytes and turns each DecodeBitmapFile
 * result into a BitmapFileResult and a message, LoadBitmapFile resolves the name through
 * shell.DataFile, shows any message in a stop box and moves the picture out only on success, and
 * LoadSpriteFromFile makes a sprite from that picture.
 */
#include "game/graphics/bitmap_file.h"

#include <algorithm>

#include "game/base/files.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "game/platform/encoding.h"

namespace b3 {

namespace {

// The number of the allocation failure shown after "Error creating bitmap, GA #": the
// system's "not enough memory".
constexpr int kNotEnoughMemory = 8;

}  // namespace

BitmapFileRead ReadBitmapFile(const std::filesystem::path& path, const std::string& fileName) {
  BitmapFileRead read;
  const auto bytes = ReadWholeFile(path);
  // A file that cannot be read gets no message, so LoadBitmapFile shows no box for it.
  if (!bytes) {
    read.result = kBitmapCannotOpen;
    return read;
  }
  switch (DecodeBitmapFile(*bytes, &read.picture)) {
    case BitmapDecode::kOk: read.result = kBitmapLoaded; break;
    case BitmapDecode::kNotABitmap:
      read.result = kNotABitmapFile;
      read.message = fileName + " is not a bitmap file!";
      break;
    case BitmapDecode::kNotCreated:
      read.result = kBitmapNotCreated;
      read.message = "Bitmap not loaded?";
      break;
    // Running out of memory shares kBitmapNotCreated with a malformed file; only the message tells
    // them apart.
    case BitmapDecode::kOutOfMemory:
      read.result = kBitmapNotCreated;
      read.message = "Error creating bitmap, GA #" + std::to_string(kNotEnoughMemory);
      break;
  }
  return read;
}

std::string PictureFileName(const std::string& fileName) {
  // Names are converted from Windows-1252 to UTF-8 and backslashes become slashes, so pics\a.bmp
  // is looked up as pics/a.bmp.
  std::string name = Cp1252ToUtf8(fileName);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

BitmapFileResult LoadBitmapFile(GameShell& shell, const std::string& fileName, Surface& loaded) {
  BitmapFileRead read = ReadBitmapFile(shell.DataFile(PictureFileName(fileName)), fileName);
  if (!read.message.empty()) shell.Message(read.message, MsgButtons::kOk, MsgIcon::kStop);
  // On any failure loaded keeps what it held before.
  if (read.result == kBitmapLoaded) loaded = std::move(read.picture);
  return read.result;
}

BitmapFileResult LoadSpriteFromFile(GameShell& shell, const std::string& fileName, Sprite& sprite) {
  Surface loaded;
  const BitmapFileResult result = LoadBitmapFile(shell, fileName, loaded);
  if (result == kBitmapLoaded) sprite = MakeSprite(loaded);
  return result;
}

}  // namespace b3
