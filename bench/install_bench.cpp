// Install throughput and memory: a generated payload of mixed files (text, random
// binary, already-compressed data; many small files and a few big ones) is packed by
// setupc and installed by setup in script mode into a fresh system root. The time of the
// install is set against `gzip -dc` of the same payload (a tar of it, gzip -6, the level
// setupc uses) written to a file on the same disk in the same run, and beside it the two
// yardsticks of ISA-L's inflate (the one setup uses): `igzip -dc` of the same tar to a file,
// and `tar -I igzip -xf` of it into a fresh folder (the files made one by one, as setup
// makes them). Each round runs the four in turn; a ratio is the median of the rounds'
// ratios (pairs keep it meaningful while the shared machine's speed drifts), a time is the
// fastest round's, and CPU times (user + system) are shown beside wall times. The
// install's peak memory (maximum resident set of the setup process) is shown too.
// With two folder counts, each payload is installed spread over both, and the ratios of
// few and of many files per folder are printed side by side.
//   install_bench [--keep] [--folders N[,M]] [--files N] [MEGABYTES...]
// The default compares 200 MB in 41 and in 2 folders, and 100 MB with 10,000 small files
// in 101 and in 2 folders.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBin = B3_BENCH_BIN_DIR;
constexpr int kRounds = 5;

struct RunResult {
  int status = -1;
  double seconds = 0;
  double cpuSeconds = 0;  // user + system
  long maxRssKb = 0;
};

// Runs a program without a shell, its output into `outFile` (or /dev/null).
RunResult Run(const std::vector<std::string>& args, const std::string& outFile = "/dev/null") {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  RunResult r;
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return r;
  // The peak resident set of the program's own memory: VmHWM of its process, read while
  // it runs (the rusage of a spawned child would count the parent's pages too).
  int status = 0;
  const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    std::ifstream in(statusFile);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("VmHWM:", 0) == 0) r.maxRssKb = std::max(r.maxRssKb, std::atol(line.c_str() + 6));
    usleep(2000);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  posix_spawn_file_actions_destroy(&actions);
  return r;
}

// The payload's own generator (a 64-bit xorshift), so every run packs the same bytes.
class PayloadRandom {
 public:
  explicit PayloadRandom(uint64_t seed) : state_(seed | 1) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }

 private:
  uint64_t state_;
};

std::string TextBytes(PayloadRandom& random, size_t size) {
  static const char* const kWords[] = {"bass",  "perch", "pike",   "walleye", "lure",  "reel",   "cast",
                                       "drag",  "hook",  "bobber", "shore",   "weeds", "lake",   "river",
                                       "boat",  "motor", "minnow", "worm",    "line",  "leader", "the",
                                       "a",     "and",   "of",     "to",      "in",    "caught", "landed",
                                       "pound", "inch",  "deep",   "shallow", "dawn",  "dusk"};
  std::string text;
  text.reserve(size + 16);
  while (text.size() < size) {
    text += kWords[random.Below(std::size(kWords))];
    text += random.Below(12) == 0 ? "\r\n" : " ";
  }
  text.resize(size);
  return text;
}

std::string RandomBytes(PayloadRandom& random, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; i += 8) {
    const uint64_t v = random.Next();
    std::memcpy(&bytes[i], &v, std::min<size_t>(8, size - i));
  }
  return bytes;
}

// Data that is compressed already (as a .zip or a picture would be): deflated text.
std::string CompressedBytes(PayloadRandom& random, size_t size) {
  std::string out;
  while (out.size() < size) {
    // Text compresses about fourfold: eight times the size left is plenty.
    const std::string text = TextBytes(random, std::min<size_t>(1 << 20, 8 * (size - out.size()) + 1024));
    uLongf n = compressBound(text.size());
    std::string chunk(n, '\0');
    compress2(reinterpret_cast<Bytef*>(chunk.data()), &n, reinterpret_cast<const Bytef*>(text.data()),
              text.size(), 9);
    out.append(chunk.data(), n);
  }
  out.resize(size);
  return out;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Payload {
  size_t files = 0;
  uint64_t bytes = 0;
};

// About `megabytes` MB: a quarter each in big text files and big random files, a fifth in
// big already-compressed files, the rest in many small files of every kind (1-64 KB, or
// `smallFiles` files of the size that fills the rest), spread over `folders` folders.
Payload MakePayload(const fs::path& dir, uint64_t megabytes, int folders, int smallFiles) {
  PayloadRandom random(megabytes * 7919);
  const uint64_t total = megabytes << 20;
  Payload p;
  auto add = [&](const fs::path& path, const std::string& bytes) {
    WriteFile(path, bytes);
    ++p.files;
    p.bytes += bytes.size();
  };
  for (int i = 0; i < 2; ++i) add(dir / ("text" + std::to_string(i) + ".txt"), TextBytes(random, total / 8));
  for (int i = 0; i < 2; ++i)
    add(dir / ("random" + std::to_string(i) + ".bin"), RandomBytes(random, total / 8));
  add(dir / "archive.zip", CompressedBytes(random, total / 5));
  const uint64_t rest = total - std::min(total, p.bytes);
  const size_t mean = smallFiles > 0 ? std::max<uint64_t>(rest / smallFiles, 2) : 0;
  for (int n = 0; smallFiles > 0 ? n < smallFiles : p.bytes < total; ++n) {
    const size_t size =
        mean ? mean / 2 + random.Below(static_cast<uint32_t>(mean)) : 1024 + random.Below(63 * 1024);
    const std::string name = "small" + std::to_string(n % folders) + "/f" + std::to_string(n);
    switch (random.Below(3)) {
      case 0: add(dir / (name + ".txt"), TextBytes(random, size)); break;
      case 1: add(dir / (name + ".bin"), RandomBytes(random, size)); break;
      default: add(dir / (name + ".dat"), CompressedBytes(random, size)); break;
    }
  }
  return p;
}

// The setup of the payload: the big files, and one [[dirs]] and [[files]] entry per folder
// of small files.
std::string Script(const fs::path& payload, int folders) {
  std::string script =
      "[setup]\napp_name = \"Payload\"\ndefault_dir_name = '{pf}\\Payload'\nuninstallable = false\n"
      "disable_program_group_page = true\n\n[[files]]\nsource = \"" +
      payload.string() + "/*\"\ndest_dir = '{app}'\n";
  for (int i = 0; i < folders; ++i) {
    const std::string folder = "small" + std::to_string(i);
    script += "\n[[dirs]]\nname = '{app}\\" + folder + "'\n[[files]]\nsource = \"" + payload.string() + "/" +
              folder + "/*\"\ndest_dir = '{app}\\" + folder + "'\n";
  }
  return script;
}

// A payload: its size (MB), the number of its small files (0: as many as fill it) and
// the folder counts to compare.
struct Case {
  uint64_t megabytes = 0;
  int smallFiles = 0;
  std::vector<int> folders;
};

// The rounds of one program.
struct Measure {
  std::vector<RunResult> runs;
  long maxRssKb = 0;
  void Add(const RunResult& r) {
    runs.push_back(r);
    maxRssKb = std::max(maxRssKb, r.maxRssKb);
  }
  double Fastest() const {
    double best = runs.at(0).seconds;
    for (const RunResult& r : runs) best = std::min(best, r.seconds);
    return best;
  }
  double FastestCpu() const {
    double best = runs.at(0).cpuSeconds;
    for (const RunResult& r : runs) best = std::min(best, r.cpuSeconds);
    return best;
  }
  // The median of this program's time over the other's, round by round.
  double MedianRatio(const Measure& other, bool cpu) const {
    std::vector<double> ratios;
    for (size_t i = 0; i < runs.size() && i < other.runs.size(); ++i)
      ratios.push_back(cpu ? runs[i].cpuSeconds / std::max(other.runs[i].cpuSeconds, 1e-3)
                           : runs[i].seconds / other.runs[i].seconds);
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    return n == 0 ? 0 : n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  }
};

bool HaveIgzip() { return Run({"igzip", "--version"}).status == 0; }

// Installs one payload spread over `folders` folders of small files; the install's time
// against gzip -dc (the median ratio), or a negative number on failure. Its files go
// afterwards unless kept.
double BenchOne(const fs::path& work, uint64_t megabytes, int smallFiles, int folders, bool keep) {
  const fs::path dir =
      work / (std::to_string(megabytes) + "mb-" + std::to_string(smallFiles) + "-" + std::to_string(folders));
  const Payload p = MakePayload(dir / "payload", megabytes, folders, smallFiles);

  // The baseline: the same bytes as a gzip -6 tar.
  if (Run({"tar", "-cf", (dir / "payload.tar").string(), "-C", (dir / "payload").string(), "."}).status !=
          0 ||
      Run({"gzip", "-6", "-f", (dir / "payload.tar").string()}).status != 0) {
    std::fprintf(stderr, "install_bench: tar or gzip failed\n");
    return -1;
  }
  const std::string tarGz = (dir / "payload.tar.gz").string();

  std::ofstream(dir / "payload.toml") << Script(dir / "payload", folders);
  if (Run({kBin + "/setupc", "-q", (dir / "payload.toml").string(), "-o", (dir / "setup").string()}).status !=
      0) {
    std::fprintf(stderr, "install_bench: setupc failed\n");
    return -1;
  }
  fs::copy_file(kBin + "/setup", dir / "setup" / "setup", fs::copy_options::overwrite_existing);
  uint64_t setupBytes = 0;
  for (const auto& e : fs::directory_iterator(dir / "setup"))
    if (e.path().filename().string().rfind("SETUP.", 0) == 0) setupBytes += e.file_size();
  // welcome, directory, ready (Install), finished.
  const std::string setup = (dir / "setup" / "setup").string();
  std::ofstream(dir / "install.script")
      << "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n";
  const bool igzip = HaveIgzip();
  if (!igzip) std::fprintf(stderr, "install_bench: no igzip (Debian package isal): no ISA-L yardsticks\n");

  // Each round: gzip -dc, igzip -dc, tar -I igzip -xf and the install (into a fresh root).
  Measure gzip, igzipDc, tarIgzip, install;
  for (int round = 0; round < kRounds; ++round) {
    gzip.Add(Run({"gzip", "-dc", tarGz}, (dir / "unpacked.tar").string()));
    fs::remove(dir / "unpacked.tar");
    if (igzip) {
      igzipDc.Add(Run({"igzip", "-dc", tarGz}, (dir / "unpacked.tar").string()));
      fs::remove(dir / "unpacked.tar");
      fs::create_directory(dir / "untarred");
      tarIgzip.Add(Run({"tar", "-I", "igzip", "-xf", tarGz, "-C", (dir / "untarred").string()}));
      fs::remove_all(dir / "untarred");
    }
    const std::string root = (dir / ("root" + std::to_string(round))).string();
    Run({kBin + "/setupsys", "--root", root, "create", "win98"});
    const RunResult r = Run({setup, "--root", root, "--script", (dir / "install.script").string()});
    if (r.status != 0) {
      std::fprintf(stderr, "install_bench: setup ended with %d\n", r.status);
      return -1;
    }
    install.Add(r);
    fs::remove_all(root);
  }
  const double mb = static_cast<double>(p.bytes) / (1 << 20);
  std::printf("%6.0f MB %6zu files in %3d folders  setup data %6.1f MB  setup peak RSS %ld KB\n", mb, p.files,
              folders + 1, static_cast<double>(setupBytes) / (1 << 20), install.maxRssKb);
  const auto row = [&](const char* name, const Measure& m) {
    if (m.runs.empty()) return;
    std::printf("  %-18s wall %6.2f s (%6.1f MB/s)  CPU %6.2f s  ÷ gzip -dc %.2f (CPU %.2f)", name,
                m.Fastest(), mb / m.Fastest(), m.FastestCpu(), m.MedianRatio(gzip, false),
                m.MedianRatio(gzip, true));
    if (&m == &install && !tarIgzip.runs.empty())
      std::printf("  ÷ tar -I igzip %.2f (CPU %.2f)", m.MedianRatio(tarIgzip, false),
                  m.MedianRatio(tarIgzip, true));
    std::printf("\n");
  };
  row("gzip -dc", gzip);
  row("igzip -dc", igzipDc);
  row("tar -I igzip -xf", tarIgzip);
  row("setup install", install);
  std::fflush(stdout);
  if (!keep) fs::remove_all(dir);
  return install.MedianRatio(gzip, false);
}

// Each folder count of a case in turn; with two or more, the ratios side by side.
bool BenchCase(const fs::path& work, const Case& c, bool keep) {
  std::vector<double> ratios;
  for (int folders : c.folders) {
    const double ratio = BenchOne(work, c.megabytes, c.smallFiles, folders, keep);
    if (ratio < 0) return false;
    ratios.push_back(ratio);
  }
  if (ratios.size() < 2) return true;
  std::printf("  ratio by files per folder:");
  for (size_t i = 0; i < ratios.size(); ++i)
    std::printf("  %d folders %.2f (%+.0f %%)", c.folders[i] + 1, ratios[i],
                100 * (ratios[i] / ratios[0] - 1));
  std::printf("\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool keep = false;
  std::vector<int> folders;
  int smallFiles = 0;
  std::vector<uint64_t> sizes;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--keep")) {
      keep = true;
    } else if (!std::strcmp(argv[i], "--folders") && i + 1 < argc) {
      // "N" or "N,M": the folders of small files (the payload's own folder comes on top).
      for (char* part = std::strtok(argv[++i], ","); part; part = std::strtok(nullptr, ","))
        folders.push_back(std::max(1, std::atoi(part)));
    } else if (!std::strcmp(argv[i], "--files") && i + 1 < argc) {
      smallFiles = std::max(0, std::atoi(argv[++i]));
    } else {
      sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    }
  }
  std::vector<Case> cases;
  for (uint64_t mb : sizes)
    cases.push_back({mb, smallFiles, folders.empty() ? std::vector<int>{8} : folders});
  if (cases.empty()) {
    cases.push_back({200, 0, folders.empty() ? std::vector<int>{40, 1} : folders});
    cases.push_back({100, 10000, folders.empty() ? std::vector<int>{100, 1} : folders});
  }
  std::string pattern = (fs::temp_directory_path() / "install-bench-XXXXXX").string();
  const fs::path work = ::mkdtemp(pattern.data());
  bool ok = true;
  for (const Case& c : cases) ok = BenchCase(work, c, keep) && ok;
  if (keep)
    std::printf("files kept in %s\n", work.c_str());
  else
    fs::remove_all(work);
  return ok ? 0 : 1;
}
