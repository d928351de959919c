/*
 * Draws the edges of models as clipped screen lines. Two flags select a path, and RenderPath
 * scales the screen matrix and the clip box by the same factors for it. DrawModel then projects
 * each vertex once into a table, and the edges look up their ends there before they are clipped
 * and drawn. The scaling functions also serve the polygon renderer, which keeps line depths and
 * polygon depths comparable.
 */
#include "modeller/renderer.h"

#include <cmath>
#include <vector>

#include "modeller/edge.h"
#include "modeller/frame_image.h"
#include "modeller/model.h"
#include "modeller/model_list.h"
#include "modeller/screen_segment.h"
#include "modeller/vertex.h"
#include "modeller/view_transform.h"

namespace {

// Points are row vectors, so a column yields one output component. Scaling it, translation
// included, multiplies that component and leaves w alone, so the factor survives the division by
// w.
void ScaleColumn(Matrix4& m, int column, float factor) {
  for (int row = 0; row < 4; ++row) m.m[4 * row + column] *= factor;
}

// A projected vertex, or none when it maps to w = 0 or beyond the floats.
struct Projection {
  Vector3 point;
  bool valid = false;
};

Projection Project(const Matrix4& m, const Vector3& p) {
  const double x = double(p.x) * m.m[0] + double(p.y) * m.m[4] + double(p.z) * m.m[8] + m.m[12];
  const double y = double(p.x) * m.m[1] + double(p.y) * m.m[5] + double(p.z) * m.m[9] + m.m[13];
  const double z = double(p.x) * m.m[2] + double(p.y) * m.m[6] + double(p.z) * m.m[10] + m.m[14];
  const double w = double(p.x) * m.m[3] + double(p.y) * m.m[7] + double(p.z) * m.m[11] + m.m[15];
  Projection result;
  if (w == 0.0) return result;
  result.point = Vector3(static_cast<float>(x / w), static_cast<float>(y / w),
                         static_cast<float>(z / w));
  // Tested after narrowing, because a small w can give a quotient that fits a double but not a
  // float.
  result.valid = std::isfinite(result.point.x) && std::isfinite(result.point.y) &&
                 std::isfinite(result.point.z);
  return result;
}

// The line colour of a model; in 8-bit mode the palette index past its
// ramp's shades, as the display palette lays lines out.
Color LineColour(const Model& model, std::uint8_t bitDepth) {
  Color colour = model.GetDisplayColor();
  if (bitDepth == 8) {
    // The sum wraps at 256: 250 gives 9.
    colour.red = static_cast<std::uint8_t>(colour.red + 15);
    colour.alpha = 255;
  }
  return colour;
}

}  // namespace

void ScaleToSubpixel(Matrix4& m) {
  ScaleColumn(m, 0, 65536.0f);
  ScaleColumn(m, 1, 65536.0f);
}

void ScaleDepthToShades(Matrix4& m) { ScaleColumn(m, 2, float(Renderer::kDepthShades)); }

void ScaleDepthToZBuffer(Matrix4& m) { ScaleColumn(m, 2, float(Renderer::kDepthRange)); }

Vector3 TransformAffine(const Matrix4& m, const Vector3& p) {
  Vector3 result = p;
  result.Transform(m);
  return result;
}

void Renderer::SetLineClipBox(ViewportBox& box, std::uint8_t depthCued) const {
  std::int32_t xmax = viewTransform_->GetWidth() - 1;
  std::int32_t ymax = viewTransform_->GetHeight() - 1;
  // The box must use the units of the matrix in RenderPath. A width of 640 gives 639 as the last
  // column, or 41877504 in 16.16. The product fits 32 bits up to a width of 32768.
  if (linePrecision_ || depthCued) {
    xmax *= 65536;
    ymax *= 65536;
  }
  box.Set(0, 0, 0, xmax, ymax, depthCued ? kDepthShades : 1);
}

void Renderer::SetDepthClipBox(ViewportBox& box) const {
  // Always 16.16, whatever the line precision, since the depth path always scales its matrix that
  // way.
  box.Set(0, 0, 0, (viewTransform_->GetWidth() - 1) * 65536,
          (viewTransform_->GetHeight() - 1) * 65536, kDepthRange);
}

void Renderer::Render() {
  // The two modes exclude each other; with both set nothing is drawn. As smooth shading starts on,
  // a caller wanting depth lines must clear it.
  if (depthBuffering_ && smoothShading_) return;
  if (depthBuffering_) {
    RenderDepthWritten();
  } else if (smoothShading_) {
    RenderDepthCued();
  } else {
    RenderWireframe();
  }
}

void Renderer::RenderWireframe() { RenderPath(Path::kPlain); }
void Renderer::RenderDepthCued() { RenderPath(Path::kDepthCued); }
void Renderer::RenderDepthWritten() { RenderPath(Path::kDepthWritten); }

void Renderer::RenderPath(Path path) {
  if (!models_ || !viewTransform_) return;
  // Only the depth path draws into the depth image; the other two need the colour image.
  if (path == Path::kDepthWritten ? !depthImage_ : !image_) return;
  viewTransform_->ComputeMatrices();
  Matrix4 m;
  viewTransform_->GetMatrix(m);
  ViewportBox box;
  if (path == Path::kDepthWritten) {
    ScaleToSubpixel(m);
    ScaleDepthToZBuffer(m);
    SetDepthClipBox(box);
  } else {
    // The colour-interpolating rasterizer takes 16.16 coordinates only.
    if (linePrecision_ || path == Path::kDepthCued) ScaleToSubpixel(m);
    if (path == Path::kDepthCued) ScaleDepthToShades(m);
    SetLineClipBox(box, path == Path::kDepthCued);
  }
  for (int i = 0; i < models_->GetCount(); ++i) {
    Model* model = models_->GetAt(i);
    if (!model || (!drawAllModels && model->RenderType != Model::kDrawnAsEdges)) continue;
    DrawModel(*model, m, box, path);
  }
}

void Renderer::DrawModel(Model& model, const Matrix4& m, const ViewportBox& box, Path path) {
  const Color colour = LineColour(model, bitDepth);
  VertexList& vertices = model.GetVertices();
  // Entries start as invalid, so the slot of a null vertex is never used as an end point.
  std::vector<Projection> projected(static_cast<std::size_t>(vertices.GetCount()));
  for (int j = 0; j < vertices.GetCount(); ++j) {
    Vertex* vertex = vertices.GetAt(j);
    if (!vertex) continue;
    // Overwrites the index stored in the model's vertex, which the lookup below uses to reach the
    // table.
    vertex->index = j;
    projected[static_cast<std::size_t>(j)] = Project(m, vertex->point);
  }
  // An edge whose vertex is not in this model's list, or projects nowhere,
  // is left out.
  auto projection = [&](const Vertex* vertex) -> const Projection* {
    // The index alone proves nothing: a vertex from another list may hold 3 while slot 3 here
    // holds a different vertex. Comparing the pointers settles it.
    if (!vertex || vertex->index < 0 || vertex->index >= vertices.GetCount() ||
        vertices.GetAt(vertex->index) != vertex) {
      return nullptr;
    }
    const Projection& p = projected[static_cast<std::size_t>(vertex->index)];
    return p.valid ? &p : nullptr;
  };
  for (Edge* edge : model.GetEdges()) {
    if (!edge) continue;
    const Projection* a = projection(edge->vertex1);
    const Projection* b = projection(edge->vertex2);
    if (!a || !b) continue;
    if (path == Path::kDepthCued) {
      ShadedSegment segment;
      segment.Set(a->point, b->point);
      // Clipping comes before the shading, because the colours follow from the clipped depths,
      // which lie within 0 to 192. Its result can be ignored, as a rejected segment is marked
      // invisible and Draw then does nothing.
      segment.Clip(box);
      segment.DepthCue(colour);
      segment.Draw(*image_);
      continue;
    }
    ScreenSegment segment;
    segment.Set(a->point, b->point);
    segment.Clip(box);
    if (path == Path::kDepthWritten) {
      segment.DrawWithDepth(*depthImage_, colour);
    } else {
      segment.Draw(*image_, colour, linePrecision_);
    }
  }
}
