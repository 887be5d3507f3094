#pragma once

// A small hole world for the fishing tests: catalogue tables with a few species and items,
// a world with one 10 x 10 hole, a character, a session and a window whose script answers
// the message boxes and dialogs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/game_modes.h"
#include "game/core/game_shell.h"
#include "game/fishing/fishing_context.h"
#include "game/fishing/hole_visit.h"
#include "game/platform/dialog.h"
#include "game/platform/script/script_host.h"

namespace b3::testing {

// A game window over the headless host: message boxes and dialogs are answered by the
// script and written to the transcript.
class ScriptShell : public GameShell {
 public:
  explicit ScriptShell(const std::string& script, int width = 640, int height = 480)
      : host_(ParseScript(script), ScriptHostOptions{"/tmp", "/dev/null", width, height}) {}

  b3::GameMode mode = mode::kHoleFirst;
  int repaints = 0;

  ScriptHost& script() { return host_; }
  const std::vector<std::string>& Transcript() const { return host_.Transcript(); }
  // The message boxes of the transcript, text only.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : host_.Transcript()) {
      if (line.rfind("msgbox \"", 0) != 0) continue;
      const size_t end = line.find("\" caption=");
      out.push_back(line.substr(8, end - 8));
    }
    return out;
  }

  Host& host() override { return host_; }
  b3::GameMode GameMode() const override { return mode; }
  void SetGameMode(b3::GameMode m) override { mode = m; }
  int CurrentPlayer() const override { return 0; }
  void SetCurrentPlayer(int) override {}
  int RecordsEligible() const override { return 0; }
  void SetRecordsEligible(int) override {}
  int PaletteReady() const override { return 47; }
  const PictureTables& Pictures() const override { return pictures_; }
  std::filesystem::path DataFile(std::string_view name) const override { return name; }
  void Invalidate(bool) override { ++repaints; }
  void Repaint() override { ++repaints; }
  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) override {
    return host_.MessageBox(text, kGameCaption, buttons, icon);
  }
  void SetScrollContent(int, int) override {}
  int ScrollPos(ScrollAxis) const override { return 0; }
  int ScrollMax(ScrollAxis) const override { return 0; }
  void ShowScrollBars(bool) override {}
  void ShowHelpDialog(int id) override { host_.Trace("help " + std::to_string(id)); }
  void ShowPopupMenu(PopupKind, int, int) override {}
  void RunCommand(int) override {}
  void NotAvailable(const std::string&) override {}

 private:
  PictureTables pictures_;
  ScriptHost host_;
};

// Item numbers of the test catalogue.
namespace test_items {
constexpr int kWorm = 2;          // a bait
constexpr int kMinnow = 5;        // another bait
constexpr int kSpinner = 100;     // a lure with eight colours
constexpr int kRod = 256 + 3;     // rod index 3
constexpr int kReel = 288 + 1;    // reel index 1, capacity 100
constexpr int kReel2 = 288 + 2;   // reel index 2
constexpr int kLine8 = 320 + 4;   // line index 4, 8-lb test
constexpr int kTippet = 344 + 2;  // tippet 2 (line index 26)
constexpr int kFloat = 368 + 1;
constexpr int kSplitShot = 384 + 0;  // a disposable weight
constexpr int kSinker = 384 + 5;     // a weight that comes back
constexpr int kHook = 400 + 6;
constexpr int kLeader = 416 + 1;
}  // namespace test_items

// Terrain of the test hole: standard types by tile byte.
namespace test_terrain {
constexpr uint8_t kWater = 0;    // open water, kind 29
constexpr uint8_t kWeeds = 1;    // weedy water, kind 30
constexpr uint8_t kGrass = 2;    // land, kind 1
constexpr uint8_t kRocks = 3;    // a hazard, kind 60
constexpr uint8_t kMud = 4;      // an item-loss cell, kind 3
constexpr uint8_t kMoored = 26;  // a moored boat, kind 26
}  // namespace test_terrain

// Base species of the test world: slot 0 a weed-loving bass, slot 1 a deep-water fish.
constexpr int kBassSpecies = 10;
constexpr int kDeepSpecies = 20;

// Everything a FishingContext points at.
struct FishingWorld {
  FishingWorld() {
    const auto type = [&](uint8_t byte, const char* name, uint8_t kind) {
      TerrainType& t = standard.types[byte];
      t.name = name;
      t.moveTime = 0.5f;
      t.frames = {Frame{kind, kStandardCodeBase + byte}};
    };
    standard.types.resize(256);
    type(test_terrain::kWater, "Water", 29);
    type(test_terrain::kWeeds, "Weeds", 30);
    type(test_terrain::kGrass, "Grass", 1);
    type(test_terrain::kRocks, "Rocks", 60);
    type(test_terrain::kMud, "Mud", 3);
    type(test_terrain::kMoored, "Boat", 26);
    type(33, "Mooring", 33);

    BaseSpecies& bass = (*species)[kBassSpecies];
    bass.name = "Bass";
    bass.depthLow = 24.0f;
    bass.depthHigh = 120.0f;
    bass.preferredLow = 0.0f;
    bass.preferredHigh = 100.0f;
    bass.largeMinLength = 6.0f;
    bass.normalMinLength = 8.0f;
    bass.normalMaxLength = 16.0f;
    bass.largeMaxLength = 24.0f;
    bass.largeShare = 0.1f;
    bass.hourlyActivity.fill(100);
    bass.maxSpeed = 5.0f;
    bass.speedGain = 1.0f;
    bass.leapFactor = 0.0f;
    bass.terrainPreference[30] = 60;
    BaseSpecies& deep = (*species)[kDeepSpecies];
    deep = bass;
    deep.name = "Deep";
    deep.depthLow = 200.0f;
    deep.depthHigh = 400.0f;
    deep.terrainPreference[30] = -100;
    world.species[0].baseSpecies = kBassSpecies;
    world.species[0].name = "Bass";
    world.species[1].baseSpecies = kDeepSpecies;
    world.species[1].name = "Deep";
    for (int bait : {test_items::kWorm, test_items::kMinnow, test_items::kSpinner}) {
      reactions->item[kBassSpecies][static_cast<size_t>(bait)] = {100.0f, 5.0f, 1.0f};
      reactions->item[kDeepSpecies][static_cast<size_t>(bait)] = {100.0f, 5.0f, 1.0f};
    }

    FinishTackleLoad(*tackle);
    tackle->reels[1].capacity = 100;
    tackle->reels[2].capacity = 200;
    tackle->lines[4].testPounds = 8;
    tackle->rods[3].lengthInches = 72;
    tackle->rods[3].rodParam2 = 60;
    tackle->rods[3].rodParam8 = 1.0f;
    const auto name = [&](int item, const char* text) { (*items)[static_cast<size_t>(item)].name = text; };
    name(test_items::kWorm, "Worm");
    name(test_items::kMinnow, "Minnow");
    name(test_items::kSpinner, "Spinner");
    name(test_items::kRod, "Rod");
    name(test_items::kReel, "Reel");
    name(test_items::kReel2, "Big Reel");
    name(test_items::kLine8, "8 lb Line");
    name(test_items::kTippet, "Tippet");
    name(test_items::kFloat, "Float");
    name(test_items::kSplitShot, "Split Shot");
    name(test_items::kSinker, "Sinker");
    name(test_items::kHook, "Hook");
    name(test_items::kLeader, "Leader");

    world.holes.resize(1);
    Hole& h = world.holes[0];
    h.name = "Test Hole";
    h.speciesWeights.weights = {};
    h.speciesWeights.weights[0] = 1.0f;
    h.speciesWeights.weights[1] = 1.0f;
    values.startHour = 7;
    values.sessionHours = 2;
    session.timeLeft = 119.99f;
    visit.hole = 0;
  }

  std::unique_ptr<Catalogue> owned = std::make_unique<Catalogue>();
  Catalogue& catalogue = *owned;
  BaseSpeciesTable* species = &catalogue.species;
  SpeciesTables* reactions = catalogue.reactions.get();
  TackleTables* tackle = &catalogue.tackle;
  ItemTable* items = &catalogue.items;
  TerrainSet& standard = catalogue.standardTerrain;
  Preferences preferences;
  TournamentSettings tournament;
  SessionValues values;
  World world;
  CharacterRecord character;
  SessionRecord session;
  HoleVisit visit;
  FishingHooks hooks;
  Random random{47};

  std::optional<Speaker> speaker;

  FishingContext Context(GameShell& shell) {
    speaker.emplace(shell.host(), preferences, random);
    return FishingContext{shell, random,    catalogue, preferences, tournament, values,
                          world, character, session,   visit,       hooks,      &*speaker};
  }
  Hole& hole() { return world.holes[0]; }
};

}  // namespace b3::testing
