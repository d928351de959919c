#include "modeller/model.h"

#include <memory>

#include "foundation/matrix4.h"
#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/loop.h"
#include "modeller/model_list.h"
#include "modeller/solid.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

Model::Model(int faceCapacity, int loopCapacity, int edgeCapacity, int vertexCapacity)
    : faces(faceCapacity), loops(loopCapacity), edges(edgeCapacity), vertices(vertexCapacity) {
  // Gray: the shade ramp's base for 8-bit displays, then the true colour.
  color.red = kGrayRampBase;
  color.green = 200;
  color.blue = 200;
}

Model::~Model() {
  delete solid;
  delete sweep;
  faces.DeleteAll();
  loops.DeleteAll();
  edges.DeleteAll();
  vertices.DeleteAll();
}

Bbox Model::ComputeBbox() {
  if (vertices.GetCount() > 0) bbox = vertices.ComputeBbox();
  return bbox;
}

std::int16_t Model::Transform(const Matrix4& m) {
  Matrix4::Multiply(transform, transform, m);
  for (Vertex* vertex : vertices) vertex->Transform(m);
  vertexIndex.Clear();
  for (Face* face : faces) {
    if (face->GetSurface()) face->GetSurface()->Transform(m);
  }
  if (m.m[0] == 1.0f && m.m[5] == 1.0f && m.m[10] == 1.0f) {
    bbox.Transform(m);
  } else {
    ComputeBbox();
  }
  if (sweepOnMove) BuildSweep(m);
  if (solid) solid->Transform(m);
  return 1;
}

std::int16_t Model::Translate(float x, float y, float z) {
  Matrix4 m;
  m.m[12] = x;
  m.m[13] = y;
  m.m[14] = z;
  return Transform(m);
}

std::int16_t Model::Rotate(const float& angle, std::int16_t axis) {
  Matrix4 m;
  m.RotateAboutAxis(angle, axis);
  return Transform(m);
}

Color Model::GetDisplayColor() const {
  if (DisplayMode != kHighlighted) return color;
  Color white;
  white.red = kHighlightRampBase;
  return white;
}

void Model::UndoTransform() { Transform(transform.Invert()); }

bool Model::IsComponentOfOwner(const Model* model) const {
  if (!owner) return false;
  const ModelList* components = owner->GetComponents();
  return components && components->Holds(model);
}

std::int16_t Model::BuildSweep(const Matrix4& m) {
  delete sweep;
  sweep = nullptr;
  if (m.m[12] == 0.0f && m.m[13] == 0.0f && m.m[14] == 0.0f) return -1;

  const Vector3 move(m.m[12], m.m[13], m.m[14]);
  FaceList leading(100);
  for (Face* face : faces) {
    if (face->GetNormal().Dot(move) > 0.0) leading.Add(face);
  }
  for (Edge* edge : edges) edge->swept = 0;

  const int k = leading.GetCount();
  sweep = new Model(2 * k, 10, 10, 6 * k);
  sweep->Type = kSweepType;
  for (const Face* face : leading) {
    const std::unique_ptr<EdgeList> faceEdges = face->GetEdges();
    if (!faceEdges) continue;
    for (Edge* edge : *faceEdges) {
      if (!edge->swept) edge->BuildSweepFaces(sweep);
    }
  }
  sweep->ComputeBbox();
  return 1;
}

void Model::DumpHeader(std::FILE* file) const {
  std::fprintf(file, "Model Dump\n");
  const char* text = name.CharAt(0);
  std::fprintf(file, "\tName: %s\n", text ? text : "");
  std::fprintf(file, "\tType: %i\n", Type);
}

namespace {

// The given file, or a new MODEL.DMP; closes only what it opened.
class DumpFile {
 public:
  explicit DumpFile(std::FILE* given) : file_(given ? given : std::fopen("MODEL.DMP", "w+")),
                                        owned_(!given) {}
  ~DumpFile() {
    if (owned_ && file_) std::fclose(file_);
  }
  DumpFile(const DumpFile&) = delete;
  DumpFile& operator=(const DumpFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
  bool owned_;
};

}  // namespace

std::int16_t Model::Dump(std::FILE* given, int level) {
  const DumpFile dump(given);
  std::FILE* file = dump.get();
  if (!file) return -1;
  DumpHeader(file);
  std::fprintf(file, "\tRenderType: %i\n", RenderType);
  std::fprintf(file, "\tDisplayMode: %i\n", DisplayMode);
  std::fprintf(file, "\tColor: %i\n", static_cast<int>(color.Packed()));
  std::fprintf(file, "Total number of shells: %d\n", shells.GetCount());
  for (const Shell* shell : shells) shell->Dump(file, level);
  std::fprintf(file, "Total number of Faces: %d\n", faces.GetCount());
  for (const Face* face : faces) face->Dump(file, level);
  std::fprintf(file, "Total number of vertices: %d\n", vertices.GetCount());
  for (const Vertex* vertex : vertices) vertex->Dump(file, 2);
  return 1;
}

std::int16_t Model::DumpGeometry(std::FILE* given, int level) {
  const DumpFile dump(given);
  std::FILE* file = dump.get();
  if (!file) return -1;
  DumpHeader(file);
  std::fprintf(file, "Total number of vertices: %d\n", vertices.GetCount());
  for (const Vertex* vertex : vertices) vertex->Dump(file, 1);
  std::fprintf(file, "Total number of Faces: %d\n", faces.GetCount());
  for (const Face* face : faces) face->Dump(file, level);
  return 1;
}
