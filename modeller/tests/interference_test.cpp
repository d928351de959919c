/*
 * Checks which pairs of solids are reported as colliding, which are exempt because their owners
 * move together, and how lists find and sort models by name. The solids are boxes with corners
 * chosen so that the answer can be seen from the numbers. A fake owner supplies type, components,
 * children and base, the facts the exemption rule asks for. Lists hold plain pointers to models
 * that the tests own.
 */
#include <gtest/gtest.h>

#include "modeller/model_list.h"
#include "support/model_checks.h"

namespace {

// An owner answering what an assembly answers.
class FakeAssembly : public Model {
 public:
  // Type and name are fixed here; the lists and the base are public so that a test can wire up
  // relations step by step.
  FakeAssembly(const char* assemblyName, std::int32_t type) : Model(1, 1, 1, 1), type_(type) {
    name = assemblyName;
  }
  std::int32_t GetAssemblyType() const override { return type_; }
  const ModelList* GetComponents() const override { return &components; }
  const AssemblyList* GetChildren() const override { return &children; }
  const Model* FindRegularOrBase() const override { return regularOrBase; }

  ModelList components{4};
  AssemblyList children{4};
  const Model* regularOrBase = nullptr;

 private:
  std::int32_t type_;
};

// The position is the minimum corner, and the cube extends by size along each axis.
std::unique_ptr<Model> Cube(float x, float y, float z, float size = 1) {
  return MakeBoxModel(Vector3(x, y, z), Vector3(x + size, y + size, z + size));
}

}  // namespace

TEST(Interference, BoundariesMustCross) {
  // What counts is contact between the surfaces. Touching faces interfere, but a cube wholly
  // inside another does not, because no face meets a face. The poking cube spans z from 0.8 to 1.3
  // and so crosses the top at 1.
  const auto unit = Cube(0, 0, 0);
  const struct {
    const char* caption;
    std::unique_ptr<Model> other;
    bool interferes;
  } cases[] = {
      {"overlapping", Cube(0.5f, 0.5f, 0.5f), true},
      {"poking through one face", Cube(0.25f, 0.25f, 0.8f, 0.5f), true},
      {"apart", Cube(1.5f, 0, 0), false},
      {"sharing a face, offset", Cube(1, 0.5f, 0.5f), true},
      {"wholly inside", Cube(0.25f, 0.25f, 0.25f, 0.5f), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit->Interferes(c.other.get()), c.interferes) << c.caption;
    EXPECT_EQ(c.other->Interferes(unit.get()), c.interferes) << c.caption << " (reversed)";
  }
}

TEST(Interference, CheckReportsEachPairAndSkipsAModelAndItself) {
  auto a = Cube(0, 0, 0);
  auto b = Cube(0.5f, 0, 0);
  auto c = Cube(5, 0, 0);
  ModelList group(3);
  group.Add(a.get());
  group.Add(b.get());
  group.Add(c.get());
  ModelList colliding(4);
  // The group is checked against itself, so the overlap of the first two is found from both sides
  // and stored as two pairs, four entries in all. The third cube, at 5, adds nothing. The result
  // is -1 when something collides and 1 when nothing does.
  EXPECT_EQ(group.CheckInterference(group, colliding, 0), -1);
  ASSERT_EQ(colliding.GetCount(), 4);
  EXPECT_EQ(colliding.GetAt(0), a.get());
  EXPECT_EQ(colliding.GetAt(1), b.get());
  EXPECT_EQ(colliding.GetAt(2), b.get());
  EXPECT_EQ(colliding.GetAt(3), a.get());

  ModelList apart(1), nothing(1), none(1);
  apart.Add(c.get());
  EXPECT_EQ(apart.CheckInterference(apart, none, 0), 1);
  EXPECT_EQ(nothing.CheckInterference(nothing, none, 1), 1);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(Interference, SweepCatchesWhatTheMoveJumpedOver) {
  auto mover = Cube(0, 0, 0);
  auto wall = MakeBoxModel(Vector3(3, -1, -1), Vector3(3.2f, 2, 2));
  // The flag has to be set before the move, because the move is what records the swept volume.
  mover->sweepOnMove = 1;
  mover->Translate(5, 0, 0);
  ModelList moving(1), walls(1), colliding(2);
  moving.Add(mover.get());
  walls.Add(wall.get());
  // With 0 as the last argument only the end position counts: the cube is at 5 to 6, clear of the
  // wall at 3 to 3.2. With 1 the path from 0 to 6 is tested too, and it passes through the wall.
  EXPECT_EQ(moving.CheckInterference(walls, colliding, 0), 1);
  EXPECT_EQ(moving.CheckInterference(walls, colliding, 1), -1);
  EXPECT_EQ(colliding.GetCount(), 2);
}

TEST(Interference, RigidGroupsAreExcluded) {
  FakeAssembly table("Table", 6), sameName("Table", 6), child("Vise", 1), other("Head", 1);
  FakeAssembly base("Base", 2);
  table.children.Add(&child);
  auto m1 = Cube(0, 0, 0), m2 = Cube(0, 0, 0), loose = Cube(0, 0, 0);
  m1->owner = &table;
  table.components.Add(m1.get());

  // Models without an owner, or with an owner on one side only, are not exempt.
  EXPECT_FALSE(loose->IsExcludedPair(m2.get()));
  EXPECT_FALSE(m1->IsExcludedPair(loose.get()));
  // Being listed among the components of the other's owner is enough, even though this model has
  // no owner of its own.
  table.components.Add(loose.get());
  EXPECT_TRUE(m1->IsExcludedPair(loose.get()));
  EXPECT_TRUE(loose->IsExcludedPair(m1.get()));

  const struct {
    const char* caption;
    FakeAssembly* owner;
    bool excluded;
  } cases[] = {
      {"same name and type", &sameName, true},
      {"direct child", &child, true},
      {"under another base", &other, false},
  };
  // The two owners are given different bases, so the last case has nothing in common with the
  // first owner.
  table.regularOrBase = &base;
  other.regularOrBase = &other;
  for (const auto& c : cases) {
    m2->owner = c.owner;
    EXPECT_EQ(m1->IsExcludedPair(m2.get()), c.excluded) << c.caption;
    // The rule must give the same answer whichever model is asked.
    EXPECT_EQ(m2->IsExcludedPair(m1.get()), c.excluded) << c.caption;
  }
  // With a shared base the same two models become exempt.
  other.regularOrBase = &base;
  m2->owner = &other;
  EXPECT_TRUE(m1->IsExcludedPair(m2.get()));
}

TEST(ModelList, FindByNameLooksFromTheEndAndAssembliesFromTheStart) {
  Model first(1, 1, 1, 1), second(1, 1, 1, 1);
  first.name = "Spindle";
  second.name = "Spindle";
  ModelList models(2);
  AssemblyList assemblies(2);
  for (Model* m : {&first, &second}) {
    models.Add(m);
    assemblies.Add(m);
  }
  Model* found = nullptr;
  // Two models bear the same name, so the one returned shows the direction of the search: the last
  // from a model list, the first from an assembly list.
  EXPECT_EQ(models.FindByName("Spindle", found), 1);
  EXPECT_EQ(found, &second);
  EXPECT_EQ(assemblies.FindByName("Spindle", found), 1);
  EXPECT_EQ(found, &first);
  EXPECT_EQ(models.FindByName("Table", found), -1);
  // A failed search clears the pointer, so the result of an earlier one cannot be taken for a
  // match.
  EXPECT_EQ(found, nullptr);

  models.HighlightAll();
  EXPECT_EQ(first.DisplayMode, Model::kHighlighted);
  models.ClearHighlightAll();
  EXPECT_EQ(second.DisplayMode, Model::kNormal);
}

TEST(ModelList, PickComponentsSortsByTheFirstWordNamed) {
  // Names are in the order of the lists passed to PickComponents, so name i must end up in list i.
  // "ToolHolder" contains two of the words and goes to the first list only; "LeftFixture" shows
  // that the word need not come first.
  const char* names[] = {"ToolHolder", "Holder1", "StockBlock", "LeftFixture", "HeadA",
                         "XAxis", "Table"};
  std::vector<std::unique_ptr<Model>> models;
  ModelList all(8);
  for (const char* n : names) {
    // The vector owns the models. It may move its pointers as it grows, but the models stay where
    // they are, so the addresses in the list remain valid.
    models.push_back(std::make_unique<Model>(1, 1, 1, 1));
    models.back()->name = n;
    all.Add(models.back().get());
  }
  ModelList lists[7] = {ModelList(1), ModelList(1), ModelList(1), ModelList(1),
                        ModelList(1), ModelList(1), ModelList(1)};
  all.PickComponents(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6]);
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(lists[i].GetCount(), 1) << names[i];
    EXPECT_EQ(lists[i].GetAt(0), models[i].get());
  }
}
