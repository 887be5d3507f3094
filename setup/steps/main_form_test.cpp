/*
 * Tests the setup front end: the full-stop helper of the outermost error handler, background
 * colours and painting, the Windows version messages, the icon and path helpers, and the TMainForm
 * step machine. The step tests use StepFixture, which builds an Application over a ScriptBackend
 * fed with scripted clicks, keys and message-box answers and records each message box to a
 * transcript file. FakeWizard and a fake install callback post the step message themselves, so
 * each test checks the step reached, the exit code, the context fields and the transcript.
 */
#include "setup/steps/main_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "setup/app/startup.h"
#include "setup/base/errors.h"
#include "setup/core/exit_codes.h"
#include "setup/core/msg_box.h"
#include "setup/data/version_check.h"
#include "setup/ui/font.h"
#include "setup/ui/script.h"

namespace setup {
namespace {

TEST(OutermostHandler, FullStopOnlyAfterCharactersAboveTheDot) {
  // A full stop follows only when the last byte sorts above '.' compared as unsigned, so a letter,
  // digit, backslash or high byte gets one, while '.', '!' and ',' do not, and an empty string
  // stays empty.
  EXPECT_EQ(WithFullStop("'x' is not a valid integer value"), "'x' is not a valid integer value.");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop("Stop!"), "Stop!");
  EXPECT_EQ(WithFullStop("Error 5"), "Error 5.");  // digits are above "."
  EXPECT_EQ(WithFullStop("C:\\"), "C:\\.");
  EXPECT_EQ(WithFullStop("(a),"), "(a),");  // "," is below "."
  EXPECT_EQ(WithFullStop("caf\xE9"), "caf\xE9.");
  EXPECT_EQ(WithFullStop(""), "");
}

TEST(MainBackground, GradientPaletteAndColours) {
  EXPECT_EQ(GradientColor(0xFF8040, 0), 0xFF8040u);
  // At i = 63 the factor is 255 - 252 = 3, so each channel keeps 3/255 of itself, truncated.
  EXPECT_EQ(GradientColor(0xFF8040, 63), ui::MakeRgb(255 * 3 / 255, 128 * 3 / 255, 64 * 3 / 255));
  EXPECT_EQ(GradientColor(0x0000FF, 32), ui::MakeRgb(0, 0, 255 * 127 / 255));
  // The header value is 0x00BBGGRR while ui::Rgb is 0xRRGGBB, so the byte order flips.
  EXPECT_EQ(BackColorToRgb(0x00FF0000), 0x0000FFu);  // 0x00BBGGRR: blue
  EXPECT_EQ(BackColorToRgb(0x000080FF), 0xFF8000u);
  // The top bit selects the system table; low byte 1 picks its second entry.
  EXPECT_EQ(BackColorToRgb(static_cast<int32_t>(0x80000001)), 0x008080u);  // the desktop colour
}

TEST(MainBackground, BandsDarkenDownwardsAndSolidFillsAll) {
  SetupHeader header;
  header.BackColor = 0x00FF0000;  // blue
  // Height 126 makes every band two rows high, since MulDiv(126, i, 63) = 2 i.
  ui::Canvas canvas(64, 126);
  PaintMainBackground(canvas, header);
  EXPECT_EQ(canvas.Pixel(40, 0), 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(40, 3), GradientColor(0x0000FF, 1));     // band 1 from 126*1/63 = 2
  EXPECT_EQ(canvas.Pixel(40, 125), GradientColor(0x0000FF, 62));  // the last band drawn
  // With the solid option even the bottom row takes the undarkened colour.
  header.Options2 = SetupHeader::kSolidBackground;
  PaintMainBackground(canvas, header);
  EXPECT_EQ(canvas.Pixel(40, 125), 0x0000FFu);
}

TEST(MainBackground, NameTopLeftNoticeBottomRightBothWithShadows) {
  // Skipped when the font lookup yields no file, since the pixel measurements below depend on a
  // real font.
  if (ui::Font::Get({"Arial", 29, true, true})->File().empty()) GTEST_SKIP() << "no Liberation Sans";
  SetupHeader header;
  header.AppName = "Bogwaddle";
  header.AppNotice = "Notice";
  header.BackColor = 0x00FF0000;
  header.Options2 = SetupHeader::kSolidBackground;
  ui::Canvas canvas(400, 200);
  PaintMainBackground(canvas, header);
  // Where the name and its shadow fall: white from the inset of 8, black 4 pixels lower right.
  struct Box {
    // left starts huge and right and bottom at -1, so the first pixel found sets all three.
    int left = 1 << 30, right = -1, bottom = -1;
    void Add(int x, int y) {
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  } white, black;
  // Only the top half is scanned, keeping the notice out of the name's boxes.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x) {
      if (canvas.Pixel(x, y) == ui::kWhite) white.Add(x, y);
      if (canvas.Pixel(x, y) == ui::kBlack) black.Add(x, y);
    }
  EXPECT_GE(white.left, 8);
  // The upper bound leaves a few pixels for the first glyph's left margin.
  EXPECT_LE(white.left, 12);
  // Each edge of the shadow lies exactly 4 pixels past the white text, matching Offset(4, 4) in
  // the painter.
  EXPECT_EQ(black.left, white.left + 4);
  EXPECT_EQ(black.bottom, white.bottom + 4);
  EXPECT_EQ(black.right, white.right + 4);
  EXPECT_GT(white.right - white.left, 100);
  // The notice ends 6 pixels from the right and bottom; its shadow one pixel further.
  int noticeRight = -1, shadowRight = -1, noticeBottom = -1;
  // The bottom-right quarter holds only the notice and its one-pixel shadow.
  for (int y = 100; y < 200; ++y)
    for (int x = 200; x < 400; ++x) {
      if (canvas.Pixel(x, y) == ui::kWhite)
        noticeRight = std::max(noticeRight, x), noticeBottom = std::max(noticeBottom, y);
      if (canvas.Pixel(x, y) == ui::kBlack) shadowRight = std::max(shadowRight, x);
    }
  // Inset 6 makes 400 - 6 - 1 = 393 the last usable column.
  EXPECT_LE(noticeRight, 400 - 6 - 1);
  EXPECT_GE(noticeRight, 400 - 6 - 3);
  EXPECT_EQ(shadowRight, noticeRight + 1);
  EXPECT_LE(noticeBottom, 200 - 6 - 1);
  EXPECT_GE(noticeBottom, 200 - 6 - 6);  // a descender-free word sits a little above the bottom
}

TEST(StartUpRules, HeaderVersionMessagesPerPlatform) {
  // Each platform is an NT flag and a version word, high byte major and low byte minor, so 0x0333
  // is 3.51.
  const WindowsPlatform nt40{true, 0x0400}, win95{false, 0x0400}, win98{false, 0x040A}, nt351{true, 0x0333};
  struct Case {
    VersionRange range;
    WindowsPlatform platform;
    const char* message;
  } cases[] = {
      {{MakeVersion(0x0400, 0), 0}, nt40, "This program will not run on Windows NT."},
      {{MakeVersion(0x0400, 0), 0}, win95, ""},
      {{MakeVersion(0, 0x0400), 0}, win95, "This program must be run on Windows NT."},
      {{MakeVersion(0x0400, 0x0400), 0}, nt351, "This program requires Windows NT version 4.0 or later."},
      {{MakeVersion(0x040A, 0x0333), 0}, win95, "This program requires Windows version 4.1 or later."},
      {{MakeVersion(0x0400, 0x0333), MakeVersion(0x040A, 0)},
       win98,
       "This program cannot be installed on Windows version 4.1 or later."},
      {{MakeVersion(0x0400, 0x0333), MakeVersion(0, 0x0400)},
       nt40,
       "This program cannot be installed on Windows NT version 4.0 or later."},
      {{MakeVersion(0x0400, 0x0333), MakeVersion(0, 0x0403)}, nt40, ""},
  };
  // Each range has minimums (first MakeVersion argument for Windows, second for NT; 0 refuses that
  // platform) and exclusive upper limits (0 meaning none); an empty message means the check
  // passes.
  for (const auto& c : cases) {
    const auto result = CheckVersionRange(c.range, c.platform);
    EXPECT_EQ(HeaderVersionMessage(result, c.range, c.platform), c.message);
  }
  // The minor byte prints as two decimal digits with a trailing zero dropped: 0x0A gives "4.1",
  // 0x03 gives "4.03", 0x33 (51) gives "3.51".
  EXPECT_EQ(VersionToString(0x0400), "4.0");
  EXPECT_EQ(VersionToString(0x040A), "4.1");
  EXPECT_EQ(VersionToString(0x0333), "3.51");
  EXPECT_EQ(VersionToString(0x0403), "4.03");
}

TEST(StartUpRules, IconsAndPaths) {
  SetupData data;
  // Uninstallable alone adds an icon only when the second argument is false, unless
  // kAlwaysCreateUninstallIcon is set; one icon entry is enough on its own.
  EXPECT_FALSE(ComputeHasIcons(data, true));
  data.Header.Options1 = SetupHeader::kUninstallable;
  EXPECT_FALSE(ComputeHasIcons(data, true));
  EXPECT_TRUE(ComputeHasIcons(data, false));  // Program Manager gets an uninstall icon
  data.Header.Options2 = SetupHeader::kAlwaysCreateUninstallIcon;
  EXPECT_TRUE(ComputeHasIcons(data, true));
  SetupData icons;
  icons.IconEntries.resize(1);
  EXPECT_TRUE(ComputeHasIcons(icons, true));

  EXPECT_EQ(RemoveBackslashUnlessRoot("C:\\WINDOWS\\"), "C:\\WINDOWS");
  EXPECT_EQ(RemoveBackslashUnlessRoot("C:\\"), "C:\\");
  // All trailing backslashes go, but a drive root keeps its one.
  EXPECT_EQ(RemoveBackslashUnlessRoot("C:\\A\\\\"), "C:\\A");
}

// The step machine with a wizard of its own and the script backend.
class FakeWizard : public TWizardWindow {
 public:
  // Owned by the main form and holding every control TMainForm looks up by name; the readme check
  // starts hidden but ticked and both radio buttons start hidden, for the finished page to reveal.
  FakeWizard(ui::Application& app, TMainForm& main) : TWizardWindow(app, "WizardForm", 409, 289, &main) {
    Add<ui::Edit>("DirEdit", ui::Rect{}).SetText("C:\\Game");
    Add<ui::Edit>("GroupEdit", ui::Rect{}).SetText("Games");
    Add<ui::CheckBox>("NoIconsCheck", ui::Rect{});
    Add<ui::Label>("FinishedLabel", ui::Rect{});
    auto& readme = Add<ui::CheckBox>("ShowReadmeCheck", ui::Rect{});
    readme.SetVisible(false);
    readme.SetChecked(true);
    Add<ui::RadioButton>("YesRadio", ui::Rect{}).SetVisible(false);
    Add<ui::RadioButton>("NoRadio", ui::Rect{}).SetVisible(false);
    auto& next = Add<ui::Button>("NextButton", ui::Rect{});
    // Next marks the wizard closed by the program, hides it and posts the step message.
    next.onClick = [this, &main] {
      SetClosedByProgram(true);
      Hide();
      main.PostStep();
    };
    auto& cancel = Add<ui::Button>("CancelButton", ui::Rect{});
    // Cancel goes through the main form's close, and so through CloseQuery.
    cancel.onClick = [&main] { main.Close(); };
  }
  // Records the page instead of switching, so tests read which page the finished step chose.
  void SetCurPage(int page) override { this->page = page; }
  int page = 0;
};

struct StepFixture {
  explicit StepFixture(const std::string& script) {
    std::vector<ui::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ui::ParseScript(script, &commands, &error)) << error;
    app = std::make_unique<ui::Application>(std::make_unique<ui::ScriptBackend>(std::move(commands)));
    // The fixture's address keeps transcript names apart between fixtures.
    transcript =
        ::testing::TempDir() + "/steps-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt";
    EXPECT_TRUE(app->Record().Open(transcript, &error));
    // Registered as the setup application and unregistered by the destructor.
    SetSetupApplication(app.get());
    context.Data.Header.AppName = "Bogwaddle III";
    steps.createWizard = [this](SetupContext&, TMainForm& main) {
      auto w = std::make_unique<FakeWizard>(main.App(), main);
      wizard = w.get();
      return std::unique_ptr<TWizardWindow>(std::move(w));
    };
    steps.runInstall = [this](SetupContext&, TMainForm& main) {
      // The fake install shows a progress window that refuses every close and counts it, pumps
      // three messages so a scripted click can land during step 2, then hides it and posts the
      // step message.
      progress = std::make_unique<TSetupChildForm>(main.App(), "InstallForm", 313, 113, &main);
      progress->onCloseQuery = [this] {
        cancelRequests++;
        return false;
      };
      auto& cancel = progress->Add<ui::Button>("CancelButton", ui::Rect{});
      cancel.onClick = [&main] { main.Close(); };
      main.SetProgressWindow(progress.get());
      progress->Show();
      for (int i = 0; i < 3; ++i) main.App().ProcessMessages();
      progress->Hide();
      main.PostStep();
    };
  }
  ~StepFixture() { SetSetupApplication(nullptr); }

  int Run() {
    // Built here, after a test has adjusted context and steps.
    main = std::make_unique<TMainForm>(*app, context, steps);
    main->Show();
    // Posted, so FirstActivate runs inside the message loop.
    app->Post([this] { main->FirstActivate(); });
    try {
      app->Run();
    } catch (const ui::ScriptStop& stop) {
      // A ScriptStop's own code replaces the form's exit code.
      return stop.code;
    }
    return main->ExitCode();
  }
  std::string Transcript() {
    std::ifstream in(transcript);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<ui::Application> app;
  std::string transcript;
  SetupContext context;
  StepEntryPoints steps;
  FakeWizard* wizard = nullptr;
  std::unique_ptr<TSetupChildForm> progress;
  int cancelRequests = 0;
  std::unique_ptr<TMainForm> main;
};

TEST(MainForm, StepsRunWizardInstallFinishedAndEnd) {
  // The first Next ends the wizard and runs the fake install into the finished page; the second
  // ends step 3, and step 4 closes with kExitCompleted.
  StepFixture f("click NextButton\nclick NextButton\n");
  f.context.Data.InfoAfterText = "Thanks";
  f.context.Data.FileEntries.resize(1);
  // {app} expands with the directory read from DirEdit, giving C:\Game\README.TXT.
  f.context.Data.FileEntries[0].DestName = "{app}\\README.TXT";
  f.context.Data.FileEntries[0].Options1 = SetupFileEntry::kIsReadme;
  EXPECT_EQ(f.Run(), kExitCompleted);
  EXPECT_EQ(f.main->Step(), 4);
  EXPECT_EQ(f.main->Caption(), "Setup - Bogwaddle III");
  EXPECT_EQ(f.context.AppDir, "C:\\Game");
  EXPECT_EQ(f.context.GroupName, "Games");
  EXPECT_FALSE(f.context.NoIcons);
  EXPECT_EQ(f.context.ReadmeFile, "C:\\Game\\README.TXT");
  EXPECT_TRUE(f.wizard->Find("ShowReadmeCheck")->Visible());
  EXPECT_EQ(f.wizard->page, 6);  // the information-after page first
}

TEST(MainForm, RestartQuestionOnTheFinishedPage) {
  // YesRadio is set last, so it is checked when step 3 completes and RestartNow is read.
  StepFixture f("click NextButton\nset NoRadio 1\nset YesRadio 1\nclick NextButton\n");
  f.context.NeedsRestart = true;
  EXPECT_EQ(f.Run(), kExitCompleted);
  EXPECT_EQ(
      f.wizard->FindAs<ui::Label>("FinishedLabel")->Caption(),
      "To complete the installation of Bogwaddle III, Setup must restart your computer. Would you like to "
      "restart now?");
  // No information-after text, so the finished page is 7.
  EXPECT_EQ(f.wizard->page, 7);
  EXPECT_TRUE(f.context.RestartNow);
}

TEST(MainForm, CancelBeforeTheInstallAsksTheExitQuestion) {
  // The first Cancel is answered No and setup stays; the second is answered Yes, giving
  // kExitCancelled at step 1.
  StepFixture f("click CancelButton\nmsgbox no\nclick CancelButton\nmsgbox yes\n");
  EXPECT_EQ(f.Run(), kExitCancelled);
  EXPECT_EQ(f.main->Step(), 1);
  const std::string t = f.Transcript();
  const std::string question =
      "msgbox \"Setup is not complete. If you quit now, the program will not be installed.\\r\\n\\r\\nYou "
      "may run "
      "the Setup program again at another time to complete the installation.\\r\\n\\r\\nExit Setup?\" "
      "caption=\"Exit Setup\" kind=confirmation buttons=yes,no default=no -> ";
  EXPECT_EQ(t, question + "no\n" + question + "yes\n");
}

TEST(MainForm, CloseDuringTheInstallGoesToTheProgressWindow) {
  // Cancel during the install reaches the progress window once and is refused; the later Next
  // still finishes.
  StepFixture f("click NextButton\nclick CancelButton\nclick NextButton\n");
  EXPECT_EQ(f.Run(), kExitCompleted);
  EXPECT_EQ(f.cancelRequests, 1);
}

TEST(MainForm, MinimisingHidesChildWindowsAndRestoringSkipsClosedOnes) {
  StepFixture f("minimize\nrestore\nclick NextButton\n");
  // After Install the wizard is hidden and marked closed: the install step ends the script.
  f.steps.runInstall = [&f](SetupContext&, TMainForm& main) {
    EXPECT_TRUE(f.wizard->ClosedByProgram());
    main.App().Minimize();
    main.App().Restore();
    EXPECT_FALSE(f.wizard->Visible());
    main.EndSetup(kExitError);
  };
  EXPECT_EQ(f.Run(), kExitError);
  EXPECT_EQ(f.main->Step(), 2);
}

TEST(MainForm, AboutBoxFromTheMenuOrF1) {
  // The system menu entry and F1 must give the same About box, so the transcript's first two
  // entries are compared.
  StepFixture f("menu About Setup...\nmsgbox ok\nkey F1\nmsgbox ok\nclick CancelButton\nmsgbox yes\n");
  EXPECT_EQ(f.Run(), kExitCancelled);
  const std::string about =
      "msgbox \"Quorvel Setup version 1.11e\\r\\nCopyright (C) 1997-1999 the Quorvel Setup "
      "authors\\r\\n\\r\\n"
      "Quorvel Setup home page:\\r\\nhttps://quorvel.example/setup/\" caption=\"About Setup\" "
      "kind=information "
      "buttons=ok -> ok\n";
  EXPECT_EQ(f.Transcript().substr(0, 2 * about.size()), about + about);
}

TEST(MainForm, ErrorsShowWithTheKindsCaption) {
  StepFixture f("msgbox ok\n");
  // Runs outside the step machine: the error box is answered ok, SilentAbort is swallowed and the
  // loop is ended directly.
  f.app->Post([] {
    try {
      ShowErrorAndAbort("The file SETUP.0 is missing");
    } catch (const SilentAbort&) {
    }
    SetupApplication().Terminate();
  });
  f.app->Run();
  EXPECT_EQ(f.Transcript(),
            "msgbox \"The file SETUP.0 is missing\" caption=\"Error\" kind=error buttons=ok -> ok\n");
}

}  // namespace
}  // namespace setup
