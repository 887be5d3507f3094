/*
 * Works out the species-by-item reaction tables from a table of rules. Each row names a field,
 * picks species and items by number, range or tag, and writes a formula's result into every chosen
 * cell. Rows are applied in order, and a formula can read the cell's current value through
 * "value", so later rows override or refine earlier ones. Each cell keeps the line of the last row
 * that wrote it, and a final pass over every field throws ContentError naming that line for any
 * value the game can't use. Bait fields cover only the first kBaitCount items; the other fields
 * cover all kBaitLureCount.
 */
#include "tools/datac/reaction_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "tools/datac/formula.h"

namespace b3::datac {

namespace {

enum class Field { Attraction, MinLength, HookSet, StealChance, SwallowChance };

// stealChance and swallowChance live in the bait table, which has no lure columns; the others live
// in the item table.
bool IsBaitField(Field f) { return f == Field::StealChance || f == Field::SwallowChance; }

Field ParseField(const TableRow& row) {
  const std::string& name = row.Text("field");
  if (name == "attraction") return Field::Attraction;
  if (name == "minLength") return Field::MinLength;
  if (name == "hookSet") return Field::HookSet;
  if (name == "stealChance") return Field::StealChance;
  if (name == "swallowChance") return Field::SwallowChance;
  // row.Fail throws a ContentError prefixed with the table's source and the row's line, as the
  // tests' "rules.tbl:2: ..." messages show.
  row.Fail("field \"" + name + "\" is none of attraction, minLength, hookSet, stealChance, swallowChance");
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline drops a trailing empty field, so it is added back: "a,," gives {"a", "", ""}. The
  // empty term then fails as an empty choice instead of vanishing without a word.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

// One selection column: "*", numbers, ranges, #tags, "a+b" (both), "!x" (leave out),
// separated by commas. `tagsOf(i)` gives the tags of member i.
std::vector<bool> Select(const TableRow& row, const char* column, int count,
                         const std::function<const std::vector<std::string>&(int)>& tagsOf) {
  // Tags are collected first so a tag no member carries is an error rather than a selection that
  // quietly holds nothing.
  std::set<std::string> knownTags;
  for (int i = 0; i < count; ++i)
    for (const auto& tag : tagsOf(i)) knownTags.insert(tag);

  auto atomHolds = [&](const std::string& atom, int i) -> bool {
    if (atom == "*") return true;
    if (atom.starts_with("#")) {
      const auto& tags = tagsOf(i);
      return std::find(tags.begin(), tags.end(), atom.substr(1)) != tags.end();
    }
    // Searching for the dash from index 1 keeps a leading minus out of the range split. This
    // lambda trusts the atom, since checkAtom has already run on it.
    const size_t dash = atom.find('-', 1);
    const int first = std::stoi(atom.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(atom.substr(dash + 1));
    return i >= first && i <= last;
  };
  auto checkAtom = [&](const std::string& atom) {
    if (atom == "*") return;
    if (atom.starts_with("#")) {
      if (!knownTags.count(atom.substr(1))) row.Fail(std::string(column) + ": no one has the tag " + atom);
      return;
    }
    // An atom passes if it is digits with at most one inner dash followed by more digits, and it
    // falls within 0..count-1 in ascending order. With count 64, "70", "5-3" and "3-" all fail.
    bool ok = !atom.empty() &&
              std::all_of(atom.begin(), atom.end(), [](char c) { return std::isdigit(c) || c == '-'; });
    if (ok) {
      const size_t dash = atom.find('-', 1);
      ok = dash == std::string::npos ||
           (dash + 1 < atom.size() && atom.find('-', dash + 1) == std::string::npos);
      if (ok) {
        const int first = std::stoi(atom.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(atom.substr(dash + 1));
        ok = first >= 0 && last < count && first <= last;
      }
    }
    if (!ok)
      row.Fail(std::string(column) + ": \"" + atom + "\" is no number or range within 0-" +
               std::to_string(count - 1) + ", tag or *");
  };

  std::vector<bool> chosen(count, false);
  std::vector<bool> left(count, false);
  bool anyChoice = false;
  for (std::string term : Split(row.Text(column), ',')) {
    const bool leaveOut = term.starts_with("!");
    if (leaveOut) term.erase(0, 1);
    const std::vector<std::string> atoms = Split(term, '+');
    // An empty term would split into no atoms, and all_of over no atoms is true, so without this
    // check the term would pick every member. It runs after the "!" is stripped, so a lone "!"
    // fails as well.
    if (term.empty()) row.Fail(std::string(column) + ": an empty choice");
    // Atoms are checked before atomHolds runs below, so std::stoi never sees text that isn't a
    // number or range.
    for (const auto& atom : atoms) checkAtom(atom);
    anyChoice |= !leaveOut;
    for (int i = 0; i < count; ++i) {
      const bool holds =
          std::all_of(atoms.begin(), atoms.end(), [&](const auto& a) { return atomHolds(a, i); });
      if (holds) (leaveOut ? left : chosen)[i] = true;
    }
  }
  // With only "!" terms, everything is first chosen and then reduced. For "!#lure", every item
  // except the lures is chosen.
  for (int i = 0; i < count; ++i) chosen[i] = (anyChoice ? chosen[i] : true) && !left[i];
  return chosen;
}

// Returns a reference so the formula can read the cell's old value and the result can be written
// back to the same place. Bait fields index the bait table, so the item must be below kBaitCount.
float& Cell(SpeciesTables& t, Field f, int species, int item) {
  switch (f) {
    case Field::Attraction: return t.item[species][item].attraction;
    case Field::MinLength: return t.item[species][item].minLength;
    case Field::HookSet: return t.item[species][item].hookSet;
    case Field::StealChance: return t.bait[species][item].stealChance;
    case Field::SwallowChance: break;
  }
  return t.bait[species][item].swallowChance;
}

const char* FieldName(Field f) {
  switch (f) {
    case Field::Attraction: return "attraction";
    case Field::MinLength: return "minLength";
    case Field::HookSet: return "hookSet";
    case Field::StealChance: return "stealChance";
    case Field::SwallowChance: break;
  }
  return "swallowChance";
}

// setBy is indexed by the enum's value, so each Field value must stay below std::size(kFields).
constexpr Field kFields[] = {Field::Attraction, Field::MinLength, Field::HookSet, Field::StealChance,
                             Field::SwallowChance};

// Values the game can use: chances within 0-1, the rest not negative.
bool InRange(Field f, float v) {
  // NaN and infinity fail as well, for example a formula that divides by zero.
  if (!std::isfinite(v) || v < 0.0f) return false;
  return !IsBaitField(f) || v <= 1.0f;
}

}  // namespace

std::unique_ptr<SpeciesTables> EvaluateReactionRules(const Table& rules, const SpeciesSource& species,
                                                     const ItemSource& items) {
  rules.RequireColumns({"field", "species", "items", "value"});
  // Cells that no rule selects keep whatever NewSpeciesTables gave them, and their setBy line
  // stays 0.
  auto tables = NewSpeciesTables();
  // The line of the rule that last set each value, to name it when a value is out of range.
  std::vector<std::vector<std::vector<int>>> setBy(
      std::size(kFields),
      std::vector<std::vector<int>>(kBaseSpeciesCount, std::vector<int>(kBaitLureCount, 0)));

  for (const auto& row : rules.Rows()) {
    const Field field = ParseField(row);
    const auto chosenSpecies =
        Select(row, "species", kBaseSpeciesCount,
               [&](int i) -> const std::vector<std::string>& { return species.tags[i]; });
    // Items are always selected against all kBaitLureCount items, so numbers and tags are checked
    // on the full range. The selection is then cut down for bait fields, which is why "#lure" for
    // stealChance ends in "selects no bait".
    const int itemCount = IsBaitField(field) ? kBaitCount : kBaitLureCount;
    auto chosenItems = Select(row, "items", kBaitLureCount,
                              [&](int i) -> const std::vector<std::string>& { return items.tags[i]; });
    chosenItems.resize(itemCount);  // lures are never stolen or swallowed
    if (std::none_of(chosenSpecies.begin(), chosenSpecies.end(), [](bool b) { return b; }))
      row.Fail("the rule selects no species");
    if (std::none_of(chosenItems.begin(), chosenItems.end(), [](bool b) { return b; }))
      row.Fail(IsBaitField(field) ? "the rule selects no bait (0-31)" : "the rule selects no bait or lure");

    Formula formula;
    try {
      formula = Formula::Parse(row.Text("value"));
    } catch (const std::invalid_argument& e) {
      // A parse error becomes a failure at this row, so the message names the rule's line.
      row.Fail(e.what());
    }
    static const std::set<std::string> kNames = {"value",      "item.size",  "item.price", "species.L0",
                                                 "species.L1", "species.L2", "species.L3"};
    // Names are checked once per row, before any cell is evaluated, so the resolver's last branch
    // can only be reached for "species.L3".
    for (const auto& name : formula.Names())
      if (!kNames.count(name))
        row.Fail("the value uses \"" + name +
                 "\"; a formula knows value, item.size, item.price, species.L0 ... species.L3");

    for (int s = 0; s < kBaseSpeciesCount; ++s) {
      if (!chosenSpecies[s]) continue;
      const BaseSpecies& sp = species.species[s];
      for (int i = 0; i < itemCount; ++i) {
        if (!chosenItems[i]) continue;
        float& cell = Cell(*tables, field, s, i);
        // The resolver reads the cell before it is overwritten, so "value" is the earlier rules'
        // result: 0.9 followed by "value * 0.5" gives 0.45.
        const double result = formula.Evaluate([&](const std::string& name) -> double {
          if (name == "value") return cell;
          if (name == "item.size") return items.size[i];
          if (name == "item.price") return items.items[i].price;
          if (name == "species.L0") return sp.largeMinLength;
          if (name == "species.L1") return sp.normalMinLength;
          if (name == "species.L2") return sp.normalMaxLength;
          return sp.largeMaxLength;
        });
        cell = static_cast<float>(result);
        setBy[static_cast<size_t>(field)][s][i] = row.Line();
      }
    }
  }

  // The range check runs only after every row, so an out-of-range value that a later rule corrects
  // is accepted. Only the final value is judged, against the line that last set it.
  for (Field f : kFields) {
    const int itemCount = IsBaitField(f) ? kBaitCount : kBaitLureCount;
    for (int s = 0; s < kBaseSpeciesCount; ++s)
      for (int i = 0; i < itemCount; ++i) {
        const float v = Cell(*tables, f, s, i);
        if (InRange(f, v)) continue;
        std::ostringstream message;
        message << rules.Source() << ":" << setBy[static_cast<size_t>(f)][s][i] << ": " << FieldName(f)
                << " of " << species.species[s].name << " for item " << i << " (" << items.items[i].name
                << ") is " << v
                << (IsBaitField(f) ? "; a chance must be within 0-1" : "; it must not be negative");
        throw ContentError(message.str());
      }
  }
  return tables;
}

std::unique_ptr<SpeciesTables> ReadReactionTables(const std::filesystem::path& contentDir,
                                                  const SpeciesSource& species, const ItemSource& items) {
  // The second argument is the name used in messages, e.g. "content/reactions/reactions.tbl:12:
  // ...".
  const Table rules =
      Table::Load(contentDir / "reactions" / "reactions.tbl", "content/reactions/reactions.tbl");
  return EvaluateReactionRules(rules, species, items);
}

}  // namespace b3::datac
