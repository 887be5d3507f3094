/*
 * Builds square, palette-indexed pictures from a recipe file into a RecipeBook. ReadRecipes reads
 * "colour NAME VALUE" lines into book.colours. For each "picture NAME" or "masked NAME KEY" block,
 * it runs the block's operations in order on a fresh Canvas until "end", then stores the picture
 * and adds its name to pictureOrder or maskedOrder. RunOperation picks a drawing helper by the
 * line's first word. Operations that name pictures (use, overlay, edge) see only pictures finished
 * earlier, so definition order matters.
 */
#include "tools/datac/picture_recipe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/base/random.h"
#include "tools/datac/text_source.h"

namespace b3::datac {

namespace {

constexpr int kN = Picture::kSize;

struct Canvas {
  Picture pic;
  // Writes outside the picture are dropped, so shapes may run past its edges.
  void Put(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < kN && y < kN) pic.Set(x, y, static_cast<uint8_t>(c));
  }
};

// A word is first looked up as a named colour, then read as an integer from 0 to 255. After
// "colour reed 40", "fill reed" and "fill 40" are the same.
int ColourOf(const RecipeBook& book, const SourceLine& line, size_t i) {
  const std::string& w = line.Word(i);
  if (auto it = book.colours.find(w); it != book.colours.end()) return it->second;
  const int v = line.Int(i);
  if (v < 0 || v > 255) line.Fail("colour out of range: " + w);
  return v;
}

// Only stored pictures count, and a picture is stored only at its "end", so a recipe cannot use
// itself.
const Picture& PictureNamed(const RecipeBook& book, const SourceLine& line, const std::string& name) {
  auto it = book.pictures.find(name);
  if (it == book.pictures.end()) line.Fail("unknown picture " + name);
  return it->second;
}

void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, int colour, bool ring) {
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      // A pixel counts when its squared, radius-scaled distance d is at most 1. A ring keeps only
      // d from (1 - 1.3 / smaller radius)^2 up to 1: for radius 10 that is 0.7569 to 1, the pixels
      // between 8.7 and 10 from the centre.
      if (ring ? (d <= 1.0 && d >= std::pow(1.0 - 1.3 / std::min(rx, ry), 2)) : d <= 1.0) c.Put(x, y, colour);
    }
}

void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, int colour, int width) {
  // Steps along the longer axis so no pixel is skipped. A zero-length line stamps once at its
  // start.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    const double t = steps ? static_cast<double>(i) / steps : 0.0;
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    // Each point stamps a width-by-width square starting width / 2 back. Width 3 covers offsets -1
    // to 1; width 2 covers -1 to 0.
    for (int dx = 0; dx < width; ++dx)
      for (int dy = 0; dy < width; ++dy) c.Put(x + dx - width / 2, y + dy - width / 2, colour);
  }
}

void FillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, int colour) {
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool inside = false;
      // Even-odd rule: a ray from the pixel centre towards +x toggles inside at each edge it
      // crosses. j starts at the last point so the shape closes, and the division runs only when
      // the edge spans py, so yi and yj differ.
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) c.Put(x, y, colour);
    }
}

// Short wavelets scattered over the picture; the phase moves each one sideways.
void Ripples(Canvas& c, int seed, int phase, int colour) {
  // Seeded from the recipe, so positions and drifts stay the same for every phase and only the
  // sideways offset changes.
  Random random(static_cast<uint32_t>(seed));
  for (int i = 0; i < 14; ++i) {
    const int x = random.Next() % kN, y = random.Next() % kN;
    const int drift = (random.Next() % 3) + 1;
    for (int k = 0; k < 3; ++k) c.Put((x + k + phase * drift) % kN, y, colour);
  }
}

// Dashes along a flow direction, moved by `phase` pixels downstream (wrapping round).
void Streaks(Canvas& c, const SourceLine& line, char dir, int phase, int colour, int count) {
  // A fixed seed gives every streaks operation the same dashes; only the direction and phase move
  // them.
  Random random(47);
  for (int i = 0; i < count; ++i) {
    const int a = random.Next() % kN, b = random.Next() % kN, len = 4 + random.Next() % 4;
    for (int k = 0; k < len; ++k) {
      // The double modulo makes a negative phase wrap too.
      const int along = ((b + k + phase) % kN + kN) % kN;
      switch (dir) {
        case 's': c.Put(a, along, colour); break;
        case 'n': c.Put(a, kN - 1 - along, colour); break;
        case 'e': c.Put(along, a, colour); break;
        case 'w': c.Put(kN - 1 - along, a, colour); break;
        default: line.Fail("direction must be n, s, e or w");
      }
    }
  }
}

// A shore picture: each pixel takes the material of the nearest side that has one (L land,
// W water); pixels farther than `reach` from every such side keep the base picture.
void Edge(Canvas& c, const Picture& land, const Picture& water, const SourceLine& line) {
  char side[4] = {'-', '-', '-', '-'};  // N E S W
  int reach = kN;
  // Words after the two picture names are either side settings such as N:L or W:W, or a bare
  // number for reach.
  for (size_t i = 3; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    const size_t colon = w.find(':');
    if (colon == std::string::npos) {
      reach = line.Int(i);
      continue;
    }
    const std::string names = "NESW";
    const size_t s = names.find(w[0]);
    if (colon != 1 || s == std::string::npos || w.size() != 3) line.Fail("edge side must look like N:L");
    side[s] = w[2];
  }
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) {
      const double dist[4] = {y + 0.5, kN - x - 0.5, kN - y - 0.5, x + 0.5};
      int best = -1;
      for (int s = 0; s < 4; ++s)
        if (side[s] != '-' && (best < 0 || dist[s] < dist[best])) best = s;
      if (best < 0 || dist[best] > reach) continue;
      // A slightly ragged line between the two materials.
      const bool isLand = side[best] == 'L';
      c.Put(x, y, (isLand ? land : water).At(x, y));
    }
}

void Rotate(Canvas& c, int quarters) {
  // quarters is brought into 0 to 3, so -1 makes three clockwise turns.
  for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) {
    Picture out;
    for (int y = 0; y < kN; ++y)
      for (int x = 0; x < kN; ++x) out.Set(kN - 1 - y, x, c.pic.At(x, y));  // clockwise
    c.pic = out;
  }
}

// A horizontal mirror flips left-right; otherwise it flips top-bottom.
void Mirror(Canvas& c, bool horizontal) {
  Picture out;
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x)
      out.Set(horizontal ? kN - 1 - x : x, horizontal ? y : kN - 1 - y, c.pic.At(x, y));
  c.pic = out;
}

// Moves every pixel by dx, dy with wrap-around: dx -1 sends column 0 to column kN - 1.
void Shift(Canvas& c, int dx, int dy) {
  Picture out;
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x)
      out.Set(((x + dx) % kN + kN) % kN, ((y + dy) % kN + kN) % kN, c.pic.At(x, y));
  c.pic = out;
}

void Art(Canvas& c, const RecipeBook& book, const std::vector<SourceLine>& lines, size_t& at) {
  const SourceLine& head = lines[at];
  std::map<char, int> key;
  // Key words such as g=grass map one character to a colour. The colour part is resolved on a copy
  // of the head line holding just that word, so faults still point at the art line.
  for (size_t i = 1; i < head.words.size(); ++i) {
    const std::string& w = head.words[i];
    if (w.size() < 3 || w[1] != '=') head.Fail("art key must look like k=colour");
    SourceLine one = head;
    one.words = {w.substr(2)};
    key[w[0]] = ColourOf(book, one, 0);
  }
  const std::vector<std::string> rows = ReadBlock(lines, at);
  if (rows.size() != kN) head.Fail("art needs 32 rows");
  for (int y = 0; y < kN; ++y) {
    std::string row = rows[static_cast<size_t>(y)];
    // Leading spaces are stripped, so rows may be indented. Each row must then be exactly kN
    // characters, and '.' leaves the pixel as it was.
    const size_t first = row.find_first_not_of(' ');
    row = first == std::string::npos ? "" : row.substr(first);
    if (row.size() != kN) head.Fail("art row " + std::to_string(y) + " is not 32 characters");
    for (int x = 0; x < kN; ++x) {
      if (row[x] == '.') continue;
      auto it = key.find(row[x]);
      if (it == key.end()) head.Fail(std::string("art character not in the key: ") + row[x]);
      c.Put(x, y, it->second);
    }
  }
}

void RunOperation(Canvas& c, RecipeBook& book, const std::vector<SourceLine>& lines, size_t& at) {
  const SourceLine& l = lines[at];
  const std::string& op = l.words[0];
  if (op == "fill") {
    c.pic.pixels.fill(static_cast<uint8_t>(ColourOf(book, l, 1)));
  } else if (op == "noise") {
    // Each pixel takes one draw for the percent test and, when hit, one more for the colour, so
    // the seed fixes the whole pattern.
    Random random(static_cast<uint32_t>(l.Int(1)));
    const int percent = l.Int(2);
    std::vector<int> colours;
    for (size_t i = 3; i < l.words.size(); ++i) colours.push_back(ColourOf(book, l, i));
    if (colours.empty()) l.Fail("noise needs colours");
    for (int y = 0; y < kN; ++y)
      for (int x = 0; x < kN; ++x)
        if (random.Next() % 100 < percent) c.Put(x, y, colours[random.Next() % colours.size()]);
  } else if (op == "rect") {
    // The corners x1 y1 x2 y2 are both included.
    for (int y = l.Int(2); y <= l.Int(4); ++y)
      for (int x = l.Int(1); x <= l.Int(3); ++x) c.Put(x, y, ColourOf(book, l, 5));
  } else if (op == "ellipse" || op == "ring") {
    FillEllipse(c, l.Number(1), l.Number(2), l.Number(3), l.Number(4), ColourOf(book, l, 5), op == "ring");
  } else if (op == "line") {
    DrawLine(c, l.Int(1), l.Int(2), l.Int(3), l.Int(4), ColourOf(book, l, 5),
             l.words.size() > 6 ? l.Int(6) : 1);
  } else if (op == "poly") {
    std::vector<std::pair<double, double>> pts;
    // Points start at word 2, after the colour at word 1, and each is written as x,y.
    for (size_t i = 2; i < l.words.size(); ++i) {
      std::istringstream s(l.words[i]);
      double x, y;
      char comma;
      if (!(s >> x >> comma >> y) || comma != ',') l.Fail("point must look like x,y");
      pts.emplace_back(x, y);
    }
    if (pts.size() < 3) l.Fail("poly needs three points");
    FillPolygon(c, pts, ColourOf(book, l, 1));
  } else if (op == "ripples") {
    Ripples(c, l.Int(1), l.Int(2), ColourOf(book, l, 3));
  } else if (op == "streaks") {
    Streaks(c, l, l.Word(1)[0], l.Int(2), ColourOf(book, l, 3), l.words.size() > 4 ? l.Int(4) : 10);
  } else if (op == "use") {
    c.pic = PictureNamed(book, l, l.Word(1));
  } else if (op == "overlay") {
    const std::string& name = l.Word(1);
    auto t = book.transparent.find(name);
    if (t == book.transparent.end()) l.Fail("overlay needs a masked picture: " + name);
    const Picture& top = PictureNamed(book, l, name);
    // Copies every pixel of the top picture that differs from its transparent colour.
    for (int i = 0; i < Picture::kPixelCount; ++i)
      if (top.pixels[i] != t->second) c.pic.pixels[i] = top.pixels[i];
  } else if (op == "rotate") {
    Rotate(c, l.Int(1));
  } else if (op == "mirror") {
    Mirror(c, l.Word(1) == "x");
  } else if (op == "shift") {
    Shift(c, l.Int(1), l.Int(2));
  } else if (op == "edge") {
    const Picture land = PictureNamed(book, l, l.Word(1));
    const Picture water = PictureNamed(book, l, l.Word(2));
    Edge(c, land, water, l);
  } else if (op == "art") {
    Art(c, book, lines, at);
  } else {
    l.Fail("unknown picture operation " + op);
  }
}

}  // namespace

void ReadRecipes(const std::filesystem::path& path, RecipeBook& book) {
  const auto lines = ReadSourceLines(path);
  for (size_t at = 0; at < lines.size(); ++at) {
    const SourceLine& l = lines[at];
    if (l.words.empty()) continue;
    if (l.words[0] == "colour") {
      // A later colour line with the same name changes the value for recipes after it.
      book.colours[l.Word(1)] = l.Int(2);
      continue;
    }
    const bool masked = l.words[0] == "masked";
    if (l.words[0] != "picture" && !masked) l.Fail("expected colour, picture or masked");
    const std::string name = l.Word(1);
    // Pictures and masked pictures share one set of names.
    if (book.pictures.count(name)) l.Fail("picture " + name + " defined twice");
    Canvas c;
    for (++at; at < lines.size(); ++at) {
      if (lines[at].words.empty()) continue;
      if (lines[at].words[0] == "end") break;
      RunOperation(c, book, lines, at);
    }
    // Running out of lines without "end" fails at the picture's opening line.
    if (at == lines.size()) l.Fail("picture without \"end\"");
    book.pictures[name] = c.pic;
    if (masked) {
      SourceLine key = l;
      // The masked line's third word is its transparent colour, which overlay uses later.
      book.transparent[name] = ColourOf(book, key, 2);
      book.maskedOrder.push_back(name);
    } else {
      book.pictureOrder.push_back(name);
    }
  }
}

}  // namespace b3::datac
