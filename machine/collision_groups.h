// CollisionGroups: the components of a machine sorted into six groups by the
// kind of assembly that holds them, the group pairs the setup selects tested
// against each other at the current position, and the components found in a
// collision highlighted and written to the error log. The groups point at
// the machine's models and own none: rebuild them whenever the tree changes
// and forget them before the machine is freed.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/library_string.h"
#include "machine/machine_setup.h"
#include "modeller/model_list.h"

class Assembly;

// The collision options record the Collision Options dialog edits: the
// pair flags, then the discrete and continuous checking modes.
inline constexpr int kCollisionPairFlagCount = 15;
inline constexpr int kCollisionRecordSize = kCollisionPairFlagCount + 2;

void CollisionOptionsToRecord(const SetupOptions& options,
                              std::uint8_t (&record)[kCollisionRecordSize]);
// Each byte taken as 0 or 1.
void CollisionOptionsFromRecord(const std::uint8_t (&record)[kCollisionRecordSize],
                                SetupOptions& options);
// Some pair is selected, so the run checks collisions.
bool AnyCollisionPair(const SetupOptions& options);
// The words that end a machine report made at a motion: "at CLID n"; empty
// for a move without a CL ID (0 or less: a move made by hand).
String AtClIdWords(std::int32_t clId);

class CollisionGroups {
 public:
  enum Group { kTools, kHolders, kStock, kFixtures, kHead, kAxes, kGroupCount };

  // Sorts the components of the tree under machineAssembly; with a swept
  // check of 1 the tools, holders and head also keep the sweep of each move.
  // 1 when built, -1 when there is nothing to check (the groups stay empty).
  std::int16_t BuildCollisionGroups(Assembly* machineAssembly, std::int32_t sweptCheck);
  // Tests the selected pairs and fills the colliding list, clearing the
  // highlight of the last check first. 1 when nothing collides, else -1.
  std::int16_t CheckCollisions(const SetupOptions& options);
  // Highlights the colliding components and lists them in the error log,
  // with the CL ID of the motion that brought them together (none for a
  // move without one, 0 or less). The line written, without its tab and
  // line end; empty when nothing collides.
  std::string ReportCollision(std::int32_t clId = 0);
  // Unhighlights and forgets the colliding components.
  void ClearColliding();
  // Forgets every model, unhighlighting none.
  void Clear();

  const ModelList& Members(Group group) const { return groups_[group]; }
  const ModelList& Colliding() const { return colliding_; }

 private:
  ModelList groups_[kGroupCount];
  ModelList colliding_;
};
