#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// Splits a Windows command line into arguments by the rules of CommandLineToArgvW:
//  - the program name (first argument) runs to the first space or tab, or, when it starts
//    with a double quote, to the next double quote; backslashes are plain there;
//  - elsewhere spaces and tabs part arguments outside quotes;
//  - 2n backslashes before a quote give n backslashes and the quote opens or closes a
//    quoted run; 2n+1 backslashes before a quote give n backslashes and a literal quote;
//    backslashes not before a quote are literal;
//  - inside a quoted run, two quotes give a literal quote and end the run (three quotes
//    in a row outside a run give one literal quote);
//  - "" stands for an empty argument.
std::vector<std::string> CommandLineToArgv(std::string_view commandLine);

// Quotes one argument so that CommandLineToArgv gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

}  // namespace setup
