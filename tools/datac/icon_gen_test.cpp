/*
 * Runs the "icons" generator over the real content, then checks the PNG files and the compiled
 * window-icon source it writes. It also feeds the generator broken icon.txt files and checks the
 * error messages. RunIcons finds the generator in the Generators() registry by name. ReadRgba
 * decodes only the narrow PNG form the data compiler writes, which is enough to check alpha at the
 * corners, the centre and the rim.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "game/base/files.h"
#include "tools/datac/generator.h"

namespace b3::datac {
namespace {

namespace fs = std::filesystem;

// Looks the generator up by name in the shared registry. If none is called "icons", FAIL marks the
// test failed and returns from this helper only.
void RunIcons(const GeneratorContext& context) {
  for (const Generator& g : Generators())
    if (std::string("icons") == g.name) return g.run(context);
  FAIL() << "no generator icons";
}

// An RGBA PNG as the data compiler writes it (one pass, filter 0 on every row): 0xAARRGGBB.
struct Rgba {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // Pixels are row-major: in a 16-wide icon, At(3, 2) reads index 2 * 16 + 3 = 35.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Rgba ReadRgba(const fs::path& path) {
  const auto bytes = ReadWholeFile(path);
  Rgba out;
  // 33 bytes cover the 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4
  // CRC). On any failure the result has width 0, which the size assertions then report.
  if (!bytes || bytes->size() < 33) return out;
  const uint8_t* p = bytes->data();
  auto u32 = [](const uint8_t* q) {
    return uint32_t{q[0]} << 24 | uint32_t{q[1]} << 16 | uint32_t{q[2]} << 8 | q[3];
  };
  if (p[25] != 6) return out;  // colour type RGBA
  // IHDR data starts at offset 16: the width is at 16 and the height at 20, both big-endian, as
  // u32 reads them.
  out.width = static_cast<int>(u32(p + 16));
  out.height = static_cast<int>(u32(p + 20));
  std::vector<uint8_t> packed;
  // Walks every chunk (length, type, data and CRC, so 12 bytes plus the data) and joins the IDAT
  // payloads. CRCs are not checked.
  for (size_t at = 8; at + 12 <= bytes->size();) {
    const uint32_t length = u32(p + at);
    if (std::string(reinterpret_cast<const char*>(p + at + 4), 4) == "IDAT")
      packed.insert(packed.end(), p + at + 8, p + at + 8 + length);
    at += 12 + length;
  }
  // Each row is one filter byte plus 4 bytes per pixel. A 16-pixel icon needs 16 * 65 = 1040
  // bytes, and uncompress must fill exactly that.
  std::vector<uint8_t> raw(static_cast<size_t>(out.height) * (1 + 4 * out.width));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size()) return {};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Skips the row's filter byte, which is taken to be 0 so the bytes are the pixels
      // themselves, and reorders R, G, B, A into 0xAARRGGBB.
      const uint8_t* q = raw.data() + static_cast<size_t>(y) * (1 + 4 * out.width) + 1 + 4 * x;
      out.pixels.push_back(uint32_t{q[3]} << 24 | uint32_t{q[0]} << 16 | uint32_t{q[1]} << 8 | q[2]);
    }
  return out;
}

TEST(Icon, EverySizeOfTheThemeIsTheRoundBadgeWithSoftEdges) {
  const fs::path dir = fs::path(B3_BINARY_DIR) / "test-data" / "datac-icons";
  // Starts from an empty folder so that no file from an earlier run can pass for this run's
  // output.
  fs::remove_all(dir);
  const GeneratorContext context{fs::path(B3_SOURCE_DIR) / "content", dir / "data", dir / "generated"};
  RunIcons(context);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const Rgba icon = ReadRgba(context.generatedDir / "icons" / "hicolor" / dims / "apps" / "bogwaddle3.png");
    ASSERT_EQ(icon.width, size) << dims;
    ASSERT_EQ(icon.height, size) << dims;
    // Alpha is the top byte. The corners must be fully transparent and the centre fully opaque.
    EXPECT_EQ(icon.At(0, 0) >> 24, 0u) << dims << ": the corners lie outside the badge";
    EXPECT_EQ(icon.At(size - 1, 0) >> 24, 0u) << dims;
    EXPECT_EQ(icon.At(size / 2, size / 2) >> 24, 255u) << dims << ": the middle is opaque";
    int soft = 0;
    // Counts pixels whose alpha is neither 0 nor 255; a 16-pixel icon needs more than 8 of them.
    for (uint32_t c : icon.pixels) soft += (c >> 24) > 0 && (c >> 24) < 255;
    EXPECT_GT(soft, size / 2) << dims << ": the badge's rim is smoothed";
  }
  // The window's icon is compiled in: the same picture at 64 pixels.
  const auto source = ReadWholeFile(context.generatedDir / "window_icon_pixels.cpp");
  ASSERT_TRUE(source);
  const std::string text(source->begin(), source->end());
  // 64 * 64 = 4096 pixels.
  EXPECT_NE(text.find("kPixels[4096]"), std::string::npos);
  EXPECT_NE(text.find("return {64, kPixels}"), std::string::npos);
}

TEST(Icon, FaultsNameTheFileAndLine) {
  const fs::path dir = fs::path(B3_BINARY_DIR) / "test-data" / "datac-bad-icon";
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"icon 64\nend\n", "icon.txt:1: the icon's grid must be 256 to 1024 pixels"},
      {"icon 256\n  wings 2\nend\n", "icon.txt:2: unknown shape wings"},
      {"icon 256\n  circle 128 128 100 FFFFFF\n", "icon.txt:1: no \"end\" for the icon"},
      {"badge 256\nend\n", "expected \"icon SIZE\""},
  };
  for (const Case& c : cases) {
    // Cleared for each case so the last check sees only this case's output.
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "icon");
    std::ofstream(dir / "content" / "icon" / "icon.txt") << c.text;
    const GeneratorContext context{dir / "content", dir / "data", dir / "generated"};
    try {
      RunIcons(context);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A rejected icon must leave no compiled window icon behind.
    EXPECT_FALSE(fs::exists(context.generatedDir / "window_icon_pixels.cpp")) << c.text;
  }
}

}  // namespace
}  // namespace b3::datac
