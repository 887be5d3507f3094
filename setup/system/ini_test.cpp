#include <gtest/gtest.h>

#include "setup/system/ini_document.h"
#include "setup/system/test_root.h"

namespace setup {
namespace {

TEST(IniDocument, ReadsLikeWindows) {
  const IniDocument doc = IniDocument::Parse(
      "; comment\r\n"
      "orphan=1\r\n"
      "[Fonts]\r\n"
      "  Arial (TrueType) = ARIAL.TTF  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "novalue\r\n"
      "[fonts]\r\n"
      "Late=hidden\r\n"
      "[ Spaced Section ]\r\n"
      "a=b=c\r\n");
  EXPECT_EQ(doc.Get("FONTS", "arial (truetype)").value_or("?"), "ARIAL.TTF");
  EXPECT_EQ(doc.Get("Fonts", "Quoted").value_or("?"), "  spaced  ");
  EXPECT_EQ(doc.Get("Fonts", "Single").value_or("?"), "x");
  EXPECT_EQ(doc.Get("Fonts", "Half").value_or("?"), "\"open");
  EXPECT_EQ(doc.Get("Fonts", "novalue").value_or("?"), "");
  // The first of two sections of one name wins.
  EXPECT_FALSE(doc.Get("Fonts", "Late"));
  EXPECT_EQ(doc.Get("spaced section", "a").value_or("?"), "b=c");
  EXPECT_FALSE(doc.Get("", "orphan"));
  EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Fonts", "Spaced Section"}));
  EXPECT_EQ(doc.KeyNames("fonts"),
            (std::vector<std::string>{"Arial (TrueType)", "Quoted", "Single", "Half", "novalue"}));
}

TEST(IniDocument, WritesKeepTheRestOfTheFile) {
  IniDocument doc = IniDocument::Parse("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  ASSERT_TRUE(doc.Set("a", "X", "10"));  // existing key keeps its spelling
  ASSERT_TRUE(doc.Set("A", "z", "3"));   // new key after the section's last key
  ASSERT_TRUE(doc.Set("C", "w", "4"));   // new section at the end
  EXPECT_EQ(doc.Serialize(), "; keep me\n[A]\nx=10\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n");
  EXPECT_TRUE(doc.DeleteKey("a", "X"));
  EXPECT_FALSE(doc.DeleteKey("a", "X"));
  EXPECT_TRUE(doc.DeleteSection("b"));
  EXPECT_EQ(doc.Serialize(), "; keep me\n[A]\nz=3\n\n[C]\nw=4\n");
  // A section written and deleted again leaves the file as it was.
  const std::string before = doc.Serialize();
  ASSERT_TRUE(doc.Set("Added", "k", "v"));
  EXPECT_TRUE(doc.DeleteSection("ADDED"));
  EXPECT_EQ(doc.Serialize(), before);
  // What could not be read back is refused.
  EXPECT_FALSE(doc.Set("A", "k", "line\r\nbreak"));
  EXPECT_FALSE(doc.Set("A", "k=v", "x"));
  EXPECT_FALSE(doc.Set("A]", "k", "x"));
  EXPECT_FALSE(doc.Set("", "k", "x"));
  EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
  IniDocument fresh = IniDocument::Parse("");
  fresh.Set("S", "k", "v");
  EXPECT_EQ(fresh.Serialize(), "[S]\r\nk=v\r\n");
}

TEST(IniFiles, ProfileFunctionsOnRealFiles) {
  TestRoot root;
  IniFiles& ini = root.sys().ini();
  // A bare name lies in the Windows folder; the empty name is WIN.INI.
  EXPECT_EQ(ini.ProfilePath("GAME.INI"), "C:\\WINDOWS\\GAME.INI");
  EXPECT_EQ(ini.ProfilePath(""), "C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(ini.GetPrivateProfileString("Options", "Sound", "def", "GAME.INI"), "def");
  ASSERT_TRUE(ini.WritePrivateProfileString("Options", "Sound", "on", "GAME.INI"));
  ASSERT_TRUE(ini.WritePrivateProfileString("options", "Speed", "3", "game.ini"));
  EXPECT_EQ(ini.GetPrivateProfileString("OPTIONS", "SOUND", "def", "Game.Ini"), "on");
  EXPECT_TRUE(ini.KeyExists("Options", "Speed", "GAME.INI"));
  ASSERT_TRUE(ini.DeletePrivateProfileKey("Options", "Sound", "GAME.INI"));
  EXPECT_FALSE(ini.KeyExists("Options", "Sound", "GAME.INI"));
  ASSERT_TRUE(ini.DeletePrivateProfileSection("Options", "GAME.INI"));
  EXPECT_FALSE(ini.SectionExists("Options", "GAME.INI"));
  // WIN.INI keeps what it had.
  ASSERT_TRUE(ini.WriteProfileString("Fonts", "Bog Sans (TrueType)", "BOGSANS.TTF"));
  EXPECT_EQ(ini.GetProfileString("windows", "NullPort", ""), "None");
  EXPECT_EQ(ini.GetProfileString("fonts", "bog sans (truetype)", ""), "BOGSANS.TTF");
  // A folder that does not exist is an error, not a new folder.
  EXPECT_FALSE(ini.WritePrivateProfileString("S", "k", "v", "C:\\NoSuchDir\\X.INI"));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
  // No temporary files are left beside it.
  for (const auto& e : std::filesystem::directory_iterator(root.DriveC() / "WINDOWS"))
    EXPECT_EQ(e.path().filename().string().find(".XXXXXX"), std::string::npos);
}

}  // namespace
}  // namespace setup
