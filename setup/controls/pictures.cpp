/*
 * Builds the small drive and folder pictures and the next-disk picture from text recipes, one
 * character per pixel, each character a colour from a legend. RecipeOf maps each ControlPictureId
 * to its recipe. ControlPicture draws a recipe the first time its id is asked for and keeps the
 * shared canvas in a function-local map for later calls. DiskImagePicture draws the disk recipe
 * once at twice the size. In every drive and folder recipe the bottom-left character is ".", and
 * TransparentColorOf relies on that pixel to find the background colour.
 */
#include "setup/controls/pictures.h"

#include <map>

namespace setup {

namespace {

// The legend of the drive and folder pictures. "." is the background: it is the colour
// of the bottom-left pixel and is left out when a picture is drawn.
const std::vector<PictureInk> kLegend = {
    {'.', 0x008080},  // background (transparent)
    {'#', 0x000000},  // outline
    {'w', 0xFFFFFF},  // white, lit edges
    {'g', 0xC0C0C0},  // light grey
    {'d', 0x808080},  // dark grey, shaded edges
    {'y', 0xFFFF00},  // folder yellow
    {'o', 0x808000},  // folder olive: the inside, the shade
    {'b', 0x000080},  // navy
    {'c', 0x00FFFF},  // cyan: the shine of a disc
    {'G', 0x00FF00},  // the light of a drive
    {'r', 0x800000},  // dark red: an eject button
};

// Drives, 16 x 14: a grey drive seen from the front.
const std::vector<std::string_view> kFloppy = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    ".##############.",  //
    ".#wwwwwwwwwwwwd#",  //
    ".#wg########gdd#",  //
    ".#wggggggggggdd#",  //
    ".#wgggggggggrgd#",  //
    ".#ddddddddddddd#",  //
    ".##############.",  //
    "................",  //
    "................",  //
    "................",  //
};

// Matches the floppy outline, but has a 'G' drive light where the floppy has a slot and a red
// eject button, and starts one row lower.
const std::vector<std::string_view> kHard = {
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    ".##############.",  //
    ".#wwwwwwwwwwwwd#",  //
    ".#wggggggggggGd#",  //
    ".#wggggggggggdd#",  //
    ".#ddddddddddddd#",  //
    ".##############.",  //
    "................",  //
    "................",  //
    "................",  //
};

// A drive on a cable.
const std::vector<std::string_view> kNetwork = {
    "................",  //
    "................",  //
    ".##############.",  //
    ".#wwwwwwwwwwwwd#",  //
    ".#wggggggggggGd#",  //
    ".#wggggggggggdd#",  //
    ".#ddddddddddddd#",  //
    ".##############.",  //
    ".......##.......",  //
    ".......##.......",  //
    "..############..",  //
    "................",  //
    "................",  //
    "................",  //
};

// A disc above a drive with a tray.
const std::vector<std::string_view> kCdRom = {
    "......####......",  //
    "....##cccc##....",  //
    "...#wwccgggw#...",  //
    "...#wwc##ggw#...",  //
    "...#gggcccgg#...",  //
    "....##gggg##....",  //
    "......####......",  //
    ".##############.",  //
    ".#wwwwwwwwwwwwd#",  //
    ".#wg########gGd#",  //
    ".#ddddddddddddd#",  //
    ".##############.",  //
    "................",  //
    "................",  //
};

// A memory chip.
const std::vector<std::string_view> kRam = {
    "................",  //
    "................",  //
    "..g.g.g.g.g.g.g.",  //
    ".##############.",  //
    ".#bbbbbbbbbbbb#.",  //
    ".#bwbbbbbbbbbb#.",  //
    ".#bbbbbbbbbbbb#.",  //
    ".##############.",  //
    "..g.g.g.g.g.g.g.",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
};

// Folders, 16 x 13.
const std::vector<std::string_view> kClosedFolder = {
    "................",  //
    "..#####.........",  //
    ".#wwwww#........",  //
    "#wyyyyyw#######.",  //
    "#wyyyyyyyyyyyyo#",  //
    "#wyyyyyyyyyyyyo#",  //
    "#wyyyyyyyyyyyyo#",  //
    "#wyyyyyyyyyyyyo#",  //
    "#wyyyyyyyyyyyyo#",  //
    "#wyyyyyyyyyyyyo#",  //
    "#oooooooooooooo#",  //
    "################",  //
    "................",  //
};

// The front flap is drawn as rows that shift left as they go down, so it looks tilted open over
// the dark inside.
const std::vector<std::string_view> kOpenFolder = {
    "................",  //
    "..#####.........",  //
    ".#wwwww#........",  //
    "#wyyyyyw######..",  //
    "#wyoooooooooo#..",  //
    "#wo############.",  //
    "#o#yyyyyyyyyyyy#",  //
    "#o#yyyyyyyyyyy#.",  //
    "##yyyyyyyyyyyy#.",  //
    "##yyyyyyyyyyy#..",  //
    "#yyyyyyyyyyyy#..",  //
    "##############..",  //
    "................",  //
};

// The open folder with a written page in it.
const std::vector<std::string_view> kCurrentFolder = {
    "................",  //
    "..#####..#####..",  //
    ".#wwwww##wwww#..",  //
    "#wyyyyyw#wbbw#..",  //
    "#wyoooo#wwwww#..",  //
    "#wo############.",  //
    "#o#yyyyyyyyyyyy#",  //
    "#o#yyyyyyyyyyy#.",  //
    "##yyyyyyyyyyyy#.",  //
    "##yyyyyyyyyyy#..",  //
    "#yyyyyyyyyyyy#..",  //
    "##############..",  //
    "................",  //
};

// The next-disk picture: a 3.5" disk, 24 x 24 drawn twice as large. "X" is the
// transparent pure blue.
const std::vector<PictureInk> kDiskLegend = {
    {'X', kDiskImageTransparent},
    {'#', 0x000000},
    {'k', 0x303030},
    {'g', 0xC0C0C0},
    {'d', 0x606060},
    {'w', 0xFFFFFF},
    {'b', 0x000080},
};

// 24 rows of 24 characters; drawn at scale 2 this gives the 48 x 48 next-disk picture.
const std::vector<std::string_view> kDisk = {
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "X###################XXXX",  //
    "X#kkkkgggggggggggkkk#XXX",  //
    "X#kkkkggggggddgggkkkk#XX",  //
    "X#kkkkggggggddgggkkkkk#X",  //
    "X#kkkkggggggddgggkkkkk#X",  //
    "X#kkkkggggggddgggkkkkk#X",  //
    "X#kkkkggggggddgggkkkkk#X",  //
    "X#kkkkgggggggggggkkkkk#X",  //
    "X#kkkkkkkkkkkkkkkkkkkk#X",  //
    "X#kkkkkkkkkkkkkkkkkkkk#X",  //
    "X#kkkkkkkkkkkkkkkkkkkk#X",  //
    "X#kkwwwwwwwwwwwwwwwwkk#X",  //
    "X#kkwwwwwwwwwwwwwwwwkk#X",  //
    "X#kkwbbbbbbbbbbbbbbwkk#X",  //
    "X#kkwwwwwwwwwwwwwwwwkk#X",  //
    "X#kkwbbbbbbbbbbbbbbwkk#X",  //
    "X#kkwwwwwwwwwwwwwwwwkk#X",  //
    "X#kkwbbbbbbbbbbbbbbwkk#X",  //
    "X#kkwwwwwwwwwwwwwwwwkk#X",  //
    "X#kXwwwwwwwwwwwwwwwwkk#X",  //
    "X#kkkkkkkkkkkkkkkkkkkk#X",  //
    "X######################X",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
};

// Every enumerator has its own case; the return after the switch is reached only for a value
// outside the enumeration.
const std::vector<std::string_view>& RecipeOf(ControlPictureId id) {
  switch (id) {
    case ControlPictureId::Floppy: return kFloppy;
    case ControlPictureId::Hard: return kHard;
    case ControlPictureId::Network: return kNetwork;
    case ControlPictureId::CdRom: return kCdRom;
    case ControlPictureId::Ram: return kRam;
    case ControlPictureId::ClosedFolder: return kClosedFolder;
    case ControlPictureId::OpenFolder: return kOpenFolder;
    case ControlPictureId::CurrentFolder: return kCurrentFolder;
  }
  return kHard;
}

}  // namespace

ui::Canvas PictureFromRecipe(const std::vector<std::string_view>& rows, const std::vector<PictureInk>& legend,
                             int scale) {
  // Malformed or degenerate input gives a default canvas before anything is allocated, and a scale
  // below 1 counts as malformed.
  if (rows.empty() || rows[0].empty() || scale < 1) return {};
  // The first row fixes the width, and every later row must match it.
  const int width = static_cast<int>(rows[0].size());
  ui::Canvas canvas(width * scale, static_cast<int>(rows.size()) * scale);
  for (size_t y = 0; y < rows.size(); ++y) {
    // A row of another width throws away the partly drawn canvas and returns an empty one.
    if (static_cast<int>(rows[y].size()) != width) return {};
    for (int x = 0; x < width; ++x) {
      const PictureInk* ink = nullptr;
      // The search does not stop at a match, so if a symbol appears twice in the legend, the later
      // entry wins.
      for (const PictureInk& i : legend)
        if (i.symbol == rows[y][static_cast<size_t>(x)]) ink = &i;
      // A character missing from the legend makes the whole recipe malformed.
      if (!ink) return {};
      // Recipe pixel (x, y) fills a scale-by-scale square at (x*scale, y*scale); with scale 2,
      // pixel (3,1) fills x 6..7 and y 2..3.
      canvas.FillRect({x * scale, static_cast<int>(y) * scale, scale, scale}, ink->color);
    }
  }
  return canvas;
}

std::shared_ptr<const ui::Canvas> ControlPicture(ControlPictureId id) {
  // Entries are never removed, so each picture is drawn at most once for the life of the process
  // and all callers share it.
  static std::map<ControlPictureId, std::shared_ptr<const ui::Canvas>> cache;
  // On the first lookup, operator[] inserts a null pointer, which the next line replaces with the
  // drawn picture.
  auto& slot = cache[id];
  if (!slot) slot = std::make_shared<const ui::Canvas>(PictureFromRecipe(RecipeOf(id), kLegend));
  return slot;
}

ui::Rgb TransparentColorOf(const ui::Canvas& picture) {
  // An empty canvas gives black instead of reading a pixel that does not exist; otherwise the
  // bottom-left pixel is the transparent colour.
  return picture.Empty() ? ui::kBlack : picture.Pixel(0, picture.Height() - 1);
}

std::shared_ptr<const ui::Canvas> DiskImagePicture() {
  // The function-local static is built on the first call only; later calls return the same shared
  // canvas.
  static const auto picture = std::make_shared<const ui::Canvas>(PictureFromRecipe(kDisk, kDiskLegend, 2));
  return picture;
}

}  // namespace setup
