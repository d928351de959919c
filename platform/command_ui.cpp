/*
 * Splits command texts into prompt and tip, and keeps a table that leads command ids to their
 * handlers. Adding an id again changes its existing route, so the linear search in Find has one
 * route at most to meet for an id. Update produces the state that StatusPrompt turns into text.
 */
#include "platform/command_ui.h"

#include "resources/string_table.h"

std::string_view CommandPrompt(int id) {
  const std::string_view text = LookupString(static_cast<unsigned>(id));
  // Without a newline, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\n'));
}

std::string_view CommandTip(int id) {
  const std::string_view text = LookupString(static_cast<unsigned>(id));
  const std::size_t newline = text.find('\n');
  return newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
}

std::string StatusPrompt(const CommandUi& ui) {
  std::string prompt(CommandPrompt(ui.Id()));
  const std::string_view reason = LookupString(ui.Reason());
  if (reason.empty()) return prompt;
  // A prompt "Saves the part" with the reason "Open a part" becomes "Saves the part. Open a part".
  return prompt.empty() ? std::string(reason) : prompt + ". " + std::string(reason);
}

void CommandMap::Add(int id, CommandHandler handler, CommandUpdateHandler update) {
  Route* route = Find(id);
  if (route == nullptr) {
    routes_.push_back(Route{id, {}, {}});
    route = &routes_.back();
  }
  // The handler is replaced even by an empty one, but an update handler set earlier survives when
  // none is given here.
  route->handler = std::move(handler);
  if (update) route->update = std::move(update);
}

void CommandMap::AddUpdate(int id, CommandUpdateHandler update) {
  Route* route = Find(id);
  if (route == nullptr) {
    routes_.push_back(Route{id, {}, {}});
    route = &routes_.back();
  }
  route->update = std::move(update);
}

bool CommandMap::Execute(int id) const {
  const Route* route = Find(id);
  if (route == nullptr || !route->handler) return false;
  route->handler();
  return true;
}

CommandUi CommandMap::Update(int id) const {
  const Route* route = Find(id);
  CommandUi ui(id, route != nullptr && route->handler);
  // The fallback is for ids without a route; a route without an update handler keeps the state it
  // started with.
  if (route != nullptr && route->update)
    route->update(ui);
  else if (route == nullptr && fallback_)
    fallback_(ui);
  return ui;
}

CommandMap::Route* CommandMap::Find(int id) {
  for (Route& route : routes_)
    if (route.id == id) return &route;
  return nullptr;
}

const CommandMap::Route* CommandMap::Find(int id) const {
  for (const Route& route : routes_)
    if (route.id == id) return &route;
  return nullptr;
}
