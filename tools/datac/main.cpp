// The game data compiler: turns the readable content into the game's data files.
//   b3datac --content DIR --out DIR [--generated DIR] [--only NAME]...
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/datac/generator.h"

namespace {

// Printed both by Usage, to stderr, and by Help, to stdout.
constexpr const char* kUsage =
    "usage: b3datac --content DIR --out DIR [--generated DIR] [--only NAME]... [--list]\n";

// Exit status 2 marks a malformed command line; main returns it as is.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Help() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Compiles the game's content into its data files.\n"
      "  --content DIR    the content sources (content/ of the source tree)\n"
      "  --out DIR        the data folder to write\n"
      "  --generated DIR  sources compiled into the game, icons and previews (default: DIR/generated of "
      "--out)\n"
      "  --only NAME      run only the generators named (may be given several times)\n"
      "  --list           name the generators\n"
      "  --help           this text\n",
      stdout);
  return 0;
}

}  // namespace

// Arguments are read left to right, and a repeated flag keeps its last value, except --only, which
// collects every name. --help returns at once, before any other check.
int main(int argc, char** argv) {
  using namespace b3::datac;
  GeneratorContext context;
  std::vector<std::string> only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as this flag's value and moves i past it, so the loop's ++i lands on
    // the next flag. Returns null when the flag is the last argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") return Help();
    if (arg == "--content") {
      const char* v = value();
      if (!v) return Usage();
      context.contentDir = v;
    } else if (arg == "--out") {
      const char* v = value();
      if (!v) return Usage();
      context.outDir = v;
    } else if (arg == "--generated") {
      const char* v = value();
      if (!v) return Usage();
      context.generatedDir = v;
    } else if (arg == "--only") {
      const char* v = value();
      if (!v) return Usage();
      only.push_back(v);
    } else if (arg == "--list") {
      list = true;
    } else {
      return Usage();
    }
  }
  auto& generators = Generators();
  // Sorts the shared registry in place by name, so both --list and the run go in alphabetical
  // order.
  std::sort(generators.begin(), generators.end(),
            [](const Generator& a, const Generator& b) { return std::strcmp(a.name, b.name) < 0; });
  // --list needs neither --content nor --out.
  if (list) {
    for (const auto& g : generators) std::printf("%s\n", g.name);
    return 0;
  }
  if (context.contentDir.empty() || context.outDir.empty()) return Usage();
  if (context.generatedDir.empty()) context.generatedDir = context.outDir / "generated";

  std::error_code ec;
  // Failures to create the folders are not reported here; passing ec keeps these calls from
  // throwing.
  std::filesystem::create_directories(context.outDir, ec);
  std::filesystem::create_directories(context.generatedDir, ec);
  int failures = 0;
  // Every selected generator runs even after another one fails. With --only, a generator runs only
  // if its exact name was given. Any failure makes the exit status 1.
  for (const auto& g : generators) {
    if (!only.empty() && std::find(only.begin(), only.end(), g.name) == only.end()) continue;
    try {
      g.run(context);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "b3datac: %s: %s\n", g.name, e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
