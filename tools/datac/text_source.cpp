/*
 * Reads a line-based source file into SourceLines that hold the file, line number, raw text and
 * words, with checked accessors whose failures throw a ContentError naming the file and line.
 * ReadBlock hands a reader the raw lines up to a closing "end" and moves the caller's index onto
 * it.
 */
#include "tools/datac/text_source.h"

#include <fstream>

namespace b3::datac {

void SourceLine::Fail(const std::string& message) const {
  throw ContentError(file + ":" + std::to_string(number) + ": " + message);
}

const std::string& SourceLine::Word(size_t i) const {
  if (i >= words.size()) Fail("expected more words");
  return words[i];
}

int SourceLine::Int(size_t i) const {
  const std::string& w = Word(i);
  try {
    size_t used = 0;
    // Base 0 lets a number be hex ("0x1F") or octal with a leading 0 ("010" is 8). A used count
    // short of the word rejects trailing text such as "12abc".
    const int v = std::stoi(w, &used, 0);
    if (used != w.size()) Fail("not a whole number: " + w);
    return v;
  } catch (const std::logic_error&) {
    Fail("not a whole number: " + w);
  }
}

double SourceLine::Number(size_t i) const {
  const std::string& w = Word(i);
  try {
    size_t used = 0;
    const double v = std::stod(w, &used);
    if (used != w.size()) Fail("not a number: " + w);
    return v;
  } catch (const std::logic_error&) {
    Fail("not a number: " + w);
  }
}

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
    } else if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      // An unclosed quote takes the rest of the line as one word.
      const size_t end = close == std::string::npos ? text.size() : close;
      words.push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
      words.push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

}  // namespace

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path.string() + ": cannot open");
  std::vector<SourceLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // raw keeps the whole line, comment included; only the words are built from the stripped text.
    SourceLine line{path.string(), number, text, {}};
    // A '#' starts a comment only at the start of a word, so art may use it inside rows.
    std::string stripped;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
      // Each '"' flips the quoted state, so a '#' between quotes never starts a comment.
      if (text[i] == '"') quoted = !quoted;
      if (!quoted && text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) break;
      stripped.push_back(text[i]);
    }
    line.words = SplitWords(stripped);
    // Every line is kept, and blank ones get no words, so a line's index in the result is its
    // number minus one.
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ReadBlock(const std::vector<SourceLine>& lines, size_t& at) {
  std::vector<std::string> block;
  const SourceLine& start = lines[at];
  for (++at; at < lines.size(); ++at) {
    // Only a line whose sole word is "end" closes the block; at is left on it for the caller's
    // loop to step past.
    if (lines[at].words.size() == 1 && lines[at].words[0] == "end") return block;
    block.push_back(lines[at].raw);
  }
  start.Fail("block without \"end\"");
}

}  // namespace b3::datac
