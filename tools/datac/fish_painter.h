#pragma once

// Fish pictures painted from recipes (content/fish). A recipe describes a fish facing
// left: its length and body depth, the outline of the body, the tail, the fins, the
// colours from back to belly, the eye and mouth, and its markings.

#include <string>
#include <vector>

#include "game/platform/surface.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

struct FinRecipe {
  std::string kind;   // dorsal, anal, pelvic, pectoral, adipose
  std::string style;  // spiny, soft, triangle, fringe
  float from = 0.0f;  // along the body: 0 at the nose, 1 at the tail's base
  float to = 0.0f;
  float height = 0.0f;  // of the body depth
};

struct FishRecipe {
  int species = -1;
  std::string name;
  std::string file;
  int line = 0;

  float length = 64;      // picture pixels from nose (or snout tip) to tail tip
  float depth = 0.3f;     // body depth / length
  float widest = 0.38f;   // where the body is deepest, along the body
  float nose = 0.2f;      // depth at the nose, of the full depth
  float peduncle = 0.3f;  // depth at the tail's base, of the full depth
  float upper = 0.5f;     // share of the depth above the mid line
  std::string tail = "forked";
  float tailLength = 0.2f;   // of the length
  float fork = 0.35f;        // notch depth, of the tail length
  float tailSpread = 0.45f;  // half the tail's height, of the body depth
  float snout = 0.0f;        // a snout or bill before the head, of the length
  float snoutDepth = 0.1f;   // its thickness, of the body depth
  float snoutDrop = 0.5f;    // where it sits, 0 top .. 1 bottom of the head
  Rgb back = 0x405030, side = 0x80a060, belly = 0xe0e0c0, fins = 0x708050;
  float eyeAt = 0.1f, eyeV = 0.38f, eyeSize = 0.08f;
  Rgb iris = 0xc0a040;
  std::string mouth = "small";
  float mouthTo = 0.06f, mouthV = 0.55f;
  float gill = 0.24f;
  std::vector<FinRecipe> finList;
  std::vector<SourceLine> markings;  // painted in order over the body
  std::vector<SourceLine> shapes;    // shape lines over everything, in picture pixels
  // A picture of shapes only (the catches that are not fish): its size.
  int shapesWidth = 0, shapesHeight = 0;
};

// Reads every "fish" and "catch" block of a recipe file.
std::vector<FishRecipe> ReadFishRecipes(const std::filesystem::path& path);

// The picture of a recipe on the key colour (its top-left pixel).
Surface PaintFish(const FishRecipe& recipe, Rgb key);

}  // namespace b3::datac
