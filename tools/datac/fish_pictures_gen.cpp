// The fish pictures compiled into the game: one per base species, painted from the
// recipes in content/fish (see fish_painter.h for the recipe lines).
#include <algorithm>
#include <map>

#include "game/graphics/resources/picture_resources.h"
#include "tools/datac/fish_painter.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_resources_writer.h"

namespace b3::datac {

namespace {

// The plain background of every fish picture (its top-left pixel): the transparent colour.
constexpr Rgb kFishKey = MakeRgb(255, 0, 255);

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir.string() + ": missing");
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

void WriteFishPictures(const GeneratorContext& context) {
  std::map<int, FishRecipe> bySpecies;
  for (const auto& file : RecipeFiles(context.contentDir / "fish")) {
    for (FishRecipe& r : ReadFishRecipes(file)) {
      if (bySpecies.count(r.species))
        throw ContentError(r.file + ":" + std::to_string(r.line) + ": species " + std::to_string(r.species) +
                           " has a picture already");
      bySpecies.emplace(r.species, std::move(r));
    }
  }
  std::vector<ResourcePicture> pictures;
  for (int s = 0; s < 64; ++s) {
    const auto it = bySpecies.find(s);
    if (it == bySpecies.end())
      throw ContentError("content/fish: no picture for species " + std::to_string(s));
    pictures.push_back({kFishResourceNumbers[s], it->second.name, PaintFish(it->second, kFishKey)});
  }
  WritePictureResources(context.generatedDir / "fish_pictures.cpp", "FishPictureResources", "content/fish",
                        pictures);
  WriteContactSheet(context.generatedDir / "previews" / "fish.png", pictures, 2);
}

B3_DATA_GENERATOR("fish_pictures", WriteFishPictures);

}  // namespace

}  // namespace b3::datac
