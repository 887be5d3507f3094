/*
 * Checks the controls model at three levels: the default bindings and Bind against the action
 * table, the text form through ParseControls and ControlsText, and the file on disk through
 * LoadControls and SaveControls in a temporary folder. Chords are built by KeyChordFromName, so
 * the tests use the same spelling a controls file does. Game keys are compared by KeyName, so a
 * mismatch prints readable text.
 */
#include "game/platform/controls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/base/files.h"

namespace b3 {
namespace {

// The result is dereferenced without a check, so only pass names KeyChordFromName is known to
// accept.
KeyChord Chord(const char* name) { return *KeyChordFromName(name); }

TEST(Controls, EveryActionHasItsOwnGameKeyAndDefaultsThatGiveIt) {
  const Controls controls;
  // Only the key code and ctrl are put in the set, so two actions whose game keys differ only by
  // shift or alt would count as duplicates.
  std::set<std::pair<int, bool>> gameKeys;
  for (size_t i = 0; i < Actions().size(); ++i) {
    const Action& action = Actions()[i];
    EXPECT_TRUE(gameKeys.insert({action.gameKey.key, action.gameKey.ctrl}).second) << action.id;
    // Also proves that ActionIndex returns each action's own position in Actions().
    EXPECT_EQ(ActionIndex(action.id), static_cast<int>(i));
    for (const char* k : action.keys) {
      const auto key = controls.KeyFor(Chord(k));
      ASSERT_TRUE(key) << k;
      EXPECT_EQ(KeyName(*key), KeyName(action.gameKey)) << k;
    }
    for (PadButton b : action.pad) EXPECT_EQ(controls.ActionOf(b), static_cast<int>(i)) << PadButtonName(b);
  }
}

TEST(Controls, TheGameKeysOfThePadsDefaultLayout) {
  const Controls controls;
  // Enter appears twice because A and the right trigger are both default buttons of one action;
  // game keys are unique per action, so they cannot belong to two. The binding test below relies
  // on this.
  const struct {
    PadButton button;
    const char* key;
  } cases[] = {
      {PadButton::kDpadUp, "Up"},
      {PadButton::kDpadLeft, "Left"},
      {PadButton::kA, "Enter"},
      {PadButton::kB, "Esc"},
      {PadButton::kX, "Space"},
      {PadButton::kY, "E"},
      {PadButton::kStart, "M"},
      {PadButton::kBack, "D"},
      {PadButton::kRightTrigger, "Enter"},
      {PadButton::kLeftTrigger, "F"},
      {PadButton::kLeftStick, "ctrl+A"},
      {PadButton::kRightShoulder, "Up"},
      {PadButton::kLeftShoulder, "Down"},
      {PadButton::kRightStick, "F1"},
  };
  for (const auto& c : cases) {
    const auto key = controls.KeyFor(c.button);
    ASSERT_TRUE(key) << PadButtonName(c.button);
    EXPECT_EQ(KeyName(*key), c.key) << PadButtonName(c.button);
  }
  // Guide has no default binding, so KeyFor gives nothing for it.
  EXPECT_FALSE(controls.KeyFor(PadButton::kGuide));
}

TEST(Controls, ChordNamesReadWithAnyCaseAndModifiersAndWriteTheWindowsSpelling) {
  const struct {
    const char* name;
    const char* canonical;
  } cases[] = {
      {"up", "Up"},
      {"ctrl+a", "ctrl+A"},
      {"Shift+Ctrl+keypad 1", "ctrl+shift+Keypad 1"},
      {";", ";"},
      {"alt+return", "alt+Return"},
      {"ctrl++", "ctrl++"},
      {"f12", "F12"},
      {"w", "W"},
  };
  // Each name is parsed and written back: modifiers come out in ctrl, shift, alt order with the
  // window's capitalisation, so "Shift+Ctrl+keypad 1" becomes "ctrl+shift+Keypad 1". "ctrl++"
  // shows that a "+" after the last modifier is the key itself.
  for (const auto& c : cases) {
    const auto chord = KeyChordFromName(c.name);
    ASSERT_TRUE(chord) << c.name;
    EXPECT_EQ(KeyChordName(*chord), c.canonical);
  }
  // Refused names include empty or blank text, modifiers with no key, names the window lacks and a
  // byte outside ASCII.
  for (const char* bad : {"", " ", "ctrl+", "F13", "Keypad", "Upp", "\x80", "ctrl+shift+"})
    EXPECT_FALSE(KeyChordFromName(bad)) << bad;
}

TEST(Controls, BindingTakesTheKeyFromItsOldAction) {
  Controls controls;
  const int up = ActionIndex("up"), board = ActionIndex("board");
  // Binding Up to board strips it from up, which had no other key, and Up then yields board's game
  // key E.
  controls.Bind(board, Chord("Up"));
  EXPECT_EQ(controls.ActionOf(Chord("Up")), board);
  EXPECT_TRUE(controls.Keys(up).empty());
  EXPECT_EQ(KeyName(*controls.KeyFor(Chord("Up"))), "E");
  controls.Bind(up, Chord("W"));
  EXPECT_EQ(KeyName(*controls.KeyFor(Chord("W"))), "Up");
  EXPECT_FALSE(controls.KeyFor(Chord("shift+W")));  // modifiers are part of the key
  controls.Bind(up, PadButton::kA);
  EXPECT_EQ(KeyName(*controls.KeyFor(PadButton::kA)), "Up");
  // Taking A for up leaves choose with its right trigger, so Bind removes only the one button, not
  // the action's other bindings.
  EXPECT_EQ(controls.Pad(ActionIndex("choose")), std::vector<PadButton>{PadButton::kRightTrigger});
}

TEST(ControlsFile, ReadsWhatItWrites) {
  Controls changed;
  changed.Bind(ActionIndex("up"), Chord("W"));
  changed.Bind(ActionIndex("pull"), Chord("\""));
  changed.Bind(ActionIndex("motor"), PadButton::kGuide);
  changed.SetKeys(ActionIndex("help"), {});
  // The changed set has a quote character as a key, Guide bound and an empty key list. Left-out
  // actions keep their defaults, so the empty list has to be written out explicitly or reading it
  // back would restore help's keys.
  for (const Controls& c : {Controls(), changed}) {
    std::string error;
    const auto read = ParseControls(ControlsText(c), &error);
    ASSERT_TRUE(read) << error << "\n" << ControlsText(c);
    EXPECT_TRUE(*read == c);
  }
}

// The table mouse and the name fly leave the result unchanged, and the version number does not
// block reading, so only board differs from the defaults.
TEST(ControlsFile, LeftOutActionsAndLaterVersionsKeysKeepTheDefaults) {
  std::string error;
  const auto read =
      ParseControls("version = 3\n[keys]\nboard = [\"B\"]\nfly = [\"Q\"]\n[mouse]\nx = 1\n", &error);
  ASSERT_TRUE(read) << error;
  Controls expected;
  expected.SetKeys(ActionIndex("board"), {Chord("B")});
  EXPECT_TRUE(*read == expected);
}

// The E and a cases conflict with defaults: E stays on board and a stays on choose because those
// actions are left out of the text.
TEST(ControlsFile, DamagedTextsAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[keys\nup = [\"W\"]", "line 1"},
      {"keys = 3", "keys must be a table"},
      {"[pad]\nup = \"dpup\"", "pad.up must be a list"},
      {"[keys]\nup = [\"Wobble\"]", "no such name \"Wobble\""},
      {"[keys]\nup = [3]", "a name must be text"},
      {"[pad]\nup = [\"z\"]", "no such name \"z\""},
      {"[keys]\nup = [\"E\"]", "the key E is bound to two actions"},
      {"[pad]\nboard = [\"a\"]", "the pad button a is bound to two actions"},
      {"[keys]\nup = [\"ctrl+\"]", "no such name"},
      {"\xff\xfe", "line 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseControls(c.text, &error)) << c.text;
    // Reasons are matched as substrings of the error, so the wording around them may vary.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

// Each process gets its own folder, and it is removed before and after every test. path_ sits two
// folders down, so loading meets a missing folder and saving must create it.
class ControlsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("b3_controls_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    path_ = dir_ / "bogwaddle3" / "controls.toml";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_, path_;
};

// Even the folder is missing here, yet loading gives the defaults and writes nothing to standard
// error.
TEST_F(ControlsFileOnDisk, AMissingFileIsTheDefaultsSilently) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadControls(path_) == Controls());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ControlsFileOnDisk, ADamagedFileWarnsOnceGivesTheDefaultsAndIsKeptAside) {
  // Three kinds of damage: an unknown key name, broken TOML, and pad button a, which choose still
  // holds by default.
  for (const char* damaged : {"[keys]\nup = [\"Nope\"]\n", "up = [", "[pad]\nup = [\"a\"]\n"}) {
    // Clears the previous round's .damaged file, so each round checks only its own.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(path_.parent_path());
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path_, std::string(damaged), &error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadControls(path_) == Controls()) << damaged;
    const std::string warning = testing::internal::GetCapturedStderr();
    // Exactly one newline on standard error means exactly one warning line.
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_NE(warning.find("warning"), std::string::npos);
    // The damaged file is moved aside, not copied, so its path is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(path_));
    const auto kept = ReadWholeFile(path_.string() + ".damaged");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), damaged);
  }
}

// The folder is missing before the save, so this also covers SaveControls creating it.
TEST_F(ControlsFileOnDisk, SavedBindingsAreReadAtTheNextStart) {
  Controls controls;
  controls.Bind(ActionIndex("board"), Chord("B"));
  ASSERT_TRUE(SaveControls(path_, controls));
  EXPECT_TRUE(LoadControls(path_) == controls);
}

}  // namespace
}  // namespace b3
