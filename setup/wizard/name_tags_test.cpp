#include "setup/wizard/name_tags.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(RequiredMegabytes, RoundsUpToTheNextTenth) {
  struct Case {
    uint32_t bytes;
    const char* text;
  } cases[] = {
      {0, "0.0"},
      {1, "0.1"},        // any byte at all needs a tenth
      {104857, "0.1"},   // just under a tenth
      {104858, "0.2"},   // just over
      {1048576, "1.0"},  // exactly one MB
      {1048577, "1.1"},
      {1572865, "1.6"},         // 1.5 MB and one byte
      {10380903, "10.0"},       // 9.9 and a remainder carries into the whole number
      {10485759, "10.0"},       // one byte short of 10 MB
      {4294967295u, "4096.0"},  // the largest total
  };
  for (const auto& c : cases) EXPECT_EQ(RequiredMegabytes(c.bytes), c.text) << c.bytes;
}

TEST(ReplaceNameTags, ReplacesEveryTagWithExactCaseAndNeverExpandsAValue) {
  const NameTagValues v{"Bogwaddle III", "Bogwaddle III 1.0", "2.5"};
  EXPECT_EQ(ReplaceNameTags("Install [name] ([name/ver], [mb] MB). [name]!", v),
            "Install Bogwaddle III (Bogwaddle III 1.0, 2.5 MB). Bogwaddle III!");
  EXPECT_EQ(ReplaceNameTags("[NAME] [Name] [name/VER] [mb", v), "[NAME] [Name] [name/VER] [mb");
  EXPECT_EQ(ReplaceNameTags("[[name]]", v), "[Bogwaddle III]");
  EXPECT_EQ(ReplaceNameTags("", v), "");
  // A value that holds a tag stays as it is.
  const NameTagValues tricky{"[mb] and [name]", "[name]", "9.9"};
  EXPECT_EQ(ReplaceNameTags("[name] / [name/ver] / [mb]", tricky), "[mb] and [name] / [name] / 9.9");
}

}  // namespace
}  // namespace setup
