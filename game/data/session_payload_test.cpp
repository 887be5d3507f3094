/*
 * Tests the payload pieces by writing a sample payload and reading it back. The sample holds the
 * random state, a "PLYR" section with a count and the players' character records, and a "MAPO"
 * section with the map objects. Sample::Read mirrors Write's order and also requires the reader to
 * be at its end. The tests cover a round trip through the session file wrapper, refusal of every
 * truncated payload, and refusal of each kind of unusable value with the reader left failed.
 */
#include "game/data/session_payload.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/data/character_file.h"
#include "game/data/session_file.h"

namespace b3 {
namespace {

constexpr uint32_t kTagPlayers = SectionTag("PLYR");
constexpr uint32_t kTagMap = SectionTag("MAPO");

// Sets values at the last index of arrays (careerCatch[63], inventory[511]) and negative or
// fractional values, so the round trip must carry edge values through the character file.
CharacterRecord Angler(const std::string& name) {
  CharacterRecord c = NewCharacter(name, Endowment::kSpoiled);
  c.worldFile = "w2.b3";
  c.worldIdentity = 0xB2;
  c.careerCatch[63] = -7;
  c.careerPoints = 123456;
  c.hoursFished = 17;
  c.money = 12.34f;
  c.inventory[511] = 99;
  c.holeFish[0] = -3;
  c.fileName = name + ".c3";
  c.filePath = "/home/" + name + "/Fishing Files/" + name + ".c3";
  return c;
}

// One object of each accepted shape: a parked boat in view, a removed object at (-1, -1), a boat
// player in cell (15, 11), the last cell in view, and a player on foot outside the view with a
// negative x.
std::vector<MapObject> Objects() {
  return {{3, 10003, 40, 22, 7, 5},
          {MapObject::kRemoved, 0, MapObject::kRemovedPosition, 0, -1, -1},
          {MapObject::kPlayerInBoat, 10012, 41, 23, 15, 11},
          {MapObject::kPlayerOnFoot, 4711, -5, 900, -1, -1}};
}

// A payload as a session writes it: the random sequence, the players, the map's objects.
struct Sample {
  Random random{12345};
  std::vector<CharacterRecord> players{Angler("Ann"), Angler("Bob")};
  std::vector<MapObject> objects = Objects();

  std::vector<uint8_t> Write() const {
    ByteWriter out;
    WriteRandom(out, random);
    WriteSection(out, kTagPlayers);
    WriteCount(out, players.size());
    for (const auto& c : players) WriteCharacterRecord(out, c);
    WriteSection(out, kTagMap);
    WriteMapObjects(out, objects);
    return out.Bytes();
  }
  bool Read(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    size_t count = 0;
    // The player count is limited to 4, the most players a session holds.
    if (!ReadRandom(in, random) || !ExpectSection(in, kTagPlayers) || !ReadCount(in, 4, count)) return false;
    players.assign(count, CharacterRecord{});
    for (auto& c : players)
      if (!ReadCharacterRecord(in, c)) return false;
    return ExpectSection(in, kTagMap) && ReadMapObjects(in, objects) && in.AtEnd();
  }
};

TEST(SessionPayload, RoundTripThroughTheSessionFile) {
  Sample saved;
  // The 1000 draws move the state away from the seed, so the restored sequence can only match by
  // carrying the saved state.
  for (int i = 0; i < 1000; ++i) saved.random.Next();
  const auto file = SessionFileBytes(saved.Write());
  const SessionFileRead read = ParseSessionFile(file);
  ASSERT_EQ(read.error, SessionFileError::kOk);

  Sample restored;
  // Reseeding with 1 and clearing both lists makes every compared value come from the read, not
  // from Sample's defaults.
  restored.random.Seed(1);
  restored.players.clear();
  restored.objects.clear();
  ASSERT_TRUE(restored.Read(read.payload));
  EXPECT_EQ(restored.players, saved.players);
  EXPECT_EQ(restored.objects, saved.objects);
  // The restored sequence goes on with the numbers the saved one draws next.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(restored.random.Next(), saved.random.Next()) << i;
}

// Every prefix, from empty to one byte short, must be refused: either some fixed-size read runs
// out or the final AtEnd check fails.
TEST(SessionPayload, EveryCutIsRefused) {
  const auto bytes = Sample().Write();
  for (size_t n = 0; n < bytes.size(); ++n) {
    Sample s;
    ASSERT_FALSE(s.Read(std::span(bytes).first(n))) << n;
  }
}

// Each case writes one bad value, then 0xFFFFFFFF after it. The final U32 returning 0 shows that a
// failed reader yields nothing even with bytes left.
TEST(SessionPayload, ValuesTheGameCannotUseAreRefused) {
  struct Case {
    const char* what;
    std::function<void(ByteWriter&)> write;
    std::function<bool(ByteReader&)> read;
  };
  const std::vector<Case> cases = {
      {"an unknown object kind",
       [](ByteWriter& w) {
         WriteMapObject(w, {7, 0, 1, 1, -1, -1});
       },
       [](ByteReader& r) {
         MapObject o;
         return ReadMapObject(r, o);
       }},
      {"a cell right of the view",
       [](ByteWriter& w) {
         // Column 16 is one past the view's last column, 15.
         WriteMapObject(w, {3, 0, 1, 1, 16, 0});
       },
       [](ByteReader& r) {
         MapObject o;
         return ReadMapObject(r, o);
       }},
      {"half outside the view",
       [](ByteWriter& w) {
         // -1 means outside only when both column and row are -1.
         WriteMapObject(w, {3, 0, 1, 1, -1, 4});
       },
       [](ByteReader& r) {
         MapObject o;
         return ReadMapObject(r, o);
       }},
      {"too many objects", [](ByteWriter& w) { WriteCount(w, 100000); },
       [](ByteReader& r) {
         std::vector<MapObject> o;
         return ReadMapObjects(r, o);
       }},
      {"a text longer than its limit", [](ByteWriter& w) { WriteText(w, std::string(11, 'x')); },
       [](ByteReader& r) {
         std::string text;
         return ReadText(r, 10, text);
       }},
      {"a damaged character",
       [](ByteWriter& w) {
         // A character-file-sized run of zero bytes that ReadCharacter is expected to refuse,
         // followed by eight more.
         auto bytes = std::vector<uint8_t>(kCharacterFileSize + 8, 0);
         w.Raw(bytes.data(), bytes.size());
       },
       [](ByteReader& r) {
         CharacterRecord c;
         return ReadCharacterRecord(r, c);
       }},
      {"another section", [](ByteWriter& w) { WriteSection(w, kTagMap); },
       [](ByteReader& r) { return ExpectSection(r, kTagPlayers); }},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    c.write(w);
    w.U32(0xFFFFFFFF);  // more follows, but the reader has stopped
    ByteReader r(w.Bytes());
    EXPECT_FALSE(c.read(r)) << c.what;
    EXPECT_TRUE(r.Failed()) << c.what;
    EXPECT_EQ(r.U32(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace b3
