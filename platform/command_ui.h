// Commands by numeric id: the menu layout that names them, and the state
// an update handler gives a command's menu entry and tool-bar button.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One entry of a menu: a command (id not 0), a popup (items not empty) or
// a separator (neither). "&" marks the mnemonic letter.
struct MenuItem {
  int id = 0;
  std::string text;
  std::vector<MenuItem> items;
};

// What an update handler decides for its command. Enabled starts true for
// a command with a handler; the check state is applied only when set.
class CommandUi {
 public:
  CommandUi(int id, bool enabled) : id_(id), enabled_(enabled) {}

  int Id() const { return id_; }
  void Enable(bool on = true) { enabled_ = on; }
  // Greys the command unless on; the reason (a string table id) tells the
  // user what enables it while it is grey.
  void Enable(bool on, unsigned reason) {
    enabled_ = on;
    reason_ = reason;
  }
  // 0 unchecked, 1 checked.
  void SetCheck(int check = 1) {
    check_ = check;
    checkSet_ = true;
  }
  // A radio mark: shown as the check of the entry.
  void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }

  bool Enabled() const { return enabled_; }
  // What enables a grey command (a string table id); 0 when it is enabled
  // or gives no reason.
  unsigned Reason() const { return enabled_ ? 0 : reason_; }
  bool CheckSet() const { return checkSet_; }
  int Check() const { return check_; }

 private:
  int id_;
  bool enabled_;
  unsigned reason_ = 0;
  bool checkSet_ = false;
  int check_ = 0;
};

// A command's texts in the string table, "prompt\ntip": the status-bar
// prompt and the tool tip (a text without a newline is the prompt alone).
std::string_view CommandPrompt(int id);
std::string_view CommandTip(int id);
// The status-bar prompt of a command as its update left it: a grey
// command's prompt ends with what enables it.
std::string StatusPrompt(const CommandUi& ui);

using CommandHandler = std::function<void()>;
using CommandUpdateHandler = std::function<void(CommandUi&)>;

// The state a command shows after its last update.
struct CommandState {
  bool present = false;
  bool enabled = false;
  bool checked = false;
  std::string prompt;  // the status-bar prompt
};

// A message map: command ids to their handlers and update handlers.
class CommandMap {
 public:
  void Add(int id, CommandHandler handler, CommandUpdateHandler update = {});
  void AddUpdate(int id, CommandUpdateHandler update);

  // Whether the map holds the command, with a handler or an update handler.
  bool Has(int id) const { return Find(id) != nullptr; }
  // Runs a command's handler; false when it has none.
  bool Execute(int id) const;
  // The update of one command: enabled when it has a handler or an update
  // handler that enables it; a command without either goes to the
  // fallback update, if any.
  CommandUi Update(int id) const;
  // Updates the commands the map has no route for (a frame greys the
  // commands of a window that is not active, and says so).
  void SetFallbackUpdate(CommandUpdateHandler update) { fallback_ = std::move(update); }

 private:
  struct Route {
    int id;
    CommandHandler handler;
    CommandUpdateHandler update;
  };
  Route* Find(int id);
  const Route* Find(int id) const;
  std::vector<Route> routes_;
  CommandUpdateHandler fallback_;
};
