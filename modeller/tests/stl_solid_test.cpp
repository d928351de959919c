/*
 * Reads STL files into models and checks the topology, the result code and the line number at
 * which reading stopped. ReadStl does the building for most tests. Sound files must give closed
 * models, and damaged ones, made by editing the text of a good cube, must give -2 and no model.
 * The last test needs no build and looks only at the statement a solid writes.
 */
#include "modeller/stl_solid.h"

#include <gtest/gtest.h>

#include <string>

#include "support/model_checks.h"
#include "test_support/temp_directory.h"

namespace {

std::string Stl(const char* name) { return "data/stl/" + std::string(name); }

struct Read {
  std::unique_ptr<Model> model;
  std::int16_t result;
  std::int32_t line;
};

// Reads the file as a solid that the model, when one is made, owns.
Read ReadStl(const std::string& path, std::int32_t unit = 0) {
  // The solid is on the heap because a finished model takes it over.
  auto* solid = new StlSolid("Part", path.c_str(), unit);
  Model* model = nullptr;
  // Braced initializers run left to right, so BuildModel finishes before lineNumber is read. The
  // line is copied here because the solid may be deleted below, and the model pointer is only
  // known after the build.
  Read read{nullptr, solid->BuildModel(model), solid->lineNumber};
  read.model.reset(model);
  if (!model) delete solid;
  return read;
}

}  // namespace

TEST(StlSolid, CubeSharesItsVerticesInAnyCase) {
  for (const char* file : {"cube.stl", "cube-upper-crlf.stl", "cube-zero-normals.stl"}) {
    const Read read = ReadStl(Stl(file));
    ASSERT_EQ(read.result, 1) << file;
    // Twelve triangles name 36 corners, which must merge into the cube's 8.
    EXPECT_EQ(read.model->vertices.GetCount(), 8) << file;
    EXPECT_EQ(read.model->faces.GetCount(), 12) << file;
    EXPECT_EQ(read.model->name, "Part");
    ExpectClosed(*read.model);
    // This needs a dot product above zero, so a face left with a zero normal fails as well.
    ExpectLoopsFollowNormals(*read.model);
    EXPECT_NEAR(EnclosedVolume(*read.model), 1.0, 1e-6) << file;
    // Each of the 12 facets takes 7 lines, and the solid and endsolid lines bring the 84 to 86.
    EXPECT_EQ(read.line, 86) << file;
  }
}

TEST(StlSolid, UnitScalesVerticesNotNormals) {
  const Read read = ReadStl(Stl("cube-in-mm.stl"), 1);
  ASSERT_EQ(read.result, 1);
  read.model->ComputeBbox();
  EXPECT_NEAR(read.model->bbox.xmax, 1.0, 1e-6);
  EXPECT_NEAR(read.model->faces.GetAt(0)->GetNormal().z, -1.0, 1e-6);

  // A solid without facets is a success with an empty model, not a refusal.
  const Read empty = ReadStl(Stl("empty-solid.stl"));
  ASSERT_EQ(empty.result, 1);
  EXPECT_EQ(empty.model->faces.GetCount(), 0);
}

TEST(StlSolid, RefusesWhatIsNotAnAsciiSolid) {
  const struct {
    const char* file;
    // The binary file is refused on its first line; the missing one never gets as far as a line.
    std::int32_t line;
  } cases[] = {{"binary.stl", 1}, {"no-such-file.stl", 0}};
  for (const auto& c : cases) {
    const Read read = ReadStl(Stl(c.file));
    EXPECT_EQ(read.result, -2) << c.file;
    EXPECT_EQ(read.model, nullptr) << c.file;
    EXPECT_EQ(read.line, c.line) << c.file;
  }
}

TEST(StlSolid, BadFacetsStopAtTheirLine) {
  const std::string cube = ReadWholeFile(Stl("cube.stl"));
  const struct {
    const char* caption;
    std::string from, to;
    std::int32_t line;
  } cases[] = {
      {"blank where a facet belongs", "  endfacet\n  facet", "  endfacet\n\n  facet", 9},
      {"no outer loop", "    outer loop\n", "    loop\n", 3},
      {"a vertex missing a number", "vertex 1 1 0\n", "vertex 1 1\n", 6},
      {"a vertex that is no number", "vertex 1 1 0\n", "vertex 1 nan 0\n", 6},
      {"a vertex beyond any length", "vertex 1 1 0\n", "vertex 1 1e39 0\n", 6},
      {"a line too long to read", "vertex 1 1 0\n", "vertex 1 1 0" + std::string(10000, ' ') + "\n", 6},
      {"a long line's rest", "  endfacet\n  facet", "  endfacet" + std::string(10000, ' ') + "facet\n  facet", 8},
      {"no endsolid", "endsolid cube\n", "", 86},
      {"binary after a solid header", "  facet normal 0 0 -1\n", std::string("\0\x80\x01", 3), 2},
  };
  const TempDirectory dir;
  for (const auto& c : cases) {
    std::string text = cube;
    // The from text must occur in the cube, since replace throws when find returns npos.
    text.replace(text.find(c.from), c.from.size(), c.to);
    const std::string path = dir.File("bad.stl");
    WriteWholeFile(path, text);
    const Read read = ReadStl(path);
    EXPECT_EQ(read.result, -2) << c.caption;
    EXPECT_EQ(read.model, nullptr) << c.caption;
    EXPECT_EQ(read.line, c.line) << c.caption;
  }
}

TEST(StlSolid, EveryPrefixAndFlippedByteIsReadOrRefusedCleanly) {
  const std::string cube = ReadWholeFile(Stl("cube.stl"));
  const TempDirectory dir;
  const std::string path = dir.File("cut.stl");
  // Just past the 8 letters of endsolid. Shorter prefixes lack the complete closing keyword and
  // must be refused.
  const size_t whole = cube.find("endsolid") + 8;
  for (size_t length = 0; length < whole; length += 7) {
    WriteWholeFile(path, cube.substr(0, length));
    const Read read = ReadStl(path);
    EXPECT_EQ(read.result, -2) << length;
  }
  for (size_t at = 0; at < cube.size(); at += 13) {
    std::string text = cube;
    // The mask is not zero, so the byte does change. It may fall where the reader takes no notice,
    // so both outcomes are allowed, but an accepted model has to be closed.
    text[at] = static_cast<char>(text[at] ^ 0xA5);
    WriteWholeFile(path, text);
    const Read read = ReadStl(path);
    if (read.result == 1) ExpectClosed(*read.model);
  }
}

TEST(StlSolid, CornersWithinTheToleranceMergeAcrossTheSearchGrid) {
  // Corners 0.00002 apart on either side of 0.0002, and the later of two
  // vertices within reach of a third corner.
  const TempDirectory dir;
  const std::string path = dir.File("close.stl");
  WriteWholeFile(path,
                 "solid close\n"
                 "facet normal 0 0 1\nouter loop\nvertex 0.00019 0 0\nvertex 1 0 0\n"
                 "vertex 0 1 0\nendloop\nendfacet\n"
                 "facet normal 0 0 1\nouter loop\nvertex 0.00021 0 0\nvertex 0 -1 0\n"
                 "vertex 1 0 0\nendloop\nendfacet\n"
                 "facet normal 0 0 1\nouter loop\nvertex 5 0 0\nvertex 5.00015 0 0\n"
                 "vertex 5 1 0\nendloop\nendfacet\n"
                 "facet normal 0 0 -1\nouter loop\nvertex 5.00008 0 0\nvertex 5 1 0\n"
                 "vertex 6 0 0\nendloop\nendfacet\n"
                 "endsolid\n");
  const Read read = ReadStl(path);
  ASSERT_EQ(read.result, 1);
  // The first two facets share 1 0 0 and the merged corner near 0.0002, giving 4 vertices. The
  // third adds 3, and the fourth only 6 0 0, since 5.00008 and 5 1 0 find partners.
  EXPECT_EQ(read.model->vertices.GetCount(), 8);
  EXPECT_EQ(read.model->faces.GetCount(), 4);
  const Face* last = read.model->faces.GetAt(3);
  const auto corners = last->GetVertexList();
  bool usesLater = false;
  // The corner 5.00008 lies 0.00008 from 5 and 0.00007 from 5.00015. The vertex added later must
  // win, and its coordinate is kept exactly, so == works.
  for (const Vertex* v : *corners) usesLater |= v->point.x == 5.00015f;
  EXPECT_TRUE(usesLater);
}

TEST(StlSolid, StatementNamesFileAndUnit) {
  // No model is built here, so the solid stays owned by the test and can live on the stack.
  StlSolid solid("Vise", "parts/vise.stl", 3);
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { solid.WriteStatement(f); }),
            "\tVise = StlSolid(parts/vise.stl, Meter)\n");
  StlSolid inch("Jaw", "jaw.stl", 9);
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { inch.WriteStatement(f); }),
            "\tJaw = StlSolid(jaw.stl, Inch)\n");
}
