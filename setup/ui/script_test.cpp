/*
 * Tests the script parser and ScriptBackend end to end. Parse and ParseError wrap ParseScript in
 * expectations. Fixture builds an Application on a ScriptBackend, opens a transcript file and lays
 * out a wizard-like form. Each test installs handlers, shows the form and runs the loop, either
 * until a handler calls Terminate or until the ScriptStop that RunExpectingStop catches.
 */
#include "setup/ui/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "setup/ui/application.h"

namespace setup::ui {
namespace {

// Returns whatever was parsed even on failure, while the EXPECT reports the error text.
std::vector<ScriptCommand> Parse(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(ParseScript(text, &commands, &error)) << error;
  return commands;
}

std::string ParseError(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(ParseScript(text, &commands, &error));
  return error;
}

TEST(ParseScript, CommandsValuesQuotesAndComments) {
  const auto c = Parse(
      "# a comment\n"
      "\n"
      "click NextButton\r\n"
      "set DirEdit C:\\Program Files\\Game\n"
      "set GroupEdit \"  spaced \\\"name\\\" \"\n"
      "set DirEdit \"\"\n"
      "msgbox yes\n"
      "disk D:\\DISK2\n"
      "wait 3\n"
      "key Enter WizardForm\n"
      "close\n"
      "set DirEdit C:\\Caf\xC3\xA9\n");
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].verb, "click");
  EXPECT_EQ(c[0].name, "NextButton");
  EXPECT_EQ(c[0].line, 3);
  // Unquoted values keep their inner spaces and backslashes literally.
  EXPECT_EQ(c[1].value, "C:\\Program Files\\Game");
  EXPECT_EQ(c[2].value, "  spaced \"name\" ");
  EXPECT_EQ(c[3].value, "");
  EXPECT_EQ(c[4].name, "yes");
  EXPECT_EQ(c[5].verb, "disk");
  EXPECT_EQ(c[5].value, "D:\\DISK2");
  // key Enter WizardForm puts the key in name and the form in value.
  EXPECT_EQ(c[7].value, "WizardForm");
  EXPECT_EQ(c[8].name, "");
  // The two UTF-8 bytes of the accented letter become a single byte.
  EXPECT_EQ(c[9].value, "C:\\Caf\xE9");  // Windows-1252 inside the program
}

TEST(ParseScript, MalformedLinesNameTheirLine) {
  EXPECT_NE(ParseError("click\n").find("line 1"), std::string::npos);
  EXPECT_NE(ParseError("click A\nmsgbox maybe\n").find("line 2"), std::string::npos);
  EXPECT_NE(ParseError("set DirEdit\n").find("value is missing"), std::string::npos);
  EXPECT_NE(ParseError("set DirEdit \"open\n").find("not closed"), std::string::npos);
  EXPECT_NE(ParseError("Click A\n").find("not a command"), std::string::npos);
  EXPECT_NE(ParseError("wait x\n").find("number"), std::string::npos);
  EXPECT_NE(ParseError("key Banana\n").find("unknown key"), std::string::npos);
}

// A small program: a modeless form with an edit, a check box, two radio buttons and
// buttons, as the wizard will have them.
struct Fixture {
  explicit Fixture(const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ParseScript(script, &commands, &error)) << error;
    auto backend = std::make_unique<ScriptBackend>(std::move(commands));
    script_ = backend.get();
    app = std::make_unique<Application>(std::move(backend));
    // The fixture's address keeps the transcript name distinct among fixtures that are alive at
    // the same time.
    path =
        ::testing::TempDir() + "/ui-transcript-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt";
    // Transcript reads back what the application records here, which the message box, modal and
    // dump tests check.
    EXPECT_TRUE(app->Record().Open(path, &error)) << error;
    form = std::make_unique<Form>(*app, "WizardForm", 409, 289);
    form->SetCaption("Welcome");
    edit = &form->Add<Edit>("DirEdit", Rect{16, 40, 249, 21});
    edit->SetMaxLength(255);
    check = &form->Add<CheckBox>("NoIconsCheck", Rect{8, 200, 265, 17});
    yes = &form->Add<RadioButton>("YesRadio", Rect{8, 64, 265, 17});
    no = &form->Add<RadioButton>("NoRadio", Rect{8, 88, 265, 17});
    next = &form->Add<Button>("NextButton", Rect{241, 257, 75, 23});
    next->SetDefault(true);
    cancel = &form->Add<Button>("CancelButton", Rect{326, 257, 75, 23});
    cancel->SetCancel(true);
  }
  std::string Transcript() {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ScriptStop RunExpectingStop() {
    try {
      app->Run();
    } catch (const ScriptStop& stop) {
      return stop;
    }
    ADD_FAILURE() << "the run did not stop";
    return {};
  }

  std::unique_ptr<Application> app;
  ScriptBackend* script_ = nullptr;
  std::string path;
  std::unique_ptr<Form> form;
  Edit* edit;
  CheckBox* check;
  RadioButton* yes;
  RadioButton* no;
  Button* next;
  Button* cancel;
};

TEST(ScriptBackend, ClicksAndValuesReachTheControls) {
  Fixture f(
      "set DirEdit C:\\Apps\\Game\n"
      "set NoIconsCheck 1\n"
      "set NoRadio 1\n"
      "click NextButton\n");
  // The run returns only because the NextButton handler terminates; without that, the end of the
  // script would stop it with kExitScriptEnded.
  int changes = 0, checkClicks = 0, nextClicks = 0;
  f.edit->onChange = [&] { ++changes; };
  f.check->onClick = [&] { ++checkClicks; };
  f.next->onClick = [&] {
    ++nextClicks;
    f.app->Terminate();
  };
  f.yes->SetChecked(true);
  f.form->Show();
  f.app->Run();
  EXPECT_EQ(f.edit->Text(), "C:\\Apps\\Game");
  // One set gives one change notification, and setting the check box counts as one click.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(f.check->Checked());
  EXPECT_EQ(checkClicks, 1);
  EXPECT_TRUE(f.no->Checked());
  EXPECT_FALSE(f.yes->Checked());  // one group
  EXPECT_EQ(nextClicks, 1);
}

TEST(ScriptBackend, ScriptEndWhileWaitingForAClickEndsWithCode4) {
  // The click uses up the script, and the next wait for input finds nothing with no modal form
  // open, which gives the ended code.
  Fixture f("click NextButton\n");
  f.form->Show();
  const ScriptStop stop = f.RunExpectingStop();
  EXPECT_EQ(stop.code, kExitScriptEnded);
}

TEST(ScriptBackend, HiddenDisabledOrMissingControlsStopTheScript) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"click YesRadio\n", "not visible"},
      {"click CancelButton\n", "disabled"},
      {"click BackButton\n", "no window that takes input has a control BackButton"},
      {"set NextButton 1\n", "takes no value"},
      {"set NoIconsCheck maybe\n", "takes 1 or 0"},
      {"msgbox ok\n", "no message box is open"},
      {"disk C:\\\n", "no window waits for \"disk\""},
  };
  for (const auto& c : cases) {
    Fixture f(c.script);
    // Each case gets a fresh fixture with YesRadio hidden and CancelButton disabled, so Resolve
    // can report which of the two it met.
    f.yes->SetVisible(false);
    f.cancel->SetEnabled(false);
    f.form->Show();
    const ScriptStop stop = f.RunExpectingStop();
    EXPECT_EQ(stop.code, kExitScriptError) << c.script;
    EXPECT_NE(stop.reason.find(c.reason), std::string::npos) << stop.reason;
  }
}

TEST(ScriptBackend, MessageBoxesTakeTheNextAnswerAndAreRecorded) {
  // The first command opens the box, and ShowMessageBox takes msgbox no straight away.
  Fixture f("click NextButton\nmsgbox no\n");
  ModalResult answer = ModalResult::kNone;
  f.next->onClick = [&] {
    MessageBoxRequest r;
    r.text = "Setup is not complete.\r\n\r\nExit \"Setup\"? C:\\";
    r.caption = "Exit Setup";
    r.kind = MsgKind::kConfirmation;
    r.buttons = MsgButtons::kYesNo;
    r.defaultButton = 1;
    answer = f.app->MessageBox(r);
    f.app->Terminate();
  };
  f.form->Show();
  f.app->Run();
  EXPECT_EQ(answer, ModalResult::kNo);
  // default=no follows from defaultButton 1 indexing yes,no; the text's CR, LF, quotes and
  // backslash appear escaped on one line.
  EXPECT_EQ(f.Transcript(),
            "msgbox \"Setup is not complete.\\r\\n\\r\\nExit \\\"Setup\\\"? C:\\\\\" caption=\"Exit Setup\" "
            "kind=confirmation buttons=yes,no default=no -> no\n");
}

TEST(ScriptBackend, UnansweredOrWronglyAnsweredMessageBoxStopsWithCode3) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"click NextButton\n", "the script ended before the message box \"Disk full\""},
      {"click NextButton\nclick CancelButton\n", "does not answer the message box \"Disk full\""},
      {"click NextButton\nmsgbox yes\n", "\"yes\" is not a button of the message box"},
  };
  // The box offers abort, retry and ignore; the cases are no next command, a click instead of an
  // answer, and a button the box lacks.
  for (const auto& c : cases) {
    Fixture f(c.script);
    f.next->onClick = [&] {
      MessageBoxRequest r;
      r.text = "Disk full";
      r.buttons = MsgButtons::kAbortRetryIgnore;
      f.app->MessageBox(r);
    };
    f.form->Show();
    const ScriptStop stop = f.RunExpectingStop();
    EXPECT_EQ(stop.code, kExitScriptError);
    EXPECT_NE(stop.reason.find(c.reason), std::string::npos) << stop.reason;
  }
}

// A modal form that takes `disk PATH|cancel`, as the next-disk prompt does.
TEST(ScriptBackend, ModalFormsTakeTheirOwnAnswersAndNothingElse) {
  // Runs once with the disk answer and once with a second click while the prompt is modal.
  for (const bool answered : {true, false}) {
    Fixture f(answered ? "click NextButton\ndisk D:\\DISK2\n" : "click NextButton\nclick NextButton\n");
    Form prompt(*f.app, "NewDiskForm", 300, 150, f.form.get());
    prompt.SetCaption("Setup Needs the Next Disk");
    auto& path = prompt.Add<Edit>("PathEdit", Rect{8, 80, 200, 21});
    prompt.SetScriptAnswer({"disk", [&](const std::string& arg, std::string*) {
                              // disk cancel returns whatever prompt.Close returns; any other
                              // argument fills PathEdit and ends the prompt with kOk.
                              if (arg == "cancel") return prompt.Close();
                              path.SetText(arg);
                              prompt.SetModalResult(ModalResult::kOk);
                              return true;
                            }});
    ModalResult result = ModalResult::kNone;
    f.next->onClick = [&] {
      result = prompt.ShowModal();
      f.app->Terminate();
    };
    f.form->Show();
    if (answered) {
      f.app->Run();
      EXPECT_EQ(result, ModalResult::kOk);
      EXPECT_EQ(path.Text(), "D:\\DISK2");
      EXPECT_FALSE(prompt.Visible());
      EXPECT_EQ(f.Transcript(), "modal NewDiskForm \"Setup Needs the Next Disk\"\nend NewDiskForm -> ok\n");
    } else {
      // The second click names NextButton while NewDiskForm is modal, so Resolve reports the
      // unanswered modal.
      const ScriptStop stop = f.RunExpectingStop();
      EXPECT_EQ(stop.code, kExitScriptError);
      EXPECT_NE(
          stop.reason.find("does not answer the modal window NewDiskForm \"Setup Needs the Next Disk\""),
          std::string::npos)
          << stop.reason;
    }
  }
}

// A long operation: commands wait until their control is there, `wait N` lets N rounds
// of message processing pass first.
TEST(ScriptBackend, LongOperationsTakeOnlyCommandsTheirWindowsCanUse) {
  // The first click runs while the loop blocks and starts the progress loop. Polls 0 to 2 count
  // down wait 3, and poll 3 clicks the progress form's CancelButton, which ends the loop. The last
  // click waits until the wizard is shown again.
  Fixture f("click NextButton\nwait 3\nclick CancelButton\nclick NextButton\n");
  Form progress(*f.app, "InstallForm", 313, 113, f.form.get());
  auto& progressCancel = progress.Add<Button>("CancelButton", Rect{119, 80, 75, 23});
  int roundsBeforeCancel = -1;
  int nextClicks = 0;
  bool cancelled = false;
  progressCancel.onClick = [&] { cancelled = true; };
  f.next->onClick = [&] {
    if (++nextClicks == 2) return f.app->Terminate();
    f.form->Hide();
    progress.Show();
    for (int round = 0; round < 10 && !cancelled; ++round) {
      f.app->ProcessMessages();
      if (cancelled) roundsBeforeCancel = round;
    }
    progress.Hide();
    f.form->Show();
  };
  f.form->Show();
  f.app->Run();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(roundsBeforeCancel, 3);  // three rounds waited, the fourth took the click
  EXPECT_EQ(nextClicks, 2);          // the second NextButton waited for the wizard
}

TEST(ScriptBackend, KeysReachDefaultAndCancelButtons) {
  // Enter reaches the default NextButton and Escape the cancel CancelButton, whose handler
  // terminates the run.
  Fixture f("key Enter\nkey Escape\n");
  int next = 0, cancel = 0;
  f.next->onClick = [&] { ++next; };
  f.cancel->onClick = [&] {
    ++cancel;
    f.app->Terminate();
  };
  f.form->Show();
  f.app->Run();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(cancel, 1);
}

TEST(ScriptBackend, ErrorsInHandlersGoToTheApplicationsHandler) {
  Fixture f("click NextButton\nclick CancelButton\n");
  std::string shown;
  f.app->onException = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      shown = ex.what();
    }
  };
  // The exception from the click handler reaches onException, and the run goes on to the second
  // command.
  f.next->onClick = [] { throw std::runtime_error("boom"); };
  f.cancel->onClick = [&] { f.app->Terminate(); };
  f.form->Show();
  f.app->Run();
  EXPECT_EQ(shown, "boom");
}

TEST(ScriptBackend, DumpListsTheControls) {
  Fixture f("set DirEdit C:\\X\ndump WizardForm\nclick NextButton\n");
  f.next->onClick = [&] { f.app->Terminate(); };
  // YesRadio is hidden, so its line shows visible=0; SetFocus gives DirEdit focus=1, and the set
  // before dump shows in its text.
  f.yes->SetVisible(false);
  f.form->Show();
  f.edit->SetFocus();
  f.app->Run();
  const std::string t = f.Transcript();
  EXPECT_NE(t.find("form WizardForm visible=1 modal=0 caption=\"Welcome\"\n"), std::string::npos) << t;
  EXPECT_NE(t.find("control DirEdit kind=edit visible=1 enabled=1 focus=1 text=\"C:\\\\X\"\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("control YesRadio kind=radio visible=0 enabled=1 checked=0\n"), std::string::npos) << t;
}

}  // namespace
}  // namespace setup::ui
