/*
 * Turns the parameters of a cylinder into a faceted solid and writes them out as a dump or a
 * model-file statement. BuildModel revolves one point for each end about the local Z axis, moves
 * the copies into the solid's frame, and joins the two vertex rings with caps and a band of side
 * faces. The rings must be filled in step, since the band and the smooth marks pair their vertices
 * by index.
 */
#include "modeller/cylinder.h"

#include "modeller/axis_placement.h"
#include "modeller/chord_height.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/point_list.h"
#include "modeller/segment_count.h"
#include "modeller/solid_building.h"

Cylinder::Cylinder(String name, const Vector3& origin, const float& radius, const float& height,
                   const Vector3& axis)
    : Solid(name), origin(origin), radius(radius), height(height), axis(axis) {
  this->axis.Normalize();
  state = 1;
}

void Cylinder::Dump(std::FILE* stream, int) {
  char parameters[512];
  std::snprintf(parameters, sizeof parameters,
                "Radius: %f\nHeight: %f\nOrigin: %f,%f,%f\nAxis: %f,%f,%f\n", radius, height,
                origin.x, origin.y, origin.z, axis.x, axis.y, axis.z);
  WriteDump(stream, "Cylinder Model Dump\n", parameters);
}

void Cylinder::WriteStatement(std::FILE* out) {
  // The order of the model file: origin, axis, radius, height.
  std::fprintf(out, "\t%s = Cylinder(%g, %g, %g, %g, %g, %g, %g, %g)\n", NameText(), origin.x,
               origin.y, origin.z, axis.x, axis.y, axis.z, radius, height);
  WritePlacement(out);
}

std::int16_t Cylinder::BuildModel(Model*& out) {
  // Written as negations so that NaN fails too; out keeps its value on this return.
  if (!(radius > 0.0f) || !(height > 0.0f) || axis.Dot(axis) == 0.0) return -2;
  const int n = SegmentCount(radius, ChordHeight);
  auto* built = new Model(n + 2, n + 2, 3 * n, 2 * n);
  Adopt(built);
  const Matrix4 frame = PlaceAlongAxis(origin, axis);

  const Vector3 zAxis(0, 0, 1);
  PointList bottomPoints(n), topPoints(n);
  // Both start points lie at angle zero and use the same n, so point i of the top stands straight
  // above point i of the bottom.
  Vector3(radius, 0, 0).RevolveAboutLine(Vector3(), zAxis, n, bottomPoints, 360.0f);
  Vector3(radius, 0, height).RevolveAboutLine(Vector3(), zAxis, n, topPoints, 360.0f);
  VertexList bottom(n), top(n);
  for (int i = 0; i < n; ++i) {
    // Copies are transformed; the points in the lists stay in local coordinates.
    Vector3 low = *bottomPoints.GetAt(i), high = *topPoints.GetAt(i);
    low.Transform(frame);
    high.Transform(frame);
    AddRingVertex(built, low, bottom);
    AddRingVertex(built, high, top);
  }
  // The revolved points are on the heap and their values now live in the vertices, so they are
  // freed here.
  bottomPoints.DeleteAll();
  topPoints.DeleteAll();

  Face* face;
  FaceList faces(n + 2);
  // The bottom cap looks against the axis and the top cap along it.
  if (MakeFace(built, bottom, axis.Scale(-1), face) == 1) faces.Add(face);
  if (MakeFace(built, top, axis, face) == 1) faces.Add(face);
  MakeBand(built, bottom, top, faces, true);
  for (int i = 0; i < bottom.GetCount() && i < top.GetCount(); ++i) {
    // Smooths the upright edges between side faces; the rims of the caps are left unmarked.
    MarkSmooth(bottom.GetAt(i), top.GetAt(i));
  }
  built->ComputeBbox();
  out = built;
  return 1;
}
