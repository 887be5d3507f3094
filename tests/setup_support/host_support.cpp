/*
 * Host-side helpers for the end-to-end tests: temporary folders, whole-file reads and writes, line
 * filtering, and runs of the build's programs. RunScripted writes the script file and adds the
 * --root, --script and --transcript options after the caller's arguments. It then hands the
 * command to RunProgram, which spawns it without a shell, gives it the current environment plus
 * extra entries, and waits for it. CompileSetup and LinkSetupProgram find setupc and setup through
 * BuiltFile.
 */
#include "tests/setup_support/host_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// Used to copy this process's environment into each spawned program.
extern char** environ;

namespace setup::testing {

namespace fs = std::filesystem;

std::string BuiltFile(const std::string& relative) { return std::string(B3_BINARY_DIR) + "/" + relative; }

fs::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites the XXXXXX inside the string's own buffer, so `pattern` then names the folder
  // it made.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}

void RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload swallows failures instead of throwing, so TearDown cannot throw.
  fs::remove_all(folder, ec);
}

std::string ReadHostFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  // The extra entries are appended after the inherited ones, not merged with them.
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] must be a path to the program.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program killed by signal 11, for example, gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunScripted(const std::string& program, const fs::path& root, const std::string& script,
                const fs::path& scriptFile, const fs::path& transcriptFile,
                const std::vector<std::string>& args, const std::vector<std::string>& env) {
  WriteHostFile(scriptFile, script);
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  command.insert(command.end(), {"--root", root.string(), "--script", scriptFile.string(), "--transcript",
                                 transcriptFile.string()});
  return RunProgram(command, env);
}

void CompileSetup(const std::string& script, const fs::path& scriptFile, const fs::path& outputDir) {
  WriteHostFile(scriptFile, script);
  // A failed ASSERT here only leaves this function; callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test.
  ASSERT_EQ(RunProgram({BuiltFile("bin/setupc"), "-q", scriptFile.string(), "-o", outputDir.string()}), 0);
}

void LinkSetupProgram(const fs::path& folder) {
  // create_symlink throws if `folder/setup` already exists.
  fs::create_symlink(BuiltFile("bin/setup"), folder / "setup");
}

}  // namespace setup::testing
