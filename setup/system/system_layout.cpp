// Lays out a new root: the drives and a believable Windows of the profile's kind.

#include "setup/base/ansi_text.h"
#include "setup/base/format.h"
#include "setup/system/system.h"

namespace setup {

namespace {

// Key paths under the root keys, used for the values and keys that Build writes below.
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Six shell folders. An empty string means the folder is neither created nor recorded in the
// registry. The common set leaves SendTo and Fonts empty.
struct Folders {
  std::string desktop, startMenu, programs, startup, sendTo, fonts;
};

std::vector<std::pair<std::string, std::string>> EnvironmentFor(const PlatformProfile& p) {
  const std::string& win = p.windowsDir;
  // Windows 9x variables all point under the Windows folder, and PATH includes its COMMAND
  // subfolder.
  if (!p.isNT) {
    return {{"COMSPEC", win + "\\COMMAND.COM"},
            {"PATH", win + ";" + win + "\\COMMAND"},
            {"PROMPT", "$p$g"},
            {"TEMP", win + "\\TEMP"},
            {"TMP", win + "\\TEMP"},
            {"windir", win}};
  }
  // NT variables take the drive from the first two characters of windowsDir, so C:\WINNT gives
  // SystemDrive "C:" and TEMP "C:\TEMP".
  std::vector<std::pair<std::string, std::string>> env = {{"ComSpec", p.systemDir + "\\cmd.exe"},
                                                          {"COMPUTERNAME", p.computerName},
                                                          {"OS", "Windows_NT"},
                                                          {"Path", p.systemDir + ";" + win},
                                                          {"SystemDrive", win.substr(0, 2)},
                                                          {"SystemRoot", win},
                                                          {"TEMP", win.substr(0, 2) + "\\TEMP"},
                                                          {"TMP", win.substr(0, 2) + "\\TEMP"},
                                                          {"USERNAME", p.userName},
                                                          {"windir", win}};
  // USERPROFILE is set only with the new shell, and it matches the profile folder created in
  // Build.
  if (p.newShell) env.push_back({"USERPROFILE", win + "\\Profiles\\" + p.userName});
  return env;
}

// Lines end in CRLF. The [fonts] section is present but empty.
const char* kWinIni =
    "[windows]\r\nload=\r\nrun=\r\nNullPort=None\r\n\r\n[Desktop]\r\nWallpaper=(None)\r\nTileWallpaper="
    "0\r\n\r\n"
    "[intl]\r\niCountry=1\r\nsLanguage=enu\r\n\r\n[fonts]\r\n\r\n[Extensions]\r\ntxt=notepad.exe ^.txt\r\n";

std::string SystemIni(const PlatformProfile& p) {
  // shell= names Explorer with the new shell and Program Manager without it.
  return std::string("[boot]\r\nshell=") + (p.newShell ? "Explorer.exe" : "progman.exe") +
         "\r\n\r\n[386Enh]\r\n\r\n[drivers]\r\nwave=mmdrv.dll\r\ntimer=timer.drv\r\n";
}

}  // namespace

// Build first defines drive A, removable and not ready, and drive C, and creates their host
// folders. It saves system.ini and then runs Load, which rebuilds every part from that file, so
// the layout runs against the same state a later Open sees. layingOut_ stays true on this object,
// and Create replaces the object with a freshly opened one.
bool System::Build(std::string* error) {
  layingOut_ = true;
  const PlatformProfile& p = profile_;
  std::vector<DriveInfo> drives;
  DriveInfo floppy;
  floppy.letter = 'A';
  floppy.kind = DriveKind::kRemovable;
  floppy.hostPath = root_ / "drive_a";
  floppy.ready = false;  // no disk in the drive
  floppy.serial = 0;
  drives.push_back(floppy);
  DriveInfo c;
  c.letter = 'C';
  c.kind = DriveKind::kFixed;
  c.hostPath = root_ / "drive_c";
  c.label = p.isNT ? "SYSTEM" : "WIN95";
  drives.push_back(c);
  for (const DriveInfo& d : drives) {
    std::error_code ec;
    std::filesystem::create_directories(d.hostPath, ec);
    if (ec) {
      *error = "cannot create " + d.hostPath.string() + ": " + ec.message();
      return false;
    }
  }
  drives_ = std::make_unique<Drives>(*this);
  drives_->SetTable(drives);
  systemEnvironment_ = EnvironmentFor(p);
  if (!SaveConfiguration(error)) return false;
  if (!Load(error)) return false;

  // The folders of Windows.
  const std::string& win = p.windowsDir;
  const std::string drive = win.substr(0, 2);
  Folders user, common;
  // Windows 9x with the new shell keeps the user folders under the Windows folder. NT with the new
  // shell uses a per-user profile plus All Users common folders. Without the new shell both sets
  // stay empty.
  if (p.newShell && !p.isNT) {
    user = {win + "\\Desktop",
            win + "\\Start Menu",
            win + "\\Start Menu\\Programs",
            win + "\\Start Menu\\Programs\\StartUp",
            win + "\\SendTo",
            win + "\\Fonts"};
  } else if (p.newShell) {
    const std::string profile = win + "\\Profiles\\" + p.userName;
    const std::string all = win + "\\Profiles\\All Users";
    user = {profile + "\\Desktop",
            profile + "\\Start Menu",
            profile + "\\Start Menu\\Programs",
            profile + "\\Start Menu\\Programs\\Startup",
            profile + "\\SendTo",
            win + "\\Fonts"};
    common = {all + "\\Desktop",
              all + "\\Start Menu",
              all + "\\Start Menu\\Programs",
              all + "\\Start Menu\\Programs\\Startup",
              "",
              ""};
  }
  std::vector<std::string> dirs;
  dirs.push_back(win);
  dirs.push_back(p.systemDir);
  // The TEMP folder is placed where EnvironmentFor points TEMP for each platform.
  dirs.push_back(p.isNT ? drive + "\\TEMP" : win + "\\TEMP");
  if (p.isNT) dirs.push_back(win + "\\Fonts");
  if (p.newShell) {
    dirs.push_back(drive + "\\Program Files");
    dirs.push_back(drive + "\\Program Files\\Common Files");
    for (const Folders* f : {&user, &common})
      for (const std::string* d :
           {&f->desktop, &f->startMenu, &f->programs, &f->startup, &f->sendTo, &f->fonts})
        if (!d->empty()) dirs.push_back(*d);
  }
  for (const std::string& d : dirs) {
    // A folder on a drive that is not there (a shared Windows on a network drive) is
    // left to whoever maps that drive.
    if (!drives_->Find(d[0])) continue;
    // Parents first: the list may name a folder before its parent exists.
    std::string path;
    // Starting at 3 skips "C:\". For C:\WINDOWS\Start Menu\Programs the loop creates C:\WINDOWS,
    // then C:\WINDOWS\Start Menu, then the full path. The existence check makes a folder that is
    // reached again as a prefix harmless.
    size_t pos = 3;
    while (pos != std::string::npos) {
      pos = d.find('\\', pos);
      path = d.substr(0, pos);
      if (!files_->DirectoryExists(path) && !files_->CreateDirectory(path)) {
        *error = "cannot create " + path + ": " + SystemErrorMessage(GetLastError());
        return false;
      }
      if (pos != std::string::npos) ++pos;
    }
  }

  // WIN.INI and SYSTEM.INI.
  const std::string winIni = kWinIni;
  const std::string sysIni = SystemIni(p);
  if (!files_->WriteFileAtomically(win + "\\WIN.INI",
                                   {reinterpret_cast<const uint8_t*>(winIni.data()), winIni.size()}) ||
      !files_->WriteFileAtomically(win + "\\SYSTEM.INI",
                                   {reinterpret_cast<const uint8_t*>(sysIni.data()), sysIni.size()})) {
    *error = "cannot write the INI files: " + SystemErrorMessage(GetLastError());
    return false;
  }

  // The registry keys the setup program reads.
  Registry& reg = *registry_;
  // rc keeps the first failure. Every later write is skipped, and that first code is reported once
  // after the registry block.
  long rc = 0;
  auto put = [&](uint32_t root, const std::string& key, const std::string& name, const std::string& value) {
    if (rc == 0) rc = reg.WriteString(root, key, name, value);
  };
  if (p.newShell) {
    put(kHkeyLocalMachine, kCurrentVersion, "ProgramFilesDir", drive + "\\Program Files");
    put(kHkeyLocalMachine, kCurrentVersion, "CommonFilesDir", drive + "\\Program Files\\Common Files");
  }
  put(kHkeyLocalMachine, kCurrentVersion, "SystemRoot", win);
  if (!p.isNT) {
    // A version of 4.10 (0x040A) or later is named Windows 98, and anything lower, such as 4.0, is
    // named Windows 95.
    put(kHkeyLocalMachine, kCurrentVersion, "Version",
        p.windowsVersion >= 0x040A ? "Windows 98" : "Windows 95");
    put(kHkeyLocalMachine, kCurrentVersion, "VersionNumber",
        p.windowsVersion >= 0x040A ? "4.10.1998" : "4.00.950");
    // The Fonts key is created empty on Windows 9x so that it exists before any font is
    // registered.
    if (rc == 0)
      rc = reg.CreateKey(kHkeyLocalMachine, std::string(kCurrentVersion) + "\\Fonts", kKeyAllAccess, nullptr);
  } else {
    const std::string ntKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
    put(kHkeyLocalMachine, ntKey, "CurrentVersion", Format("%d.%d", p.MajorVersion(), p.MinorVersion()));
    put(kHkeyLocalMachine, ntKey, "SystemRoot", win);
    put(kHkeyLocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", "OS",
        "Windows_NT");
  }
  // The Uninstall key is created empty on every platform.
  if (rc == 0)
    rc = reg.CreateKey(kHkeyLocalMachine, std::string(kCurrentVersion) + "\\Uninstall", kKeyAllAccess,
                       nullptr);
  if (p.newShell) {
    put(kHkeyCurrentUser, kShellFolders, "Desktop", user.desktop);
    put(kHkeyCurrentUser, kShellFolders, "Start Menu", user.startMenu);
    put(kHkeyCurrentUser, kShellFolders, "Programs", user.programs);
    put(kHkeyCurrentUser, kShellFolders, "Startup", user.startup);
    put(kHkeyCurrentUser, kShellFolders, "SendTo", user.sendTo);
    put(kHkeyCurrentUser, kShellFolders, "Fonts", user.fonts);
    // Common shell folders go under HKEY_LOCAL_MACHINE and only on NT, the only platform where
    // they were laid out.
    if (p.isNT) {
      put(kHkeyLocalMachine, kShellFolders, "Common Desktop", common.desktop);
      put(kHkeyLocalMachine, kShellFolders, "Common Start Menu", common.startMenu);
      put(kHkeyLocalMachine, kShellFolders, "Common Programs", common.programs);
      put(kHkeyLocalMachine, kShellFolders, "Common Startup", common.startup);
    }
  }
  if (rc != 0) {
    *error = "cannot write the registry: " + SystemErrorMessage(static_cast<uint32_t>(rc));
    return false;
  }

  // Program Manager's first groups on a system without the new shell.
  if (!p.newShell) {
    // A single Program Manager command creates the Main, Accessories and StartUp groups with their
    // first items. Any result other than kDdeNoError fails the whole build.
    const uint32_t dde = progman_->Execute(
        "[CreateGroup(\"Main\")][AddItem(WINFILE.EXE,\"File Manager\")][AddItem(CONTROL.EXE,\"Control "
        "Panel\")]"
        "[CreateGroup(\"Accessories\")][AddItem(NOTEPAD.EXE,\"Notepad\")][CreateGroup(\"StartUp\")]");
    if (dde != kDdeNoError) {
      *error = "cannot create the Program Manager groups";
      return false;
    }
  }
  return true;
}

}  // namespace setup
