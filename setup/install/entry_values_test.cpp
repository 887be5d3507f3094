// The small rules of the install run: version order, registry value data, INI keys.
#include <gtest/gtest.h>

#include "setup/install/existing_file.h"
#include "setup/install/ini_key.h"
#include "setup/install/registry_value.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

TEST(CompareFileVersions, MSThenLSAsSignedNumbers) {
  SetupFileEntry file;
  file.FileVersionMS = 0x00010002;
  file.FileVersionLS = 5;
  EXPECT_EQ(CompareFileVersions({0x00010002, 5}, file), 0);
  // A higher MS wins even though its LS of 0 is below 5.
  EXPECT_GT(CompareFileVersions({0x00010003, 0}, file), 0);
  EXPECT_LT(CompareFileVersions({0x00010002, 4}, file), 0);
  EXPECT_GT(CompareFileVersions({0x00010002, 6}, file), 0);
  // 0x80000000 is negative: older than anything positive.
  EXPECT_LT(CompareFileVersions({0x80000000u, 0}, file), 0);
}

TEST(RegistryValueData, EachTypeWritesItsBytes) {
  SetupRegistryEntry entry;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  entry.ValueType = SetupRegistryEntry::kTypeNone;
  // kTypeNone stands for a key with no value, so no data is produced and the call returns false.
  EXPECT_FALSE(RegistryValueData(entry, "", &type, &data));

  entry.ValueType = SetupRegistryEntry::kTypeExpandString;
  ASSERT_TRUE(RegistryValueData(entry, "C:\\Game", &type, &data));
  EXPECT_EQ(type, kRegExpandSz);
  // The expanded string passed in is written, not ValueData, with its terminating zero: seven
  // characters plus one byte.
  EXPECT_EQ(std::string(data.begin(), data.end()), std::string("C:\\Game\0", 8));

  entry.ValueType = SetupRegistryEntry::kTypeDword;
  entry.ValueData = std::string("\x07\x01\x00\x00\xFF", 5);
  // Only the first four bytes of ValueData count, so the fifth, 0xFF, is dropped.
  ASSERT_TRUE(RegistryValueData(entry, "", &type, &data));
  EXPECT_EQ(type, kRegDword);
  EXPECT_EQ(data, (std::vector<uint8_t>{7, 1, 0, 0}));
  entry.ValueData = "\x02";  // short data is padded with zeros
  ASSERT_TRUE(RegistryValueData(entry, "", &type, &data));
  EXPECT_EQ(data, (std::vector<uint8_t>{2, 0, 0, 0}));

  // The length of binary data is kept in a byte: 300 bytes write 44.
  entry.ValueType = SetupRegistryEntry::kTypeBinary;
  entry.ValueData = std::string(300, 'b');
  ASSERT_TRUE(RegistryValueData(entry, "", &type, &data));
  EXPECT_EQ(type, kRegBinary);
  EXPECT_EQ(data.size(), 44u);
}

TEST(IniKeyExists, OnlyAMissingKeyGivesBackBothDefaults) {
  TestRoot root("win95");
  IniFiles& ini = root.sys().ini();
  ASSERT_TRUE(ini.WritePrivateProfileString("S", "Set", "value", "GAME.INI"));
  // An odd value and an empty value must both still read as present.
  ASSERT_TRUE(ini.WritePrivateProfileString("S", "Odd", "x1234x", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("S", "Empty", "", "GAME.INI"));
  EXPECT_TRUE(IniKeyExists(ini, "S", "Set", "GAME.INI"));
  // Section and key names match without regard to case.
  EXPECT_TRUE(IniKeyExists(ini, "s", "odd", "GAME.INI"));
  EXPECT_TRUE(IniKeyExists(ini, "S", "Empty", "GAME.INI"));
  EXPECT_FALSE(IniKeyExists(ini, "S", "Missing", "GAME.INI"));
  // A missing section counts the same as a missing key.
  EXPECT_FALSE(IniKeyExists(ini, "Other", "Set", "GAME.INI"));
  // A file that does not exist also counts as a missing key.
  EXPECT_FALSE(IniKeyExists(ini, "S", "Set", "NONE.INI"));
}

}  // namespace
}  // namespace setup
