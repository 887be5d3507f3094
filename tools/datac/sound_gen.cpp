// The game's sounds: the sound table's files "st16.b3" ... "st79.b3" and the built-in
// ambient sounds "ss0.b3" ..., wave files in the data folder synthesised from the recipes
// in content/sounds/*.txt (see sound_recipe.h; content/sounds/README.md lists every sound
// and its role). Contact sheets of their spectrograms go to the previews: sounds.png for
// the sound table, ambient.png for the ambient sounds.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "game/platform/png.h"
#include "game/platform/text.h"
#include "tools/datac/generator.h"
#include "tools/datac/picture_resources_writer.h"
#include "tools/datac/sound_recipe.h"

namespace b3::datac {

namespace {

constexpr int kFft = 512;
constexpr int kRows = 128;  // 40 Hz at the foot to 11 kHz at the top, on a log scale
constexpr double kLowHz = 40.0;
constexpr int kMaxColumns = 360;  // 10 ms a column up to 3.6 s, squeezed beyond
constexpr int kWaveHeight = 24;
constexpr int kLabelHeight = 30;
constexpr int kCellWidth = kMaxColumns + 30;
constexpr int kCellHeight = kLabelHeight + kRows + 2 + kWaveHeight + 12;

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * 3.14159265358979323846 / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Black through blue, red and yellow to white, for 0..1.
Rgb Heat(double v) {
  v = std::clamp(v, 0.0, 1.0);
  const double r = std::clamp(v * 3.0 - 0.8, 0.0, 1.0), g = std::clamp(v * 3.0 - 1.6, 0.0, 1.0);
  const double b =
      v < 0.4 ? v * 2.5 : std::clamp(1.0 - (v - 0.4) * 4.0, 0.0, 1.0) + std::clamp(v * 3.0 - 2.2, 0.0, 1.0);
  return MakeRgb(static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255),
                 static_cast<uint8_t>(std::min(1.0, b) * 255));
}

// The frequency of a spectrogram row.
double RowHz(double row) { return kLowHz * std::pow(kSoundRate / 2.0 / kLowHz, row / (kRows - 1)); }

// The spectrogram (frequency up on a log scale, 70 dB of range) with the wave's loudness
// under it, and marks at 100 Hz, 1 kHz and 10 kHz at its right.
void DrawSpectrogram(Surface& sheet, int x0, int y0, const std::vector<float>& samples) {
  const size_t hop = std::max<size_t>(kSoundRate / 100, (samples.size() + kMaxColumns - 1) / kMaxColumns);
  const int columns = static_cast<int>(std::min<size_t>(kMaxColumns, (samples.size() + hop - 1) / hop));
  std::vector<std::array<double, kFft / 2>> power(static_cast<size_t>(columns));
  double top = 1e-12;
  for (int c = 0; c < columns; ++c) {
    std::vector<std::complex<double>> a(kFft);
    for (int k = 0; k < kFft; ++k) {
      const size_t i = static_cast<size_t>(c) * hop + static_cast<size_t>(k);
      const double window = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * k / (kFft - 1));
      a[static_cast<size_t>(k)] = i < samples.size() ? samples[i] * window : 0.0;
    }
    Fft(a);
    for (int b = 0; b < kFft / 2; ++b)
      top = std::max(top, power[c][b] = std::norm(a[static_cast<size_t>(b)]));
  }
  sheet.FillRect(x0, y0, kMaxColumns, kRows + 2 + kWaveHeight, MakeRgb(16, 16, 24));
  const Font small = Font::Arial(6);
  for (const auto& [hz, text] : {std::pair{100.0, "100"}, {1000.0, "1k"}, {10000.0, "10k"}}) {
    const int y = y0 + kRows - 1 -
                  static_cast<int>(
                      std::lround((kRows - 1) * std::log(hz / kLowHz) / std::log(kSoundRate / 2.0 / kLowHz)));
    sheet.FillRect(x0 + kMaxColumns, y, 3, 1, MakeRgb(160, 160, 160));
    DrawText(sheet, x0 + kMaxColumns + 4, y - 4, text, small, MakeRgb(160, 160, 160),
             TextBackground::kTransparent);
  }
  for (int c = 0; c < columns; ++c) {
    for (int row = 0; row < kRows; ++row) {
      // The strongest bin the row covers (at least the nearest one).
      const double binHz = static_cast<double>(kSoundRate) / kFft;
      const int first = std::clamp(static_cast<int>(RowHz(row - 0.5) / binHz + 0.5), 1, kFft / 2 - 1);
      const int last = std::clamp(static_cast<int>(RowHz(row + 0.5) / binHz + 0.5), first, kFft / 2 - 1);
      double p = 0.0;
      for (int b = first; b <= last; ++b) p = std::max(p, power[c][b]);
      const double db = 10.0 * std::log10(std::max(p / top, 1e-12));
      sheet.SetPixel(x0 + c, y0 + kRows - 1 - row, Heat(1.0 + db / 70.0));
    }
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(c) * hop; i < std::min(samples.size(), (c + 1) * hop); ++i)
      peak = std::max(peak, std::abs(samples[i]));
    const int h = static_cast<int>(std::lround(peak * kWaveHeight));
    sheet.FillRect(x0 + c, y0 + kRows + 2 + (kWaveHeight - h) / 2, 1, std::max(1, h), MakeRgb(120, 200, 120));
  }
}

// The text cut to fit `width` pixels.
std::string Fitted(std::string text, const Font& font, int width) {
  while (!text.empty() && MeasureText(font, text).width > width) text.pop_back();
  return text;
}

void WriteSoundSheet(const std::filesystem::path& file,
                     const std::vector<std::pair<SoundRecipe, std::vector<float>>>& sounds) {
  constexpr int kColumns = 2;
  const int rows = static_cast<int>((sounds.size() + kColumns - 1) / kColumns);
  Surface sheet(kCellWidth * kColumns + 10, std::max(1, rows) * kCellHeight + 10, MakeRgb(0, 0, 40));
  const Font name{FontFace::kArial, 9, true}, role = Font::Arial(8);
  for (size_t i = 0; i < sounds.size(); ++i) {
    const auto& [recipe, samples] = sounds[i];
    const int x = 10 + static_cast<int>(i % kColumns) * kCellWidth,
              y = 8 + static_cast<int>(i / kColumns) * kCellHeight;
    char seconds[48];
    std::snprintf(seconds, sizeof seconds, "  %.2f s%s", static_cast<double>(samples.size()) / kSoundRate,
                  recipe.loop > 0.0 ? ", loops" : "");
    DrawText(sheet, x, y, recipe.file + seconds, name, MakeRgb(255, 255, 255), TextBackground::kTransparent);
    DrawText(sheet, x, y + 14, Fitted(recipe.role, role, kMaxColumns), role, MakeRgb(200, 220, 255),
             TextBackground::kTransparent);
    DrawSpectrogram(sheet, x, y + kLabelHeight, samples);
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  WritePng(sheet, file);
}

void WriteSounds(const GeneratorContext& context) {
  const auto dir = context.contentDir / "sounds";
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir.string() + ": missing");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> written;  // file -> where its recipe is
  std::vector<std::pair<SoundRecipe, std::vector<float>>> table, ambient;
  for (const auto& path : files) {
    for (SoundRecipe& recipe : ReadSoundRecipes(path)) {
      if (!written.emplace(recipe.file, path.string()).second)
        throw ContentError(path.string() + ": " + recipe.file + " has two recipes");
      std::vector<float> samples = Synthesise(recipe);
      WriteIfChanged(context.outDir / recipe.file, EncodeWave(samples));
      auto& sheet = recipe.file.rfind("ss", 0) == 0 ? ambient : table;
      sheet.emplace_back(std::move(recipe), std::move(samples));
    }
  }
  // In number order: st16 before st100, ss2 before ss10.
  auto byNumber = [](const auto& a, const auto& b) {
    return std::atoi(a.first.file.c_str() + 2) < std::atoi(b.first.file.c_str() + 2);
  };
  std::sort(table.begin(), table.end(), byNumber);
  std::sort(ambient.begin(), ambient.end(), byNumber);
  WriteSoundSheet(context.generatedDir / "previews" / "sounds.png", table);
  WriteSoundSheet(context.generatedDir / "previews" / "ambient.png", ambient);
}

B3_DATA_GENERATOR("sounds", WriteSounds);

}  // namespace

}  // namespace b3::datac
