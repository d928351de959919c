// What the ray pickers share: vectors of three doubles and the list of
// candidate hits of one ray, of which the one nearest the ray's origin
// wins.
#pragma once

#include <cmath>

struct NcVec {
  double x = 0, y = 0, z = 0;

  static NcVec Of(const double v[3]) { return {v[0], v[1], v[2]}; }
  static NcVec Of(const float v[3]) { return {v[0], v[1], v[2]}; }
  void Store(double out[3]) const { out[0] = x, out[1] = y, out[2] = z; }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

inline NcVec operator+(NcVec a, NcVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline NcVec operator-(NcVec a, NcVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline NcVec operator-(NcVec a) { return {-a.x, -a.y, -a.z}; }
inline NcVec operator*(NcVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline NcVec operator*(double s, NcVec a) { return a * s; }
inline double Dot(NcVec a, NcVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline NcVec Cross(NcVec a, NcVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(NcVec a) { return std::sqrt(Dot(a, a)); }
// The unit vector of a; a zero vector stays zero.
inline NcVec Unit(NcVec a) {
  const double length = Length(a);
  return length > 0 ? a * (1.0 / length) : a;
}

class NcRayHits {
 public:
  static constexpr int kCapacity = 100;

  // Appends count hits; those beyond the capacity are dropped.
  void Add(const double* t, const double (*normals)[3], int count) {
    for (int i = 0; i < count && count_ < kCapacity; ++i, ++count_) {
      t_[count_] = t[i];
      normal_[count_] = NcVec::Of(normals[i]);
    }
  }
  // The index of the hit with the least |t| (the first on a tie), or -1.
  int Nearest() const {
    int best = -1;
    double least = 1e30;
    for (int i = 0; i < count_; ++i)
      if (std::fabs(t_[i]) < least) least = std::fabs(t_[i]), best = i;
    return best;
  }
  double T(int i) const { return t_[i]; }
  NcVec Normal(int i) const { return normal_[i]; }

 private:
  double t_[kCapacity];
  NcVec normal_[kCapacity];
  int count_ = 0;
};

// The nearest hit as point origin + t direction and its normal, with the
// given result; kNcRayMissed without hits.
inline int NcNearestHit(const NcRayHits& hits, NcVec origin, NcVec direction, int hitResult,
                        double point[3], double normal[3]) {
  const int best = hits.Nearest();
  if (best < 0) return 0;
  (origin + direction * hits.T(best)).Store(point);
  hits.Normal(best).Store(normal);
  return hitResult;
}
