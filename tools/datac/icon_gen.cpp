// The game's icon, painted from content/icon/icon.txt:
//
//   icon SIZE              the grid the shapes are drawn on (SIZE x SIZE, at least 256)
//     <shape lines, see art_shapes.h>
//   end
//
// It is painted once at full size and scaled down by area for every size of the desktop's
// icon theme, with soft edges (RGBA), into icons/hicolor/NxN/apps/bogwaddle3.png of the
// generated folder; the game window's icon is compiled into the game (window_icon_pixels.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/platform/png.h"
#include "tools/datac/art_canvas.h"
#include "tools/datac/art_shapes.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_resources_writer.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

namespace {

// The sizes of the hicolor theme a desktop looks for, and the one the window shows.
constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

// A picture with coverage: colours premultiplied by their alpha, 0..1.
struct Premultiplied {
  int size = 0;
  std::vector<std::array<float, 4>> pixels;  // r, g, b, a
};

// The shapes drawn once over black and once over white tell, pixel by pixel, how much
// of it the shapes cover and in which colour.
Premultiplied PaintIcon(const std::filesystem::path& path) {
  const std::vector<SourceLine> lines = ContentLines(path);
  if (lines.empty() || lines[0].Word(0) != "icon")
    throw ContentError(path.string() + ": expected \"icon SIZE\"");
  const int size = lines[0].Int(1);
  if (size < 256 || size > 1024) lines[0].Fail("the icon's grid must be 256 to 1024 pixels");
  ArtCanvas canvas(size, size);
  size_t i = 1;
  for (; i < lines.size() && lines[i].Word(0) != "end"; ++i)
    if (!PaintShapeLine(lines[i], canvas)) lines[i].Fail("unknown shape " + lines[i].Word(0));
  if (i == lines.size()) lines[0].Fail("no \"end\" for the icon");
  const Surface black = canvas.ResolveOpaque(MakeRgb(0, 0, 0));
  const Surface white = canvas.ResolveOpaque(MakeRgb(255, 255, 255));
  Premultiplied out{size, std::vector<std::array<float, 4>>(static_cast<size_t>(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Rgb b = black.Pixel(x, y), w = white.Pixel(x, y);
      // Over black a pixel is alpha * colour; over white alpha * colour + (1 - alpha).
      const float gap =
          (float(RedOf(w)) - RedOf(b) + float(GreenOf(w)) - GreenOf(b) + float(BlueOf(w)) - BlueOf(b)) /
          (3.0f * 255.0f);
      const float alpha = std::clamp(1.0f - gap, 0.0f, 1.0f);
      out.pixels[static_cast<size_t>(y) * size + x] = {RedOf(b) / 255.0f, GreenOf(b) / 255.0f,
                                                       BlueOf(b) / 255.0f, alpha};
    }
  return out;
}

// Each pixel of the smaller picture averages the part of the big one it covers.
std::vector<uint32_t> ScaleDown(const Premultiplied& big, int size) {
  const double step = double(big.size) / size;
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::array<double, 4> sum{};
      double area = 0;
      const double x0 = x * step, x1 = (x + 1) * step, y0 = y * step, y1 = (y + 1) * step;
      for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < big.size; ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < big.size; ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const auto& p = big.pixels[static_cast<size_t>(sy) * big.size + sx];
          for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
          area += w;
        }
      }
      const double alpha = sum[3] / area;
      auto channel = [&](double premultiplied) {
        const double v = alpha > 0 ? premultiplied / area / alpha : 0.0;
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
      };
      const uint32_t a = static_cast<uint32_t>(std::lround(alpha * 255.0));
      out[static_cast<size_t>(y) * size + x] =
          a == 0 ? 0 : (a << 24) | (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
    }
  return out;
}

void WriteWindowIcon(const std::filesystem::path& file, const std::vector<uint32_t>& argb) {
  std::ostringstream out;
  out << "// Written by the game data compiler from content/icon; edit the recipe there.\n"
      << "#include \"game/platform/sdl/window_icon.h\"\n\nnamespace b3 {\n\nnamespace {\n\n"
      << "constexpr uint32_t kPixels[" << argb.size() << "] = {";
  for (size_t i = 0; i < argb.size(); ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X,", argb[i]);
    out << (i % 8 == 0 ? "\n    " : " ") << word;
  }
  out << "\n};\n\n}  // namespace\n\nWindowIcon GameWindowIcon() { return {" << kWindowIconSize
      << ", kPixels}; }\n\n"
      << "}  // namespace b3\n";
  WriteIfChanged(file, out.str());
}

void WriteIcons(const GeneratorContext& context) {
  const Premultiplied big = PaintIcon(context.contentDir / "icon" / "icon.txt");
  for (int size : kIconSizes) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const auto file = context.generatedDir / "icons" / "hicolor" / dims / "apps" / "bogwaddle3.png";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!WriteRgbaPng(size, size, ScaleDown(big, size), file, &error))
      throw ContentError(file.string() + ": " + error);
  }
  WriteWindowIcon(context.generatedDir / "window_icon_pixels.cpp", ScaleDown(big, kWindowIconSize));
}

B3_DATA_GENERATOR("icons", WriteIcons);

}  // namespace

}  // namespace b3::datac
