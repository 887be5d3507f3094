/*
 * Tests the setup UI's controls, forms, text helpers and canvas without a real window. Most tests
 * build a form through FormFixture, whose application runs a script backend with an empty command
 * list. They drive the controls through their own methods or through the application's key
 * handling, then check focus, selection, visibility and events. The font tests skip themselves
 * when no host font file is found.
 */
#include <gtest/gtest.h>

#include "setup/ui/application.h"
#include "setup/ui/canvas.h"
#include "setup/ui/font.h"
#include "setup/ui/script.h"

namespace setup::ui {
namespace {

// app is declared before form, so it is built first and destroyed last. Form's constructor
// registers with the application and its destructor unregisters, so swapping the members would
// leave form pointing at a destroyed application.
struct FormFixture {
  FormFixture()
      : app(std::make_unique<ScriptBackend>(std::vector<ScriptCommand>{})), form(app, "TestForm", 200, 100) {}
  Application app;
  Form form;
};

// A control shows only when its page is the current one and the form itself is visible. Find still
// reaches controls on hidden pages, and B sits at the form origin because the notebook and its
// page both start there.
TEST(Controls, NotebookPagesDecideWhatShows) {
  FormFixture f;
  auto& book = f.form.Add<Notebook>("Notebook1", Rect{0, 0, 200, 100});
  auto& page0 = book.AddPage("Page0");
  auto& page1 = book.AddPage("Page1");
  auto& a = page0.Add<Label>("A", Rect{0, 0, 10, 10});
  auto& b = page1.Add<Label>("B", Rect{0, 0, 10, 10});
  f.form.Show();
  EXPECT_TRUE(a.Showing());
  EXPECT_FALSE(b.Showing());
  book.SetPageIndex(1);
  EXPECT_FALSE(a.Showing());
  EXPECT_TRUE(b.Showing());
  f.form.Hide();
  EXPECT_FALSE(b.Showing());
  EXPECT_EQ(f.form.Find("B"), &b);
  EXPECT_EQ(b.FormBounds(), (Rect{0, 0, 10, 10}));
}

// With a maximum of 5, both texts cut to "Games". The second call leaves the stored text
// unchanged, so the test expects onChange to fire only once.
TEST(Controls, EditKeepsItsMaximumLengthAndReportsChangesOnce) {
  FormFixture f;
  auto& edit = f.form.Add<Edit>("GroupEdit", Rect{});
  edit.SetMaxLength(5);
  int changes = 0;
  edit.onChange = [&] { ++changes; };
  edit.SetText("Games and more");
  EXPECT_EQ(edit.Text(), "Games");
  edit.SetText("Games and less");  // the same after cutting
  EXPECT_EQ(changes, 1);
}

// Sorting ignores case, giving Alpha, beta, Gamma, zeta, so a lookup of "GAMMA" finds index 2.
// Setting the index from code raises no onClick, while a script value counts as user input and
// does raise one.
TEST(Controls, SortedListsIgnoreCaseAndFindItemsWithoutCase) {
  FormFixture f;
  auto& list = f.form.Add<ListBox>("GroupList", Rect{});
  list.SetSorted(true);
  for (const char* s : {"zeta", "Alpha", "beta", "Gamma"}) list.AddItem(std::string(s));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.ItemText(0), "Alpha");
  EXPECT_EQ(list.ItemText(1), "beta");
  EXPECT_EQ(list.ItemText(3), "zeta");
  EXPECT_EQ(list.IndexOf("GAMMA"), 2);
  EXPECT_EQ(list.IndexOf("delta"), -1);
  int clicks = 0;
  list.onClick = [&] { ++clicks; };
  list.SetItemIndex(1);  // the program: no event
  std::string error;
  EXPECT_TRUE(list.SetScriptValue("ZETA", &error));  // the user: an event
  EXPECT_EQ(list.ItemIndex(), 3);
  EXPECT_EQ(clicks, 1);
}

// The form is not modal here, yet the click still stores the button's result in the form.
TEST(Controls, ButtonsWithAModalResultEndTheirModalForm) {
  FormFixture f;
  auto& ok = f.form.Add<Button>("OkButton", Rect{});
  ok.SetModalResult(ModalResult::kOk);
  ok.Click();
  EXPECT_EQ(f.form.GetModalResult(), ModalResult::kOk);
}

// A false onCloseQuery vetoes the close. Once allowed, a modeless form is hidden rather than
// ending with a modal result.
TEST(Controls, CloseAsksFirst) {
  FormFixture f;
  bool allow = false;
  f.form.onCloseQuery = [&] { return allow; };
  f.form.Show();
  EXPECT_FALSE(f.form.Close());
  EXPECT_TRUE(f.form.Visible());
  allow = true;
  EXPECT_TRUE(f.form.Close());
  EXPECT_FALSE(f.form.Visible());
}

// Quote, backslash, CR, LF and tab get backslash escapes, and other control bytes become \x with
// two hex digits.
TEST(Text, EscapingForTranscripts) {
  EXPECT_EQ(EscapeText("a\r\nb \"c\" d\\e\tf\x01"), "a\\r\\nb \\\"c\\\" d\\\\e\\tf\\x01");
}

TEST(Canvas, DrawingStaysInsideTheSurfaceAndTheClip) {
  Canvas c(10, 10, kBlack);
  c.FillRect({-5, -5, 8, 8}, kWhite);
  EXPECT_EQ(c.Pixel(2, 2), kWhite);
  EXPECT_EQ(c.Pixel(3, 3), kBlack);
  c.SetClip({5, 5, 100, 100});
  c.Fill(kTeal);
  EXPECT_EQ(c.Pixel(4, 4), kBlack);
  EXPECT_EQ(c.Pixel(9, 9), kTeal);
  Canvas sprite(2, 2, kNavy);
  sprite.SetPixel(0, 0, kWhite);
  c.ResetClip();
  // Sprite pixel (0,0) is white and therefore skipped, which leaves (8,8) teal. Pixel (1,1) lands
  // on (9,9), and the sprite's column and row 10 fall off the surface.
  c.Blit(8, 8, sprite, kWhite);  // white is transparent; half of it falls outside
  EXPECT_EQ(c.Pixel(8, 8), kTeal);
  EXPECT_EQ(c.Pixel(9, 9), kNavy);
}

TEST(Text, WrappingKeepsLineBreaksAndBreaksAtSpaces) {
  const auto font = Font::Get({"Arial", 10, false, false});
  if (font->File().empty()) GTEST_SKIP() << "no Liberation Sans on this machine";
  // The width fits "Setup will" exactly, so adding " install" overflows and forces a break there.
  // The blank line between CR LF pairs survives as an empty string.
  const int w = font->TextWidth("Setup will");
  const auto lines = WrapText(*font, "Setup will install\r\n\r\nClick", w);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Setup will");
  EXPECT_EQ(lines[1], "install");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Click");
  EXPECT_EQ(StripAccelerators("&Next >"), "Next >");
  EXPECT_EQ(StripAccelerators("Fish && Chips"), "Fish & Chips");
}

TEST(Text, BottomRightTextEndsAtTheCorner) {
  const auto font = Font::Get({"Arial", 8, false, false});
  if (font->File().empty()) GTEST_SKIP() << "no Liberation Sans on this machine";
  Canvas c(200, 100, kBlack);
  DrawText(c, *font, "Notice", c.Bounds(), kWhite, kTextRight | kTextBottom | kTextWordBreak);
  int minX = 200, maxX = -1, maxY = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (c.Pixel(x, y) != kBlack) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
  // These bounds only hold if the word ends near the right edge at x 199 and the bottom edge at y
  // 99, and starts well right of the middle.
  EXPECT_GT(maxX, 190);
  EXPECT_GT(minX, 120);
  EXPECT_GT(maxY, 85);
}

}  // namespace
}  // namespace setup::ui

namespace setup::ui {
namespace {

TEST(Keyboard, TabAccessKeysEnterAndArrowsGoRoundAFormAsInADialog) {
  FormFixture f;
  auto& label = f.form.Add<Label>("FolderLabel", Rect{0, 0, 50, 13});
  label.SetCaption("&Folder:");
  auto& edit = f.form.Add<Edit>("Edit", Rect{0, 15, 100, 21});
  auto& list = f.form.Add<ListBox>("List", Rect{0, 40, 100, 40});
  for (const char* item : {"a", "b", "c"}) list.AddItem(item);
  list.SetItemIndex(0);
  auto& hidden = f.form.Add<Button>("Hidden", Rect{0, 80, 20, 20});
  hidden.SetVisible(false);
  auto& back = f.form.Add<Button>("Back", Rect{100, 80, 40, 20});
  back.SetCaption("< &Back");
  auto& next = f.form.Add<Button>("Next", Rect{150, 80, 40, 20});
  next.SetCaption("&Next >");
  next.SetDefault(true);
  std::string pressed;
  back.onClick = [&] { pressed += "back "; };
  next.onClick = [&] { pressed += "next "; };
  f.form.Show();
  edit.SetFocus();
  // Tab in the order the controls were made, hidden ones left out, round the end; Shift+Tab back.
  const std::vector<Control*> order = {&list, &back, &next, &edit};
  // Starting from the edit, Tab goes through the list, both visible buttons and back to the edit.
  // The label is not a stop and the hidden button is skipped.
  for (Control* expected : order) {
    f.app.KeyDown(f.form, Key::kTab);
    EXPECT_EQ(f.form.ActiveControl(), expected) << expected->Name();
  }
  f.app.KeyDown(f.form, Key::kShiftTab);
  EXPECT_EQ(f.form.ActiveControl(), &next);
  // Enter presses the focused button; with the focus elsewhere the default one.
  f.app.KeyDown(f.form, Key::kShiftTab);
  // Two Shift+Tabs from the edit land on Back, so Enter presses it. With the focus on the edit,
  // Enter falls back to the default Next.
  f.app.KeyDown(f.form, Key::kEnter);
  edit.SetFocus();
  f.app.KeyDown(f.form, Key::kEnter);
  EXPECT_EQ(pressed, "back next ");
  // The arrows move inside the list and the focus stays there.
  list.SetFocus();
  // Three Downs from item 0 stop at the last item, 2, instead of wrapping.
  f.app.KeyDown(f.form, Key::kDown);
  f.app.KeyDown(f.form, Key::kDown);
  f.app.KeyDown(f.form, Key::kDown);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(f.form.ActiveControl(), &list);
  f.app.KeyDown(f.form, Key::kHome);
  EXPECT_EQ(list.ItemIndex(), 0);
  // Access keys: a button is pressed, a label's letter focuses the control after it.
  EXPECT_TRUE(f.app.AccessKey(f.form, 'B'));
  // 'B' matches "< &Back", so the button is pressed. The label's 'f' focuses the edit, the next
  // focusable control after it.
  EXPECT_EQ(pressed, "back next back ");
  EXPECT_TRUE(f.app.AccessKey(f.form, 'f'));
  EXPECT_EQ(f.form.ActiveControl(), &edit);
  EXPECT_FALSE(f.app.AccessKey(f.form, 'z'));
  EXPECT_EQ(AccessLetter("Fish && &Chips"), 'c');
  EXPECT_EQ(AccessLetter("Cancel"), 0);
}

}  // namespace
}  // namespace setup::ui
