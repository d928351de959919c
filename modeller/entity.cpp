/*
 * Joins a kind and an id, cutting the name to 63 characters.
 */
#include "modeller/entity.h"

#include <cstdio>

String Entity::GeneratedName(const char* kind) const {
  char text[64];
  std::snprintf(text, sizeof text, "%s_%d", kind, static_cast<int>(id));
  return String(text);
}
