#include "tools/datac/item_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tools/datac/generator.h"

namespace b3::datac {
namespace {

// The first price in whole cents whose stored bytes hold `pattern`.
float PriceHolding(std::initializer_list<uint8_t> pattern) {
  // Tries 0.01 upwards one cent at a time. A result of 0 means no price below 100000.00 held the
  // pattern, which the ASSERT_GT callers then report.
  for (int cents = 1; cents < 10000000; ++cents) {
    const float price = static_cast<float>(cents / 100.0);
    uint8_t bytes[4];
    std::memcpy(bytes, &price, 4);
    if (std::search(bytes, bytes + 4, pattern.begin(), pattern.end()) != bytes + 4) return price;
  }
  return 0.0f;
}

std::string ErrorOf(const ItemSource& source) {
  try {
    CheckItemFileReadsBack(source);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

ItemSource Catalogue() {
  ItemSource source;
  for (int i = 0; i < kItemCount; ++i) {
    source.items[i] = {"Item", 1.0f};
    source.where[i] = "items.tbl:" + std::to_string(i + 10);
  }
  return source;
}

TEST(ItemFileReadsBack, RefusesPricesAndNamesThatTextModeWouldChange) {
  ItemSource source = Catalogue();
  EXPECT_EQ(ErrorOf(source), "");

  const float endOfFile = PriceHolding({0x1A});
  ASSERT_GT(endOfFile, 0.0f);
  source.items[123].price = endOfFile;
  const std::string error = ErrorOf(source);
  EXPECT_NE(error.find("items.tbl:133: item 123 \"Item\": the price"), std::string::npos) << error;
  EXPECT_NE(error.find("0x1A"), std::string::npos) << error;
  EXPECT_NE(error.find("; use "), std::string::npos) << error;

  source = Catalogue();
  const float lineEnd = PriceHolding({0x0D, 0x0A});
  ASSERT_GT(lineEnd, 0.0f);
  source.items[7].price = lineEnd;
  EXPECT_NE(ErrorOf(source).find("items.tbl:17: item 7 \"Item\": the price"), std::string::npos);

  source = Catalogue();
  source.items[300].name = "Odd\x1A Name";
  EXPECT_NE(ErrorOf(source).find("item 300"), std::string::npos);
  EXPECT_NE(ErrorOf(source).find("its name holds"), std::string::npos);
}

TEST(ItemFileReadsBack, TheSuggestedPricesReadBack) {
  ItemSource source = Catalogue();
  source.items[5].price = PriceHolding({0x1A});
  const std::string error = ErrorOf(source);
  const size_t use = error.find("; use ");
  ASSERT_NE(use, std::string::npos);
  // The suggestion starts 6 characters after "; use ". stof reads the first price and stops at the
  // space before any " or ".
  const float suggested = std::stof(error.substr(use + 6));
  source.items[5].price = suggested;
  EXPECT_EQ(ErrorOf(source), "") << suggested;
}

}  // namespace
}  // namespace b3::datac
