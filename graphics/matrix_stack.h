// Matrix stack, projection and viewport of the current graphics context.
// Every call works on CurrentGraphicsContext and does nothing without one.
#pragma once

#include <cstdint>

// Copies the top matrix into the next slot and makes it the top. On a full
// stack (top at the last slot) the push is refused and counted, and the
// next pop only cancels it, so pushes and pops stay paired.
void PushMatrix();
// Makes the slot below the top the new top; at the bottom it does nothing.
void PopMatrix();
void GetMatrix(float out[16]);
void LoadMatrix(const float m[16]);
// top := m x top: m acts on points before the old top.
void MultMatrix(const float m[16]);
// Rotation by tenths of a degree about axis 'x', 'y' or 'z'; angle 0 or
// any other letter does nothing.
void RotateAxis(std::int16_t angle, char axis);
// The same rotation applied to a matrix of the caller's: m := rotation x m.
void RotateMatrixAxis(float m[16], std::int16_t angle, char axis);
void ScaleMatrix(float sx, float sy, float sz);
void TranslateMatrix(float x, float y, float z);
// Replace the top with an orthographic projection and centre the viewport.
void SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ);
void SetOrtho2(float left, float right, float bottom, float top);
// Drawing size := (right - left + 1) by (top - bottom + 1) pixels.
void Viewport(int left, int right, int bottom, int top);
// Screen position of a model point through the top matrix; y grows down
// from the top of the image. Callers truncate toward zero.
void ProjectToScreen(float x, float y, float z, float* screenX, float* screenY);
