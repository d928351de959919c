// The camera file (seven labelled lines of numbers) and the camera dump.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "foundation/regular_file.h"
#include "modeller/camera.h"

namespace {

constexpr std::size_t kMaxLineLength = 100;

// A word that is one finite decimal number and nothing else.
bool ParseNumber(const std::string& word, float& value) {
  double number = 0.0;
  if (!ReadLeadingDecimal(word.c_str(), number)) return false;
  if (word.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  value = static_cast<float>(number);
  return std::isfinite(value);
}

// The numbers after the label of the next line; false at the end of the
// file, on an over-long line, or when the line holds fewer than count
// numbers.
bool ReadValues(std::istream& in, std::size_t count, float* values) {
  std::string line;
  if (ReadBoundedLine(in, line, kMaxLineLength) != LineRead::kLine) return false;
  std::istringstream words(line);
  std::string word;
  if (!(words >> word)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!(words >> word) || !ParseNumber(word, values[i])) return false;
  }
  return true;
}

bool ReadVector(std::istream& in, Vector3& v) {
  float xyz[3];
  if (!ReadValues(in, 3, xyz)) return false;
  v = Vector3(xyz[0], xyz[1], xyz[2]);
  return true;
}

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

std::int16_t Camera::ReadFile(const std::string& path) {
  // A named pipe or a device is no camera file; opening one could wait.
  if (!NotRegularFileText(path).empty()) return -1;
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  CameraParameters p;
  float window[4];
  float planes[2];
  float type = 0.0f;
  if (!ReadVector(in, p.VRP) || !ReadVector(in, p.VPN) || !ReadVector(in, p.VUP) ||
      !ReadVector(in, p.PRP) || !ReadValues(in, 4, window) || !ReadValues(in, 2, planes) ||
      !ReadValues(in, 1, &type)) {
    return -2;
  }
  p.uMin = window[0];
  p.uMax = window[1];
  p.vMin = window[2];
  p.vMax = window[3];
  p.back = planes[0];
  p.front = planes[1];
  // Directions without length or an empty view volume have no view matrix.
  if (IsZero(p.VPN) || IsZero(p.VUP) || !(p.uMin < p.uMax) || !(p.vMin < p.vMax) ||
      !(p.back < p.front)) {
    return -2;
  }
  p.VPN.Normalize();
  p.VUP.Normalize();
  p.projection = type == 1.0f ? kPerspective : kParallel;
  current_ = p;
  home_ = current_;
  Invalidate();
  Save();
  return 1;
}

std::int16_t Camera::Dump() const {
  std::FILE* file = std::fopen("camera.dmp", "w");
  if (!file) return -1;
  const CameraParameters& p = current_;
  std::fprintf(file, "Camera Settings::\n");
  std::fprintf(file, "\n");
  std::fprintf(file, "View reference point: X = %f, Y = %f, Z = %f\n", p.VRP.x, p.VRP.y, p.VRP.z);
  std::fprintf(file, "View plane normal    : X = %f, Y = %f, Z = %f\n", p.VPN.x, p.VPN.y, p.VPN.z);
  std::fprintf(file, "View up Vector         : X = %f, Y = %f, Z = %f\n", p.VUP.x, p.VUP.y,
               p.VUP.z);
  std::fprintf(file, "Projection ref.  point: X = %f, Y = %f, Z = %f\n", p.PRP.x, p.PRP.y,
               p.PRP.z);
  std::fprintf(file, "Window Bounds      : uMin = %f, uMax = %f, vMin = %f, vMax = %f\n", p.uMin,
               p.uMax, p.vMin, p.vMax);
  std::fprintf(file, "Projection Type : %d\n", p.projection);
  return std::fclose(file) == 0 ? 1 : -1;
}
