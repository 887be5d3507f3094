// The open and save dialogs of the SDL backend: folders and the files that match the
// chosen filter, a file name to type, the default extension added to a name without one.
#include <fnmatch.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/platform/encoding.h"
#include "game/platform/sdl/imgui_text.h"
#include "game/platform/sdl/sdl_host.h"
#include "game/platform/transcript.h"

namespace b3 {

namespace fs = std::filesystem;

namespace {

// One choice in the "Files of type" box: the text shown in the box and the fnmatch patterns that
// choose which files the list shows.
struct FilterChoice {
  std::string description;
  std::vector<std::string> patterns;
};

// "Desc|*.c3|All Files (*.*)|*.*||" -> pairs of description and patterns ("*.a;*.b").
std::vector<FilterChoice> ParseFilter(const std::string& filter) {
  // Splits at every bar and keeps empty pieces, so "Desc|*.c3|All Files (*.*)|*.*||" gives "Desc",
  // "*.c3", "All Files (*.*)", "*.*" and one empty string between the last two bars.
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = filter.find('|', start);
    if (bar == std::string::npos) {
      if (start < filter.size()) parts.push_back(filter.substr(start));
      break;
    }
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FilterChoice> choices;
  // Reads description and pattern pairs. A last piece without a partner is dropped, and an empty
  // description ends the list. In the example above, i = 4 fails the test, so there are two
  // choices.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    FilterChoice c{parts[i], {}};
    size_t p = 0;
    for (;;) {
      const size_t semi = parts[i + 1].find(';', p);
      // Splits the pattern list at semicolons: "*.a;*.b" gives "*.a" and "*.b".
      c.patterns.push_back(parts[i + 1].substr(p, semi == std::string::npos ? std::string::npos : semi - p));
      if (semi == std::string::npos) break;
      p = semi + 1;
    }
    choices.push_back(std::move(c));
  }
  // The list is never empty, so filters_[0] always exists. Draw and Refresh index
  // filters_[filter_] without a check.
  if (choices.empty()) choices.push_back({"All Files (*.*)", {"*"}});
  return choices;
}

// A name is shown if any pattern matches it. FNM_CASEFOLD ignores case, so "LAKE.C3" matches
// "*.c3".
bool Matches(const std::string& name, const std::vector<std::string>& patterns) {
  for (std::string p : patterns) {
    if (p == "*.*") p = "*";  // as the old dialogs read it: every file
    if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

class FileModal : public SdlModal {
 public:
  // The "##file" suffix with the object's address gives each dialog its own ImGui ID, while only
  // the title is shown. name_ is a fixed 512-byte buffer that InputText edits in place.
  FileModal(const FileDialogSpec& spec, Host& host)
      : spec_(spec),
        host_(host),
        filters_(ParseFilter(spec.filter)),
        title_(Cp1252ToUtf8(spec.title) + "##file" + std::to_string(reinterpret_cast<uintptr_t>(this))) {
    std::error_code ec;
    dir_ = fs::current_path(ec);
    if (ec) dir_ = "/";
    name_.assign(512, '\0');
    Refresh();
  }

  // Set only when the checks in Accept pass. It stays empty on Cancel or Escape.
  std::optional<fs::path> chosen;

  // Called once a frame. active is false while another modal lies over this one, and then every
  // control is disabled.
  void Draw(bool active) override {
    CentreNextWindow();
    if (active && first_) ImGui::SetNextWindowFocus();
    first_ = false;
    ImGui::SetNextWindowSize(ImVec2(520, 400), ImGuiCond_Appearing);
    ImGui::Begin(title_.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::BeginDisabled(!active);
    ImGui::TextUnformatted(dir_.string().c_str());
    // The list leaves room for the three rows below it and is never shorter than 60 pixels.
    const float listHeight = ImGui::GetContentRegionAvail().y - 3 * ImGui::GetFrameHeightWithSpacing();
    if (ImGui::BeginListBox("##entries", ImVec2(-1, std::max(60.0f, listHeight)))) {
      for (const auto& e : entries_) {
        const std::string label = e.folder ? "[" + e.name + "]" : e.name;
        // A folder opens on a single click, and ".." goes to the parent. A file's name goes into
        // the name box, and a double click also accepts it.
        if (ImGui::Selectable(label.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick)) {
          if (e.folder) {
            Enter(e.name == ".." ? dir_.parent_path() : dir_ / e.name);
          } else {
            SetName(e.name);
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) Accept();
          }
        }
      }
      ImGui::EndListBox();
    }
    ImGui::TextUnformatted("File name:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1);
    // The file name box has the keyboard when the dialog opens: typing names the file.
    if (active && focusName_) {
      ImGui::SetKeyboardFocusHere();
      focusName_ = false;
    }
    if (ImGui::InputText("##name", name_.data(), name_.size(), ImGuiInputTextFlags_EnterReturnsTrue))
      Accept();
    ImGui::TextUnformatted("Files of type:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(260);
    // Descriptions are CP1252 and are converted for ImGui. Choosing another type lists the folder
    // again under its patterns.
    if (ImGui::BeginCombo("##type", Cp1252ToUtf8(filters_[filter_].description).c_str())) {
      for (size_t i = 0; i < filters_.size(); ++i)
        if (ImGui::Selectable(Cp1252ToUtf8(filters_[i].description).c_str(), i == filter_)) {
          filter_ = i;
          Refresh();
        }
      ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (DialogButton(spec_.kind == FileDialogKind::kOpen ? "Open" : "Save", ImVec2(70, 0), true)) Accept();
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(70, 0))) done = true;
    if (active && EscapePressed()) done = true;
    ImGui::EndDisabled();
    ImGui::End();
  }

 private:
  struct Entry {
    std::string name;
    bool folder;
  };

  // Clears the whole buffer and then copies at most size − 1 bytes, so a terminating zero always
  // remains. Longer names are cut short.
  void SetName(const std::string& name) {
    std::fill(name_.begin(), name_.end(), '\0');
    std::copy_n(name.begin(), std::min(name.size(), name_.size() - 1), name_.begin());
  }

  // An empty path is replaced by the root, so dir_ is never empty.
  void Enter(const fs::path& dir) {
    dir_ = dir.empty() ? fs::path("/") : dir;
    Refresh();
  }

  // The list holds ".." (except at the root), then folders, then the files that match the filter,
  // each group sorted by plain byte order. Folders are shown whatever the filter is. Names that
  // begin with '.' are hidden. A listing error ends the loop silently with what was read so far.
  void Refresh() {
    entries_.clear();
    if (dir_ != dir_.root_path()) entries_.push_back({"..", true});
    std::vector<Entry> folders, files;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.empty() || name[0] == '.') continue;
      std::error_code kindError;
      // An entry whose type cannot be read counts as a file and must pass the filter.
      if (it->is_directory(kindError)) {
        folders.push_back({name, true});
      } else if (Matches(name, filters_[filter_].patterns)) {
        files.push_back({name, false});
      }
    }
    auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
  }

  // OK: a folder is entered; a file is checked and chosen (after the questions).
  void Accept() {
    const std::string typed = name_.data();
    // An empty name does nothing, and so does a second OK while an earlier check still waits in
    // pending.
    if (typed.empty() || pending) return;
    fs::path path = fs::path(typed).is_absolute() ? fs::path(typed) : dir_ / typed;
    std::error_code ec;
    // A typed folder name, relative or absolute, opens that folder and clears the name box instead
    // of choosing a file.
    if (fs::is_directory(path, ec)) {
      Enter(path.lexically_normal());
      SetName("");
      return;
    }
    path = WithDefaultExtension(path, spec_);
    // The checks are stored in pending, and the closure holds its own copy of path. Opening a
    // missing file, or declining to replace a file when saving, shows a message box and leaves the
    // dialog open. Only a passed check sets chosen and closes it.
    pending = [this, path] {
      std::error_code ec;
      const bool exists = fs::exists(path, ec);
      const std::string shown = Utf8ToCp1252(path.string());
      if (spec_.kind == FileDialogKind::kOpen && !exists) {
        host_.MessageBox(shown + "\nFile not found.\nPlease verify the correct file name was given.",
                         Utf8ToCp1252(spec_.title), MsgButtons::kOk, MsgIcon::kExclamation);
        return;
      }
      if (spec_.kind == FileDialogKind::kSave && exists && spec_.overwritePrompt &&
          host_.MessageBox(shown + " already exists.\nDo you want to replace it?", Utf8ToCp1252(spec_.title),
                           MsgButtons::kYesNo, MsgIcon::kExclamation) != MsgAnswer::kYes)
        return;
      chosen = path;
      done = true;
    };
  }

  // A reference: the spec must outlive the modal. FileDialog keeps it alive as its parameter for
  // the whole of RunModal.
  const FileDialogSpec& spec_;
  Host& host_;
  std::vector<FilterChoice> filters_;
  size_t filter_ = 0;
  std::string title_;
  fs::path dir_;
  std::vector<Entry> entries_;
  std::vector<char> name_;
  // The window takes focus only on its first frame, so that later clicks elsewhere keep their
  // focus.
  bool first_ = true;
  bool focusName_ = true;
};

}  // namespace

// Recording is paused while the dialog runs, so that its message boxes are not recorded. The
// dialog's result alone is written to the recording and the transcript, as a null pointer when
// nothing was chosen.
std::optional<std::filesystem::path> SdlHost::FileDialog(const FileDialogSpec& spec) {
  FileModal modal(spec, *this);
  // Its own questions (replace the file?) are part of the answer, not answers of the game.
  ++recordingPaused_;
  RunModal(modal);
  --recordingPaused_;
  recorder_.File(modal.chosen ? &*modal.chosen : nullptr);
  transcript_.FileAnswer(TranscriptWriter::FileWhat(spec), modal.chosen ? &*modal.chosen : nullptr);
  return modal.chosen;
}

}  // namespace b3
