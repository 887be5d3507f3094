#include "tools/datac/reaction_rules.h"

#include <gtest/gtest.h>

namespace b3::datac {
namespace {

// Two tagged species and three tagged items; every other species and item carries only
// the tags every one has.
struct Fixture {
  SpeciesSource species;
  ItemSource items;
  Fixture() {
    // Every species gets a tag, so no tag list is empty. Species 3 and 23 then get the panfish and
    // bass tags, and species 23 a normal minimum length of 10 that species.L1 reads.
    for (int s = 0; s < kBaseSpeciesCount; ++s) species.tags[s] = {s < 60 ? "fish" : "nonfish"};
    species.tags[3] = {"panfish", "fish"};
    species.tags[23] = {"bass", "predator", "fish"};
    species.species[23].normalMinLength = 10.0f;
    for (int i = 0; i < kBaitLureCount; ++i) {
      // Items 0-31 are baits and the rest lures, matching the "bait (0-31)" range. Item 33 is the
      // one lure with a worm tag, a size of 6 and a price of 0.3.
      items.tags[i] = {i < 32 ? "bait" : "lure"};
      items.size[i] = 1.0;
    }
    items.tags[0] = {"worm", "live", "bait"};
    items.tags[4] = {"minnow", "live", "bait"};
    items.tags[33] = {"plastic", "worm", "lure"};
    items.size[33] = 6.0;
    items.items[33].price = 0.3f;
  }
  std::unique_ptr<SpeciesTables> Run(const std::string& rules) const {
    return EvaluateReactionRules(Table::Parse("field species items value\n" + rules, "rules.tbl"), species,
                                 items);
  }
  std::string ErrorOf(const std::string& rules) const {
    try {
      Run(rules);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST(ReactionRules, LaterRulesOverrideEarlierOnesForThePairsTheySelect) {
  const Fixture f;
  const auto t = f.Run(
      "attraction * * 0.1\n"
      "attraction #bass #worm 0.9\n"
      "attraction 23 #plastic+#worm \"value * 0.5\"\n"
      "attraction #panfish,#bass !#lure 0.7\n");
  EXPECT_FLOAT_EQ(t->item[0][0].attraction, 0.1f);
  // Species 23 is the bass and item 33 carries both plastic and worm, so rule 2 sets 0.9 and rule
  // 3 halves it. Rule 4 leaves lures out, so it doesn't touch this cell.
  EXPECT_FLOAT_EQ(t->item[23][33].attraction, 0.45f);  // 0.9, then halved
  EXPECT_FLOAT_EQ(t->item[23][0].attraction, 0.7f);
  EXPECT_FLOAT_EQ(t->item[3][4].attraction, 0.7f);
  EXPECT_FLOAT_EQ(t->item[3][33].attraction, 0.1f);  // lures left out
  // Item 200 is matched only by the first rule, so it keeps 0.1.
  EXPECT_FLOAT_EQ(t->item[23][200].attraction, 0.1f);
}

TEST(ReactionRules, FormulasReadTheItemAndTheSpecies) {
  const Fixture f;
  const auto t = f.Run(
      "minLength * * \"item.size * 2\"\n"
      "minLength 23 33 \"max(item.size * 1.3, species.L1)\"\n"
      "hookSet * 30-35 \"item.price + 0.5\"\n");
  // Species 3 gets item 33's size 6 times 2, which is 12. Species 23 gets max(6 * 1.3 = 7.8, L1 =
  // 10), which is 10. Item 0 has size 1, giving 2.
  EXPECT_FLOAT_EQ(t->item[3][33].minLength, 12.0f);
  EXPECT_FLOAT_EQ(t->item[23][33].minLength, 10.0f);
  EXPECT_FLOAT_EQ(t->item[23][0].minLength, 2.0f);
  // Item 33's price of 0.3 plus 0.5 gives 0.8. Item 29 is outside 30-35, so its hookSet stays 0.
  EXPECT_FLOAT_EQ(t->item[5][33].hookSet, 0.8f);
  EXPECT_FLOAT_EQ(t->item[5][29].hookSet, 0.0f);
}

TEST(ReactionRules, BaitFieldsTouchOnlyBaits) {
  const Fixture f;
  const auto t = f.Run("stealChance * * 0.3\nswallowChance #bass #live 0.25\n");
  EXPECT_FLOAT_EQ(t->bait[3][31].stealChance, 0.3f);
  EXPECT_FLOAT_EQ(t->bait[23][4].swallowChance, 0.25f);
  EXPECT_FLOAT_EQ(t->bait[23][1].swallowChance, 0.0f);
  // "#lure" passes the tag check against all items, but the bait field keeps only items 0-31, so
  // nothing is left.
  EXPECT_EQ(f.ErrorOf("stealChance * #lure 0.3\n"), "rules.tbl:2: the rule selects no bait (0-31)");
}

TEST(ReactionRules, FaultsNameTheRule) {
  const Fixture f;
  EXPECT_EQ(f.ErrorOf("attraction * #wrom 1\n"), "rules.tbl:2: items: no one has the tag #wrom");
  EXPECT_EQ(f.ErrorOf("attraction 70 * 1\n"),
            "rules.tbl:2: species: \"70\" is no number or range within 0-63, tag or *");
  EXPECT_EQ(f.ErrorOf("atraction * * 1\n"),
            "rules.tbl:2: field \"atraction\" is none of attraction, minLength, hookSet, stealChance, "
            "swallowChance");
  // "+" needs both tags at once, and no species carries both panfish and bass.
  EXPECT_EQ(f.ErrorOf("attraction #panfish+#bass * 1\n"), "rules.tbl:2: the rule selects no species");
  EXPECT_EQ(f.ErrorOf("attraction * * \"item.weight\"\n"),
            "rules.tbl:2: the value uses \"item.weight\"; a formula knows value, item.size, item.price, "
            "species.L0 ... species.L3");
  EXPECT_NE(f.ErrorOf("attraction * * \"1 +\"\n").find("rules.tbl:2: formula"), std::string::npos);
  // A value out of range names the last rule that set it.
  const std::string error =
      f.ErrorOf("swallowChance * * 0.5\nswallowChance 23 0 \"value * 3\"\nattraction * * 1\n");
  EXPECT_EQ(error.rfind("rules.tbl:3: swallowChance of ", 0), 0u) << error;
  EXPECT_NE(error.find("for item 0 () is 1.5; a chance must be within 0-1"), std::string::npos) << error;
}

}  // namespace
}  // namespace b3::datac
