// Checks a picture of the title screen: "BOGWADDLE" and "III" in green, centred in their
// bands (0.0-0.4 and 0.4-0.6 of the height), nothing else on the black background.
//   b3_title_check PICTURE.png [TEXTS.txt]
// TEXTS is what the script command `texts` wrote for the same screen.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/platform/png.h"

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "title check: %s\n", what.c_str());
  ++failures;
}

struct Extent {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, green = 0;
};

// The pure green pixels of rows [y0, y1).
Extent GreenIn(const b3::Surface& s, int y0, int y1) {
  Extent e;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Pixel(x, y) != b3::MakeRgb(0, 255, 0)) continue;
      ++e.green;
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
    }
  return e;
}

void CheckBand(const b3::Surface& s, const char* text, int y0, int y1, int minWidth) {
  const Extent e = GreenIn(s, y0, y1);
  if (e.green < 100)
    return Fail(std::string(text) + ": no green text in rows " + std::to_string(y0) + "-" +
                std::to_string(y1));
  const int width = e.right - e.left + 1;
  if (width < minWidth)
    Fail(std::string(text) + ": the green text is only " + std::to_string(width) + " wide");
  const int centre = (e.left + e.right) / 2;
  if (std::abs(centre - s.Width() / 2) > 8) Fail(std::string(text) + ": not centred across");
  const int middle = (e.top + e.bottom) / 2;
  if (std::abs(middle - (y0 + y1) / 2) > 12) Fail(std::string(text) + ": not centred in its band");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: b3_title_check PICTURE.png [TEXTS.txt]\n", stderr);
    return 2;
  }
  std::string error;
  const auto picture = b3::ReadPng(argv[1], &error);
  if (!picture) {
    std::fprintf(stderr, "title check: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const b3::Surface& s = *picture;
  const int h = s.Height();
  const int b1 = static_cast<int>(0.4 * h), b2 = static_cast<int>(0.6 * h);
  // Courier New 47 points: nine letters are over 300 pixels wide, three over 100.
  CheckBand(s, "BOGWADDLE", 0, b1, 300);
  CheckBand(s, "III", b1, b2, 100);
  if (GreenIn(s, b2, h).green > 0) Fail("green below the title's bands");
  int other = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const b3::Rgb c = s.Pixel(x, y);
      other += b3::RedOf(c) != 0 || b3::BlueOf(c) != 0;
    }
  if (other > 0) Fail(std::to_string(other) + " pixels that are neither black nor green");

  if (argc == 3) {
    std::ifstream in(argv[2]);
    std::string line;
    bool big = false, small = false;
    while (std::getline(in, line)) {
      int x, y, w, th;
      if (std::sscanf(line.c_str(), "%d,%d %dx%d", &x, &y, &w, &th) != 4) continue;
      // A text is centred on its band (its cell may reach beyond a narrow band).
      const int middle = y + th / 2;
      const bool style = line.find("font=\"Courier New\" size=47 colour=0,255,0") != std::string::npos;
      if (line.find("\"BOGWADDLE\"") != std::string::npos) big = style && middle >= 0 && middle < b1;
      if (line.find("\"III\"") != std::string::npos) small = style && middle >= b1 && middle < b2;
    }
    if (!big) Fail("the texts do not list \"BOGWADDLE\" in Courier New 47, green, in band 0.0-0.4");
    if (!small) Fail("the texts do not list \"III\" in Courier New 47, green, in band 0.4-0.6");
  }
  if (failures == 0) std::printf("title check: %s is the title screen\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
