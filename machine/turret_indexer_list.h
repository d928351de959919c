// TurretIndexerList: the turret indexers of an assembly (which owns them) or
// of a machine (which borrows them).
#pragma once

#include "foundation/library_string.h"
#include "modeller/typed_list.h"

class TurretIndexer;

class TurretIndexerList : public TypedList<TurretIndexer> {
 public:
  using TypedList::TypedList;
  ~TurretIndexerList() override = default;

  // Deletes each indexer, then empties the list.
  void DeleteAll();
  // The first indexer of that name, or null.
  TurretIndexer* FindByName(const String& name) const;
};
