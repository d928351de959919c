// Lights of the polygon renderer. A light answers the colour that a surface
// point of a given material takes under it; the directional light shades by
// a diffuse term and a specular highlight.
#pragma once

#include "foundation/vector3.h"
#include "modeller/color.h"

class Light {
 public:
  Light() = default;
  explicit Light(const Color& colour) : colour_(colour) {}
  virtual ~Light() = default;

  // view: unit direction to the viewer; normal: unit surface normal.
  virtual void Shade(const Vector3& view, const Vector3& normal, const Vector3& point,
                     float diffuse, float specular, float exponent, const Color& material,
                     Color& out) const = 0;

  void SetColor(const Color& colour) { colour_ = colour; }
  Color GetColor() const { return colour_; }

 protected:
  Color colour_;
};

class DirectionalLight : public Light {
 public:
  DirectionalLight() = default;
  DirectionalLight(const Color& colour, const Vector3& direction);

  // The direction the light travels in, kept at unit length; a zero
  // direction leaves the previous one.
  void SetDirection(const Vector3& direction);
  Vector3 GetDirection() const { return direction_; }
  void Set(const Color& colour, const Vector3& direction);

  void Shade(const Vector3& view, const Vector3& normal, const Vector3& point, float diffuse,
             float specular, float exponent, const Color& material, Color& out) const override;

 private:
  Vector3 direction_;
};
