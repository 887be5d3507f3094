#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup {

class System;

// DDE result codes (DDEML numbering).
constexpr uint32_t kDdeNoError = 0;
constexpr uint32_t kDdeDllNotInitialized = 0x4003;
constexpr uint32_t kDdeInvalidParameter = 0x4006;
constexpr uint32_t kDdeNotProcessed = 0x4009;
constexpr uint32_t kDdeNoConvEstablished = 0x400A;

// One item of a Program Manager group.
struct ProgmanItem {
  std::string name;
  std::string commandLine;
  std::string workingDirectory;
  std::string iconPath;
  int iconIndex = 0;
  std::string hotKey;
  bool minimized = false;
};

struct ProgmanGroup {
  std::string name;
  std::string file;  // the group file's Windows path (WINDOWS\<NAME>.GRP)
  std::vector<ProgmanItem> items;
};

// The Program Manager of the emulated system. Groups live in group files in the Windows
// folder, listed in PROGMAN.INI's [Groups] section ("Group1=C:\WINDOWS\GAMES.GRP"); a
// group file is readable text:
//   [Group]
//   Name=Games
//   [Item]
//   Name=Bogwaddle III
//   Command="C:\Program Files\Bogwaddle\B3.EXE" /x
//   WorkingDirectory=...
//   IconPath=...
//   IconIndex=0
//   HotKey=
//   Minimized=0
// with values verbatim to the end of their line and one [Item] section per item, in order.
class ProgramManager {
 public:
  explicit ProgramManager(System& system) : system_(system) {}

  // The groups in PROGMAN.INI order.
  std::vector<ProgmanGroup> Groups();
  std::optional<ProgmanGroup> FindGroup(const std::string& name);

  // Carries out one or more bracketed commands ("[CreateGroup(\"X\")][ShowGroup(\"X\",5)]"):
  // CreateGroup(name[,file]), ShowGroup(name,cmd), AddItem(command,name,icon,index,x,y,
  // dir,hotkey,minimize), ReplaceItem(name), DeleteItem(name), DeleteGroup(name). Returns
  // kDdeNoError, or kDdeNotProcessed when a command is unknown, malformed or fails (the
  // commands before it stay done).
  uint32_t Execute(const std::string& commands);
  // Answers a request: "GROUPS" gives the group names, each followed by CR LF; a group's
  // name gives its description: "\"Name\",C:\WINDOWS\NAME.GRP,count" then one line per
  // item: "\"Item\",\"command\",directory,icon,x,y,index,hotkey,minimized". Nothing (and
  // kDdeNotProcessed in *error) for an unknown item.
  std::optional<std::string> Request(const std::string& item, uint32_t* error);

 private:
  bool SaveGroup(const ProgmanGroup& group);
  bool RunOne(const std::string& name, const std::vector<std::string>& args);

  System& system_;
  std::string current_;              // the active group
  std::optional<size_t> replaceAt_;  // position left by ReplaceItem for the next AddItem
};

// A DDE conversation from the setup program's side: connect to a service and topic,
// execute commands and request items. The only service the emulated system has is
// "PROGMAN" (topic "PROGMAN"), unless the profile turns Program Manager off.
class DdeConversation {
 public:
  // Connects; kDdeNoConvEstablished when no service answers.
  static uint32_t Connect(System& system, const std::string& service, const std::string& topic,
                          std::optional<DdeConversation>* conversation);

  // A command with its terminating zero as the client sends it; kDdeNotProcessed when
  // the service refused it.
  uint32_t Execute(const std::string& command);
  // A request in text format; the reply, or nothing with the code in *error.
  std::optional<std::string> Request(const std::string& item, uint32_t* error);

 private:
  explicit DdeConversation(System& system) : system_(&system) {}
  System* system_;
};

}  // namespace setup
