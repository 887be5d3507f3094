/*
 * Reads a TOML setup script into a SetupScript. ReadSetupScript parses the file, rejects unknown
 * top-level sections, then reads [setup] into the header, [output] into the output options, and
 * each array of tables into its entry list. A ScriptContext carries the script's path, its folder
 * (the base of every host path), the -D definitions, and the header's version range. Every later
 * entry starts from that range before its own keys override it, so [setup] has to be read first.
 * Each [[files]] table can expand into several entries, one per matched host file, with a
 * FileSource pushed alongside each entry at the same index.
 */
#include "tools/setupc/setup_script.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "setup/base/ansi_text.h"

namespace setupc {

namespace fs = std::filesystem;
using namespace setup;

namespace {

// State shared while one script is read.
struct ScriptContext {
  // The script path as given, used in error messages and in ToAnsi calls.
  std::string file;
  // Absolute folder of the script; relative host paths are joined to it.
  fs::path folder;
  // A reference, so the Defines passed to ReadSetupScript must outlive the context.
  const Defines& defines;
  // The [setup] version range after its keys are applied; every entry starts from it.
  uint32_t defaultMin = 0;
  uint32_t defaultBelow = 0;
};

// Replaces ${NAME} in a host path by its definition.
std::string Substitute(const std::string& text, TableReader& table, const std::string& key,
                       const Defines& defines) {
  // Scans left to right and never rescans a substituted value, so a definition that itself
  // contains "${B}" is kept literally. For example, "${SRC}/a.exe" with SRC=build gives
  // "build/a.exe". Fail must not return, because the lines after it use the value it rejected.
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t start = text.find("${", pos);
    if (start == std::string::npos) return out + text.substr(pos);
    // The first "}" after "${" closes the name, and an empty name "${}" is looked up like any
    // other.
    const size_t end = text.find('}', start);
    if (end == std::string::npos) table.Fail(key, "\"${\" without its \"}\"");
    const std::string name = text.substr(start + 2, end - start - 2);
    auto it = defines.find(name);
    if (it == defines.end())
      table.Fail(key, "\"${" + name + "}\" is not defined (give it with -D " + name + "=...)");
    out += text.substr(pos, start - pos) + it->second;
    pos = end + 1;
  }
}

// A host path of the script, made absolute from the script's folder.
std::optional<fs::path> HostPath(TableReader& table, const std::string& key, const ScriptContext& ctx) {
  // An absent key gives nullopt. An absolute path in the script replaces the folder, because
  // filesystem operator/ with an absolute right side yields that side.
  const auto text = table.OptionalUtf8(key);
  if (!text) return std::nullopt;
  if (text->empty()) table.Fail(key, "\"" + key + "\" is empty");
  return (ctx.folder / Substitute(*text, table, key, ctx.defines)).lexically_normal();
}

// Checks each lead byte's pattern and that it is followed by the right number of 10xxxxxx bytes:
// 1, 2 or 3 after a lead of 110xxxxx, 1110xxxx or 11110xxx.
bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    if (c < 0x80)
      n = 0;
    else if ((c >> 5) == 0x6)
      n = 1;
    else if ((c >> 4) == 0xE)
      n = 2;
    else if ((c >> 3) == 0x1E)
      n = 3;
    else
      return false;
    // Guards the reads below, since a lead byte needing n continuation bytes must have n bytes
    // left after it. For example, 0xE2 as the last-but-one byte fails here.
    if (i + n >= s.size() && n > 0) return false;
    for (size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}

// Memo texts keep Windows line breaks.
std::string WindowsLineBreaks(const std::string& text) {
  // Adds \r only before a bare \n, so text already in CRLF is unchanged: "a\nb\r\n" becomes
  // "a\r\nb\r\n". A lone \r is left as it is.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// A text given inline (`<name>_text`) or from a file (`<name>_file`): UTF-8 files are
// converted, others are taken as Windows-1252 already.
std::string ReadText(TableReader& table, const std::string& name, const ScriptContext& ctx) {
  const std::string textKey = name + "_text", fileKey = name + "_file";
  if (table.Has(textKey) && table.Has(fileKey))
    table.Fail(fileKey, "give either " + textKey + " or " + fileKey);
  if (table.Has(textKey)) return WindowsLineBreaks(table.Ansi(textKey));
  const auto path = HostPath(table, fileKey, ctx);
  // Neither key given means an empty text.
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  if (!in) table.Fail(fileKey, "cannot read \"" + path->string() + "\"");
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // A UTF-8 byte order mark is dropped before the check, so it never reaches the converted text.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // A file that fails the UTF-8 check is kept byte for byte. Pure ASCII passes the check and goes
  // through ToAnsi too.
  if (IsValidUtf8(bytes)) bytes = ToAnsi(bytes, path->string(), 0);
  return WindowsLineBreaks(bytes);
}

void ReadHeader(TableReader& t, ScriptContext& ctx, SetupData& data) {
  SetupHeader& h = data.Header;
  const auto appName = t.OptionalAnsi("app_name");
  // An empty app_name is treated like a missing one.
  if (!appName || appName->empty()) t.Fail("app_name", "\"app_name\" is required");
  h.AppName = *appName;
  // These defaults are taken from AppName, so it must be read first.
  h.AppVerName = t.Ansi("app_ver_name", h.AppName);
  h.AppNotice = t.Ansi("app_notice");
  h.DefaultDirName = t.Ansi("default_dir_name");
  h.DefaultGroupName = t.Ansi("default_group_name", h.AppName);
  h.UninstallIconName = t.Ansi("uninstall_icon_name");

  // Defaults that the [setup] version keys may override; an OnlyBelowVersion of 0 sets no upper
  // limit.
  h.MinVersion = MakeVersion(0x0400, 0x0333);
  h.OnlyBelowVersion = 0;
  ReadVersionRange(t, h.MinVersion, h.OnlyBelowVersion);
  // Stored after the script's keys are applied, so each entry starts from the header's final
  // range.
  ctx.defaultMin = h.MinVersion;
  ctx.defaultBelow = h.OnlyBelowVersion;
  h.BackColor = ReadColor(t, "back_color", 0x00FF0000);  // blue

  // These two default to on, unlike the Flag keys below.
  if (t.Bool("uninstallable", true)) h.Options1 |= SetupHeader::kUninstallable;
  if (t.Bool("create_app_dir", true)) h.Options1 |= SetupHeader::kCreateAppDir;
  t.Flag("disable_dir_page", h.Options1, SetupHeader::kDisableDirPage);
  t.Flag("disable_dir_exists_warning", h.Options1, SetupHeader::kDisableDirExistsWarning);
  t.Flag("disable_program_group_page", h.Options1, SetupHeader::kDisableProgramGroupPage);
  t.Flag("allow_no_icons", h.Options1, SetupHeader::kAllowNoIcons);
  t.Flag("always_restart", h.Options1, SetupHeader::kAlwaysRestart);
  t.Flag("solid_background", h.Options2, SetupHeader::kSolidBackground);
  t.Flag("always_create_uninstall_icon", h.Options2, SetupHeader::kAlwaysCreateUninstallIcon);
  t.Flag("overwrite_uninst_reg_entries", h.Options2, SetupHeader::kOverwriteUninstRegEntries);
  // Checked after the flags, because create_app_dir = false is what lifts the requirement.
  if (h.CreateAppDir() && h.DefaultDirName.empty()) {
    t.Fail("default_dir_name", "\"default_dir_name\" is required unless create_app_dir = false");
  }

  data.LicenseText = ReadText(t, "license", ctx);
  data.InfoBeforeText = ReadText(t, "info_before", ctx);
  data.InfoAfterText = ReadText(t, "info_after", ctx);
}

void ReadOutput(TableReader& t, const ScriptContext& ctx, OutputOptions& out) {
  // Without "dir", output goes to an "output" folder beside the script.
  out.dir = HostPath(t, "dir", ctx).value_or(ctx.folder / "output").string();
  // 0 means one disk of any size; any other value below 64 is rejected.
  out.diskSize = static_cast<uint64_t>(t.Int("disk_size", 0, 0, INT32_MAX));
  if (out.diskSize != 0 && out.diskSize < 64) t.Fail("disk_size", "a disk must hold at least 64 bytes");
  // HostPath makes the loader path absolute, which is why BuildSetup can take its folder from it.
  if (const auto loader = HostPath(t, "loader", ctx)) out.loaderFile = loader->string();
  out.compressionLevel = static_cast<int>(t.Int("compression_level", 6, 1, 9));
}

// Calls `read` for each table of the array `key` of the script.
template <typename Fn>
void ForEachTable(const toml::table& root, const std::string& key, const std::string& file, Fn read) {
  // A missing key reads as no entries. A single table or a plain value under the key is rejected
  // with its script line, and each table's reader is finished right after `read` returns.
  const toml::node* node = root.get(key);
  if (!node) return;
  const auto* list = node->as_array();
  if (!list)
    throw ScriptError(file, node->source().begin.line, "\"" + key + "\" must be written [[" + key + "]]");
  for (const toml::node& item : *list) {
    const auto* table = item.as_table();
    if (!table) throw ScriptError(file, item.source().begin.line, "each \"" + key + "\" must be a table");
    TableReader reader(file, *table, "[[" + key + "]]");
    read(reader);
    reader.Finish();
  }
}

// An empty string counts as missing.
std::string Required(TableReader& t, const std::string& key) {
  const auto value = t.OptionalAnsi(key);
  if (!value || value->empty()) t.Fail(key, "\"" + key + "\" is required");
  return *value;
}

// Inserts one backslash unless dir is empty or already ends in one: "bin" and "a.exe" give
// "bin\a.exe", while "" and "a.exe" give "a.exe".
std::string JoinWindowsPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

// The files a source names: one file, or every match of a wildcard in its last part.
std::vector<std::pair<fs::path, std::string>> MatchSources(TableReader& t, const fs::path& source,
                                                           bool recursive) {
  // Only the last path part may hold a wildcard ("*", "?" or "["); the folders before it are taken
  // literally. fnmatch runs with no flags, so "*" also matches names that start with a dot.
  const std::string pattern = source.filename().string();
  const bool wildcard = pattern.find_first_of("*?[") != std::string::npos;
  std::vector<std::pair<fs::path, std::string>> matches;  // path, path relative to the folder
  std::error_code ec;
  if (!wildcard) {
    if (!fs::is_regular_file(source, ec)) t.Fail("source", "no file \"" + source.string() + "\"");
    return {{source, pattern}};
  }
  const fs::path folder = source.parent_path();
  if (!fs::is_directory(folder, ec)) t.Fail("source", "no folder \"" + folder.string() + "\"");
  auto consider = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && fnmatch(pattern.c_str(), e.path().filename().c_str(), 0) == 0) {
      // The relative path keeps any subfolders found by a recursive walk; ReadFile later turns it
      // into the destination name.
      matches.emplace_back(e.path(), e.path().lexically_relative(folder).string());
    }
  };
  if (recursive) {
    // In recursive mode the pattern is tested against file names at every depth, so "*.dll" finds
    // both "a.dll" and "sub/b.dll".
    for (const auto& e : fs::recursive_directory_iterator(folder)) consider(e);
  } else {
    for (const auto& e : fs::directory_iterator(folder)) consider(e);
  }
  // Sorted by relative path so that the entry order does not depend on the order in which the
  // directory lists its files.
  std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (matches.empty()) t.Fail("source", "no file matches \"" + source.string() + "\"");
  return matches;
}

void ReadFile(TableReader& t, const ScriptContext& ctx, SetupScript& script) {
  SetupFileEntry e;
  // Each file entry starts from the header's range, then applies its own version keys.
  e.MinVersion = ctx.defaultMin;
  e.OnlyBelowVersion = ctx.defaultBelow;
  ReadVersionRange(t, e.MinVersion, e.OnlyBelowVersion);
  e.FontInstall = t.Ansi("font");
  e.CopyMode = ReadChoice(
      t, "copy_mode", {"normal", "only_if_doesnt_exist", "always_overwrite", "always_skip_if_same_or_older"},
      SetupFileEntry::kCopyNormal);
  t.Flag("confirm_overwrite", e.Options1, SetupFileEntry::kConfirmOverwrite);
  t.Flag("never_uninstall", e.Options1, SetupFileEntry::kNeverUninstall);
  t.Flag("restart_replace", e.Options1, SetupFileEntry::kRestartReplace);
  t.Flag("delete_after_install", e.Options1, SetupFileEntry::kDeleteAfterInstall);
  t.Flag("register_server", e.Options1, SetupFileEntry::kRegisterServer);
  t.Flag("shared_file", e.Options1, SetupFileEntry::kSharedFile);
  t.Flag("is_readme", e.Options1, SetupFileEntry::kIsReadme);
  t.Flag("uninstall_program", e.Options1, SetupFileEntry::kIsUninstallProgram);
  t.Flag("compare_time_stamp", e.Options2, SetupFileEntry::kCompareTimeStamp);
  e.Attributes = ReadAttributes(t, "attributes");

  FileSource source;
  source.line = t.TableLine();
  source.time = ReadLocalTime(t, "time");
  // "none" turns off reading a version from the host file; any other text must parse as a version.
  if (const auto version = t.OptionalUtf8("version")) {
    if (*version == "none") {
      source.versionFromFile = false;
    } else {
      source.version = ParseFileVersion(*version);
      if (!source.version) t.Fail("version", "\"version\" must be \"major.minor.release.build\" or \"none\"");
    }
  }

  source.stampVersion = t.Bool("stamp_version");
  // Stamping needs a version written in the script, because PackFile builds the version block from
  // source.version.
  if (source.stampVersion && !source.version) t.Fail("stamp_version", "stamp_version needs a \"version\"");

  const auto sourcePath = HostPath(t, "source", ctx);
  if (!sourcePath) t.Fail("source", "\"source\" is required");
  const bool recursive = t.Bool("recursive");
  const auto dest = t.OptionalAnsi("dest");
  const auto destDir = t.OptionalAnsi("dest_dir");
  const auto destName = t.OptionalAnsi("dest_name");
  // An uninstall-program entry is the only kind that may give neither dest nor dest_dir.
  const bool uninstallProgram = e.Options1 & SetupFileEntry::kIsUninstallProgram;
  if (dest && (destDir || destName)) t.Fail("dest", "give either dest or dest_dir (with dest_name)");

  const auto matches = MatchSources(t, *sourcePath, recursive);
  // A wildcard counts as many even with a single match, so whether dest is accepted does not
  // depend on the folder's contents.
  const bool many =
      matches.size() > 1 || sourcePath->filename().string().find_first_of("*?[") != std::string::npos;
  if (many && (dest || destName))
    t.Fail("source", "a source with wildcards takes dest_dir, not dest or dest_name");
  if (!dest && !destDir && !uninstallProgram) t.Fail("dest", "\"dest\" or \"dest_dir\" is required");

  for (const auto& [path, relative] : matches) {
    // Every match gets a copy of the shared settings and of the source; only the name and the host
    // path differ.
    SetupFileEntry entry = e;
    if (dest) {
      entry.DestName = *dest;
    } else if (destDir) {
      // With dest_dir and no dest_name, the path relative to the source folder is used. For
      // example, "sub/b.dll" under dest_dir "bin" gives "bin\sub\b.dll".
      std::string name = destName ? *destName : ToAnsi(relative, ctx.file, t.Line("source"));
      std::replace(name.begin(), name.end(), '/', '\\');
      entry.DestName = JoinWindowsPath(*destDir, name);
    }
    FileSource s = source;
    s.hostPath = path.string();
    // The entry and its source are pushed together so that BuildSetup can pair them by index.
    script.data.FileEntries.push_back(entry);
    script.sources.push_back(s);
  }
}

void ReadEntries(const toml::table& root, ScriptContext& ctx, SetupScript& script) {
  SetupData& d = script.data;
  const std::string& file = ctx.file;
  // Every entry kind starts from the header's range, then applies its own version keys.
  auto range = [&](TableReader& t, uint32_t& min, uint32_t& below) {
    min = ctx.defaultMin;
    below = ctx.defaultBelow;
    ReadVersionRange(t, min, below);
  };

  ForEachTable(root, "dirs", file, [&](TableReader& t) {
    SetupDirEntry e;
    e.DirName = Required(t, "name");
    range(t, e.MinVersion, e.OnlyBelowVersion);
    t.Flag("never_uninstall", e.Options, SetupDirEntry::kNeverUninstall);
    t.Flag("delete_after_install", e.Options, SetupDirEntry::kDeleteAfterInstall);
    t.Flag("always_uninstall", e.Options, SetupDirEntry::kAlwaysUninstall);
    d.DirEntries.push_back(e);
  });
  ForEachTable(root, "files", file, [&](TableReader& t) { ReadFile(t, ctx, script); });
  ForEachTable(root, "icons", file, [&](TableReader& t) {
    SetupIconEntry e;
    e.IconName = Required(t, "name");
    e.Filename = Required(t, "filename");
    e.Parameters = t.Ansi("parameters");
    e.WorkingDir = t.Ansi("working_dir");
    e.IconFilename = t.Ansi("icon_filename");
    e.IconIndex = static_cast<int32_t>(t.Int("icon_index", 0, INT32_MIN, INT32_MAX));
    range(t, e.MinVersion, e.OnlyBelowVersion);
    t.Flag("never_uninstall", e.Options, SetupIconEntry::kNeverUninstall);
    t.Flag("run_minimized", e.Options, SetupIconEntry::kRunMinimized);
    t.Flag("only_if_file_exists", e.Options, SetupIconEntry::kOnlyIfFileExists);
    d.IconEntries.push_back(e);
  });
  ForEachTable(root, "ini", file, [&](TableReader& t) {
    SetupIniEntry e;
    e.Filename = t.Ansi("filename");
    e.Section = Required(t, "section");
    e.Entry = t.Ansi("key");
    if (t.Has("value")) {
      e.Value = t.Ansi("value");
      e.Options |= SetupIniEntry::kHasValue;
    }
    range(t, e.MinVersion, e.OnlyBelowVersion);
    t.Flag("create_key_if_doesnt_exist", e.Options, SetupIniEntry::kCreateKeyIfDoesntExist);
    t.Flag("unins_delete_entry", e.Options, SetupIniEntry::kUninsDeleteEntry);
    t.Flag("unins_delete_section", e.Options, SetupIniEntry::kUninsDeleteSection);
    t.Flag("unins_delete_section_if_empty", e.Options, SetupIniEntry::kUninsDeleteSectionIfEmpty);
    d.IniEntries.push_back(e);
  });
  ForEachTable(root, "registry", file, [&](TableReader& t) {
    SetupRegistryEntry e;
    e.RootKey = ReadRootKey(t, "root");
    e.Subkey = Required(t, "subkey");
    e.ValueName = t.Ansi("value_name");
    e.ValueType = ReadChoice(t, "value_type", {"none", "string", "expandsz", "dword", "binary"},
                             SetupRegistryEntry::kTypeNone);
    // Checked before ReadValueData so that a missing value_data is reported against value_type.
    if (e.ValueType != SetupRegistryEntry::kTypeNone && !t.Has("value_data")) {
      t.Fail("value_type", "a value of this type needs \"value_data\"");
    }
    e.ValueData = ReadValueData(t, "value_data", e.ValueType);
    range(t, e.MinVersion, e.OnlyBelowVersion);
    t.Flag("create_value_if_doesnt_exist", e.Options, SetupRegistryEntry::kCreateValueIfDoesntExist);
    t.Flag("unins_delete_value", e.Options, SetupRegistryEntry::kUninsDeleteValue);
    t.Flag("unins_clear_value", e.Options, SetupRegistryEntry::kUninsClearValue);
    t.Flag("unins_delete_key", e.Options, SetupRegistryEntry::kUninsDeleteKey);
    t.Flag("unins_delete_key_if_empty", e.Options, SetupRegistryEntry::kUninsDeleteKeyIfEmpty);
    d.RegistryEntries.push_back(e);
  });
  for (const char* key : {"install_delete", "uninstall_delete"}) {
    // Both delete arrays share one reader; only the target list differs. The same holds for the
    // two run arrays below.
    auto& list = std::string(key) == "install_delete" ? d.InstallDeleteEntries : d.UninstallDeleteEntries;
    ForEachTable(root, key, file, [&](TableReader& t) {
      SetupDeleteEntry e;
      e.Name = Required(t, "name");
      e.Type =
          ReadChoice(t, "type", {"files", "files_and_or_dirs", "dir_if_empty"}, SetupDeleteEntry::kFiles);
      range(t, e.MinVersion, e.OnlyBelowVersion);
      list.push_back(e);
    });
  }
  for (const char* key : {"run", "uninstall_run"}) {
    auto& list = std::string(key) == "run" ? d.RunEntries : d.UninstallRunEntries;
    ForEachTable(root, key, file, [&](TableReader& t) {
      SetupRunEntry e;
      e.Filename = Required(t, "filename");
      e.Parameters = t.Ansi("parameters");
      e.WorkingDir = t.Ansi("working_dir");
      range(t, e.MinVersion, e.OnlyBelowVersion);
      t.Flag("no_wait", e.Options, SetupRunEntry::kNoWait);
      list.push_back(e);
    });
  }
}

// The only top-level keys a script may hold; any other key is rejected with its line before
// anything is read.
const char* const kTopLevelKeys[] = {
    "setup",          "output",           "dirs", "files",        "icons", "ini", "registry",
    "install_delete", "uninstall_delete", "run",  "uninstall_run"};

}  // namespace

SetupScript ReadSetupScript(const std::string& path, const Defines& defines) {
  toml::table root;
  try {
    root = toml::parse_file(path);
  } catch (const toml::parse_error& e) {
    // Parse errors keep the TOML library's line and description.
    throw ScriptError(path, e.source().begin.line, std::string(e.description()));
  }

  SetupScript script;
  script.path = path;
  // fs::absolute resolves a relative script path against the current folder.
  ScriptContext ctx{path, fs::absolute(path).parent_path(), defines};

  for (auto&& [key, node] : root) {
    const std::string name(key.str());
    if (std::find(std::begin(kTopLevelKeys), std::end(kTopLevelKeys), name) == std::end(kTopLevelKeys)) {
      throw ScriptError(path, key.source().begin.line, "unknown section \"" + name + "\"");
    }
  }
  const toml::table* setupTable = root["setup"].as_table();
  // No key is present to take a line from, so 0 is passed.
  if (!setupTable) throw ScriptError(path, 0, "the script has no [setup] section");
  TableReader header(path, *setupTable, "[setup]");
  ReadHeader(header, ctx, script.data);
  header.Finish();

  // A missing [output] section is read as an empty table, so every output default applies.
  const toml::table empty;
  const toml::table* outputTable = root["output"].as_table();
  TableReader output(path, outputTable ? *outputTable : empty, "[output]");
  ReadOutput(output, ctx, script.output);
  output.Finish();

  // Entries are read last, after ReadHeader has stored the default range in the context.
  ReadEntries(root, ctx, script);
  return script;
}

}  // namespace setupc
