/*
 * Exercises a model's colour, bounding box, topology, transforms, motion sweep and text dump on a
 * box, a lone vertex and a triangle. Topology is judged by counts together with closedness, loop
 * direction and enclosed volume. Translations and rotations accumulate in the model's transform
 * until UndoTransform takes them back. With sweepOnMove set, a translation also leaves a second
 * model in sweep, which covers the path of the leading faces.
 */
#include "modeller/model.h"

#include <gtest/gtest.h>

#include <numbers>

#include "foundation/tests/support/geometry_expect.h"
#include "support/model_checks.h"

TEST(Model, StartsGrayNormalAndEmpty) {
  Model model(1, 1, 1, 1);
  EXPECT_EQ(model.DisplayMode, Model::kNormal);
  EXPECT_EQ(model.color.red, 128);
  EXPECT_EQ(model.color.green, 200);
  EXPECT_EQ(model.color.blue, 200);
  EXPECT_EQ(model.color.alpha, 255);
  const Bbox box = model.ComputeBbox();
  EXPECT_EQ(box.xmin, Bbox::kEmptyMinimum);
  EXPECT_EQ(box.xmax, Bbox::kEmptyMaximum);

  // The packed form keeps red in the lowest byte and alpha in the highest.
  model.SetColor(0x04030201);
  EXPECT_EQ(model.color.red, 1);
  EXPECT_EQ(model.color.alpha, 4);
  model.Highlight();
  // Highlighting overrides the colour shown, and the model's own colour comes back once it is
  // cleared.
  const Color shown = model.GetDisplayColor();
  EXPECT_EQ(shown.red, 48);
  EXPECT_EQ(shown.green, 255);
  model.ClearHighlight();
  EXPECT_EQ(model.GetDisplayColor().red, 1);
}

TEST(Model, BoxModelIsClosedAndFacesOutward) {
  const auto model = MakeBoxModel(Vector3(0, 0, 0), Vector3(1, 2, 3));
  EXPECT_EQ(model->faces.GetCount(), 6);
  EXPECT_EQ(model->edges.GetCount(), 12);
  EXPECT_EQ(model->vertices.GetCount(), 8);
  ExpectClosed(*model);
  ExpectLoopsFollowNormals(*model);
  EXPECT_NEAR(EnclosedVolume(*model), 6.0, 1e-5);
}

TEST(Model, TranslateMovesTheBoxAndRotateRecomputesIt) {
  auto model = MakeBoxModel(Vector3(0, 0, 0), Vector3(1, 2, 3));
  model->bbox.xmax = 5;  // a stale box shows whether it is recomputed
  model->Translate(1, 2, 3);
  EXPECT_EQ(model->bbox.xmin, 1);
  // Only shifting the stale box gives 5 + 1 = 6; recomputing it from the vertices would give 2.
  EXPECT_EQ(model->bbox.xmax, 6);
  EXPECT_EQ(model->bbox.zmax, 6);

  // Axis 2 is z, so a quarter turn swaps the x and y extents of 1 and 2. A shifted or turned stale
  // box would show its false width of 5.
  model->Rotate(std::numbers::pi_v<float> / 2, 2);
  EXPECT_NEAR(model->bbox.xmax - model->bbox.xmin, 2, 1e-5);
  EXPECT_NEAR(model->bbox.ymax - model->bbox.ymin, 1, 1e-5);
  ExpectLoopsFollowNormals(*model);

  // One call takes back both the rotation and the translation before it.
  model->UndoTransform();
  EXPECT_NEAR(model->bbox.xmin, 0, 1e-5);
  EXPECT_NEAR(model->bbox.ymax, 2, 1e-5);
  EXPECT_NEAR(model->transform.m[12], 0, 1e-5);
}

TEST(Model, BoxOfFarVerticesIsTheirs) {
  Model model(1, 1, 1, 1);
  // The limits an empty box starts from must lie beyond these coordinates: a starting minimum of
  // 10000 would survive here instead of 20000.
  AddVertex(model, 20000, 30000, -40000);
  const Bbox box = model.ComputeBbox();
  EXPECT_EQ(box.xmin, 20000);
  EXPECT_EQ(box.xmax, 20000);
  EXPECT_EQ(box.zmin, -40000);
}

TEST(Model, SweepFollowsTheLeadingFacesOfATranslation) {
  auto model = MakeBoxModel(Vector3(0, 0, 0), Vector3(1, 1, 1));
  model->sweepOnMove = 1;
  model->Rotate(0.5f, 2);
  EXPECT_EQ(model->sweep, nullptr);

  // Turning back first matters: at 0.5 radians two side faces would lead along x instead of one.
  model->UndoTransform();
  model->Translate(2, 0, 0);
  ASSERT_NE(model->sweep, nullptr);
  // Only the +x face leads: its four edges sweep one face each.
  EXPECT_EQ(model->sweep->Type, Model::kSweepType);
  EXPECT_EQ(model->sweep->faces.GetCount(), 4);
  // The four quads share no corners, hence 4 * 4.
  EXPECT_EQ(model->sweep->vertices.GetCount(), 16);
  EXPECT_TRUE(model->sweep->faces.GetAt(0)->IsSweepFace());
  EXPECT_NEAR(model->sweep->bbox.xmin, 1, 1e-6);
  EXPECT_NEAR(model->sweep->bbox.xmax, 3, 1e-6);

  // A diagonal move leads with three faces that share three edges.
  model->Translate(1, 1, 1);
  // Three faces use 12 edges, three of them twice, so 9 remain. A count of 13 would mean that the
  // earlier sweep had been kept.
  EXPECT_EQ(model->sweep->faces.GetCount(), 9);
}

TEST(Model, DumpWritesFieldsFacesAndVertices) {
  Model model(1, 1, 3, 3);
  model.name = "Tri";
  Vertex* a = AddVertex(model, 0, 0, 0);
  Vertex* b = AddVertex(model, 1, 0, 0);
  Vertex* c = AddVertex(model, 0, 1, 0);
  Face* face;
  ASSERT_EQ(MakeTriangleFace(&model, a, b, c, Vector3(0, 0, 1), face), 1);

  const std::string text = CaptureDump([&](std::FILE* file) { model.Dump(file, 1); });
  // The colour is the packed value printed as a signed number: bytes 255, 200, 200, 128 from alpha
  // down to red give -3618688. Edges 1, 2 and 3 run a-b, b-c and c-a, and each vertex lists its
  // two edges with the vertex at the other end.
  EXPECT_EQ(text,
            "Model Dump\n\tName: Tri\n\tType: 0\n\tRenderType: 0\n\tDisplayMode: 2\n"
            "\tColor: -3618688\n"
            "Total number of shells: 0\n"
            "Total number of Faces: 1\n"
            "Face: 1 \n\tTotal Loop count: 1 \n\t Surf Normal: 0.000000 0.000000 1.000000\n"
            "\tLoop num: 0\tId: 1\n\n"
            "Total number of vertices: 3\n"
            "Vertex: 1 \n\tPoint: 0.000000 0.000000 0.000000\n"
            "\t\t\tTotal edge count: 2 \n"
            "\t\tEdge Id: 1\n\t\t\tVertex: 2 \n\t\t\tPoint: 1.000000 0.000000 0.000000\n"
            "\t\tEdge Id: 3\n\t\t\tVertex: 3 \n\t\t\tPoint: 0.000000 1.000000 0.000000\n\n"
            "Vertex: 2 \n\tPoint: 1.000000 0.000000 0.000000\n"
            "\t\t\tTotal edge count: 2 \n"
            "\t\tEdge Id: 1\n\t\t\tVertex: 1 \n\t\t\tPoint: 0.000000 0.000000 0.000000\n"
            "\t\tEdge Id: 2\n\t\t\tVertex: 3 \n\t\t\tPoint: 0.000000 1.000000 0.000000\n\n"
            "Vertex: 3 \n\tPoint: 0.000000 1.000000 0.000000\n"
            "\t\t\tTotal edge count: 2 \n"
            "\t\tEdge Id: 2\n\t\t\tVertex: 2 \n\t\t\tPoint: 1.000000 0.000000 0.000000\n"
            "\t\tEdge Id: 3\n\t\t\tVertex: 1 \n\t\t\tPoint: 0.000000 0.000000 0.000000\n\n");

  const std::string geometry =
      CaptureDump([&](std::FILE* file) { model.DumpGeometry(file, 1); });
  // Cutting before the second vertex is enough to show that this form leaves out the display
  // fields, the faces and the edge lists.
  EXPECT_EQ(geometry.substr(0, geometry.find("Vertex: 2")),
            "Model Dump\n\tName: Tri\n\tType: 0\nTotal number of vertices: 3\n"
            "Vertex: 1 \n\tPoint: 0.000000 0.000000 0.000000\n\n");
}
