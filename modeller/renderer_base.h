// RendererBase: what the two renderers share for one frame: the models to
// draw, the view transform, the images drawn into and the bit depth.
// ScanlineTable: one list of pending items per viewport row.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/linked_list.h"

class FrameImage;
class ModelList;
class ViewTransform;
class ZBufferImage;

class RendererBase {
 public:
  virtual ~RendererBase() = default;
  virtual void Render() = 0;

  void SetModels(ModelList* models) { models_ = models; }
  ModelList* GetModels() const { return models_; }
  void SetViewTransform(ViewTransform* view) { viewTransform_ = view; }
  ViewTransform* GetViewTransform() const { return viewTransform_; }
  void SetImage(FrameImage* image) { image_ = image; }
  FrameImage* GetImage() const { return image_; }
  void SetDepthImage(ZBufferImage* image) { depthImage_ = image; }
  ZBufferImage* GetDepthImage() const { return depthImage_; }
  void SetDepthBuffering(std::uint8_t on) { depthBuffering_ = on; }
  std::uint8_t GetDepthBuffering() const { return depthBuffering_; }

  // A copy of the display bit depth (8 or 24), written by the owner.
  std::uint8_t bitDepth = 8;

 protected:
  ModelList* models_ = nullptr;
  ViewTransform* viewTransform_ = nullptr;
  FrameImage* image_ = nullptr;
  ZBufferImage* depthImage_ = nullptr;
  std::uint8_t depthBuffering_ = 0;
};

class ScanlineTable {
 public:
  ScanlineTable() = default;
  ~ScanlineTable() { Free(); }
  ScanlineTable(const ScanlineTable&) = delete;
  ScanlineTable& operator=(const ScanlineTable&) = delete;

  // rows empty lists; any earlier lists are freed.
  void Allocate(std::int32_t rows);
  // Appends item to the list of row; false when there is no such row.
  bool Add(std::int32_t row, void* item);
  // Null when there is no such row.
  LinkedList* GetRow(std::int32_t row);
  std::int32_t GetRowCount() const { return rowCount_; }
  void Free();

 private:
  std::int32_t rowCount_ = 0;
  std::unique_ptr<LinkedList[]> rows_;
};
