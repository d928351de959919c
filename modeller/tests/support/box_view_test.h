// The fixture of the renderer tests: a 2 x 2 x 2 box about the origin seen
// from the front in a 64 x 64 view of 24-bit colour, drawn by a renderer of
// the given kind; the box spans pixels 15.2 to 48.8 each way.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "modeller/camera.h"
#include "modeller/model_list.h"
#include "modeller/view_transform.h"
#include "image_checks.h"
#include "model_checks.h"

template <class RendererType>
class BoxViewTest : public testing::Test {
 protected:
  void SetUp() override {
    box_ = MakeBoxModel(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    box_->color = Color{200, 100, 50, 255};
    models_.Add(box_.get());
    camera_.FitModels(Vector3(0, 1, 0), Vector3(0, 0, 1), box_->bbox);
    camera_.SetStandardView(Camera::kFront, box_->bbox);
    view_.SetCamera(&camera_);
    view_.SetViewportSize(64, 64);
    renderer_.SetModels(&models_);
    renderer_.SetViewTransform(&view_);
    renderer_.SetDepthImage(&image_);
    renderer_.bitDepth = 24;
    Clear();
  }
  void Clear() {
    image_.Fill(Color{0, 0, 0, 255});
    image_.FillDepth(2147483647u);
  }

  BitDepthScope depth_{24};
  std::unique_ptr<Model> box_;
  ModelList models_;
  Camera camera_;
  ViewTransform view_;
  ZBufferImage image_{64, 64, nullptr};
  RendererType renderer_;
};
