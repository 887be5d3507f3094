#pragma once

// Formulas of the content's rules: numbers, names, + - * / ( ), unary minus, and the
// functions min(a, b) and max(a, b). "item.size * 1.3", "min(value * 1.1, 0.95)".

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace b3::datac {

class Formula {
 public:
  // Throws std::invalid_argument with a message that says what is wrong.
  static Formula Parse(std::string_view text);

  // The names the formula reads, in the order they appear (repeats removed).
  const std::vector<std::string>& Names() const { return names_; }

  // The value, with each name's value from `valueOf`.
  double Evaluate(const std::function<double(const std::string& name)>& valueOf) const;

 private:
  enum class Op { Number, Name, Add, Subtract, Multiply, Divide, Negate, Min, Max };
  struct Step {
    Op op;
    double number = 0.0;
    size_t name = 0;  // index into names_
  };
  class Parser;

  std::vector<Step> steps_;  // postfix order
  std::vector<std::string> names_;
};

}  // namespace b3::datac
