#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/toolpath.h"

namespace {

// Every texts record made, newest last; a program names few.
std::vector<std::unique_ptr<ClMotionTexts>> motionTexts;

void CopyCut(char* target, std::size_t size, const std::string& text) {
  const std::size_t length = std::min(text.size(), size - 1);
  text.copy(target, length);
  target[length] = '\0';
}

}  // namespace

const ClMotionTexts* ClInternMotionTexts(const std::string& title, const std::string& wipName) {
  ClMotionTexts wanted{};
  CopyCut(wanted.title, sizeof wanted.title, title);
  CopyCut(wanted.wipName, sizeof wanted.wipName, wipName);
  // Consecutive motions mostly name the texts of the motion before.
  for (auto it = motionTexts.rbegin(); it != motionTexts.rend(); ++it)
    if (std::strcmp((*it)->title, wanted.title) == 0 && std::strcmp((*it)->wipName, wanted.wipName) == 0)
      return it->get();
  try {
    motionTexts.push_back(std::make_unique<ClMotionTexts>(wanted));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return motionTexts.back().get();
}
