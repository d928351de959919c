/*
 * Checks reading STL files, ASCII and binary, into nodes of the engine's solids list. The helpers
 * build file contents in memory and write them to one path per process; ReadStlFile then loads
 * that path, and the tests compare the list, the face loops and the messages sent to the host.
 * Good files, refused ones, files cut off at each length and a placement matrix are covered. Nodes
 * stay in the list between reads, so tests that read repeatedly free them or count on what has
 * gathered.
 */
#include "verify/files/stl_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/solid_measures.h"

namespace {

class StlReader : public EngineTest {
 protected:
  void TearDown() override {
    std::remove(stlPath.c_str());
    EngineTest::TearDown();
  }

  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the reader opens it.
  void WriteFile(const std::string& bytes) { std::ofstream(stlPath, std::ios::binary) << bytes; }

  std::vector<pslist*> Nodes() const {
    std::vector<pslist*> nodes;
    for (pslist* node = ncEngine.solids; node; node = node->next) nodes.push_back(node);
    return nodes;
  }

  // The process id keeps test processes running side by side from overwriting each other's file.
  std::string stlPath = ::testing::TempDir() + "kolbrane-stl-" + std::to_string(getpid()) + ".stl";
};

struct Triangle {
  float values[12];  // normal, then three vertices
};

// Writes the low byte first, as binary STL needs whatever the host's byte order: 258 becomes the
// bytes 2, 1, 0, 0.
void PutU32(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Lays out 80 header bytes, a 4-byte count and 50 bytes a triangle, so two triangles make 184
// bytes. The count is a separate argument so that a test can make it disagree with the triangles
// present.
std::string Binary(const std::vector<Triangle>& triangles, std::uint32_t count) {
  std::string bytes(80, ' ');
  PutU32(bytes, count);
  for (const Triangle& t : triangles) {
    for (float value : t.values) {
      std::uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      PutU32(bytes, bits);
    }
    bytes += std::string(2, '\0');
  }
  return bytes;
}

// Returns the points in loop order, so a comparison checks the direction of the loop and its
// starting vertex too.
std::vector<std::vector<float>> LoopPoints(SolidFace* face) {
  std::vector<std::vector<float>> points;
  ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
    points.push_back({use->vertex->point[0], use->vertex->point[1], use->vertex->point[2]});
  });
  return points;
}

const Triangle kFirst = {{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}};
// With no normal given, one must be computed: the edges (0, 1, 0) and (1, 0, 0) have the cross
// product (0, 0, -1).
const Triangle kZeroNormal = {{0, 0, 0, 0, 0, 2, 0, 1, 2, 1, 0, 2}};

}  // namespace

TEST_F(StlReader, AsciiSectionsFacetsAndVertices) {
  // The text mixes letter case, tabs, line ends and a long name, and leaves out some loop and end
  // lines, all of which the reader has to accept.
  WriteFile("SOLID part " + std::string(300, 'x') + "\r\n"
            "  Facet Normal 0 0 1\r\n    outer loop\n"
            "\tVERTEX 0 0 0\n      vertex 1 0 0\n      vertex 0 1 0\n"
            "    endloop\n  endfacet\n"
            "  facet normal 0 0 0\n      vertex 0 0 5\n      vertex 1 0 5\n      vertex 0 1 5\n"
            "  endfacet\nendsolid\n"
            "solid second\n  facet normal 1 0 0\n   vertex 3 0 0\n vertex 3 1 0\n vertex 3 0 1\nendsolid\n");
  ReadStlFile(stlPath, kNcSolidFixture, nullptr);
  std::vector<pslist*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(Measure(nodes[0]->solid).faces, 1);  // the second section is at the head
  EXPECT_EQ(nodes[1]->primitiveType, kNcPrimStl);
  EXPECT_EQ(nodes[1]->solidType, kNcSolidFixture);
  EXPECT_EQ(nodes[1]->primitive, nullptr);
  SolidFace* last = nodes[1]->solid;  // faces run in reverse file order
  ASSERT_EQ(Measure(last).faces, 2);
  // The loop holds the facet's vertices in the order 1, 3, 2, and the cross product of its first
  // edges, (0, 1, 0) and (1, 0, 0), points to -z like the normal expected next.
  EXPECT_EQ(LoopPoints(last), (std::vector<std::vector<float>>{{0, 0, 5}, {0, 1, 5}, {1, 0, 5}}));
  EXPECT_EQ(last->normal[2], -1.0f);  // recomputed from the vertices 1, 2, 3 of the file
  EXPECT_EQ(last->loop->vertex->normal[2], -1.0f);
  EXPECT_EQ(last->next->normal[2], 1.0f);
  // The count covers both sections of the file: two facets and one.
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"3 polygons were read from SLA file " + stlPath + "."});
  EXPECT_EQ(host.calls.front(), "wait:on");
  EXPECT_EQ(host.calls.back(), "wait:off");
}

TEST_F(StlReader, BinaryTrianglesInFileOrder) {
  WriteFile(Binary({kFirst, kZeroNormal}, 2));
  ReadStlFile(stlPath, kNcSolidStock, nullptr);
  std::vector<pslist*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_STREQ(static_cast<char*>(nodes[0]->primitive), stlPath.c_str());
  SolidFace* face = nodes[0]->solid;
  ASSERT_EQ(Measure(face).faces, 2);
  EXPECT_EQ(LoopPoints(face), (std::vector<std::vector<float>>{{0, 0, 2}, {0, 1, 2}, {1, 0, 2}}));
  EXPECT_EQ(face->normal[2], -1.0f);
  EXPECT_EQ(LoopPoints(face->next), (std::vector<std::vector<float>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"2 polygons were read from SLA file " + stlPath + "."});
}

TEST_F(StlReader, CountDecidesTheEncoding) {
  struct Case {
    std::uint32_t count;
    int triangles;
    size_t faces;
  };
  // A count of 100001 needs 84 + 50 * 100001 = 5000134 bytes. With one triangle the file has only
  // 134, so it is taken as text and yields no faces.
  const Case cases[] = {
      {0, 1, 0},            // no count: ASCII, and no text in it
      {100001, 1, 0},       // too many for the size: ASCII
      {100001, 100001, 1},  // too many, but the size fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    WriteFile(Binary(std::vector<Triangle>(c.triangles, kFirst), c.count));
    ReadStlFile(stlPath, kNcSolidStock, nullptr);
    EXPECT_EQ(Nodes().size(), c.faces);
    if (c.faces) {
      EXPECT_EQ(Measure(ncEngine.solids->solid).faces, 100001);
    }
    // The reader adds to the list, so a node left here would be counted in the next case.
    FreeSolidsList();
  }
}

TEST_F(StlReader, BadFilesAreRefusedWithTheirLine) {
  // The percent sign stands for the file path, filled in below. The words nan and 0x1p3 are cases
  // the C library's float parsing would accept, so the reader has to refuse them itself. The line
  // of 10001 blanks is one over the limit.
  const std::pair<std::string, std::string> cases[] = {
      {"facet normal 0 0 1\n", "Line 1 of SLA file % : 'facel normal' before 'solid ascii'"},
      {"solid a\n\nvertex 0 0 0\n", "Line 3 of SLA file %: 'vertex' before 'facet normal'"},
      {"solid a\nfacet normal 0 zero 1\n", "Unknown data in line 2 of SLA file %"},
      {"solid a\nfacet normal 0 0 1\nvertex 0 nan 0\n", "Unknown data in line 3 of SLA file %"},
      {"solid a\nfacet normal 0 0 1\nvertex 0x1p3 0 0\n", "Unknown data in line 3 of SLA file %"},
      {"solid a\n" + std::string(10001, ' ') + "\n", "Line 2 of `%' is longer than 10000 characters."},
      {Binary({kFirst, kFirst}, 3), "SLA file % ends after 2 of 3 polygons"},
      {Binary({{{0, 0, 1, 0, 0, 0, INFINITY, 0, 0, 0, 1, 0}}}, 1),
       "SLA file % has a value that is not a number in polygon 1"},
  };
  for (const auto& [content, message] : cases) {
    WriteFile(content);
    // Dropping earlier calls leaves just this file's message to compare.
    host.calls.clear();
    ReadStlFile(stlPath, kNcSolidStock, nullptr);
    std::string expected = message;
    expected.replace(expected.find('%'), 1, stlPath);
    EXPECT_EQ(host.Texts("status"), std::vector<std::string>{expected});
  }
  // The binary file that ends early keeps its two whole triangles, while the one with an infinite
  // value adds no node at all.
  EXPECT_EQ(Nodes().size(), 1u);  // only the short binary file had faces
  EXPECT_EQ(Measure(ncEngine.solids->solid).faces, 2);

  std::remove(stlPath.c_str());
  host.calls.clear();
  ReadStlFile(stlPath, kNcSolidStock, nullptr);
  EXPECT_EQ(host.Texts("status"),
            std::vector<std::string>{"Unable to open '" + stlPath + "': No such file or directory"});
}

TEST_F(StlReader, TransformMovesPointsAndTurnsNormals) {
  WriteFile(Binary({kFirst}, 1));
  // A quarter turn about x (y -> z), then a shift by (10, 0, 0).
  const float transform[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 10, 0, 0, 1};
  // Vertex (0, 1, 0) turns to (0, 0, 1) and shifts to (10, 0, 1). The normal (0, 0, 1) turns to
  // (0, -1, 0) and takes no shift.
  ReadStlFile(stlPath, kNcSolidStock, transform);
  SolidFace* face = ncEngine.solids->solid;
  EXPECT_EQ(LoopPoints(face), (std::vector<std::vector<float>>{{10, 0, 0}, {11, 0, 0}, {10, 0, 1}}));
  EXPECT_EQ(face->normal[1], -1.0f);
}

TEST_F(StlReader, EveryPrefixOfAValidFileIsReadSafely) {
  const std::string files[] = {
      Binary({kFirst, kZeroNormal}, 2),
      "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"};
  for (const std::string& file : files)
    for (size_t length = 0; length <= file.size(); ++length) {
      // Lengths run from the empty file to the whole one, so cuts fall inside the header, the
      // count, a number and a keyword.
      WriteFile(file.substr(0, length));
      ReadStlFile(stlPath, kNcSolidStock, nullptr);
      // However early the file ends, a node that got no faces must not stay in the list, since
      // later code would find a null solid there.
      for (pslist* node = ncEngine.solids; node; node = node->next) EXPECT_NE(node->solid, nullptr);
      FreeSolidsList();
    }
}
