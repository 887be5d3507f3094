/*
 * Parses formula text into a postfix list of steps plus a table of the distinct names it reads,
 * then evaluates that list on a value stack. Formula::Parse builds an empty Formula and lets the
 * nested Parser append to its steps_ and names_ directly. Evaluate looks up every name once, then
 * runs the steps in order. Binary operators appear after both of their operands, so no precedence
 * is left to decide at evaluation time.
 */
#include "tools/datac/formula.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace b3::datac {

// Recursive descent over the text, writing the steps in postfix order:
//   sum     := product (('+' | '-') product)*
//   product := unary (('*' | '/') unary)*
//   unary   := '-' unary | primary
//   primary := number | name | name '(' sum ',' sum ')' | '(' sum ')'
class Formula::Parser {
 public:
  // `text` is only viewed, not copied, so it must outlive the parser; Parse uses it only within
  // the call.
  Parser(std::string_view text, Formula& formula) : text_(text), formula_(formula) {}

  // After the longest sum, anything left other than blanks is an error: "1 2" stops at the "2".
  void ParseAll() {
    Sum();
    SkipBlanks();
    if (pos_ < text_.size()) Fail("unexpected \"" + std::string(1, text_[pos_]) + "\"");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument("formula \"" + std::string(text_) + "\": " + what);
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Skips blanks first, so every token may be preceded by spaces.
  bool Accept(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Accept(c)) Fail(std::string("\"") + c + "\" expected");
  }
  // Every step is pushed as soon as its operands are complete. For example, "1 + 2 * 3" becomes 1,
  // 2, 3, Multiply, Add.
  void Emit(Op op, double number = 0.0, size_t name = 0) { formula_.steps_.push_back({op, number, name}); }

  // The loop, rather than recursion, makes + and - left-associative: "10 - 4 - 3" gives 10, 4,
  // Subtract, 3, Subtract, which is 3.
  void Sum() {
    Product();
    for (;;) {
      if (Accept('+')) {
        Product();
        Emit(Op::Add);
      } else if (Accept('-')) {
        Product();
        Emit(Op::Subtract);
      } else {
        return;
      }
    }
  }
  void Product() {
    Unary();
    for (;;) {
      if (Accept('*')) {
        Unary();
        Emit(Op::Multiply);
      } else if (Accept('/')) {
        Unary();
        Emit(Op::Divide);
      } else {
        return;
      }
    }
  }
  // The minus binds tighter than * and /, and it may repeat ("--2"). "-2 * -3" negates each factor
  // before the multiply.
  void Unary() {
    if (Accept('-')) {
      Unary();
      Emit(Op::Negate);
    } else {
      Primary();
    }
  }
  void Primary() {
    SkipBlanks();
    if (Accept('(')) {
      Sum();
      Expect(')');
      return;
    }
    // An empty text, or one ending after an operator such as "2 +", fails here.
    if (pos_ >= text_.size()) Fail("a number or a name is missing");
    const char c = text_[pos_];
    // A leading '.' also starts a number. from_chars must then read a valid double, so a lone "."
    // fails as a bad number.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      double value = 0.0;
      const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
      if (error != std::errc()) Fail("bad number");
      pos_ = end - text_.data();
      Emit(Op::Number, value);
      return;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) Fail("unexpected \"" + std::string(1, c) + "\"");
    const size_t start = pos_;
    // A name starts with a letter and may hold letters, digits, '_' and '.', so "item.size" and
    // "species.L1" are each one name.
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                   text_[pos_] == '_' || text_[pos_] == '.'))
      ++pos_;
    const std::string name(text_.substr(start, pos_ - start));
    // Only "min" and "max" may be followed by "(", and they take exactly two arguments. "foo(1,
    // 2)" and "min(1)" both fail.
    if (Accept('(')) {
      if (name != "min" && name != "max") Fail("unknown function " + name);
      Sum();
      Expect(',');
      Sum();
      Expect(')');
      Emit(name == "min" ? Op::Min : Op::Max);
      return;
    }
    auto& names = formula_.names_;
    auto it = std::find(names.begin(), names.end(), name);
    // Repeated names share one index, so names_ keeps the first-seen order without duplicates.
    if (it == names.end()) it = names.insert(names.end(), name);
    Emit(Op::Name, 0.0, static_cast<size_t>(it - names.begin()));
  }

  std::string_view text_;
  Formula& formula_;
  size_t pos_ = 0;
};

Formula Formula::Parse(std::string_view text) {
  Formula formula;
  Parser(text, formula).ParseAll();
  return formula;
}

// valueOf is called once for each distinct name, in names_ order, before any step runs.
double Formula::Evaluate(const std::function<double(const std::string& name)>& valueOf) const {
  std::vector<double> values;
  for (const std::string& name : names_) values.push_back(valueOf(name));
  std::vector<double> stack;
  auto pop = [&] {
    const double v = stack.back();
    stack.pop_back();
    return v;
  };
  for (const Step& step : steps_) {
    switch (step.op) {
      case Op::Number: stack.push_back(step.number); break;
      case Op::Name: stack.push_back(values[step.name]); break;
      // Negate rewrites the top of the stack in place instead of popping and pushing.
      case Op::Negate: stack.back() = -stack.back(); break;
      default: {
        // The right operand is on top, so it is popped first. For "12 / 3", b is 3 and a is 12.
        const double b = pop();
        const double a = pop();
        switch (step.op) {
          case Op::Add: stack.push_back(a + b); break;
          case Op::Subtract: stack.push_back(a - b); break;
          case Op::Multiply: stack.push_back(a * b); break;
          case Op::Divide: stack.push_back(a / b); break;
          case Op::Min: stack.push_back(std::min(a, b)); break;
          case Op::Max: stack.push_back(std::max(a, b)); break;
          default: break;
        }
      }
    }
  }
  // Parse always emits at least one step, so only a Formula with no steps returns 0 here.
  return stack.empty() ? 0.0 : stack.back();
}

}  // namespace b3::datac
