#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace b3::datac {

// Where a generator reads its sources and writes its files.
struct GeneratorContext {
  std::filesystem::path contentDir;    // content/
  std::filesystem::path outDir;        // the game's data folder
  std::filesystem::path generatedDir;  // sources generated for the build (pictures compiled into the game)
};

// A fault in the content: the message names the file and line ("content/x.tsv:12: ...").
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

using GeneratorFn = void (*)(const GeneratorContext&);

struct Generator {
  const char* name;
  GeneratorFn run;
};

// All generators, in the order of their names.
std::vector<Generator>& Generators();

// Registers a generator at start-up: B3_DATA_GENERATOR("species", WriteSpeciesFiles);
struct GeneratorRegistration {
  GeneratorRegistration(const char* name, GeneratorFn run) { Generators().push_back({name, run}); }
};

#define B3_DATA_GENERATOR_CONCAT2(a, b) a##b
#define B3_DATA_GENERATOR_CONCAT(a, b) B3_DATA_GENERATOR_CONCAT2(a, b)
#define B3_DATA_GENERATOR(name, fn)                                                                \
  static const ::b3::datac::GeneratorRegistration B3_DATA_GENERATOR_CONCAT(generatorRegistration_, \
                                                                           __LINE__)(name, fn)

}  // namespace b3::datac
