/*
 * Tests for the data compiler's picture sources. Every fish recipe in content/fish must read and
 * paint, and malformed recipe text must fail with a message naming the file and line. The fish and
 * bait generators must write their C++ sources and leave them untouched when a rerun changes
 * nothing, and the scenery generator must write bitmap files that decode. Generators are looked up
 * by name in Generators() and run against a folder under the build directory that TempContext
 * empties first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/base/files.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "tools/datac/fish_painter.h"
#include "tools/datac/generator.h"

namespace b3::datac {
namespace {

namespace fs = std::filesystem;

// B3_SOURCE_DIR and B3_BINARY_DIR come from the build, so the tests read the real content tree and
// write only below the build folder.
const fs::path kContent = fs::path(B3_SOURCE_DIR) / "content";

void RunGenerator(const std::string& name, const GeneratorContext& context) {
  for (const Generator& g : Generators())
    if (name == g.name) return g.run(context);
  // FAIL() marks the test failed but returns only from this helper, so the calling test carries on
  // after an unknown name.
  FAIL() << "no generator " << name;
}

GeneratorContext TempContext(const std::string& name) {
  const fs::path dir = fs::path(B3_BINARY_DIR) / "test-data" / ("datac-" + name);
  // Emptying the folder first means every file and timestamp checked later comes from this run,
  // not from an earlier one.
  fs::remove_all(dir);
  return {kContent, dir / "data", dir / "generated"};
}

TEST(FishRecipes, PaintEverySpeciesOnTheKey) {
  int count = 0;
  for (const auto& e : fs::directory_iterator(kContent / "fish")) {
    for (const FishRecipe& r : ReadFishRecipes(e.path())) {
      ++count;
      // The fish is painted over the key colour 0xFF00FF. The top-left pixel must still be that
      // key, and more than a sixth of the pixels must differ from it; a 60 x 30 picture, for
      // example, needs over 300 painted pixels.
      const Surface picture = PaintFish(r, 0xFF00FF);
      ASSERT_FALSE(picture.Empty()) << r.name;
      EXPECT_EQ(picture.Pixel(0, 0), 0xFF00FFu) << r.name;
      int opaque = 0;
      for (Rgb c : picture.Pixels()) opaque += c != 0xFF00FFu;
      EXPECT_GT(opaque, picture.Width() * picture.Height() / 6) << r.name;
    }
  }
  // This counts recipes across every file in content/fish, so adding or removing a species recipe
  // changes the expected total.
  EXPECT_EQ(count, 64);
}

TEST(FishRecipes, FaultsNameTheFileAndLine) {
  const fs::path dir = fs::path(B3_BINARY_DIR) / "test-data" / "datac-bad-recipes";
  fs::create_directories(dir);
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"fish 3 \"A\"\n  colours 12345 000000 000000 000000\nend\n",
       "bad.txt:2: expected a colour RRGGBB: 12345"},
      {"fish 3 \"A\"\n  wings 2\nend\n", "bad.txt:2: unknown recipe line wings"},
      {"fish 70 \"A\"\nend\n", "bad.txt:1: species must be 0-63"},
      {"fish 3 \"A\"\n  size 40 0.3\n", "bad.txt:1: no \"end\" for this recipe"},
      {"catch 60 \"Boot\" 20 20\n  bars 3 0 1 0.1 000000\nend\n",
       "bad.txt:2: a catch holds shape lines only"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "bad.txt") << c.text;
    try {
      ReadFishRecipes(dir / "bad.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(PictureGenerators, WriteTheCompiledPicturesOnlyWhenChanged) {
  const GeneratorContext context = TempContext("pictures");
  RunGenerator("fish_pictures", context);
  RunGenerator("bait_pictures", context);
  const fs::path fish = context.generatedDir / "fish_pictures.cpp";
  ASSERT_TRUE(fs::exists(fish));
  ASSERT_TRUE(fs::exists(context.generatedDir / "bait_pictures.cpp"));
  const auto written = fs::last_write_time(fish);
  // The file is back-dated by an hour. If the second run rewrote it, its time would move forward
  // again instead of matching the back-dated value.
  fs::last_write_time(fish, written - std::chrono::hours(1));
  RunGenerator("fish_pictures", context);
  EXPECT_EQ(fs::last_write_time(fish), written - std::chrono::hours(1));  // unchanged: not rewritten
}

TEST(SceneryGenerator, WritesTheGamesPictureFiles) {
  const GeneratorContext context = TempContext("scenery");
  RunGenerator("scenery", context);
  // Each scenery file must exist in the data folder, decode as a bitmap and be at least 256 pixels
  // wide.
  for (const char* name : {"evscen0.b3", "evscen1.b3", "evscen2.b3", "evscen3.b3", "evscen4.b3", "evscen5.b3",
                           "evscen6.b3", "evscen7.b3", "hwyb.b3", "brn.b3"}) {
    const auto bytes = ReadWholeFile(context.outDir / name);
    ASSERT_TRUE(bytes.has_value()) << name;
    Surface picture;
    EXPECT_EQ(DecodeBitmapFile(*bytes, &picture), BitmapDecode::kOk) << name;
    EXPECT_GE(picture.Width(), 256) << name;
  }
}

}  // namespace
}  // namespace b3::datac
