// The standard terrain set "d2.b3": terrain types 0-255 (type n is the built-in terrain of
// tile byte n, so its frames carry kind n) and the object and angler pictures 256-287.
//
// types.txt:
//   type CODE MOVE "Name" KIND:PICTURE ...        one type; KIND "=" is the code itself
//   types FIRST-LAST MOVE "Name" KIND:PICTURE ... the same for a range of codes
// A frame's picture is a plain picture for terrain, a masked one for objects.
#include "tools/datac/terrain_gen.h"

#include <algorithm>
#include <optional>

#include "game/base/files.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_recipe.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

namespace {

// Every code below this count must be defined exactly once in types.txt, or
// BuildStandardTerrainSet fails.
constexpr int kStandardTypes = 288;

// The position of name in a recipe order, which is also its index in the matching picture list of
// the set, or -1 when it is absent.
int IndexIn(const std::vector<std::string>& order, const std::string& name) {
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// Words 2 and 3 are the move time and the name, cut to 31 bytes. Each later word is one
// KIND:PICTURE frame.
TerrainType TypeFrom(const SourceLine& l, int code, const RecipeBook& book) {
  TerrainType t;
  t.moveTime = static_cast<float>(l.Number(2));
  t.name = l.Word(3).substr(0, 31);
  for (size_t i = 4; i < l.words.size(); ++i) {
    const std::string& w = l.words[i];
    const size_t colon = w.find(':');
    if (colon == std::string::npos) l.Fail("frame must look like KIND:PICTURE");
    const std::string kind = w.substr(0, colon), picture = w.substr(colon + 1);
    Frame f;
    if (kind == "=") {
      f.kind = static_cast<uint8_t>(code);
    } else {
      // A copy of the line holding only the kind lets Int report a bad kind with this file and
      // line.
      SourceLine k = l;
      k.words = {kind};
      f.kind = static_cast<uint8_t>(k.Int(0));
    }
    // Codes below 256 take plain pictures and higher codes take masked pictures, so the frame
    // "5:rock" on type 300 must name a masked picture.
    int index = IndexIn(code < 256 ? book.pictureOrder : book.maskedOrder, picture);
    if (index < 0) l.Fail("no " + std::string(code < 256 ? "picture " : "masked picture ") + picture);
    f.pictureIndex = index;
    t.frames.push_back(f);
  }
  if (t.frames.empty() || t.frames.size() > TerrainType::kMaxFrames) l.Fail("a type needs 1 to 32 frames");
  return t;
}

}  // namespace

TerrainSet BuildStandardTerrainSet(const std::filesystem::path& terrainDir) {
  RecipeBook book;
  std::vector<std::filesystem::path> recipes;
  for (const auto& entry : std::filesystem::directory_iterator(terrainDir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pictures", 0) == 0 && entry.path().extension() == ".txt") recipes.push_back(entry.path());
  }
  // Sorting fixes the read order, since directory iteration order is unspecified, and so fixes
  // which index each picture gets.
  std::sort(recipes.begin(), recipes.end());
  for (const auto& path : recipes) ReadRecipes(path, book);

  TerrainSet set;
  // Pictures enter the set in the order the book recorded them, so the indices TypeFrom finds in
  // pictureOrder and maskedOrder match positions here.
  for (const auto& name : book.pictureOrder) set.pictures.push_back(book.pictures.at(name));
  for (const auto& name : book.maskedOrder) {
    MaskedPicture m;
    // The picture part is copied into the masked picture's base, and then its transparent index is
    // added.
    static_cast<Picture&>(m) = book.pictures.at(name);
    m.transparent = static_cast<uint8_t>(book.transparent.at(name));
    set.maskedPictures.push_back(m);
  }
  if (set.pictures.size() > TerrainSet::kMaxPictures ||
      set.maskedPictures.size() > TerrainSet::kMaxMaskedPictures)
    throw ContentError((terrainDir / "pictures").string() + ": too many pictures for a terrain set");

  // One optional per code, so a code given twice and a code never given can both be caught.
  std::vector<std::optional<TerrainType>> types(kStandardTypes);
  const auto typesPath = terrainDir / "types.txt";
  for (const SourceLine& l : ReadSourceLines(typesPath)) {
    if (l.words.empty()) continue;
    int first, last;
    if (l.words[0] == "type") {
      first = last = l.Int(1);
    } else if (l.words[0] == "types") {
      const std::string& range = l.Word(1);
      const size_t dash = range.find('-');
      if (dash == std::string::npos) l.Fail("range must look like FIRST-LAST");
      // For "types 10-20" the two halves become the words of a copy of the line, so Int checks
      // each one with this line's file and number.
      SourceLine r = l;
      r.words = {range.substr(0, dash), range.substr(dash + 1)};
      first = r.Int(0);
      last = r.Int(1);
    } else {
      l.Fail("expected type or types");
    }
    if (first < 0 || last >= kStandardTypes || first > last) l.Fail("type code out of range");
    // Each code in the range gets its own TerrainType from the same frames, and a "=" kind takes
    // each code in turn.
    for (int code = first; code <= last; ++code) {
      if (types[static_cast<size_t>(code)]) l.Fail("type " + std::to_string(code) + " defined twice");
      types[static_cast<size_t>(code)] = TypeFrom(l, code, book);
    }
  }
  // Types are pushed in code order, so set.types[n] is type n.
  for (int code = 0; code < kStandardTypes; ++code) {
    if (!types[static_cast<size_t>(code)])
      throw ContentError(typesPath.string() + ": type " + std::to_string(code) + " is missing");
    set.types.push_back(*types[static_cast<size_t>(code)]);
  }
  return set;
}

namespace {

void WriteStandardTerrain(const GeneratorContext& context) {
  const TerrainSet set = BuildStandardTerrainSet(context.contentDir / "terrain");
  std::string error;
  // The set is written atomically to outDir/d2.b3, and on failure the reason arrives in error.
  if (!WriteFileAtomically(context.outDir / "d2.b3", WriteTerrainSet(set), &error))
    throw ContentError("d2.b3: " + error);
}

}  // namespace

B3_DATA_GENERATOR("terrain", WriteStandardTerrain);

}  // namespace b3::datac
