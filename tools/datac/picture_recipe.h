#pragma once

// Terrain pictures drawn from readable recipes. A recipe file holds colour names and
// pictures:
//
//   colour water 45                 # a name for a game-palette index
//   picture still_water_0           # a 32 x 32 picture (masked: "masked NAME TRANSPARENT")
//     fill water
//     ripples 7 0 foam               # seed, phase, colour
//   end
//
// Operations (x is the column, y the row, 0-31; colours are names or palette indexes):
//   fill C | noise SEED PERCENT C... | rect X0 Y0 X1 Y1 C | ellipse CX CY RX RY C
//   ring CX CY RX RY C | line X0 Y0 X1 Y1 C [WIDTH] | poly C X,Y X,Y ...
//   ripples SEED PHASE C | streaks DIR PHASE C [COUNT] (DIR n s e w; PHASE moves them)
//   use NAME (start from another picture) | overlay MASKED (draw one over it) | rotate QUARTERS | mirror x|y
//   | shift DX DY edge LAND WATER N:x E:x S:x W:x [REACH]   (a shore: L sides are land, W sides water) art
//   KEY=C ...  then 32 rows of 32 characters and "end" ('.' keeps the pixel)

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/data/picture.h"

namespace b3::datac {

struct RecipeBook {
  std::map<std::string, int> colours;
  std::map<std::string, Picture> pictures;  // every picture by name, masked ones too
  std::vector<std::string> pictureOrder;    // plain pictures, in file order
  std::vector<std::string> maskedOrder;     // masked pictures, in file order
  std::map<std::string, int> transparent;   // masked pictures' transparent index
};

// Reads a recipe file into `book` (pictures may use those of earlier files).
void ReadRecipes(const std::filesystem::path& path, RecipeBook& book);

}  // namespace b3::datac
