// The machine document: the machine tool shown in the machine views. It
// reads a machine model file into an assembly tree, loads the machine's
// data and axis files beside it, makes a new machine setup that keeps the
// options of the old one, and shows the tree in its views. It owns the
// tree, the machine, the light of its views and the movie recorder that
// records their frames. The main frame keeps a pointer to the one open
// machine document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/vector3.h"
#include "machine/bounded_model_list.h"
#include "modeller/light.h"
#include "modeller/polygon_pipeline.h"
#include "platform/doc_template.h"

class Assembly;
class FrameImage;
class Machine;
class MoviePlayer;
class NcMachineView;

class NcMachineDoc : public PlatformDocument {
 public:
  NcMachineDoc();
  ~NcMachineDoc() override;

  bool OnOpenDocument(const std::string& path) override;
  // A machine window closes only in Setup and Playback mode.
  bool CanCloseFrame(PlatformChildFrame& frame) override;
  // While a machine is shown it names the document ("Machine: " and the
  // assembly's name), not the file it was read from.
  void SetTitle(std::string title) override;

  // 1 opened, 0 failed (the message shown); a failure leaves no machine.
  int OpenMachine(const std::string& path);
  // Shows the assembly (null shows nothing). A nonzero resetView asks the
  // views to fit their cameras to it at their next redraw; zero keeps the
  // cameras as the user left them (a re-take after the machine moved).
  void SetMachine(Assembly* assembly, int resetView);
  // Deletes the tree and the machine; the setup and the program runner
  // forget the machine first.
  void FreeMachine();

  int CountMachineViews() const;
  // Renders every machine view; a pending refit request is then done.
  void RedrawMachineViews();
  // Every machine view back to its last standard view.
  void ReapplyStandardViews();
  // Normalises the direction; the light turns white.
  void SetLightDirection(float x, float y, float z);

  // startFlag 0 stops the recorder; otherwise recording starts into the
  // file with the view's size. 1, or 0 when the file cannot be made.
  int RecordMovie(const std::string& fileName, int startFlag, int width, int height);
  void AddMovieFrame(const FrameImage& frame);
  bool Recording() const;
  // Why the movie file could not be made or written.
  const std::string& MovieError() const;

  // What the views draw.
  bool HasMachine() const { return machineAssembly_ != nullptr; }
  bool RefitRequested() const { return changed_ != 0 && resetView_ != 0; }
  Assembly* MachineAssembly() const { return machineAssembly_; }
  Machine* GetMachine() const { return machine_; }
  BoundedModelList& Models() { return models_; }
  DirectionalLight& Light() { return *light_; }
  const LightList& Lights() const { return lights_; }
  const Vector3& ViewFront() const { return viewFront_; }
  const Vector3& ViewUp() const { return viewUp_; }
  const Vector3& Centre() const { return centre_; }

 private:
  template <class Action>
  void ForEachMachineView(Action action) const;

  Assembly* machineAssembly_ = nullptr;
  Machine* machine_ = nullptr;
  std::unique_ptr<MoviePlayer> movie_;
  std::string path_;
  std::string machineTitle_;
  std::int32_t changed_ = 0;
  std::int32_t resetView_ = 0;
  Vector3 viewFront_{0.0f, 0.0f, 1.0f};
  Vector3 viewUp_{0.0f, 1.0f, 0.0f};
  BoundedModelList models_;
  std::unique_ptr<DirectionalLight> light_;
  LightList lights_;
  Vector3 centre_;
};
