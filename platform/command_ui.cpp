#include "platform/command_ui.h"

void CommandMap::Add(int id, CommandHandler handler, CommandUpdateHandler update) {
  Route* route = Find(id);
  if (route == nullptr) {
    routes_.push_back(Route{id, {}, {}});
    route = &routes_.back();
  }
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
  if (route != nullptr && route->update) route->update(ui);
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
