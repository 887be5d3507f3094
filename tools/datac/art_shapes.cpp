/*
 * Turns one word-split recipe line into calls on an ArtCanvas. PaintShapeLine picks the shape by
 * the first word and reads the remaining words by position through F, ParseColour and ParsePoints,
 * which report bad words through the line's Fail. Worms and dots are built from several canvas
 * calls. A worm is two stacked strokes with optional rings, and dots are small discs clipped to
 * what is already painted.
 */
#include "tools/datac/art_shapes.h"

#include <cmath>

#include "game/base/random.h"

namespace b3::datac {

namespace {

constexpr float kPi = 3.14159265f;

Vec2 ParsePoint(const SourceLine& line, size_t i) {
  const std::string& w = line.Word(i);
  const size_t comma = w.find(',');
  // A point is X,Y with no spaces, split at the first comma: "3,4.5" is (3, 4.5).
  if (comma == std::string::npos) line.Fail("expected a point X,Y: " + w);
  try {
    return {std::stof(w.substr(0, comma)), std::stof(w.substr(comma + 1))};
  } catch (const std::logic_error&) {
    line.Fail("not a point: " + w);
  }
}

std::vector<Vec2> ParsePoints(const SourceLine& line, size_t from) {
  std::vector<Vec2> points;
  for (size_t i = from; i < line.words.size(); ++i) points.push_back(ParsePoint(line, i));
  return points;
}

float F(const SourceLine& line, size_t i) { return static_cast<float>(line.Number(i)); }

void PaintWorm(const SourceLine& line, ArtCanvas& canvas) {
  const float x0 = F(line, 1), y0 = F(line, 2), x1 = F(line, 3), y1 = F(line, 4);
  const float thick = F(line, 5), waves = F(line, 6), amplitude = F(line, 7);
  const Rgb body = ParseColour(line, 8);
  const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len <= 0) return;
  // Unit normal to the worm's axis, along which the sine offset bends it.
  const float nx = -dy / len, ny = dx / len;
  std::vector<Vec2> points;
  // Two points per pixel of length, at least eight: a 20 pixel worm gets 40 steps and 41 points.
  const int steps = std::max(8, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // WAVES full sine periods from one end to the other.
    const float off = amplitude * std::sin(t * waves * 2 * kPi);
    points.push_back({x0 + dx * t + nx * off, y0 + dy * t + ny * off});
  }
  // Shaded: a darker tube, a lighter core along its upper side.
  const Colour c = Colour::FromRgb(body);
  canvas.StrokePath(points, thick, Solid(c.Scaled(0.75f).ToRgb()));
  std::vector<Vec2> core;
  // The core is raised by 12% of the thickness and drawn 60% as wide, in the full body colour over
  // the 75% tube.
  for (const Vec2& p : points) core.push_back({p.x, p.y - thick * 0.12f});
  canvas.StrokePath(core, thick * 0.6f, Solid(body));
  if (line.words.size() > 9) {
    const Rgb ring = ParseColour(line, 9);
    // The stride max(2, steps/12) skips both ends: 40 steps give stride 3 and rings at points 1,
    // 4, up to 37. Clip tag 1 keeps the rings on samples the default paints tagged.
    for (int i = 1; i < steps; i += std::max(2, steps / 12))
      canvas.FillEllipse(points[i].x, points[i].y, thick * 0.18f, thick * 0.5f, Solid(ring, 0.6f, 1));
  }
}

void PaintDots(const SourceLine& line, ArtCanvas& canvas) {
  // The seed makes the dots the same on every run, and skipped dots still use their two draws.
  Random random(static_cast<uint32_t>(line.Int(1)));
  const int count = line.Int(2);
  const float x0 = F(line, 3), y0 = F(line, 4), x1 = F(line, 5), y1 = F(line, 6), r = F(line, 7);
  const Rgb c = ParseColour(line, 8);
  for (int i = 0; i < count; ++i) {
    const float x = x0 + (x1 - x0) * random.Frand(), y = y0 + (y1 - y0) * random.Frand();
    // A dot appears only where its centre is already painted. It is clipped to that sample's tag
    // and keeps tags (setTag 0), so it never spills onto other parts or the background.
    if (canvas.TagAt(x, y)) canvas.FillEllipse(x, y, r, r, Solid(c, 1.0f, canvas.TagAt(x, y), 0));
  }
}

}  // namespace

std::vector<SourceLine> ContentLines(const std::filesystem::path& path) {
  std::vector<SourceLine> lines = ReadSourceLines(path);
  // Lines with no words are dropped, so callers can index words from 0.
  std::erase_if(lines, [](const SourceLine& l) { return l.words.empty(); });
  return lines;
}

Rgb ParseColour(const SourceLine& line, size_t i) {
  const std::string& w = line.Word(i);
  // Exactly six hex digits of either case, then read as one base-16 number.
  if (w.size() != 6 || w.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    line.Fail("expected a colour RRGGBB: " + w);
  return static_cast<Rgb>(std::stoul(w, nullptr, 16));
}

bool PaintShapeLine(const SourceLine& line, ArtCanvas& canvas) {
  const std::string& op = line.Word(0);
  if (op == "ellipse") {
    canvas.FillEllipse(F(line, 1), F(line, 2), F(line, 3), F(line, 4), Solid(ParseColour(line, 5)));
  } else if (op == "circle") {
    // A circle is an ellipse with R for both radii.
    canvas.FillEllipse(F(line, 1), F(line, 2), F(line, 3), F(line, 3), Solid(ParseColour(line, 4)));
  } else if (op == "shaded") {
    const float cy = F(line, 2), ry = F(line, 4);
    const Colour top = Colour::FromRgb(ParseColour(line, 5)), bottom = Colour::FromRgb(ParseColour(line, 6));
    Paint paint{
        [=](float, float y) { return Mix(top, bottom, std::clamp((y - cy + ry) / (2 * ry), 0.f, 1.f)); }};
    canvas.FillEllipse(F(line, 1), cy, F(line, 3), ry, paint);
  } else if (op == "poly") {
    // The colour comes first, then every remaining word is a point.
    canvas.FillPolygon(ParsePoints(line, 2), Solid(ParseColour(line, 1)));
  } else if (op == "line") {
    canvas.StrokeLine(F(line, 1), F(line, 2), F(line, 3), F(line, 4), F(line, 5),
                      Solid(ParseColour(line, 6)));
  } else if (op == "path") {
    canvas.StrokePath(ParsePoints(line, 3), F(line, 1), Solid(ParseColour(line, 2)));
  } else if (op == "arc") {
    const float cx = F(line, 1), cy = F(line, 2), r = F(line, 3), a0 = F(line, 4), a1 = F(line, 5);
    std::vector<Vec2> points;
    // One step per 6 degrees, at least 4: 0 to 90 gives 15 steps. With y pointing down, 90 degrees
    // points down.
    const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 6));
    for (int i = 0; i <= steps; ++i) {
      const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
      points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    canvas.StrokePath(points, F(line, 6), Solid(ParseColour(line, 7)));
  } else if (op == "worm") {
    PaintWorm(line, canvas);
  } else if (op == "dots") {
    PaintDots(line, canvas);
  } else {
    // Not a shape: no further words are read, and the caller decides what the line is.
    return false;
  }
  return true;
}

}  // namespace b3::datac
