/*
 * Creates, opens and saves a System kept in a root folder. Create makes the folder, refuses a root
 * that already has system.ini, lays it out with Build and then reopens it with Open. Load parses
 * system.ini into the profile, the drive table and the environment, constructs every part around
 * *this, and opens registry.db last. SaveConfiguration writes the same keys back so that Load can
 * read them again. Every change passes through BeginChange, which counts it and applies the fail
 * and kill injections. The cut-point counters are file-level globals shared by every System in the
 * process.
 */
#include "setup/system/system.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/system/cut_point.h"
#include "setup/system/ini_document.h"

namespace setup {

namespace {

// The kill injection (cut_point.h): the cut point to die at, those passed, the signal.
uint64_t kill_at_cut = 0;
uint64_t cuts_passed = 0;
// SIGKILL is the default. QSETUP_KILL_SIGNAL replaces it, but only for the cut-point kill.
int kill_signal = SIGKILL;

// kFixed and any kind not listed here are written as "fixed", which DriveKindFromName reads back
// as kFixed.
const char* DriveKindName(DriveKind kind) {
  switch (kind) {
    case DriveKind::kRemovable: return "removable";
    case DriveKind::kNetwork: return "network";
    case DriveKind::kCdRom: return "cdrom";
    case DriveKind::kRamDisk: return "ramdisk";
    default: return "fixed";
  }
}

// Names are matched without regard to case, and any unknown name becomes a fixed drive.
DriveKind DriveKindFromName(const std::string& name) {
  if (SameText(name, "removable")) return DriveKind::kRemovable;
  if (SameText(name, "network")) return DriveKind::kNetwork;
  if (SameText(name, "cdrom")) return DriveKind::kCdRom;
  if (SameText(name, "ramdisk")) return DriveKind::kRamDisk;
  return DriveKind::kFixed;
}

bool ReadText(const std::filesystem::path& file, std::string* text) {
  // The file is read in binary mode, so CRLF line ends reach the INI parser unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// An absent key gives the default. A present value counts as true only if it is "1", "yes" or
// "true", so "0", "no" and "" all read as false.
bool ParseFlag(const std::optional<std::string>& v, bool def) {
  if (!v) return def;
  return *v == "1" || SameText(*v, "yes") || SameText(*v, "true");
}

std::optional<uint64_t> ParseNumber(const std::optional<std::string>& v) {
  if (!v || v->empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v->c_str(), &end, 10);
  // Only plain decimal numbers pass: "4096" gives 4096, while "4K" and "" give nullopt.
  if (*end != 0) return std::nullopt;
  return n;
}

// "4.10" -> 0x040A, "3.51" -> 0x0333.
bool ParseVersion(const std::string& text, uint16_t* version) {
  unsigned major = 0, minor = 0;
  char dot = 0;
  std::istringstream in(text);
  // The minor part is read as a decimal number, so "4.1" gives 0x0401, not 0x040A. Text after the
  // minor number is not read.
  if (!(in >> major >> dot >> minor) || dot != '.' || major > 255 || minor > 255) return false;
  *version = static_cast<uint16_t>(major << 8 | minor);
  return true;
}

}  // namespace

System::~System() = default;

std::unique_ptr<System> System::Create(const std::filesystem::path& root, const PlatformProfile& profile,
                                       std::string* error) {
  std::error_code ec;
  // create_directories succeeds when the folder already exists. An existing system is caught by
  // the check that follows.
  std::filesystem::create_directories(root, ec);
  if (ec) {
    *error = "cannot create the root folder " + root.string() + ": " + ec.message();
    return nullptr;
  }
  std::unique_ptr<System> sys(new System());
  sys->root_ = std::filesystem::absolute(root).lexically_normal();
  if (std::filesystem::exists(sys->root_ / "system.ini")) {
    *error = "the root folder " + sys->root_.string() + " already holds a system";
    return nullptr;
  }
  sys->profile_ = profile;
  if (!sys->Build(error)) {
    // A half-made root must not pass for a system: the next Create starts afresh.
    const std::filesystem::path dir = sys->root_;
    // The System is destroyed before the files are removed, so none of its parts, the registry
    // store among them, outlives them. Drive folders that Build made are left in place.
    sys.reset();
    for (const char* made : {"system.ini", "registry.db", "registry.db-wal", "registry.db-shm"})
      std::filesystem::remove(dir / made, ec);
    return nullptr;
  }
  // The object that Build used is not returned. Reopening from disk gives an object loaded the way
  // any later Open loads it, with layingOut_ false and the injection variables applied.
  return Open(root, error);
}

std::unique_ptr<System> System::Open(const std::filesystem::path& root, std::string* error) {
  std::unique_ptr<System> sys(new System());
  sys->root_ = std::filesystem::absolute(root).lexically_normal();
  if (!sys->Load(error)) return nullptr;
  // The fail point counts from this open because changes_ is still 0. A value that is not a number
  // parses as 0, which turns injection off.
  if (const char* fail = std::getenv("QSETUP_FAIL_AT")) sys->SetFailAt(std::strtoull(fail, nullptr, 10));
  if (const char* kill = std::getenv("QSETUP_KILL_AT")) {
    kill_at_cut = std::strtoull(kill, nullptr, 10);
    // The cut-point count restarts whenever the kill is armed, so n counts from this open.
    cuts_passed = 0;
    const char* signal = std::getenv("QSETUP_KILL_SIGNAL");
    kill_signal = signal ? std::atoi(signal) : SIGKILL;
  }
  return sys;
}

std::unique_ptr<System> System::OpenOrCreate(const std::filesystem::path& root,
                                             const std::string& profileName, std::string* error) {
  // An existing system is opened as it is, and profileName is ignored.
  if (std::filesystem::exists(root / "system.ini")) return Open(root, error);
  PlatformProfile profile;
  if (!NamedProfile(profileName, &profile)) {
    *error = "unknown profile \"" + profileName + "\" (win95, win98, nt351, nt40)";
    return nullptr;
  }
  return Create(root, profile, error);
}

bool System::Load(std::string* error) {
  std::string text;
  if (!ReadText(root_ / "system.ini", &text)) {
    *error = "no system in " + root_.string() + " (system.ini is missing)";
    return false;
  }
  const IniDocument doc = IniDocument::Parse(text);
  PlatformProfile& p = profile_;
  p.name = doc.Get("Platform", "Profile").value_or("custom");
  if (!ParseVersion(doc.Get("Platform", "Version").value_or(""), &p.windowsVersion)) {
    *error = "system.ini: [Platform] Version must read like 4.0 or 3.51";
    return false;
  }
  p.isNT = ParseFlag(doc.Get("Platform", "NT"), false);
  p.isWin32s = ParseFlag(doc.Get("Platform", "Win32s"), false);
  p.isAdmin = ParseFlag(doc.Get("Platform", "Administrator"), true);
  // NewShell defaults to true for version 4.0 (0x0400) and later.
  p.newShell = ParseFlag(doc.Get("Platform", "NewShell"), p.windowsVersion >= 0x0400);
  p.windowsDir = doc.Get("Platform", "WindowsDir").value_or(p.isNT ? "C:\\WINNT" : "C:\\WINDOWS");
  p.systemDir =
      doc.Get("Platform", "SystemDir").value_or(p.windowsDir + (p.isNT ? "\\SYSTEM32" : "\\SYSTEM"));
  p.userName = doc.Get("Platform", "UserName").value_or("User");
  p.computerName = doc.Get("Platform", "ComputerName").value_or("QUORVEL");
  p.programManager = ParseFlag(doc.Get("Platform", "ProgramManager"), true);
  p.restartAllowed = ParseFlag(doc.Get("Platform", "RestartAllowed"), true);

  std::vector<DriveInfo> drives;
  for (const std::string& section : doc.SectionNames()) {
    // Only sections named exactly "Drive X" count: "Drive C" has seven characters, while "Drive
    // CD" has eight and is skipped.
    if (!StartsWithText(section, "Drive ") || section.size() != 7) continue;
    DriveInfo d;
    d.letter = AnsiUpperChar(section[6]);
    if (d.letter < 'A' || d.letter > 'Z') continue;
    d.kind = DriveKindFromName(doc.Get(section, "Type").value_or("fixed"));
    const std::filesystem::path host = AnsiToUtf8(doc.Get(section, "Path").value_or(""));
    // A relative Path is resolved against the root, so "drive_c" becomes ROOT/drive_c.
    // SaveConfiguration writes paths in this form.
    d.hostPath = host.is_absolute() ? host : root_ / host;
    d.label = doc.Get(section, "Label").value_or("");
    d.connection = doc.Get(section, "Connection").value_or("");
    d.ready = ParseFlag(doc.Get(section, "Ready"), true);
    d.freeBytes = ParseNumber(doc.Get(section, "FreeBytes"));
    d.totalBytes = ParseNumber(doc.Get(section, "TotalBytes"));
    if (auto serial = doc.Get(section, "Serial"))
      d.serial = static_cast<uint32_t>(std::strtoul(serial->c_str(), nullptr, 16));
    drives.push_back(d);
  }
  systemEnvironment_ = doc.Entries("Environment");

  // The drive table is filled in before any other part is constructed.
  drives_ = std::make_unique<Drives>(*this);
  drives_->SetTable(std::move(drives));
  paths_ = std::make_unique<Paths>(*this);
  files_ = std::make_unique<FileSystem>(*this);
  registry_ = std::make_unique<Registry>(*this);
  ini_ = std::make_unique<IniFiles>(*this);
  env_ = std::make_unique<Environment>(*this);
  shell_ = std::make_unique<Shell>(*this);
  progman_ = std::make_unique<ProgramManager>(*this);
  fonts_ = std::make_unique<Fonts>(*this);
  servers_ = std::make_unique<Servers>(*this);
  processes_ = std::make_unique<Processes>(*this);
  restart_ = std::make_unique<Restart>(*this);
  env_->Load(systemEnvironment_);
  // If the registry store fails to open, Load returns false and Open discards the partly built
  // System.
  if (!registry_->OpenStore((root_ / "registry.db").string(), error)) return false;
  return true;
}

bool System::SaveConfiguration(std::string* error) {
  IniDocument doc = IniDocument::Parse("");
  const PlatformProfile& p = profile_;
  doc.Set("Platform", "Profile", p.name);
  doc.Set("Platform", "Version", Format("%d.%d", p.MajorVersion(), p.MinorVersion()));
  doc.Set("Platform", "NT", p.isNT ? "1" : "0");
  doc.Set("Platform", "Win32s", p.isWin32s ? "1" : "0");
  doc.Set("Platform", "Administrator", p.isAdmin ? "1" : "0");
  doc.Set("Platform", "NewShell", p.newShell ? "1" : "0");
  doc.Set("Platform", "WindowsDir", p.windowsDir);
  doc.Set("Platform", "SystemDir", p.systemDir);
  doc.Set("Platform", "UserName", p.userName);
  doc.Set("Platform", "ComputerName", p.computerName);
  doc.Set("Platform", "ProgramManager", p.programManager ? "1" : "0");
  doc.Set("Platform", "RestartAllowed", p.restartAllowed ? "1" : "0");
  if (drives_) {
    for (const DriveInfo& d : drives_->List()) {
      // Only drives marked persistent are written back to system.ini.
      if (!d.persistent) continue;
      const std::string section = std::string("Drive ") + d.letter;
      std::filesystem::path host = d.hostPath;
      const auto rel = host.lexically_relative(root_);
      // A host folder inside the root is stored relative to it, so ROOT/drive_c becomes "drive_c".
      // A folder outside the root, whose relative path starts with "..", or one with no relative
      // path stays absolute.
      if (!rel.empty() && *rel.begin() != "..") host = rel;
      doc.Set(section, "Path", Utf8ToAnsi(host.string()));
      doc.Set(section, "Type", DriveKindName(d.kind));
      doc.Set(section, "Label", d.label);
      if (!d.connection.empty()) doc.Set(section, "Connection", d.connection);
      doc.Set(section, "Ready", d.ready ? "1" : "0");
      if (d.freeBytes) doc.Set(section, "FreeBytes", std::to_string(*d.freeBytes));
      if (d.totalBytes) doc.Set(section, "TotalBytes", std::to_string(*d.totalBytes));
      doc.Set(section, "Serial", Format("%08X", d.serial));
    }
  }
  for (const auto& [name, value] : systemEnvironment_) doc.Set("Environment", name, value);
  const std::string text = doc.Serialize();
  // system.ini lies outside every drive: written atomically on the host directly.
  const std::filesystem::path file = root_ / "system.ini";
  // The text is written to a temporary file in the same folder and then renamed over system.ini.
  // If either step fails, the previous system.ini is left as it was.
  const std::filesystem::path temp = root_ / ".system.ini.tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      // error may be null here, unlike in Load and Create.
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// The point is stored relative to the current count. With changes_ = 5 and n = 2, failAt_ becomes
// 7, so the second change from now fails.
void System::SetFailAt(uint64_t n) { failAt_ = n == 0 ? 0 : changes_ + n; }

void CutPoint() {
  // Calls are counted only while a kill is armed, and the signal is raised on exactly the
  // kill_at_cut-th call.
  if (kill_at_cut != 0 && ++cuts_passed == kill_at_cut) ::raise(kill_signal);
}

bool System::BeginChange() {
  // The counter advances before the checks, so a change that fails still counts. With failAt_ = 7,
  // change 7 fails and change 8 proceeds, which makes the injection fire only once.
  ++changes_;
  // killAt_ always raises SIGKILL. The kill check comes before the failure check, so a kill wins
  // when both are set for the same change.
  if (killAt_ != 0 && changes_ == killAt_) ::raise(SIGKILL);
  CutPoint();
  if (failAt_ != 0 && changes_ == failAt_) {
    SetLastError(kErrorIoDevice);
    RecordEvent(Format("injected failure at change %llu", static_cast<unsigned long long>(changes_)));
    return false;
  }
  return true;
}

bool System::BeginJournal(const std::string& appName, std::string* error) {
  journal_ = Journal::Begin(root_, appName, error);
  // A null journal from Journal::Begin means failure, and Begin has already filled in the error.
  return journal_ != nullptr;
}

void System::EndJournal() {
  // Does nothing when no journal is open.
  if (journal_) journal_->Finish();
  journal_.reset();
}

void System::RecordEvent(const std::string& line) {
  // The log is opened in append mode for each line, does not pass through BeginChange, and ignores
  // write errors.
  std::ofstream out(root_ / "events.log", std::ios::binary | std::ios::app);
  out << AnsiToUtf8(line) << "\n";
}

std::filesystem::path DefaultRootDir() {
  // An empty variable is treated as unset. The last fallback is a path relative to the current
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "qsetup" / "root";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "qsetup" / "root";
  return std::filesystem::path("qsetup-root");
}

std::filesystem::path ResolveRootDir(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("QSETUP_ROOT"); env && *env) return env;
  return DefaultRootDir();
}

}  // namespace setup
