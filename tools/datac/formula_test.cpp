/*
 * Checks operator order, named values and rejected input of Formula through parse-then-evaluate
 * calls.
 */
#include "tools/datac/formula.h"

#include <gtest/gtest.h>

#include <map>

namespace b3::datac {
namespace {

// names.at throws std::out_of_range if the formula reads a name the map lacks.
double Eval(const std::string& text, const std::map<std::string, double>& names = {}) {
  return Formula::Parse(text).Evaluate([&](const std::string& n) { return names.at(n); });
}

TEST(Formula, ArithmeticFollowsTheUsualOrder) {
  EXPECT_EQ(Eval("1 + 2 * 3"), 7.0);
  EXPECT_EQ(Eval("(1 + 2) * 3"), 9.0);
  EXPECT_EQ(Eval("10 - 4 - 3"), 3.0);
  EXPECT_EQ(Eval("12 / 3 / 2"), 2.0);
  EXPECT_EQ(Eval("-2 * -3"), 6.0);
  EXPECT_EQ(Eval("0.5"), 0.5);
  EXPECT_EQ(Eval("min(3, 2) + max(1, 4)"), 6.0);
}

TEST(Formula, ReadsNamedValues) {
  const Formula f = Formula::Parse("min(value * 1.1, 0.95) + item.size - item.size");
  // "item.size" appears twice in the text but once in Names(), after "value", which appears first.
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"value", "item.size"}));
  EXPECT_NEAR(Eval("min(value * 1.1, 0.95)", {{"value", 0.5}}), 0.55, 1e-12);
  EXPECT_EQ(Eval("min(value * 1.1, 0.95)", {{"value", 0.9}}), 0.95);
  EXPECT_EQ(Eval("species.L1 * 0.5", {{"species.L1", 8}}), 4.0);
}

TEST(Formula, RefusesWhatItCannotRead) {
  // Each bad text must throw from Parse itself, before any evaluation.
  for (const char* bad : {"", "2 +", "(1", "1 2", "foo(1, 2)", "min(1)", "3 $ 4", "*2"})
    EXPECT_THROW(Formula::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace b3::datac
