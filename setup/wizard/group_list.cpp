/*
 * Lists the existing program groups for the wizard, either from the subfolders of the common
 * programs folder or by splitting Program Manager's DDE reply. Both readers pass each name to the
 * caller's callback as soon as it is found. ReadProgramGroups catches std::exception around them,
 * so any names already handed over stay with the caller.
 */
#include "setup/wizard/group_list.h"

#include <exception>

#include "setup/base/win_path.h"
#include "setup/system/dde.h"
#include "setup/system/system.h"

namespace setup {

namespace {

void ReadGroupFolders(const SetupContext& context, System& system,
                      const std::function<void(std::string)>& add) {
  // CommonFolders[2] is the common programs folder; when it is empty, no search is made.
  const std::string& programs = context.CommonFolders[2];
  if (programs.empty()) return;  // no common programs folder: nothing to list
  const auto entries = system.files().FindFiles(AddBackslash(programs) + "*");
  // A failed search yields no value and lists nothing. Only directory entries become groups, "."
  // and ".." are skipped, and subfolders are not entered.
  if (!entries) return;
  for (const FindData& entry : *entries)
    if ((entry.attributes & kFileAttributeDirectory) && entry.name != "." && entry.name != "..")
      add(entry.name);
}

void ReadProgmanGroups(System& system, const std::function<void(std::string)>& add) {
  TDDE dde(system);
  dde.Connect("PROGMAN", "PROGMAN");
  const std::string reply = dde.Request("GROUPS");
  size_t start = 0;
  // Lines end at CR or LF. A CR LF pair leaves an empty piece, which the end > start test drops,
  // as it does an empty reply. Example: "A\r\nB" gives A, skips the empty piece at offset 2, then
  // gives B.
  while (start < reply.size()) {
    size_t end = reply.find_first_of("\r\n", start);
    if (end == std::string::npos) end = reply.size();
    if (end > start) add(reply.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

void ReadProgramGroups(const SetupContext& context, System& system,
                       const std::function<void(std::string)>& add) {
  try {
    if (context.NewShell)
      ReadGroupFolders(context, system, add);
    else
      ReadProgmanGroups(system, add);
  } catch (const std::exception&) {
    // The list stays as far as it got.
  }
}

}  // namespace setup
