#include "setup/system/command_line.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(CommandLine, WindowsQuotingRules) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" /a", {"C:\\Program Files\\x.exe", "/a"}},
      {"C:\\dir\\\"q\" x", {"C:\\dir\\\"q\"", "x"}},  // the program name takes no escapes
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\\\b", {"p", "a\\\\b"}},        // backslashes not before a quote
      {"p a\\\"b", {"p", "a\"b"}},          // 2n+1 backslashes: a literal quote
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},  // 2n backslashes: a quoted run
      {"p \"a\\\\\\\"b\"", {"p", "a\\\"b"}},
      {"p \"\"", {"p", ""}},                   // an empty argument
      {"p \"a\"\"b\"", {"p", "a\"b"}},         // doubled quote inside a run
      {"p \"a\"\"b c\"", {"p", "a\"b", "c"}},  // ... which ends the run
      {"p \"\"\"a\"", {"p", "\"a"}},           // three quotes: one literal quote
      {"p  \t a   ", {"p", "a"}},
      {"p C:\\dir\\", {"p", "C:\\dir\\"}},
      {"p \"C:\\dir\\\\\"", {"p", "C:\\dir\\"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineToArgv(c.line), c.args) << c.line;
}

TEST(CommandLine, QuotedArgumentsComeBackUnchanged) {
  for (const std::string arg :
       {"plain", "with space", "", "quote\"inside", "trail\\", "both \\\" \\\\", "C:\\Program Files\\"}) {
    const auto args = CommandLineToArgv("p " + QuoteArgument(arg));
    ASSERT_EQ(args.size(), 2u) << arg;
    EXPECT_EQ(args[1], arg);
  }
}

}  // namespace
}  // namespace setup
