#include <cmath>
#include <numbers>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "graphics/graphics_context.h"
#include "verify/grid/stock_depth.h"
#include "verify/pick/picking.h"

namespace {

// The area of a profile's ring of points in its own plane.
double RingArea(const SolidEdgeUse* ring) {
  double twice = 0;
  const SolidEdgeUse* use = ring;
  do {
    const SolidEdgeUse* next = use->next;
    if (next == nullptr) return 0;
    const float* p = use->vertex->point;
    const float* q = next->vertex->point;
    twice += static_cast<double>(p[0]) * q[1] - static_cast<double>(p[1]) * q[0];
    use = next;
  } while (use != ring);
  return std::fabs(twice) * 0.5;
}

double Distance(const float a[3], const float b[3]) {
  return std::sqrt(std::pow(double(a[0]) - b[0], 2) + std::pow(double(a[1]) - b[1], 2) +
                   std::pow(double(a[2]) - b[2], 2));
}

// The primitive's exact volume; false when it has no formula.
bool PrimitiveVolume(const pslist& node, double* volume) {
  if (node.primitive == nullptr) return false;
  switch (node.primitiveType) {
    case kNcPrimBox: {
      const auto* box = static_cast<const BoxPrimitive*>(node.primitive);
      *volume = 1.0;
      for (int i = 0; i < 3; ++i) *volume *= std::fabs(double(box->first[i]) - box->second[i]);
      return true;
    }
    case kNcPrimCylinder: {
      const auto* cylinder = static_cast<const CylinderPrimitive*>(node.primitive);
      const double r = cylinder->radius;
      *volume = Distance(cylinder->first, cylinder->second) * r * r * std::numbers::pi;
      return true;
    }
    case kNcPrimProfile: {
      const auto* profile = static_cast<const ProfilePrimitive*>(node.primitive);
      if (profile->ring == nullptr) return false;
      *volume = RingArea(profile->ring) * Distance(profile->start, profile->end);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool StockPrimitiveVolume(ViewGraphicsContext* window) {
  const pslist* stock = nullptr;
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    if (node->solidType != kNcSolidStock) continue;
    if (stock != nullptr) return false;
    stock = node;
  }
  double volume = 0;
  if (stock != nullptr && !PrimitiveVolume(*stock, &volume)) return false;
  window->initialStockVolume = volume;
  return true;
}

double StockVolume(const ViewGraphicsContext* window) {
  if (window == nullptr || window->viewScale == 0.0f) return 0.0;
  const double scale = window->viewScale;
  return GridStockDepth(window) / (scale * scale * scale);
}
