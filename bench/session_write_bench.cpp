// The cost of keeping a session: one whole write of the session file as a session would
// make it after a move or a cast. The payload is four characters, a world's map objects and
// the session records (catches), filled up with record bytes to the size asked for; each
// write serializes it, frames it (header, CRC-32), and writes it through a temporary file,
// fsync, rename and a synced folder; then the same write handed to the system without
// waiting for the disk (Durability::kSystem), which a killed game survives but not a power cut;
// then what the game itself waits for when a SessionFileWriter thread does the writing.
//   session_write_bench [--dir DIR] [--writes N] [KILOBYTES...]
// DIR should be on the disk the state folder lives on (default /var/tmp, not a RAM disk).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/data/session_file.h"
#include "game/data/session_payload.h"
#include "game/data/session_writer.h"

namespace {

struct Timing {
  double medianMs, p90Ms, worstMs;
};

Timing Summary(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

std::vector<uint8_t> Payload(const std::vector<b3::CharacterRecord>& players,
                             const std::vector<b3::MapObject>& objects, const std::vector<uint8_t>& catches,
                             const b3::Random& random) {
  b3::ByteWriter out;
  out.Bytes().reserve(catches.size() + 16384);
  b3::WriteRandom(out, random);
  b3::WriteCount(out, players.size());
  for (const auto& c : players) b3::WriteCharacterRecord(out, c);
  b3::WriteMapObjects(out, objects);
  b3::WriteCount(out, catches.size());
  out.Raw(catches.data(), catches.size());
  return std::move(out.Bytes());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = "/var/tmp";
  int writes = 200;
  std::vector<int> sizesKb;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--dir") && i + 1 < argc) {
      dir = argv[++i];
    } else if (!std::strcmp(argv[i], "--writes") && i + 1 < argc) {
      writes = std::max(1, std::atoi(argv[++i]));
    } else if (argv[i][0] != '-') {
      sizesKb.push_back(std::max(1, std::atoi(argv[i])));
    } else {
      std::fprintf(stderr, "usage: session_write_bench [--dir DIR] [--writes N] [KILOBYTES...]\n");
      return 2;
    }
  }
  if (sizesKb.empty()) sizesKb = {64, 128, 256};
  const auto folder = dir / ("b3_session_bench_" + std::to_string(::getpid()));
  const auto file = folder / b3::kSessionFileName;

  std::vector<b3::CharacterRecord> players;
  for (const char* name : {"Ann", "Bob", "Cy", "Di"}) {
    players.push_back(b3::NewCharacter(name, b3::Endowment::kSpoiled));
    players.back().filePath = "/home/angler/Fishing/" + std::string(name) + ".c3";
  }
  std::vector<b3::MapObject> objects(64, b3::MapObject{3, 10003, 40, 22, -1, -1});
  b3::Random random(47);

  std::printf("session file write to %s, %d writes each (median / 90%% / worst):\n", dir.c_str(), writes);
  int status = 0;
  for (int kb : sizesKb) {
    const size_t fixed = Payload(players, objects, {}, random).size();
    std::vector<uint8_t> catches(
        static_cast<size_t>(kb) * 1024 > fixed ? static_cast<size_t>(kb) * 1024 - fixed : 0);
    for (auto& b : catches) b = static_cast<uint8_t>(random.Next());
    std::vector<double> build, write, handed, kept;
    for (int n = 0; n < writes; ++n) {
      random.Next();  // every write has a new state to keep
      const auto t0 = std::chrono::steady_clock::now();
      const auto payload = Payload(players, objects, catches, random);
      const auto t1 = std::chrono::steady_clock::now();
      std::string error;
      if (!b3::WriteSessionFile(file, payload, &error)) {
        std::fprintf(stderr, "write failed: %s\n", error.c_str());
        status = 1;
        break;
      }
      const auto t2 = std::chrono::steady_clock::now();
      // The same write handed to the system without waiting for the disk.
      if (!b3::WriteSessionFile(file, Payload(players, objects, catches, random), &error,
                                b3::Durability::kSystem)) {
        std::fprintf(stderr, "write failed: %s\n", error.c_str());
        status = 1;
        break;
      }
      const auto t3 = std::chrono::steady_clock::now();
      build.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      write.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
      handed.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    if (status) break;
    {
      // What the game waits for with the writer thread: making the payload and handing it
      // over, one move every 20 ms (a quick player holding an arrow key down).
      b3::SessionFileWriter writer(file);
      for (int n = 0; n < writes; ++n) {
        random.Next();
        const auto t0 = std::chrono::steady_clock::now();
        writer.Keep(Payload(players, objects, catches, random));
        kept.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      std::string error;
      if (!writer.Flush(&error)) {
        std::fprintf(stderr, "write failed: %s\n", error.c_str());
        status = 1;
        break;
      }
    }
    const auto payloadSize = b3::ReadSessionFile(file).payload.size();
    const Timing b = Summary(build), w = Summary(write), h = Summary(handed), k = Summary(kept);
    std::printf("  %4d KB payload (%zu bytes)\n", kb, payloadSize);
    std::printf("    to the disk (fsync of file and folder): %8.3f / %8.3f / %8.3f ms\n", w.medianMs, w.p90Ms,
                w.worstMs);
    std::printf("    to the system (write and rename only):  %8.3f / %8.3f / %8.3f ms\n", h.medianMs, h.p90Ms,
                h.worstMs);
    std::printf("    handed to the writer thread (the game):  %8.3f / %8.3f / %8.3f ms\n", k.medianMs,
                k.p90Ms, k.worstMs);
    std::printf("    of either, making the payload:          %8.3f / %8.3f / %8.3f ms\n", b.medianMs, b.p90Ms,
                b.worstMs);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}
