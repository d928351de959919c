#include "machine/collision_groups.h"

#include "foundation/session_logs.h"
#include "machine/assembly.h"

namespace {

using G = CollisionGroups::Group;

struct GroupPair {
  G tested;
  G other;
};

// The pairs each flag tests, in test order; flags 2, 6 and 10 take three.
struct FlagPairs {
  int count;
  GroupPair pairs[3];
};

constexpr FlagPairs kPairsOfFlag[kCollisionPairFlagCount] = {
    {1, {{G::kTools, G::kStock}}},
    {1, {{G::kTools, G::kFixtures}}},
    {3, {{G::kTools, G::kHead}, {G::kTools, G::kHolders}, {G::kTools, G::kTools}}},
    {1, {{G::kTools, G::kAxes}}},
    {1, {{G::kHolders, G::kStock}}},
    {1, {{G::kHolders, G::kFixtures}}},
    {3, {{G::kHolders, G::kHead}, {G::kHolders, G::kTools}, {G::kHolders, G::kHolders}}},
    {1, {{G::kHolders, G::kAxes}}},
    {1, {{G::kHead, G::kStock}}},
    {1, {{G::kHead, G::kFixtures}}},
    {3, {{G::kHead, G::kHead}, {G::kHead, G::kTools}, {G::kHead, G::kHolders}}},
    {1, {{G::kHead, G::kAxes}}},
    {1, {{G::kAxes, G::kStock}}},
    {1, {{G::kAxes, G::kFixtures}}},
    {1, {{G::kAxes, G::kAxes}}},
};

}  // namespace

void CollisionOptionsToRecord(const SetupOptions& options,
                              std::uint8_t (&record)[kCollisionRecordSize]) {
  for (int flag = 0; flag < kCollisionPairFlagCount; ++flag) record[flag] = options.pairFlags[flag];
  record[kCollisionPairFlagCount] = options.discrete;
  record[kCollisionPairFlagCount + 1] = options.continuous;
}

void CollisionOptionsFromRecord(const std::uint8_t (&record)[kCollisionRecordSize],
                                SetupOptions& options) {
  for (int flag = 0; flag < kCollisionPairFlagCount; ++flag) {
    options.pairFlags[flag] = record[flag] ? 1 : 0;
  }
  options.discrete = record[kCollisionPairFlagCount] ? 1 : 0;
  options.continuous = record[kCollisionPairFlagCount + 1] ? 1 : 0;
}

bool AnyCollisionPair(const SetupOptions& options) {
  for (std::uint8_t flag : options.pairFlags) {
    if (flag) return true;
  }
  return false;
}

std::int16_t CollisionGroups::BuildCollisionGroups(Assembly* machineAssembly,
                                                   std::int32_t sweptCheck) {
  Clear();
  if (!machineAssembly) return -1;
  machineAssembly->ClassifyComponents(groups_[kTools], groups_[kHolders], groups_[kStock],
                                      groups_[kFixtures], groups_[kHead], groups_[kAxes], true);
  int members = 0;
  for (const ModelList& group : groups_) members += group.GetCount();
  if (members == 0) return -1;
  if (sweptCheck == 1) {
    for (Group moving : {kTools, kHolders, kHead}) {
      for (Model* model : groups_[moving]) model->sweepOnMove = 1;
    }
  }
  return 1;
}

std::int16_t CollisionGroups::CheckCollisions(const SetupOptions& options) {
  ClearColliding();
  const std::uint8_t useSweep = options.sweptCheck == 1 ? 1 : 0;
  std::int16_t result = 1;
  for (int flag = 0; flag < kCollisionPairFlagCount; ++flag) {
    if (!options.pairFlags[flag]) continue;
    const FlagPairs& tested = kPairsOfFlag[flag];
    for (int pair = 0; pair < tested.count; ++pair) {
      const GroupPair& groups = tested.pairs[pair];
      if (groups_[groups.tested].CheckInterference(groups_[groups.other], colliding_, useSweep) < 0)
        result = -1;
    }
  }
  return result;
}

String AtClIdWords(std::int32_t clId) {
  return clId > 0 ? String(("at CLID " + std::to_string(clId)).c_str()) : String();
}

std::string CollisionGroups::ReportCollision(std::int32_t clId) {
  if (colliding_.GetCount() == 0) return {};
  colliding_.HighlightAll();
  String line("The following components collide: ");
  for (Model* model : colliding_) line = line + model->GetName() + String("  ");
  line = line + AtClIdWords(clId);
  WriteErrorLogIndented(line, true);
  return line.Text();
}

void CollisionGroups::ClearColliding() {
  colliding_.ClearHighlightAll();
  colliding_.RemoveAll();
}

void CollisionGroups::Clear() {
  for (ModelList& group : groups_) group.RemoveAll();
  colliding_.RemoveAll();
}
