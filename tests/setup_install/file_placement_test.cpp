// File placement and the other per-entry rules of the install run, each on a small setup
// installed in this process: existing files and their questions, files in use, damaged
// data and Retry, read-only files, shared counts, servers, the uninstall names and the
// Add/Remove Programs entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "setup/base/format.h"
#include "setup/core/msg_box.h"
#include "setup/install/install_form.h"
#include "setup/system/system.h"
#include "setup/undo/shared_count.h"
#include "setup/undo/undo_log.h"
#include "tests/setup_install/install_harness.h"
#include "tests/setup_install/product_fixture.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;
using ui::ModalResult;

// Every run is given this path as its application directory, so the files and logs the tests read
// back are all under it.
constexpr const char* kEdgeApp = "C:\\Program Files\\Edge";

// Each test gets a fresh "win98" root with a System opened on it. Install closes that System while
// the in-process run has the root and reopens it afterwards, so system_ must not be held across
// RunSetupInProcess.
class Placement : public ProductTest {
 protected:
  // A setup of a few entries; uninstallable, so that the log shows the records.
  std::string Mini(const std::string& entries, const std::string& setupKeys = "") const {
    // setupKeys is inserted inside the [setup] table before the entries. The entries are followed
    // by the uninstall program's own file entry, so Mini("") is still an installable setup.
    return "[setup]\napp_name = \"Edge\"\napp_ver_name = \"Edge 1\"\ndefault_dir_name = '{pf}\\Edge'\n" +
           setupKeys + "\n" + entries + "\n[[files]]\nsource = \"src/unins\"\nuninstall_program = true\n";
  }
  // The base fixture is set up first; root_ and system_ then rely on its state. ASSERT ends the
  // test if the root cannot be opened.
  void SetUp() override {
    ProductTest::SetUp();
    root_ = MakeRoot("win98");
    std::string error;
    system_ = System::Open(root_, &error);
    ASSERT_TRUE(system_) << error;
  }
  // The System is released before the base teardown runs.
  void TearDown() override {
    system_.reset();
    ProductTest::TearDown();
  }
  // The caller's appDir is always overwritten with kEdgeApp. The error from reopening is not
  // reported, so a failed reopen only shows as a null system_ in later calls.
  InstallRunResult Install(const std::string& script, InstallRunOptions options = {}) {
    Compile(script);
    options.appDir = kEdgeApp;
    system_.reset();  // the run opens the root itself
    InstallRunResult r = RunSetupInProcess(setupDir_, root_, options);
    std::string error;
    system_ = System::Open(root_, &error);
    return r;
  }
  void Put(const std::string& path, const std::string& bytes) {
    // The directory may already exist from an earlier Put or install, so either outcome passes.
    ASSERT_TRUE(system_->files().CreateDirectory(kEdgeApp) || system_->files().DirectoryExists(kEdgeApp));
    ASSERT_TRUE(system_->files().WriteFileAtomically(
        path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}));
  }
  std::string Read(const std::string& path) {
    const auto bytes = system_->files().ReadWholeFile(path);
    // "<missing>" stands for an unreadable file so that tests can compare it like any other
    // content.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
  }
  // Defaults to the log of the first uninstall name.
  std::vector<UndoRecord> LogRecords(const std::string& log = std::string(kEdgeApp) + "\\unins000.dat") {
    const auto bytes = system_->files().ReadWholeFile(log);
    UndoLogContents contents;
    std::string reason;
    // A missing file and a log that does not parse both give an empty list. Callers cannot tell
    // these cases from a log with no records.
    if (!bytes || ParseUndoLog(*bytes, &contents, &reason) != UndoLogStatus::Ok) return {};
    return contents.Records;
  }
  // The records that name `path` first.
  std::vector<UndoRecord> RecordsFor(const std::string& path) {
    std::vector<UndoRecord> found;
    for (const UndoRecord& r : LogRecords())
      if (r.String(0) == path) found.push_back(r);
    return found;
  }

  fs::path root_;
  std::unique_ptr<System> system_;
};

// Answers message boxes from a list, in order, and keeps their texts.
struct Answers {
  // Answers must outlive any run that uses Fn or Options, because the returned function captures
  // this.
  explicit Answers(std::vector<ModalResult> a = {}) : answers(std::move(a)) {}
  std::vector<ModalResult> answers;
  std::vector<std::string> texts;
  std::function<ModalResult(const ui::MessageBoxRequest&)> Fn() {
    // Each request's text is kept, and its index in texts picks the answer. Once the list is used
    // up, every further box is answered kOk.
    return [this](const ui::MessageBoxRequest& r) {
      texts.push_back(r.text);
      const size_t i = texts.size() - 1;
      return i < answers.size() ? answers[i] : ModalResult::kOk;
    };
  }
  // Only the answer function is set; Install fills in appDir, while direct RunSetupInProcess
  // callers must set it themselves.
  InstallRunOptions Options() {
    InstallRunOptions options;
    options.answer = Fn();
    return options;
  }
};

// The INI entry is there only so that the transcript reaches the INI phase, where the gauge is
// read.
TEST_F(Placement, OnlyIfDoesntExistKeepsAnExistingFileUnrecordedButMovesTheGauge) {
  const std::string keep = std::string(kEdgeApp) + "\\KEEP.TXT";
  // The existing file is written before the run, so only_if_doesnt_exist has something to keep.
  Put(keep, "mine");
  const InstallRunResult run =
      Install(Mini("[[files]]\nsource = \"src/README.TXT\"\ndest = '{app}\\KEEP.TXT'\ncopy_mode = "
                   "\"only_if_doesnt_exist\"\n"
                   "[[ini]]\nsection = \"Edge\"\nkey = \"k\"\nvalue = \"v\"\n"));
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  EXPECT_EQ(Read(keep), "mine");
  EXPECT_TRUE(RecordsFor(keep).empty());
  // At the INI phase the gauge has every file's compressed size: MAX - 1000.
  const size_t at = run.transcript.find("status \"Creating INI entries...\"\nprogress ");
  ASSERT_NE(at, std::string::npos) << run.transcript;
  // 42 is the length of the searched text: 7 ("status ") + 25 (the quoted status) + 1 (newline) +
  // 9 ("progress "). The rest of that line is taken as "done/max".
  const std::string line = run.transcript.substr(at + 42, run.transcript.find('\n', at + 42) - at - 42);
  const long done = std::stol(line.substr(0, line.find('/'))),
             max = std::stol(line.substr(line.find('/') + 1));
  EXPECT_EQ(done, max - 1000) << line;
}

// The DLL is placed in the system folder with no shared count in the registry beforehand.
TEST_F(Placement, ASharedFileThatWasThereWithoutACountIsCountedTwice) {
  const std::string dll = "C:\\WINDOWS\\SYSTEM\\QEDGE.DLL";
  Put(dll, "older");
  const InstallRunResult run =
      Install(Mini("[[files]]\nsource = \"src/QSHARED.DLL\"\ndest = '{sys}\\QEDGE.DLL'\nshared_file = true\n"
                   "copy_mode = \"only_if_doesnt_exist\"\n"));
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  EXPECT_EQ(Read(dll), "older");  // kept, but counted
  uint32_t count = 0;
  // The shared count is a DWORD value under the shared-DLL key, named by the file's full path.
  EXPECT_TRUE(system_->registry().QueryDword(kHkeyLocalMachine, kSharedDllsKey, dll, &count));
  EXPECT_EQ(count, 2u);
  const auto records = RecordsFor(dll);
  ASSERT_EQ(records.size(), 1u);
  // The only record for the kept DLL carries just the shared flag, so uninstall treats it as a
  // counted file.
  EXPECT_EQ(records[0].RecordFlags, undo_flags::kShared);
}

// The entry stamps a fixed version and time, so a second install over the first sees an identical
// file.
TEST_F(Placement, TheSameVersionAndTimeIsSkippedAndALaterTimeAsks) {
  const std::string entry =
      "[[files]]\nsource = \"src/README.TXT\"\ndest = '{app}\\VER.TXT'\nversion = \"1.2.0.0\"\n"
      "stamp_version = true\ncompare_time_stamp = true\ntime = 1998-06-01T12:00:00\n";
  ASSERT_EQ(Install(Mini(entry)).exitCode, 0);
  const std::string file = std::string(kEdgeApp) + "\\VER.TXT";
  ASSERT_NE(Read(file), "<missing>");

  // Installed again over itself: same version, same time, nothing asked.
  const auto time = system_->files().GetLastWriteTime(file);
  ASSERT_TRUE(time);
  Answers quiet;
  ASSERT_EQ(Install(Mini(entry), quiet.Options()).exitCode, 0);
  // The streamed front() is evaluated only when the expectation fails, which means texts is
  // non-empty.
  EXPECT_TRUE(quiet.texts.empty()) << quiet.texts.front();

  // The existing copy one hour later: "keep the existing file?" No replaces it.
  ASSERT_TRUE(system_->files().SetLastWriteTime(file, *time + 36000000000ull));
  Answers ask({ModalResult::kNo});
  ASSERT_EQ(Install(Mini(entry), ask.Options()).exitCode, 0);
  ASSERT_EQ(ask.texts.size(), 1u);
  EXPECT_EQ(ask.texts[0], file +
                              "\r\n\r\nExisting file is newer than the one Setup is trying to install. It is "
                              "recommended that you keep the existing file.\r\n\r\nDo you want to keep the "
                              "existing file?");
  // Answering No replaced the file, and the replacement carries the stamped time again. That is
  // the time read after the first install, not the shifted one.
  EXPECT_EQ(system_->files().GetLastWriteTime(file), time);
}

TEST_F(Placement, ANewerVersionIsKeptOnYesAndSkippedSilentlyWhenAlwaysSkipping) {
  const std::string file = std::string(kEdgeApp) + "\\NEW.DLL";
  // The version block makes the existing file report version 2, which is newer than the entry's
  // 1.0.0.0.
  const std::vector<uint8_t> block = MakeVersionBlock({0x00020000, 0});
  const std::string newer = "newer" + std::string(block.begin(), block.end());
  // The file is rewritten before each mode, so both modes start from the same newer file.
  for (const char* mode : {"normal", "always_skip_if_same_or_older"}) {
    Put(file, newer);
    Answers answers({ModalResult::kYes});
    const InstallRunResult run = Install(
        Mini(std::string("[[files]]\nsource = \"src/QSHARED.DLL\"\ndest = '{app}\\NEW.DLL'\nversion = "
                         "\"1.0.0.0\"\ncopy_mode = \"") +
             mode + "\"\n"),
        answers.Options());
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Read(file), newer) << mode;
    // In normal mode one question is asked and Yes keeps the file. The always-skip mode keeps it
    // without asking anything.
    EXPECT_EQ(answers.texts.size(), std::string(mode) == "normal" ? 1u : 0u) << mode;
  }
}

TEST_F(Placement, ConfirmOverwriteAndReadOnlyFilesAsk) {
  const std::string file = std::string(kEdgeApp) + "\\ASK.TXT";
  const std::string entry =
      "[[files]]\nsource = \"src/README.TXT\"\ndest = '{app}\\ASK.TXT'\nconfirm_overwrite = true\n";
  // answers are given in order: the overwrite question first, then the read-only question if the
  // file is read-only. replaced says whether the file no longer holds "mine".
  struct Case {
    std::vector<ModalResult> answers;
    bool readOnly;
    bool replaced;
  } cases[] = {
      {{ModalResult::kNo}, false, false},
      {{ModalResult::kYes}, false, true},
      {{ModalResult::kYes, ModalResult::kIgnore}, true, false},
      {{ModalResult::kYes, ModalResult::kRetry}, true, true},
  };
  for (const Case& c : cases) {
    // The read-only attribute left by an earlier case is cleared first, or Put could not rewrite
    // the file.
    if (system_->files().FileExists(file)) system_->files().SetFileAttributes(file, 0);
    Put(file, "mine");
    if (c.readOnly) {
      ASSERT_TRUE(system_->files().SetFileAttributes(file, kFileAttributeReadOnly));
    }
    Answers answers(c.answers);
    ASSERT_EQ(Install(Mini(entry), answers.Options()).exitCode, 0);
    // The streamed size and flag identify which case failed.
    EXPECT_EQ(Read(file) != "mine", c.replaced) << c.answers.size() << c.readOnly;
    // The number of boxes shown must equal the number of scripted answers, so no extra or missing
    // question goes unnoticed.
    ASSERT_EQ(answers.texts.size(), c.answers.size());
    EXPECT_EQ(answers.texts[0],
              file + "\r\n\r\nThe file already exists.\r\n\r\nWould you like Setup to overwrite it?");
    if (c.readOnly) {
      EXPECT_EQ(answers.texts[1],
                file +
                    "\r\n\r\nThe existing file is marked as read-only.\r\n\r\nClick Retry to remove "
                    "the read-only attribute and try again, Ignore to skip this file, or Abort to "
                    "cancel installation.");
    }
  }
}

TEST_F(Placement, AFileInUseWithoutRestartReplaceOffersRetryIgnoreAbort) {
  const std::string file = std::string(kEdgeApp) + "\\USED.DLL";
  Put(file, "in use");
  // The open handle stays alive through the whole run, so deleting the existing file fails with a
  // sharing violation. It is released at lock.reset() before the checks.
  auto lock = system_->files().OpenForReading(file);  // another program has it open
  ASSERT_TRUE(lock);
  Answers answers({ModalResult::kIgnore});
  const InstallRunResult run =
      Install(Mini("[[files]]\nsource = \"src/QSHARED.DLL\"\ndest = '{app}\\USED.DLL'\n"), answers.Options());
  lock.reset();
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0],
            file + "\r\n\r\nAn error occured while trying to delete the existing file.\r\n\r\n" +
                SystemErrorMessage(kErrorSharingViolation) +
                "\r\n\r\nClick Retry to try again, Ignore to skip this file (not recommended), or "
                "Abort to cancel installation.");
  EXPECT_EQ(Read(file), "in use");
  // Nothing is left beside it.
  const auto temps = system_->files().FindFiles(std::string(kEdgeApp) + "\\qs-*.tmp");
  ASSERT_TRUE(temps);
  EXPECT_TRUE(temps->empty());
}

// A replacement that fails at any of its changes (the temporary file made, written and
// dated, its attributes, the rename, and every change after it) and is answered Abort
// (the install rolls back; a file replaced stays replaced) or Ignore (the file is skipped):
// the destination holds the old file or the new one, whole, never nothing.
TEST_F(Placement, AFailedReplaceKeepsTheOldFileAtEveryStep) {
  const std::string file = std::string(kEdgeApp) + "\\OLD.DLL";
  const std::string script = Mini(
      "[[files]]\nsource = \"src/QSHARED.DLL\"\ndest = '{app}\\OLD.DLL'\ncopy_mode = \"always_overwrite\"\n"
      "attributes = [\"hidden\"]\n");
  // pristine names root_ itself. It holds the old DLL after Put, and every run below works on a
  // copy of it so that root_ is never changed by a run.
  const fs::path pristine = root_;
  Put(file, "old library");
  // The System is closed before copying so the root is not open while it is copied.
  system_.reset();
  const fs::path full = CopyRoot(pristine, "full");
  Compile(script);
  InstallRunOptions options;
  options.appDir = kEdgeApp;
  // This run has no failure injected. Its installChanges gives the number of changes to fail at
  // one by one, and its result gives the bytes of the new DLL.
  const InstallRunResult whole = RunSetupInProcess(setupDir_, full, options);
  ASSERT_EQ(whole.exitCode, 0) << whole.transcript;
  const std::string newBytes = ReadHostFile(HostPath(full, file));
  ASSERT_NE(newBytes, "old library");

  struct Case {
    const char* name;
    ModalResult answer;
  };
  const Case cases[] = {{"abort", ModalResult::kAbort}, {"ignore", ModalResult::kIgnore}};
  int kept = 0, replaced = 0;  // failed runs that left the old file, the new one
  for (const Case& c : cases) {
    // Every change from the first to the last gets its own fresh copy of the pristine root, with
    // failAt set to that change.
    for (uint64_t n = 1; n <= whole.installChanges; ++n) {
      SCOPED_TRACE(std::string(c.name) + " at change " + std::to_string(n));
      const fs::path root = CopyRoot(pristine, "root-" + std::string(c.name) + std::to_string(n));
      Answers answers({c.answer});
      options.answer = answers.Fn();
      options.failAt = n;
      const InstallRunResult run = RunSetupInProcess(setupDir_, root, options);
      const fs::path host = HostPath(root, file);
      // The host file is read directly, because no System is open on these copies.
      const std::string now = fs::exists(host) ? ReadHostFile(host) : "<missing>";
      EXPECT_TRUE(now == "old library" || now == newBytes) << now << "\n" << run.transcript;
      // Only runs whose failure showed count, that is a non-zero exit or a question asked. Each
      // such run counts as replaced or kept by the bytes it left.
      if (run.exitCode != 0 || !answers.texts.empty()) ++(now == newBytes ? replaced : kept);
      // Each copy is removed after its run, so at most one failed root exists at a time.
      fs::remove_all(root);
    }
  }
  // Failures before the rename (and the rename's own) keep the old file; later ones, the new.
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
}

TEST_F(Placement, RetryAfterDamagedDataPutsTheGaugeBackToWhereTheFileBegan) {
  // BIG.DAT is the first file and runs on into SETUP.2, whose data is damaged.
  Compile(Mini("[[files]]\nsource = \"src/BIG.DAT\"\ndest_dir = '{app}'\n", "") +
          "\n[output]\ndisk_size = 16384\n");
  std::string disk2 = ReadHostFile(setupDir_ / "SETUP.2");
  // The file must be longer than 200 bytes for the inverted range at bytes 100 to 199 to lie
  // inside it.
  ASSERT_GT(disk2.size(), 200u);
  // Bitwise NOT of each byte in the range damages the data without changing the file's length.
  for (size_t i = 100; i < 200; ++i) disk2[i] = static_cast<char>(~disk2[i]);
  WriteHostFile(setupDir_ / "SETUP.2", disk2);

  std::vector<int64_t> gaugeAtPrompt;
  Answers answers({ModalResult::kRetry, ModalResult::kIgnore});
  auto answer = answers.Fn();
  InstallRunOptions options;
  options.appDir = kEdgeApp;
  // At each prompt, the gauge of every open install form is recorded before the scripted answer is
  // given.
  options.answer = [&](const ui::MessageBoxRequest& r) {
    for (ui::Form* f : SetupApplication().Forms())
      if (auto* form = dynamic_cast<TInstallForm*>(f)) gaugeAtPrompt.push_back(form->GaugePosition());
    return answer(r);
  };
  system_.reset();
  const InstallRunResult run = RunSetupInProcess(setupDir_, root_, options);
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  ASSERT_EQ(answers.texts.size(), 2u);
  EXPECT_NE(
      answers.texts[0].find("\r\n\r\nAn error occured while trying to copy a file.\r\n\r\nThe source file is "
                            "corrupted\r\n\r\n"),
      std::string::npos)
      << answers.texts[0];
  // Both prompts, the first one and the one after Retry, see the gauge at 0. Because BIG.DAT is
  // the first file, Retry took the gauge back to where that file began.
  EXPECT_EQ(gaugeAtPrompt, (std::vector<int64_t>{0, 0}));
}

TEST_F(Placement, TheUninstallProgramTakesTheFirstFreeNameUpToUnins999) {
  // Data files unins000 to unins998 are taken, 999 names in all, which leaves only unins999.
  for (int n = 0; n < 999; ++n) Put(std::string(kEdgeApp) + "\\" + Format("unins%.3d.dat", n), "");
  ASSERT_EQ(Install(Mini("")).exitCode, 0);
  EXPECT_TRUE(system_->files().FileExists(std::string(kEdgeApp) + "\\unins999.exe"));
  EXPECT_FALSE(LogRecords(std::string(kEdgeApp) + "\\unins999.dat").empty());

  // With unins999 taken too there is no name left.
  const InstallRunResult full = Install(Mini(""));
  // With all 1000 names taken, the run ends with exit code 1 and the "too many files" message.
  EXPECT_EQ(full.exitCode, 1);
  ASSERT_FALSE(full.messageBoxes.empty());
  EXPECT_NE(
      full.messageBoxes[0].find("Unable to create a file in the destination directory because it contains "
                                "too many files."),
      std::string::npos)
      << full.messageBoxes[0];
}

TEST_F(Placement, AddRemoveProgramsEntriesAreNumberedOrReplaced) {
  // The test creates entries with suffixes 1 and 2, so a numbering install must pick 3.
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Edge 1_qs";
  for (const char* n : {"1", "2"})
    ASSERT_EQ(system_->registry().WriteString(kHkeyLocalMachine, key + n, "Old", "x"), 0);
  ASSERT_EQ(Install(Mini("")).exitCode, 0);
  EXPECT_TRUE(system_->registry().KeyExists(kHkeyLocalMachine, key + "3"));

  // With overwrite on, entries 2 and 3 are removed and entry 1 is rewritten without its old
  // values. The second install used unins001 because unins000 was already taken by the first.
  ASSERT_EQ(Install(Mini("", "overwrite_uninst_reg_entries = true\n")).exitCode, 0);
  EXPECT_FALSE(system_->registry().KeyExists(kHkeyLocalMachine, key + "2"));
  EXPECT_FALSE(system_->registry().KeyExists(kHkeyLocalMachine, key + "3"));
  EXPECT_FALSE(system_->registry().ValueExists(kHkeyLocalMachine, key + "1", "Old"));
  std::string value;
  EXPECT_TRUE(system_->registry().QueryString(kHkeyLocalMachine, key + "1", "UninstallString", &value));
  EXPECT_EQ(value, "\"C:\\Program Files\\Edge\\unins001.exe\"");
}

TEST_F(Placement, AFileThatIsNoLibraryCannotBeRegistered) {
  Answers answers({ModalResult::kIgnore});
  // QSHARED.DLL is placed under a DLL name, but the test expects loading it as a library to fail.
  const InstallRunResult run = Install(
      Mini("[[files]]\nsource = \"src/QSHARED.DLL\"\ndest = '{app}\\NOTALIB.DLL'\nregister_server = true\n"),
      answers.Options());
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0],
            std::string(kEdgeApp) +
                "\\NOTALIB.DLL\r\nUnable to register the DLL/OCX. (LoadLibrary failed; code 193)"
                "\r\n\r\nClick Retry to try again, Ignore to proceed anyway (not recommended), or "
                "Abort to cancel installation.");
  const auto records = RecordsFor(std::string(kEdgeApp) + "\\NOTALIB.DLL");
  ASSERT_EQ(records.size(), 1u);
  // Even after Ignore, the record is flagged as a registered server.
  EXPECT_EQ(records[0].RecordFlags, undo_flags::kRegisteredServer);
}

TEST_F(Placement, DwordAndBinaryDataAreBytesNotText) {
  // Bytes that look like constants: 7b 7c 7d 00 ("{|}") and "{app}{|}".
  const InstallRunResult run =
      Install(Mini("[[registry]]\nroot = \"HKCU\"\nsubkey = 'Software\\Edge'\nvalue_name = \"Word\"\n"
                   "value_type = \"dword\"\nvalue_data = 8223867\n"
                   "[[registry]]\nroot = \"HKCU\"\nsubkey = 'Software\\Edge'\nvalue_name = \"Bytes\"\n"
                   "value_type = \"binary\"\nvalue_data = \"7b 61 70 70 7d 7b 7c 7d\"\n"
                   "[[registry]]\nroot = \"HKCU\"\nsubkey = 'Software\\Edge'\nvalue_name = \"Text\"\n"
                   "value_type = \"string\"\nvalue_data = '{app}'\n"));
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  EXPECT_TRUE(run.messageBoxes.empty()) << run.transcript;
  Registry& reg = system_->registry();
  RegKey key;
  ASSERT_EQ(reg.OpenKey(RegKey(kHkeyCurrentUser), "Software\\Edge", kKeyQueryValue, &key), 0);
  uint32_t type = 0;
  std::vector<uint8_t> data;
  ASSERT_EQ(reg.QueryValue(key, "Word", &type, &data), 0);
  EXPECT_EQ(type, kRegDword);
  EXPECT_EQ(data, (std::vector<uint8_t>{0x7b, 0x7c, 0x7d, 0x00}));
  ASSERT_EQ(reg.QueryValue(key, "Bytes", &type, &data), 0);
  EXPECT_EQ(type, kRegBinary);
  // The binary bytes spell "{app}{|}" and are stored as they are, with no constant expanded.
  EXPECT_EQ(std::string(data.begin(), data.end()), "{app}{|}");
  ASSERT_EQ(reg.QueryValue(key, "Text", &type, &data), 0);
  // The string value has {app} expanded and is stored with its terminating NUL.
  EXPECT_EQ(std::string(data.begin(), data.end()), std::string(kEdgeApp) + '\0');
}

TEST_F(Placement, TheSetupFolderIsAWriteProtectedCdRom) {
  // Sorted file names of the setup folder, so the listings taken before and after the run compare
  // regardless of directory order.
  const auto setupFiles = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(setupDir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  Compile(
      Mini("[[install_delete]]\nname = '{src}\\*'\n"
           "[[files]]\nsource = \"src/README.TXT\"\ndest = '{src}\\x.txt'\n"));
  const std::vector<std::string> before = setupFiles();
  Answers answers({ModalResult::kIgnore});
  InstallRunOptions options = answers.Options();
  options.appDir = kEdgeApp;
  system_.reset();
  const InstallRunResult run = RunSetupInProcess(setupDir_, root_, options);
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  // The setup folder is unchanged after the run. The install_delete entry shows no question, since
  // the only text is the file's.
  EXPECT_EQ(setupFiles(), before);
  // The file's own Retry/Ignore/Abort question, with the error of a write-protected medium.
  ASSERT_EQ(answers.texts.size(), 1u) << run.transcript;
  EXPECT_EQ(answers.texts[0],
            "D:\\x.txt\r\n\r\nAn error occured while trying to create a file in the destination "
            "directory.\r\n\r\nThe media is write protected.\r\n\r\nClick Retry to try again, Ignore to skip "
            "this file (not recommended), or Abort to cancel installation.");
}

#ifdef B3_TEST_SERVER
TEST_F(Placement, AServerIsRegisteredWhenItIsPlaced) {
  // The test server library is copied into the sources under the name that the entry installs.
  fs::copy_file(B3_TEST_SERVER, dir_ / "src" / "server.so");
  const std::string log = (dir_ / "server.log").string();
  ::setenv("QSETUP_TEST_SERVER_LOG", log.c_str(), 1);
  const InstallRunResult run = Install(
      Mini("[[files]]\nsource = \"src/server.so\"\ndest = '{app}\\SERVER.DLL'\nregister_server = true\n"));
  ::unsetenv("QSETUP_TEST_SERVER_LOG");
  ASSERT_EQ(run.exitCode, 0) << run.transcript;
  // Exactly one "register" line shows that the server was registered once.
  EXPECT_EQ(ReadHostFile(log), "register\n");
}
#endif

}  // namespace
}  // namespace setup::testing
