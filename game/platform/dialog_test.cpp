/*
 * Unit tests for DialogModel: range checks on integer and number edits, radio groups, list
 * selections, the edit length limit, and how Press and button actions validate and report through
 * a Host. Each test builds a dialog with Add... calls and fills it with SetText or SetChecked as a
 * user would, then checks the result. A ScriptHost answers each message box or nested dialog from
 * its script lines, in order, and its Transcript() records what was shown.
 */
#include "game/platform/dialog.h"

#include <gtest/gtest.h>

#include "game/platform/script/script_host.h"

namespace b3 {
namespace {

// A headless host whose script answers the message boxes the dialog shows.
ScriptHost HostAnswering(const std::string& script) {
  ScriptHostOptions options;
  // The transcript option names /dev/null; the entries the tests check are read back through
  // Transcript().
  options.transcript = "/dev/null";
  return ScriptHost(ParseScript(script), options);
}

// One row of the range table: the edit's kind and limits, the text typed into it, and the exact
// message Validate must return.
struct RangeCase {
  EditKind kind;
  double min, max;
  const char* typed;
  const char* message;  // nullptr: accepted
};

TEST(DialogModel, RangeChecksUseTheFrameworkMessages) {
  const RangeCase cases[] = {
      {EditKind::kInteger, 1, 12, "12", nullptr},
      {EditKind::kInteger, 1, 12, " 7 ", nullptr},
      {EditKind::kInteger, 1, 12, "13", "Please enter an integer between 1 and 12."},
      {EditKind::kInteger, 1, 12, "0", "Please enter an integer between 1 and 12."},
      {EditKind::kInteger, 1, 12, "", "Please enter an integer between 1 and 12."},
      {EditKind::kInteger, 1, 12, "3x", "Please enter an integer between 1 and 12."},
      {EditKind::kInteger, 0, 255, "2.5", "Please enter an integer between 0 and 255."},
      {EditKind::kNumber, 0.1, 10.0, "0.1", nullptr},
      {EditKind::kNumber, 0.1, 10.0, "10", nullptr},
      {EditKind::kNumber, 0.1, 10.0, "0.05", "Please enter a number between 0.1 and 10."},
      {EditKind::kNumber, 1.0, 8.0, "eight", "Please enter a number between 1 and 8."},
      {EditKind::kNumber, 1.0, 8.0, "8.0001", "Please enter a number between 1 and 8."},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh dialog, so text typed for one row never reaches the next.
    DialogModel d(257, "Screensaver");
    Control& e = c.kind == EditKind::kInteger
                     ? d.AddIntegerEdit(1111, "Distribution #", 1, int(c.min), int(c.max))
                     : d.AddNumberEdit(1043, "Distribution Length", 1, c.min, c.max);
    d.SetText(e.id, c.typed);
    const auto message = d.Validate();
    if (c.message) {
      ASSERT_TRUE(message) << c.typed;
      EXPECT_EQ(*message, c.message);
      // A rejected row must also report this edit's id through FailedControl.
      EXPECT_EQ(d.FailedControl(), e.id);
    } else {
      EXPECT_FALSE(message) << c.typed << ": " << message.value_or("");
    }
  }
}

TEST(DialogModel, RadioGroupsHoldOneChoiceEach) {
  DialogModel d(256, "Misc");
  // The second argument names the group by its first radio's id, so 1107 and 1108 form one group
  // and 1044 and 1045 another.
  d.AddRadio(1107, 1107, "95/98", true);
  d.AddRadio(1108, 1107, "NT", false);
  d.AddRadio(1044, 1044, "All Fish are \"He\"", false);
  d.AddRadio(1045, 1044, "\"P.C.\"", true);
  EXPECT_EQ(d.CheckedRadio(1107), 1107);
  d.SetChecked(1108, true);
  EXPECT_EQ(d.CheckedRadio(1107), 1108);
  EXPECT_FALSE(d.Checked(1107));
  EXPECT_EQ(d.CheckedRadio(1044), 1045);  // the other group is untouched
}

TEST(DialogModel, ListsKeepOneOrManySelections) {
  DialogModel d(154, "Base Species Allowed");
  d.AddList(1100, {"a", "b", "c", "d"}, true);
  d.AddList(1007, {"x", "y"}, false);
  // In the multiple-selection list the indexes are sorted, the duplicate 3 is dropped and 9, past
  // the four items, is ignored, which gives {1, 3}.
  d.SetSelections(1100, {3, 1, 3, 9});
  EXPECT_EQ(d.Selections(1100), (std::vector<int>{1, 3}));
  // The single-selection list keeps only the last index, 1; further down, -1 means nothing is
  // selected.
  d.SetSelections(1007, {0, 1});
  EXPECT_EQ(d.Selections(1007), std::vector<int>{1});
  d.SetSelection(1007, -1);
  EXPECT_EQ(d.Selection(1007), -1);
}

TEST(DialogModel, EditKeepsItsLengthLimit) {
  DialogModel d(130, "Create New Character");
  d.AddTextEdit(1000, "&Name", "Unnamed", 32);
  // Forty characters typed into an edit limited to 32 are cut to 32.
  d.SetText(1000, std::string(40, 'x'));
  EXPECT_EQ(d.Text(1000).size(), 32u);
}

TEST(DialogModel, OkRefusedWhileAnEditIsOutOfRangeAndTheMessageIsShown) {
  DialogModel d(137, "Quantity");
  d.AddIntegerEdit(1028, "", 0, 0, 255);
  d.AddOk();
  auto host = HostAnswering("msgbox ok\n");
  d.SetText(1028, "256");
  // 256 is one past the range, so OK stays open and one message box is shown, answered by the
  // script's msgbox line.
  EXPECT_EQ(d.Press(host, kIdOk), ButtonOutcome::kStay);
  ASSERT_EQ(host.Transcript().size(), 1u);
  EXPECT_EQ(
      host.Transcript()[0],
      "msgbox \"Please enter an integer between 0 and 255.\" caption=\"Bogwaddle III\" icon=exclamation "
      "buttons=ok -> ok");
  // 255 is the top of the range, so the same press now closes with kCloseOk.
  d.SetText(1028, "255");
  EXPECT_EQ(d.Press(host, kIdOk), ButtonOutcome::kCloseOk);
  // Cancel never validates.
  d.SetText(1028, "bad");
  EXPECT_EQ(d.Press(host, kIdCancel), ButtonOutcome::kCloseCancel);
}

TEST(DialogModel, AButtonActionCanValidateItsPageAndOpenAnotherDialog) {
  // The "Species" button: the page is checked first, then a second dialog opens.
  DialogModel sheet(0, "Preferences");
  sheet.AddPage(256, "Misc");
  sheet.AddIntegerEdit(9999, "other page", 500, 0, 10);  // out of range, but on another page
  sheet.AddPage(257, "Screensaver");
  sheet.AddIntegerEdit(1111, "Distribution #", 1, 1, 12);
  int opened = 0;
  sheet.AddButton(1112, "Species", [&](DialogModel& d, Host& host) {
    // ValidateAndReport checks only page 1, the Screensaver page here. The first press fails on 13
    // and uses up the script's msgbox line, while the out-of-range 9999 on the Misc page never
    // blocks the second press.
    if (!d.ValidateAndReport(host, 1)) return ButtonOutcome::kStay;
    DialogModel species(154, "Base Species Allowed");
    species.AddOkCancel();
    if (host.RunDialog(species) == DialogResult::kOk) ++opened;
    return ButtonOutcome::kStay;
  });
  sheet.AddOkCancel();
  // The script answers in order: first the message box from the first press, then the nested
  // dialog from the second.
  auto host = HostAnswering("msgbox ok\ndialog ok\n");
  sheet.SetText(1111, "13");
  EXPECT_EQ(sheet.Press(host, 1112), ButtonOutcome::kStay);
  EXPECT_EQ(opened, 0);
  sheet.SetText(1111, "12");
  EXPECT_EQ(sheet.Press(host, 1112), ButtonOutcome::kStay);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(host.Transcript().size(), 2u);
  EXPECT_EQ(host.Transcript()[1], "dialog 154 \"Base Species Allowed\" -> ok");
}

TEST(DialogFormat, NumbersAsTheFrameworkShowsThem) {
  EXPECT_EQ(FormatDialogNumber(4.0), "4");
  // A float 0.1 widens to a double slightly above 0.1 and is still shown as "0.1"; whole values
  // are shown without decimals.
  EXPECT_EQ(FormatDialogNumber(0.1f), "0.1");
  EXPECT_EQ(FormatDialogNumber(65.0), "65");
  // Parsing refuses not-a-number text and a twenty-digit integer.
  EXPECT_FALSE(ParseDialogNumber("nan"));
  EXPECT_FALSE(ParseDialogInteger("99999999999999999999"));
}

}  // namespace
}  // namespace b3
