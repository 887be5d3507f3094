#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "setup/ui/canvas.h"

namespace setup {

// The small pictures of the drive box, the directory list and the next-disk prompt.
// They are drawn from the text recipes in pictures.cpp: one character per pixel, each
// character a colour of the legend.
enum class ControlPictureId {
  Floppy,
  Hard,
  Network,
  CdRom,
  Ram,
  ClosedFolder,
  OpenFolder,
  CurrentFolder,
};

// A drive or folder picture (made once, shared). Its transparent colour is the colour of
// its bottom-left pixel.
std::shared_ptr<const ui::Canvas> ControlPicture(ControlPictureId id);
ui::Rgb TransparentColorOf(const ui::Canvas& picture);

// The next-disk picture, 48 x 48; pure blue is its transparent colour.
std::shared_ptr<const ui::Canvas> DiskImagePicture();
inline constexpr ui::Rgb kDiskImageTransparent = 0x0000FF;

// One legend entry of a recipe: a character and its colour.
struct PictureInk {
  char symbol;
  ui::Rgb color;
};

// Draws a recipe: every row the same width, every character in the legend; each pixel
// becomes a `scale` x `scale` square. An empty canvas when the recipe is malformed.
ui::Canvas PictureFromRecipe(const std::vector<std::string_view>& rows, const std::vector<PictureInk>& legend,
                             int scale = 1);

}  // namespace setup
