#pragma once

// Reading the line-based content sources of the terrain and the worlds: comments start
// with '#', words are separated by blanks, "quoted text" is one word.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/datac/generator.h"

namespace b3::datac {

struct SourceLine {
  std::string file;
  int number = 0;
  std::string raw;                 // the line as written (without the comment)
  std::vector<std::string> words;  // split into words

  // "content/x.txt:12: message"
  [[noreturn]] void Fail(const std::string& message) const;
  int Int(size_t i) const;
  double Number(size_t i) const;
  const std::string& Word(size_t i) const;
};

// The lines of a source file that hold anything, in order.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path);

// The raw lines of a block that ends with "end" (blank lines kept), starting after `at`.
// `at` is left on the "end" line.
std::vector<std::string> ReadBlock(const std::vector<SourceLine>& lines, size_t& at);

}  // namespace b3::datac
