#include "modeller/light.h"

#include <cmath>

DirectionalLight::DirectionalLight(const Color& colour, const Vector3& direction)
    : Light(colour) {
  SetDirection(direction);
}

void DirectionalLight::SetDirection(const Vector3& direction) {
  if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) return;
  direction_ = direction;
  direction_.Normalize();
}

void DirectionalLight::Set(const Color& colour, const Vector3& direction) {
  SetColor(colour);
  SetDirection(direction);
}

void DirectionalLight::Shade(const Vector3& view, const Vector3& normal, const Vector3&,
                             float diffuse, float specular, float exponent,
                             const Color& material, Color& out) const {
  const Vector3 toLight = direction_.Scale(-1.0f);
  const double d = normal.Dot(toLight);
  if (!(d > 0.0)) {
    out = Color{0, 0, 0, 255};
    return;
  }
  Vector3 halfway = view.Add(toLight);
  halfway.Normalize();
  const double s = std::pow(normal.Dot(halfway), double(exponent));
  const float f = static_cast<float>((diffuse * d + specular * s) * (1.0 / 255.0));
  auto channel = [f](std::uint8_t light, std::uint8_t surface) {
    const float v = static_cast<float>(int(light) * int(surface)) * f;
    if (!(v > 0.0f)) return std::uint8_t(0);
    return v > 255.0f ? std::uint8_t(255) : static_cast<std::uint8_t>(v);
  };
  out = Color{channel(colour_.red, material.red), channel(colour_.green, material.green),
              channel(colour_.blue, material.blue), material.alpha};
}
