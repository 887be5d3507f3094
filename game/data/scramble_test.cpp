/*
 * Tests the byte scrambling in scramble.h: that the byte rule is its own inverse, that addends
 * differ between neighbouring offsets, records and file kinds, and that the numeric read and write
 * templates agree at real file offsets and keep the value on a short read.
 */
#include "game/data/scramble.h"

#include <gtest/gtest.h>

#include <set>

namespace b3 {
namespace {

// Checks all 65536 pairs of stored byte and addend, so the rule and its inverse hold for every
// possible input, not just samples.
TEST(Scramble, UnscrambleByteIsItsOwnInverseAndFollowsTheRule) {
  for (int stored = 0; stored < 256; ++stored)
    for (int addend = 0; addend < 256; ++addend) {
      const uint8_t value = UnscrambleByte(static_cast<uint8_t>(stored), static_cast<uint8_t>(addend));
      EXPECT_EQ(value, static_cast<uint8_t>((255 - stored - addend) & 0xFF));
      ASSERT_EQ(UnscrambleByte(value, static_cast<uint8_t>(addend)), stored);
    }
}

// 28032 offsets are 64 records of 438 bytes; each is compared with the next byte and with the same
// byte one record later.
TEST(Scramble, AddendsDifferBetweenNeighbouringBytesRecordsAndFileKinds) {
  // Neighbouring bytes of a field, and the same byte of the next 438-byte species record,
  // get other addends; so do two file kinds at the same offset.
  int sameNeighbour = 0;
  for (size_t offset = 0; offset < 28032; ++offset) {
    const uint8_t k = ScrambleAddend(ScrambledFile::Species, offset);
    sameNeighbour += k == ScrambleAddend(ScrambledFile::Species, offset + 1);
    EXPECT_NE(k, ScrambleAddend(ScrambledFile::Species, offset + 438)) << offset;
  }
  EXPECT_EQ(sameNeighbour, 0);
  std::set<uint8_t> kinds;
  for (auto f :
       {ScrambledFile::Species, ScrambledFile::SpeciesTables, ScrambledFile::Tackle, ScrambledFile::World,
        ScrambledFile::TerrainSet, ScrambledFile::Character, ScrambledFile::Records})
    kinds.insert(ScrambleAddend(f, 100));
  // Seven distinct addends at offset 100 means every file kind's salt gives it a different addend
  // there.
  EXPECT_EQ(kinds.size(), 7u);
}

TEST(Scramble, WriterAndReaderAgreeOnNumbersAtTheirFileOffsets) {
  ByteWriter out;
  out.U8(0x47);  // a plain byte first: the scrambled fields start at offset 1
  WriteScrambled(out, ScrambledFile::World, int32_t{-123456});
  WriteScrambled(out, ScrambledFile::World, 3.25f);
  WriteScrambled(out, ScrambledFile::World, uint8_t{200});
  WriteScrambled(out, ScrambledFile::World, int8_t{-5});
  // 11 bytes: the plain byte, then 4 for the int32, 4 for the float and 1 each for the two 8-bit
  // values.
  ASSERT_EQ(out.Size(), 11u);
  // The stored bytes really are scrambled.
  EXPECT_NE(out.Bytes()[1], 0xC0);

  ByteReader in(out.Bytes());
  EXPECT_EQ(in.U8(), 0x47);
  int32_t i = 0;
  float f = 0;
  uint8_t u = 0;
  int8_t s = 0;
  EXPECT_TRUE(ReadScrambled(in, ScrambledFile::World, i));
  EXPECT_TRUE(ReadScrambled(in, ScrambledFile::World, f));
  EXPECT_TRUE(ReadScrambled(in, ScrambledFile::World, u));
  EXPECT_TRUE(ReadScrambled(in, ScrambledFile::World, s));
  EXPECT_EQ(i, -123456);
  EXPECT_EQ(f, 3.25f);
  EXPECT_EQ(u, 200);
  EXPECT_EQ(s, -5);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.Failed());
}

// Only three bytes of a four-byte float remain, so the read must fail as a whole rather than fill
// part of the value.
TEST(Scramble, AShortReadLeavesTheValueAndFailsTheReader) {
  ByteWriter out;
  WriteScrambled(out, ScrambledFile::Tackle, 1.5f);
  const std::vector<uint8_t> cut(out.Bytes().begin(), out.Bytes().begin() + 3);
  ByteReader in(cut);
  float f = 9.0f;
  EXPECT_FALSE(ReadScrambled(in, ScrambledFile::Tackle, f));
  EXPECT_EQ(f, 9.0f);
  EXPECT_TRUE(in.Failed());
  uint8_t plain = 7;
  // The reader is already failed, and the plain read keeps its value as well.
  EXPECT_FALSE(ReadPlain(in, plain));
  EXPECT_EQ(plain, 7);
}

}  // namespace
}  // namespace b3
