/*
 * Turns lists of pictures into generated output. WritePictureResources emits a C++ source holding
 * each picture's 24-bit bitmap-file bytes as an array, together with an entry table keyed by
 * resource number and a function returning that table. WriteContactSheet lays the pictures out in
 * a grid on a PNG for people to look at. Both create the parent folder first, and the source goes
 * through WriteIfChanged, so identical text leaves the existing file and its timestamp alone.
 */
#include "tools/datac/picture_resources_writer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/base/files.h"
#include "game/graphics/bitmap/bitmap_format.h"
#include "game/platform/png.h"
#include "tools/datac/generator.h"

namespace b3::datac {

void WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
  const auto old = ReadWholeFile(file);
  // A missing file gives no old text, so it is always written. Identical text returns early,
  // leaving the timestamp that the build uses to decide what to recompile.
  if (old && std::string(old->begin(), old->end()) == text) return;
  std::error_code ec;
  // The error is ignored here on purpose; if the folder really could not be made, the write below
  // fails and reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomically(file, text, &error)) throw ContentError(file.string() + ": " + error);
}

void WritePictureResources(const std::filesystem::path& file, const std::string& function,
                           const std::string& source, const std::vector<ResourcePicture>& pictures) {
  std::ostringstream out;
  out << "// Written by the game data compiler from " << source << "; edit the recipes there.\n"
      << "#include \"game/graphics/resources/picture_resources.h\"\n\nnamespace b3 {\n\nnamespace {\n\n";
  for (const ResourcePicture& p : pictures) {
    const std::vector<uint8_t> bytes = EncodeBitmap24(p.picture);
    out << "// " << p.name << "\nconst uint8_t kPicture" << p.number << "[" << bytes.size() << "] = {";
    // int{} prints each byte as a number rather than a character. The separator puts a newline
    // before byte 0 and after every 32 values, so bytes 0-31 share a line and byte 32 starts the
    // next with ",\n".
    for (size_t i = 0; i < bytes.size(); ++i) out << (i == 0 ? "\n" : i % 32 ? "," : ",\n") << int{bytes[i]};
    out << "};\n\n";
  }
  out << "const PictureResourceEntry kEntries[] = {\n";
  for (const ResourcePicture& p : pictures)
    out << "    {" << p.number << ", kPicture" << p.number << ", sizeof kPicture" << p.number << "},\n";
  out << "};\n\n}  // namespace\n\nstd::span<const PictureResourceEntry> " << function
      << "() { return kEntries; }\n\n}  // namespace b3\n";
  WriteIfChanged(file, out.str());
}

void WriteContactSheet(const std::filesystem::path& file, const std::vector<ResourcePicture>& pictures,
                       int scale, bool keyed) {
  // Keyed sheets use four columns and unkeyed ones (the scenery) two; every cell is as wide as the
  // widest picture.
  const size_t kColumns = keyed ? 4 : 2;
  constexpr int kGap = 6;
  int cellW = 0;
  // The cell width is the widest scaled picture plus the gap, e.g. 64 pixels at scale 3 gives 198.
  for (const ResourcePicture& p : pictures) cellW = std::max(cellW, p.picture.Width() * scale + kGap);
  // Each row is as high as its highest picture.
  std::vector<int> rowTop = {kGap};
  for (size_t i = 0; i < pictures.size(); i += kColumns) {
    int h = 0;
    for (size_t j = i; j < std::min(pictures.size(), i + kColumns); ++j)
      h = std::max(h, pictures[j].picture.Height() * scale);
    // rowTop[r] is the top of row r and its last entry is the sheet height; gap 6 with row heights
    // 96 and 48 gives {6, 108, 162}.
    rowTop.push_back(rowTop.back() + h + kGap);
  }
  // The sheet starts out navy blue (0, 0, 128), the water the pictures are shown over.
  Surface sheet(cellW * static_cast<int>(kColumns) + kGap, rowTop.back(), MakeRgb(0, 0, 128));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Surface& p = pictures[i].picture;
    if (p.Empty()) continue;
    // Picture i goes to column i % kColumns and row i / kColumns, e.g. picture 5 on a four-column
    // sheet sits in column 1 of row 1.
    const int x0 = kGap + static_cast<int>(i % kColumns) * cellW, y0 = rowTop[i / kColumns];
    const Rgb key = p.Pixel(0, 0);
    for (int y = 0; y < p.Height() * scale; ++y)
      for (int x = 0; x < p.Width() * scale; ++x) {
        // Dividing by scale repeats each source pixel in a scale x scale block, a
        // nearest-neighbour enlargement.
        const Rgb c = p.Pixel(x / scale, y / scale);
        if (!keyed || c != key) sheet.SetPixel(x0 + x, y0 + y, c);
      }
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  WritePng(sheet, file);
}

}  // namespace b3::datac
