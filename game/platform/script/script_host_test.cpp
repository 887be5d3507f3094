/*
 * Tests the script parser, the headless ScriptHost, transcript quoting and the recorder. Each host
 * test builds a ScriptRun from script text, lets the start-up lambda and TestWindow callbacks call
 * back into the host, then checks the window's event log, the transcript or written files.
 * TestWindow logs every event as a string and paints a fixed "Hi", which gives every screenshot
 * and text list a known text at (5, 5).
 */
#include "game/platform/script/script_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/base/files.h"
#include "game/base/format.h"
#include "game/platform/dialog.h"
#include "game/platform/png.h"
#include "game/platform/script/script_recorder.h"
#include "game/platform/text.h"

namespace b3 {
namespace {

// A window that notes its events and can be told what to do on them.
struct TestWindow : WindowHandler {
  // onTimer and onKey let a test act inside a handler, as game code would, for example by opening
  // a modal window or killing a timer.
  explicit TestWindow(Host& h) : host(h) {}
  Host& host;
  std::vector<std::string> events;
  std::function<void(int)> onTimer;
  std::function<void(const KeyEvent&)> onKey;

  // Every paint draws "Hi" at (5, 5), so text lists written by the host start with "5,5 ".
  void OnPaint(Surface& s, const Rect&) override {
    events.push_back("paint");
    DrawText(s, 5, 5, "Hi", Font::Default(), MakeRgb(0, 255, 0));
  }
  void OnKeyDown(const KeyEvent& k) override {
    events.push_back("key " + KeyName(k));
    if (onKey) onKey(k);
  }
  void OnLButtonUp(int x, int y) override {
    events.push_back("click " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnRButtonUp(int x, int y) override {
    events.push_back("rclick " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnTimer(int id) override {
    // Timer lines carry the host clock at firing, e.g. "timer 2@100".
    events.push_back("timer " + std::to_string(id) + "@" + std::to_string(host.Milliseconds()));
    if (onTimer) onTimer(id);
  }
  void OnSize(int w, int h) override {
    events.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
  }
  void OnClose() override {}
};

// host is declared before window, so it is built first and the window can hold a reference to it.
// The transcript file is /dev/null, but Transcript() still returns the lines for the tests to
// check.
struct ScriptRun {
  explicit ScriptRun(const std::string& script) : host(ParseScript(script), Options()), window(host) {
    host.Attach(window);
  }
  static ScriptHostOptions Options() {
    ScriptHostOptions o;
    o.transcript = "/dev/null";
    return o;
  }
  int Go(const std::function<void()>& start = [] {}) { return host.RunProgram(start); }
  // Only the timer lines of the event log, in firing order.
  std::vector<std::string> Timers() const {
    std::vector<std::string> t;
    for (const auto& e : window.events)
      if (e.rfind("timer", 0) == 0) t.push_back(e);
    return t;
  }
  ScriptHost host;
  TestWindow window;
};

TEST(ScriptParse, RejectsWhatCannotRunAndNamesTheLine) {
  const struct {
    const char* script;
    const char* fragment;
  } cases[] = {
      {"key F1\nfly away\n", "line 2: unknown command \"fly\""},
      {"key F13\n", "line 1"},
      {"click 10\n", "click|rclick|move X Y"},
      {"tick 0\n", "tick [N]"},
      {"msgbox maybe\n", "msgbox ok|cancel"},
      {"dialog press\n", "dialog ok|cancel|press ID"},
      {"dialog ok 1000\n", "dialog ok|cancel|press ID"},
      {"file \"unterminated\n", "unterminated quote"},
      {"resize 0 10\n", "resize W H"},
      {"pad z\n", "pad BUTTON"},
      {"pad\n", "pad BUTTON"},
      {"axis rightx 100\n", "axis leftx|lefty"},
      {"axis leftx 40000\n", "axis leftx|lefty"},
      {"axis leftx\n", "axis leftx|lefty"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.script);
      ADD_FAILURE() << c.script;
    } catch (const ScriptSyntaxError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  const auto ok = ParseScript("# a comment\n\n  key ctrl+a  # and another\nfile \"my fish/ann.c3\"\n");
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(ok[0].line, 3);
  EXPECT_EQ(ok[1].args[0], "my fish/ann.c3");
}

// Pad buttons reach the game as the keys of the game's own pad layout; the stick is a
// d-pad press past half way, and moves the cursor while the cross-hair aims.
TEST(ScriptHost, PadButtonsAndAxesArriveAsTheirActionsKeys) {
  ScriptRun run(
      "pad a\npad b\npad x\npad y\npad dpup\npad start\npad leftstick\npad guide\n"
      "axis lefttrigger 30000\naxis righttrigger 100\naxis leftx -20000\naxis lefty 15000\n"
      "axis leftx 32767\naxis lefty -16384\n");
  struct Mover : TestWindow {
    using TestWindow::TestWindow;
    void OnMouseMove(int x, int y) override { events.push_back(Format("move %d,%d", x, y)); }
  } window(run.host);
  // Attaching the Mover replaces the ScriptRun's own window as the target of events.
  run.host.Attach(window);
  int keys = 0;
  window.onKey = [&](const KeyEvent&) {
    if (++keys == 9) run.host.SetCursorShape(CursorShape::kCross);  // the cast is aimed from here on
  };
  run.host.SetCursorPos(100, 100);
  EXPECT_EQ(run.Go(), 0);
  std::vector<std::string> keysAndMoves;
  for (const auto& e : window.events)
    if (e.rfind("key", 0) == 0 || e.rfind("move", 0) == 0) keysAndMoves.push_back(e);
  // By this expected list, the ninth key is the d-pad Left from leftx -20000 and righttrigger 100
  // gives nothing. The stick moves after that key are cross-hair steps from (100, 100):
  // 15000*16/32767 truncates to 7, 32767 to 16 and -16384 to -8.
  EXPECT_EQ(keysAndMoves, (std::vector<std::string>{"key Enter", "key Esc", "key Space", "key E", "key Up",
                                                    "key M", "key ctrl+A", "key F", "key Left",
                                                    "move 100,107", "move 116,107", "move 116,99"}));
}

TEST(ScriptTranscript, EscapesTexts) {
  // Quote, backslash, newline and tab get backslash escapes, other control bytes become \xNN, and
  // the whole text is wrapped in quotes.
  EXPECT_EQ(QuoteTranscriptText("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\x01\"");
}

TEST(ScriptHost, TicksAndWaitsFireTimersInTimeOrderOnTheVirtualClock) {
  // Trace: the 100 ms timer fires at 100 and 200 and the 250 ms timer at 250, which uses up the
  // three ticks. wait 300 then runs to 550 and fires at 300, 400 and twice at 500, the 250 ms
  // timer first because its order number is older.
  ScriptRun run("tick 3\nwait 300\n");
  const int status = run.Go([&] {
    run.host.SetTimer(1, 250);
    run.host.SetTimer(2, 100);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.Timers(),
            (std::vector<std::string>{"timer 2@100", "timer 2@200", "timer 1@250", "timer 2@300",
                                      "timer 2@400", "timer 1@500", "timer 2@500"}));
  EXPECT_EQ(run.host.Milliseconds(), 550u);
}

// A window watching the script sees each tick, at the clock of that tick; closing it stops
// the script there.
TEST(ScriptHost, AWatchingWindowSeesEveryTickAndItsCloseStopsTheRun) {
  ScriptRun run("tick 3\nkey A\ntick 5\nkey B\n");
  std::vector<uint64_t> shown;
  run.host.ShowEachStep([&](const Surface&, uint64_t clock) {
    shown.push_back(clock);
    return shown.size() < 7;
  });
  const int status = run.Go([&] { run.host.SetTimer(1, 100); });
  EXPECT_EQ(status, 0);
  // The start, three ticks, the end of the command, the key, then the ticks until the
  // window closes.
  EXPECT_EQ(shown, (std::vector<uint64_t>{0, 100, 200, 300, 300, 300, 400}));
  // The seventh call, at the tick of 400, returns false. So four firings happen and key B is never
  // sent.
  EXPECT_EQ(run.Timers().size(), 4u);
  EXPECT_EQ(std::count(run.window.events.begin(), run.window.events.end(), "key B"), 0);
}

// A recorded game: `idle` is time the player took, in which no timer fires; the timers
// that fell due fire once, late, at the next ticks, the one due first first (as the window
// fires them).
TEST(ScriptHost, IdleMovesTheClockAndLateTimersFireOnceAtTheNextTick) {
  // Trace: idle 1000 puts the clock past both dues (100 and 250). tick 2 fires each timer once at
  // 1000, the earlier-due one first, and idle 30 followed by tick reaches the 100 ms timer's next
  // due at 1100. `seed` does nothing in the run, and ScriptSeed finds it even after other
  // commands.
  ScriptRun run("seed 42\nidle 1000\ntick 2\nidle 30\ntick\n");
  const int status = run.Go([&] {
    run.host.SetTimer(1, 250);
    run.host.SetTimer(2, 100);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.Timers(), (std::vector<std::string>{"timer 2@1000", "timer 1@1000", "timer 2@1100"}));
  EXPECT_EQ(ScriptSeed(ParseScript("key A\nseed 42\n")), 42u);
  EXPECT_EQ(ScriptSeed(ParseScript("key A\n")), std::nullopt);
}

// What the recorder writes is a script that gives the dialog the same values again.
TEST(ScriptRecorder, ADialogAnswerCarriesEveryValueBack) {
  // The recorder writes the seed, merges the two ticks into one `tick 2`, then writes one dialog
  // line. Applying that line from word 1, after the answer word, to a dialog built with opposite
  // values must bring back the written ones, including the quotes and backslash in the name.
  DialogModel written(130, "Create New Character");
  written.AddTextEdit(1000, "&Name", "Ann \"Reel\" O\\Hara", 31);
  written.AddRadio(1001, 1001, "Spoiled!", false);
  written.AddRadio(1002, 1001, "Normal", true);
  written.AddCheck(1003, "Sound", false);
  written.AddList(1004, {"a", "b", "c"}, true).selected = {0, 2};
  written.AddOkCancel();
  const auto path = std::filesystem::temp_directory_path() / "b3_recorder_test.script";
  {
    ScriptRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 7));
    recorder.Tick();
    recorder.Tick();
    recorder.Dialog(written, kIdOk);
  }
  const auto text = ReadWholeFile(path);
  ASSERT_TRUE(text);
  std::filesystem::remove(path);
  const auto script = ParseScript(std::string(text->begin(), text->end()));
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].text, "seed 7");
  EXPECT_EQ(script[1].text, "tick 2");

  DialogModel read(130, "Create New Character");
  read.AddTextEdit(1000, "&Name", "", 31);
  read.AddRadio(1001, 1001, "Spoiled!", true);
  read.AddRadio(1002, 1001, "Normal", false);
  read.AddCheck(1003, "Sound", true);
  read.AddList(1004, {"a", "b", "c"}, true);
  read.AddOkCancel();
  ScriptRun run("");
  run.host.ApplyDialogValues(read, script[2], 1);
  EXPECT_EQ(read.Text(1000), "Ann \"Reel\" O\\Hara");
  EXPECT_EQ(read.CheckedRadio(1001), 1002);
  EXPECT_FALSE(read.Checked(1003));
  EXPECT_EQ(read.Selections(1004), (std::vector<int>{0, 2}));
}

TEST(ScriptHost, AKilledTimerStopsAndTickWithoutTimersIsAnError) {
  // The handler kills the timer at its first firing, at 125. The second tick of `tick 2` then
  // finds no timer and the run stops with status 2, the error being the transcript's last line.
  ScriptRun run("tick 2\ntick\n");
  run.window.onTimer = [&](int id) { run.host.KillTimer(id); };
  const int status = run.Go([&] { run.host.SetTimer(10, 125); });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(run.Timers(), std::vector<std::string>{"timer 10@125"});
  EXPECT_NE(run.host.Transcript().back().find("no timer is running"), std::string::npos);
}

TEST(ScriptHost, AModalWindowTheScriptDoesNotAnswerStopsTheRunWithStatus3) {
  ScriptRun run("key F1\nkey F2\n");
  run.window.onKey = [&](const KeyEvent&) {
    run.host.MessageBox("Hello", "Bogwaddle III", MsgButtons::kOk, MsgIcon::kInfo);
  };
  EXPECT_EQ(run.Go(), 3);
  const std::string last = run.host.Transcript().back();
  EXPECT_NE(last.find("msgbox \\\"Hello\\\""), std::string::npos) << last;
  EXPECT_NE(last.find("line 2"), std::string::npos) << last;
}

TEST(ScriptHost, AnswersThatFitNoOpenWindowAreRefused) {
  // An answer with no window open stops the run with 2, while a button the box lacks or an item
  // the menu lacks stops it with 3.
  EXPECT_EQ(ScriptRun("msgbox ok\n").Go(), 2);
  ScriptRun wrongButton("key A\nmsgbox yes\n");
  wrongButton.window.onKey = [&](const KeyEvent&) {
    wrongButton.host.MessageBox("?", "c", MsgButtons::kOkCancel, MsgIcon::kQuestion);
  };
  EXPECT_EQ(wrongButton.Go(), 3);
  ScriptRun wrongItem("key A\nmenu 5\n");
  wrongItem.window.onKey = [&](const KeyEvent&) {
    wrongItem.host.TrackPopupMenu({"Main", {{32777, "&Quit"}}}, 47, 47);
  };
  EXPECT_EQ(wrongItem.Go(), 3);
}

TEST(ScriptHost, DialogAnswersSetControlsAndTheRangeCheckAsksAgain) {
  // The first answer, 300, is outside 0..255, so the dialog shows a message box, answered by the
  // script's `msgbox ok`, and waits for a second `dialog` answer that sets the quantity, check and
  // list. Only that message box and the closing line reach the transcript.
  ScriptRun run("key A\ndialog ok 1028=300\nmsgbox ok\ndialog ok 1028=3 1030=1 1040=0,2\n");
  int quantity = -1;
  std::vector<int> chosen;
  run.window.onKey = [&](const KeyEvent&) {
    DialogModel d(137, "Quantity");
    d.AddIntegerEdit(1028, "", 0, 0, 255);
    d.AddCheck(1030, "Check", false);
    d.AddList(1040, {"a", "b", "c"}, true);
    d.AddOk();
    if (run.host.RunDialog(d) == DialogResult::kOk) {
      quantity = d.Integer(1028);
      chosen = d.Selections(1040);
      EXPECT_TRUE(d.Checked(1030));
    }
  };
  EXPECT_EQ(run.Go(), 0);
  EXPECT_EQ(quantity, 3);
  EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
  const auto& t = run.host.Transcript();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].substr(0, 56), "msgbox \"Please enter an integer between 0 and 255.\" capt");
  EXPECT_EQ(t[1], "dialog 137 \"Quantity\" -> ok");
}

TEST(ScriptHost, FileAnswersGetTheDefaultExtension) {
  // "ann" gets the default extension from "*.C3", in lower case, and `cancel` gives no path.
  ScriptRun run("key A\nfile ann\nkey A\nfile cancel\n");
  std::vector<std::string> got;
  run.window.onKey = [&](const KeyEvent&) {
    FileDialogSpec spec{FileDialogKind::kSave, "Save Character Filename As", "x|*.c3||", "*.C3", true};
    const auto path = run.host.FileDialog(spec);
    got.push_back(path ? path->filename().string() : "none");
  };
  EXPECT_EQ(run.Go(), 0);
  EXPECT_EQ(got, (std::vector<std::string>{"ann.c3", "none"}));
  EXPECT_EQ(run.host.Transcript()[0], "file save \"Save Character Filename As\" -> \"ann.c3\"");
}

TEST(ScriptHost, ScreenshotsTextsResizeAndScrollBars) {
  const auto dir = std::filesystem::temp_directory_path() / "b3_script_host_test";
  std::filesystem::create_directories(dir);
  ScriptRun run("screenshot " + (dir / "a.png").string() + "\ntexts " + (dir / "a.txt").string() +
                "\nresize 300 200\n");
  // Start-up shows the scroll bars, so the window first sees size 624x464 and the screenshot is
  // 640 - kScrollBarSize wide. resize 300 200 keeps the bars and repaints, so paint is the last
  // event.
  EXPECT_EQ(run.Go([&] {
    run.host.Invalidate(true);
    run.host.ShowScrollBars(true);
  }),
            0);
  const auto png = ReadPng(dir / "a.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width(), 640 - kScrollBarSize);
  const auto texts = ReadWholeFile(dir / "a.txt");
  ASSERT_TRUE(texts);
  EXPECT_EQ(std::string(texts->begin(), texts->end()).substr(0, 4), "5,5 ");
  EXPECT_EQ(run.host.ClientWidth(), 300 - kScrollBarSize);
  EXPECT_EQ(run.window.events.front(), "size 624x464");
  EXPECT_EQ(run.window.events.back(), "paint");
  std::filesystem::remove_all(dir);
}

TEST(ScriptHost, DialogShowListsTheControlsAndTextsMayBeTakenWhileItIsOpen) {
  const auto texts = std::filesystem::temp_directory_path() / "b3_script_host_show.txt";
  // The `texts` line between the key and the dialog answers runs while the dialog is open and
  // lists the screen behind it. `dialog show` lists every control with its value and state before
  // `cancel` closes the dialog.
  ScriptRun run("key A\ntexts " + texts.string() + "\ndialog show\ndialog cancel\n");
  run.window.onKey = [&](const KeyEvent&) {
    DialogModel d(136, "Select Item");
    d.AddTextEdit(1334, "", "Item Name", 0).readOnly = true;
    d.AddList(1333, {"Rod", "Not Available"}, false);
    d.SetSelection(1333, 1);
    d.AddCheck(1039, "&After Cast", true);
    d.AddOkCancel();
    run.host.RunDialog(d);
  };
  EXPECT_EQ(run.Go([&] { run.host.Invalidate(true); }), 0);
  EXPECT_EQ(run.host.Transcript(),
            (std::vector<std::string>{
                "dialog 136 \"Select Item\" show", "dialog 136 show edit 1334 \"\" value=\"Item Name\"",
                "dialog 136 show list 1333 lines=2", "dialog 136 show list 1333 line 0 \"Rod\"",
                "dialog 136 show list 1333 line 1 \"Not Available\" selected",
                "dialog 136 show check 1039 \"&After Cast\" checked", "dialog 136 show button 1 \"OK\"",
                "dialog 136 show button 2 \"Cancel\"", "dialog 136 \"Select Item\" -> cancel"}));
  // The texts of the screen behind the dialog.
  const auto written = ReadWholeFile(texts);
  ASSERT_TRUE(written);
  EXPECT_EQ(std::string(written->begin(), written->end()).substr(0, 4), "5,5 ");
  std::filesystem::remove(texts);
}

TEST(ScriptHost, TonesUntilStoppedAndStopsAreNoted) {
  ScriptRun run("");
  // kToneUntilStopped is noted as "on", and a timed tone with its length in ms.
  run.Go([&] {
    run.host.Tone(440, kToneUntilStopped);
    run.host.Tone(80, 1);
    run.host.StopTones();
  });
  EXPECT_EQ(run.host.Transcript(), (std::vector<std::string>{"tone 440 on", "tone 80 1", "tone stop"}));
}

}  // namespace
}  // namespace b3
