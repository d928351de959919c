// PolygonRenderer: draws models as filled, shaded polygons with hidden
// surfaces removed by depth. Models outside the view volume are passed
// over by their boxes, back faces culled, the faces' loops fed through the
// flat or the smooth pipeline (through the clip stage when the model
// straddles the volume), and the collected polygons filled row by row into
// the depth image.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/matrix4.h"
#include "modeller/polygon_pipeline.h"
#include "modeller/polygon_records.h"
#include "modeller/renderer_base.h"

class Bbox;
class Model;

class PolygonRenderer : public RendererBase {
 public:
  enum BoxClass { kInside = 0, kOutside = 1, kStraddles = 2 };

  void Render() override;
  void Prepare();
  void DrawEdgesWithDepth();
  void DrawPolygons();
  void FillRows();
  void ReleaseBuckets();

  // Where box lies against the view volume that E maps to clip space.
  static int ClassifyBox(const Bbox& box, const Matrix4& E);
  // One flag per face of model: 1 for a face turned away from the viewer.
  void CullBackFaces(Model& model, const Matrix4& E, std::vector<std::uint8_t>& flags) const;

  void SetLights(const LightList* lights) { lights_ = lights; }

  // 1 makes every model use forcedRenderMode (a Model render type) instead
  // of its own render type.
  std::uint8_t forceMode = 0;
  std::uint8_t backFaceCulling = 1;
  std::int32_t forcedRenderMode = 0;

 private:
  void DrawModel(Model& model, VertexPipeline& pipeline, PolygonClipper& clipper,
                 const ModelFrame& frame, int boxClass);
  void ActivateRow(std::int32_t y);
  void FillActivePolygons();
  void FillPolygonSpans(PolygonRecord& polygon);

  const LightList* lights_ = nullptr;
  ScanlineTable buckets_;
  std::vector<std::unique_ptr<PolygonRecord>> polygons_;
  std::vector<PolygonRecord*> active_;
  RowBuffer row_;
};
