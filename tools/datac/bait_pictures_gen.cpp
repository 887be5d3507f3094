// The bait and lure pictures compiled into the game, painted from the shape recipes in
// content/baits:
//
//   bait RESOURCE "name" WIDTH HEIGHT
//     key RRGGBB            (optional: the background colour; magenta when not given)
//     <shape lines, see art_shapes.h>
//   end
#include <algorithm>
#include <map>
#include <set>

#include "game/graphics/resources/picture_resources.h"
#include "tools/datac/art_canvas.h"
#include "tools/datac/art_shapes.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_resources_writer.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

namespace {

// Reads every .txt recipe in the content's baits folder in sorted name order, paints each picture
// on an ArtCanvas and collects it by resource number, then checks the collection against
// kBaitResourceNumbers. A number painted twice, a wanted number with no picture, or a painted
// number nobody wants stops the build with an error. The pictures that pass are written in
// ascending resource number to a generated source file and to a preview sheet four columns wide.
constexpr Rgb kDefaultKey = MakeRgb(255, 0, 255);

// Parses one file as a run of bait blocks: the head line gives number, name and size, and each
// line up to "end" either sets the key colour or paints a shape, anything else failing. The map is
// shared across files, so a number painted in two different files is caught too.
void ReadBaitFile(const std::filesystem::path& path, std::map<int, ResourcePicture>& pictures) {
  const std::vector<SourceLine> lines = ContentLines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.Word(0) != "bait") head.Fail("expected \"bait\"");
    const int number = head.Int(1);
    const int width = head.Int(3), height = head.Int(4);
    if (width < 2 || height < 2 || width > 128 || height > 128) head.Fail("picture size out of range");
    if (pictures.count(number)) head.Fail("resource " + std::to_string(number) + " is painted already");
    ArtCanvas canvas(width, height);
    Rgb key = kDefaultKey;
    // The inner loop moves i itself, so after a block i stands on its "end" line and the outer ++i
    // steps past it.
    for (++i; i < lines.size() && lines[i].Word(0) != "end"; ++i) {
      if (lines[i].Word(0) == "key") {
        key = ParseColour(lines[i], 1);
      } else if (!PaintShapeLine(lines[i], canvas)) {
        lines[i].Fail("unknown shape " + lines[i].Word(0));
      }
    }
    // Running out of lines means the block never closed.
    if (i == lines.size()) head.Fail("no \"end\" for this picture");
    // The canvas is resolved only after the whole block, so a key line anywhere in it applies to
    // the whole picture, and a later key line overrides an earlier one.
    pictures[number] = {number, head.Word(2), canvas.Resolve(key)};
  }
}

void WriteBaitPictures(const GeneratorContext& context) {
  std::map<int, ResourcePicture> pictures;
  const auto dir = context.contentDir / "baits";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Sorting fixes the reading order whatever order the directory yields, so the same file is
  // always the one reported for a duplicate number.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) ReadBaitFile(f, pictures);
  // Walking the set gives the list in ascending number, with any repeated number in
  // kBaitResourceNumbers taken once.
  const std::set<int> wanted(kBaitResourceNumbers.begin(), kBaitResourceNumbers.end());
  std::vector<ResourcePicture> list;
  for (int number : wanted) {
    const auto it = pictures.find(number);
    if (it == pictures.end())
      throw ContentError("content/baits: no picture for resource " + std::to_string(number));
    list.push_back(it->second);
  }
  for (const auto& [number, p] : pictures)
    if (!wanted.count(number))
      throw ContentError("content/baits: resource " + std::to_string(number) + " is not used");
  WritePictureResources(context.generatedDir / "bait_pictures.cpp", "BaitPictureResources", "content/baits",
                        list);
  WriteContactSheet(context.generatedDir / "previews" / "baits.png", list, 4);
}

B3_DATA_GENERATOR("bait_pictures", WriteBaitPictures);

}  // namespace

}  // namespace b3::datac
