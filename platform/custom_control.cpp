/*
 * Keeps one map from class names to widget factories, filled by registration and searched when a
 * widget is made.
 */
#include "platform/custom_control.h"

#include <map>

namespace {

std::map<std::string, CustomControlFactory>& ControlClasses() {
  static std::map<std::string, CustomControlFactory> classes;
  return classes;
}

}  // namespace

void RegisterControlClass(const std::string& name, CustomControlFactory factory) {
  ControlClasses()[name] = std::move(factory);
}

CustomControlWidget* MakeCustomControl(const std::string& name, QWidget& parent) {
  const auto found = ControlClasses().find(name);
  // A name registered with an empty factory gives null too.
  return found != ControlClasses().end() && found->second ? found->second(parent) : nullptr;
}
