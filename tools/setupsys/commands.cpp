/*
 * Implements the setupsys command line over an emulated Windows system root. RunSetupsys strips
 * the --root options, answers help and looks up the command. create builds a new root itself,
 * while every other command is first checked against the table and only then opens the existing
 * root through Open, so a mistyped command never touches the system. Handlers print results to out
 * and problems to err, and return 0 on success, 2 on bad arguments and 1 when the system cannot do
 * what was asked. ANSI text from the system passes through U on the way out, while arguments go
 * through Utf8ToAnsi on the way in.
 */
#include "tools/setupsys/commands.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/base/win_path.h"
#include "setup/system/snapshot.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// Printed to err with exit code 2 on bad usage, and to out with 0 when help is asked for.
constexpr const char* kUsage =
    "usage: setupsys [--root DIR] COMMAND [ARGS]\n"
    "  create PROFILE        make a new system root (win95, win98, nt351, nt40)\n"
    "  info                  the platform, the Windows folders and the drives\n"
    "  drives                the drive table\n"
    "  map X: KIND DIR [--label L] [--connection \\\\S\\SHARE] [--free BYTES] [--not-ready]\n"
    "                        map a host folder as drive X: (KIND fixed, removable, cdrom,\n"
    "                        network, ramdisk); kept in system.ini\n"
    "  unmap X:              remove drive X:\n"
    "  registry [KEY]        the registry, or the subtree of KEY (HKLM\\Software\\...)\n"
    "  ini [FILE...]         INI files (WIN.INI and SYSTEM.INI when none is named)\n"
    "  dir PATH              the files of a folder (or matching a pattern)\n"
    "  tree [PATH] [--hash]  every folder and file below PATH (C:\\ when none)\n"
    "  groups [GROUP]        Program Manager groups, or the items of one\n"
    "  env                   the environment of the emulated system\n"
    "  short PATH            the short 8.3 path of PATH\n"
    "  events                the recorded shell notifications, restarts and documents\n"
    "  snapshot              every file (size, attributes, hash) and the whole registry\n"
    "  restart               restart the emulated system: carry out the pending renames\n"
    "The root is --root DIR, else $QSETUP_ROOT, else $XDG_DATA_HOME/qsetup/root.\n";

// State passed to each handler. sys stays null until Open or CmdCreate fills it, and it owns the
// opened system.
struct Context {
  std::filesystem::path root;
  std::ostream& out;
  std::ostream& err;
  std::unique_ptr<System> sys;
};

// Converts ANSI text from the emulated system to UTF-8 for the host terminal.
std::string U(const std::string& ansi) { return AnsiToUtf8(ansi); }

// The inverse of the kinds table in CmdMap; any kind not listed there prints as unknown.
std::string DriveKindName(DriveKind kind) {
  switch (kind) {
    case DriveKind::kRemovable: return "removable";
    case DriveKind::kFixed: return "fixed";
    case DriveKind::kNetwork: return "network";
    case DriveKind::kCdRom: return "cdrom";
    case DriveKind::kRamDisk: return "ramdisk";
    default: return "unknown";
  }
}

// Prints the reason on err when the root cannot be opened; RunSetupsys then exits with 1.
bool Open(Context& c) {
  std::string error;
  c.sys = System::Open(c.root, &error);
  if (!c.sys) c.err << "setupsys: " << error << "\n";
  return c.sys != nullptr;
}

// Runs before any root is opened, since it makes the root itself. Bad arguments give 2, and a
// failed create gives 1.
int CmdCreate(Context& c, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    c.err << "setupsys: create needs one profile: win95, win98, nt351 or nt40\n";
    return 2;
  }
  PlatformProfile profile;
  if (!NamedProfile(args[0], &profile)) {
    c.err << "setupsys: unknown profile \"" << args[0] << "\" (win95, win98, nt351, nt40)\n";
    return 2;
  }
  std::string error;
  c.sys = System::Create(c.root, profile, &error);
  if (!c.sys) {
    c.err << "setupsys: " << error << "\n";
    return 1;
  }
  c.out << "created " << DescribeProfile(profile) << " in " << c.sys->RootDir().string() << "\n";
  return 0;
}

int CmdDrives(Context& c) {
  for (const DriveInfo& d : c.sys->drives().List()) {
    // The kind is left-aligned in nine columns, the length of "removable", so the fields after it
    // line up.
    std::string line = Format("%c: %-9s", d.letter, DriveKindName(d.kind).c_str());
    line += " label=\"" + U(d.label) + "\"";
    if (!d.connection.empty()) line += " connection=" + U(d.connection);
    if (!d.ready) line += " not-ready";
    line += " host=" + d.hostPath.string();
    c.out << line << "\n";
  }
  return 0;
}

int CmdMap(Context& c, const std::vector<std::string>& args) {
  // Accepts "D", "D:" or anything whose second character is a colon; only the first character
  // becomes the drive letter, upper-cased below.
  if (args.size() < 3 || args[0].empty() || (args[0].size() > 1 && args[0][1] != ':')) {
    c.err << "setupsys: map needs a drive letter, a kind and a host folder\n";
    return 2;
  }
  static const std::map<std::string, DriveKind> kinds = {{"fixed", DriveKind::kFixed},
                                                         {"removable", DriveKind::kRemovable},
                                                         {"cdrom", DriveKind::kCdRom},
                                                         {"network", DriveKind::kNetwork},
                                                         {"ramdisk", DriveKind::kRamDisk}};
  const auto kind = kinds.find(args[1]);
  if (kind == kinds.end()) {
    c.err << "setupsys: unknown drive kind \"" << args[1] << "\"\n";
    return 2;
  }
  DriveInfo d;
  d.letter = AnsiUpperChar(args[0][0]);
  d.kind = kind->second;
  d.hostPath = std::filesystem::absolute(args[2]);
  for (size_t i = 3; i < args.size(); ++i) {
    // A value option takes the next argument only when one exists. Otherwise, as with a trailing
    // --label, it falls through to the unknown-option error.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--label" && hasValue) {
      d.label = Utf8ToAnsi(args[++i]);
    } else if (args[i] == "--connection" && hasValue) {
      d.connection = Utf8ToAnsi(args[++i]);
    } else if (args[i] == "--free" && hasValue) {
      d.freeBytes = std::strtoull(args[++i].c_str(), nullptr, 10);
    } else if (args[i] == "--not-ready") {
      d.ready = false;
    } else {
      c.err << "setupsys: unknown map option \"" << args[i] << "\"\n";
      return 2;
    }
  }
  // Checked before MapDrive, so a missing host folder gets its own message rather than a system
  // error code.
  if (!std::filesystem::is_directory(d.hostPath)) {
    c.err << "setupsys: " << d.hostPath.string() << " is not a folder\n";
    return 1;
  }
  if (!c.sys->drives().MapDrive(d)) {
    c.err << "setupsys: cannot map " << d.letter << ": " << SystemErrorMessage(GetLastError()) << "\n";
    return 1;
  }
  return 0;
}

int CmdUnmap(Context& c, const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty()) {
    c.err << "setupsys: unmap needs a drive letter\n";
    return 2;
  }
  // Only the first character is passed, so "E" and "E:" name the same drive.
  if (!c.sys->drives().UnmapDrive(args[0][0])) {
    c.err << "setupsys: no drive " << args[0] << "\n";
    return 1;
  }
  return 0;
}

int CmdInfo(Context& c) {
  System& s = *c.sys;
  const PlatformProfile& p = s.Profile();
  c.out << "profile: " << p.name << " (" << DescribeProfile(p) << ")\n";
  c.out << Format("version: %d.%d\n", p.MajorVersion(), p.MinorVersion());
  c.out << "nt: " << (p.isNT ? "yes" : "no") << "\n";
  c.out << "win32s: " << (p.isWin32s ? "yes" : "no") << "\n";
  c.out << "administrator: " << (p.isAdmin ? "yes" : "no") << "\n";
  c.out << "new shell: " << (p.newShell ? "yes" : "no") << "\n";
  c.out << "windows: " << U(s.GetWindowsDirectory()) << "\n";
  c.out << "system: " << U(s.GetSystemDirectory()) << "\n";
  c.out << "root: " << s.RootDir().string() << "\n";
  c.out << "restart pending: " << (s.restart().IsRestartRequested() ? "yes" : "no") << "\n";
  // Ends with the drive table and returns that table's exit code.
  return CmdDrives(c);
}

int CmdRegistry(Context& c, const std::vector<std::string>& args) {
  // With no key given, only the HKLM and HKU trees are dumped.
  if (args.empty()) {
    c.out << U(c.sys->registry().Dump(kHkeyLocalMachine, ""));
    c.out << U(c.sys->registry().Dump(kHkeyUsers, ""));
    return 0;
  }
  for (const std::string& arg : args) {
    const std::string key = Utf8ToAnsi(arg);
    // Worked example: "HKLM\Software\X" splits into the root name "HKLM" and the subkey
    // "Software\X". With no backslash, substr(0, npos) takes the whole string as the root name and
    // the subkey is empty.
    const size_t slash = key.find('\\');
    const uint32_t root = RootKeyFromName(key.substr(0, slash));
    // RootKeyFromName returns 0 for a name it does not know.
    if (root == 0) {
      c.err << "setupsys: \"" << arg << "\" does not start with a root key (HKLM, HKCU, HKCR, HKU)\n";
      return 2;
    }
    const std::string dump =
        c.sys->registry().Dump(root, slash == std::string::npos ? "" : key.substr(slash + 1));
    // An empty dump is taken to mean the key does not exist, and the loop stops at the first such
    // key.
    if (dump.empty()) {
      c.err << "setupsys: the key " << arg << " does not exist\n";
      return 1;
    }
    c.out << U(dump);
  }
  return 0;
}

int CmdIni(Context& c, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (const std::string& a : args) files.push_back(Utf8ToAnsi(a));
  // With no names given, the command shows WIN.INI and SYSTEM.INI.
  if (files.empty()) files = {"WIN.INI", "SYSTEM.INI"};
  // A file that cannot be read sets rc to 1, but the remaining files are still printed.
  int rc = 0;
  for (const std::string& f : files) {
    const std::string path = c.sys->ini().ProfilePath(f);
    const auto bytes = c.sys->files().ReadWholeFile(path);
    if (!bytes) {
      c.err << "setupsys: " << U(path) << ": " << SystemErrorMessage(GetLastError()) << "\n";
      rc = 1;
      continue;
    }
    c.out << "; " << U(path) << "\n";
    std::string text(bytes->begin(), bytes->end());
    // Carriage returns are dropped and a final newline is added, so each file prints with host
    // line endings and the next "; path" header starts on its own line.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (!text.empty() && text.back() != '\n') text += '\n';
    c.out << U(text);
  }
  return rc;
}

int CmdDir(Context& c, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    c.err << "setupsys: dir needs a path\n";
    return 2;
  }
  std::string pattern = Utf8ToAnsi(args[0]);
  // A folder name lists its contents by appending \*; anything else is passed on as a pattern.
  if (c.sys->files().DirectoryExists(pattern)) pattern = AddBackslash(pattern) + "*";
  const auto found = c.sys->files().FindFiles(pattern);
  if (!found) {
    c.err << "setupsys: " << args[0] << ": " << SystemErrorMessage(GetLastError()) << "\n";
    return 1;
  }
  for (const FindData& d : *found) {
    if (d.name == "." || d.name == "..") continue;
    const bool dir = d.attributes & kFileAttributeDirectory;
    // The short-name column is 12 wide, enough for an 8.3 name; when there is no short name, the
    // upper-cased long name is shown.
    c.out << Format("%-12s %s %12s  ",
                    d.shortName.empty() ? U(AnsiUpperCase(d.name)).c_str() : d.shortName.c_str(),
                    AttributeLetters(d.attributes).c_str(), dir ? "<DIR>" : std::to_string(d.size).c_str())
          << U(d.name) << "\n";
  }
  return 0;
}

int CmdTree(Context& c, const std::vector<std::string>& args) {
  bool hash = false;
  std::string start = "C:\\";
  // Any argument other than --hash sets the start folder, so the last one wins.
  for (const std::string& a : args) {
    if (a == "--hash")
      hash = true;
    else
      start = Utf8ToAnsi(a);
  }
  if (!c.sys->files().DirectoryExists(start)) {
    c.err << "setupsys: " << U(start) << " is not a folder\n";
    return 1;
  }
  c.out << U(SnapshotFolder(*c.sys, start, hash));
  return 0;
}

int CmdGroups(Context& c, const std::vector<std::string>& args) {
  if (args.empty()) {
    for (const ProgmanGroup& g : c.sys->progman().Groups())
      c.out << U(g.name) << " (" << g.items.size() << " items) " << U(g.file) << "\n";
    return 0;
  }
  // Only the first argument names a group; any further ones are ignored.
  const auto g = c.sys->progman().FindGroup(Utf8ToAnsi(args[0]));
  if (!g) {
    c.err << "setupsys: no group \"" << args[0] << "\"\n";
    return 1;
  }
  for (const ProgmanItem& i : g->items) {
    c.out << U(i.name) << " = " << U(i.commandLine);
    if (!i.workingDirectory.empty()) c.out << " (in " << U(i.workingDirectory) << ")";
    if (!i.iconPath.empty()) c.out << " icon " << U(i.iconPath) << "," << i.iconIndex;
    if (i.minimized) c.out << " minimized";
    c.out << "\n";
  }
  return 0;
}

int CmdEnv(Context& c) {
  for (const auto& [name, value] : c.sys->env().All()) c.out << U(name) << "=" << U(value) << "\n";
  return 0;
}

int CmdShort(Context& c, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    c.err << "setupsys: short needs a path\n";
    return 2;
  }
  const auto s = c.sys->paths().GetShortPathName(Utf8ToAnsi(args[0]));
  if (!s) {
    c.err << "setupsys: " << args[0] << ": " << SystemErrorMessage(GetLastError()) << "\n";
    return 1;
  }
  c.out << *s << "\n";
  return 0;
}

int CmdEvents(Context& c) {
  // Copies the event log to out byte for byte, with no text conversion.
  std::ifstream in(c.sys->RootDir() / "events.log", std::ios::binary);
  c.out << in.rdbuf();
  return 0;
}

int CmdSnapshot(Context& c) {
  c.out << U(SnapshotSystem(*c.sys));
  return 0;
}

int CmdRestart(Context& c) {
  std::vector<std::string> report;
  // The report lines are printed whether or not every pending rename succeeded; only the exit code
  // differs.
  const bool ok = c.sys->restart().CarryOut(&report);
  for (const std::string& line : report) c.out << U(line) << "\n";
  c.out << (ok ? "restarted\n" : "restarted with failures\n");
  return ok ? 0 : 1;
}

}  // namespace

int RunSetupsys(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = argsIn;
  std::string rootOption;
  // Accepts any number of --root DIR or --root=DIR prefixes, and the last one wins. A bare --root
  // with no value, or an option such as --rootx, prints usage and exits with 2.
  while (!args.empty() && args[0].rfind("--root", 0) == 0) {
    if (args[0] == "--root" && args.size() >= 2) {
      rootOption = args[1];
      args.erase(args.begin(), args.begin() + 2);
    } else if (args[0].rfind("--root=", 0) == 0) {
      rootOption = args[0].substr(7);
      args.erase(args.begin());
    } else {
      err << kUsage;
      return 2;
    }
  }
  // Having no command is bad usage (err, exit 2); an explicit help request goes to out and exits
  // with 0.
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  // rootOption stays empty when no --root was given, and ResolveRootDir picks the root from that.
  Context c{ResolveRootDir(rootOption), out, err, nullptr};
  const std::string command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // create is dispatched before the table lookup and before Open, since the root it makes need not
  // exist yet.
  if (command == "create") return CmdCreate(c, rest);

  // Commands that take no arguments are wrapped in lambdas that ignore the rest, so every entry
  // shares one signature; any extra arguments given to them are dropped.
  static const std::map<std::string, std::function<int(Context&, const std::vector<std::string>&)>> commands =
      {
          {"info", [](Context& c, const auto&) { return CmdInfo(c); }},
          {"drives", [](Context& c, const auto&) { return CmdDrives(c); }},
          {"registry", CmdRegistry},
          {"map", CmdMap},
          {"unmap", CmdUnmap},
          {"ini", CmdIni},
          {"dir", CmdDir},
          {"tree", CmdTree},
          {"groups", CmdGroups},
          {"env", [](Context& c, const auto&) { return CmdEnv(c); }},
          {"short", CmdShort},
          {"events", [](Context& c, const auto&) { return CmdEvents(c); }},
          {"restart", [](Context& c, const auto&) { return CmdRestart(c); }},
          {"snapshot", [](Context& c, const auto&) { return CmdSnapshot(c); }},
      };
  const auto it = commands.find(command);
  // Unknown names are rejected before Open, so no root is opened for a typo.
  if (it == commands.end()) {
    err << "setupsys: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
  }
  // Every command in the table needs an existing root; a failed open exits with 1 after Open has
  // printed why.
  if (!Open(c)) return 1;
  return it->second(c, rest);
}

}  // namespace setup
