// The APT CL reader's state: the statement being read, the toolpath being
// built, and the modal state that statements set and motions record. One
// instance, aptReader, for the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apt/cycle_state.h"

struct ClCutter;
struct ClMotion;
struct ClTool;
struct ProfilePrimitive;
struct SolidEdgeUse;
struct SolidFace;

inline constexpr int kAptMaxFields = 500;
inline constexpr std::size_t kAptHolderNameSize = 100;  // with the terminating zero
inline constexpr std::size_t kAptTitleSize = 144;
inline constexpr std::size_t kAptWipNameSize = 100;

// The fields of one statement: pointers into an owned copy of its text,
// always followed by a null pointer.
struct AptFields {
  std::string text;
  std::vector<char*> pointers{nullptr};

  int count() const { return static_cast<int>(pointers.size()) - 1; }
};

// Rotary axes of the rotary table: 'x', 'y', 'z' for A, B, C.
inline constexpr int kAptRotaryAxes = 3;

struct AptReaderState {
  // The statement.
  std::int32_t statementCount = 0;  // every line handed to NcProcessLine
  // Lines that held a statement: not blank, a comment or the part of a
  // statement continued on the next line.
  std::int32_t statementsRead = 0;
  std::int32_t inputLine = 0;       // set by the reader that supplies the lines
  bool continued = false;           // the previous line ended in "$"
  std::string continuedText;
  bool commentContinued = false;  // a "$$" comment ended in "$"
  std::string statementText;  // as cut and joined, for the error report
  AptFields fields;
  int keywordIndex = 0;  // 1 when a record number leads the statement
  int parameterCount = 0;
  std::string programPath;
  bool finiRead = false;  // FINI ended the program

  // The toolpath being built.
  ClTool* currentTool = nullptr;
  ClCutter* currentCutter = nullptr;
  ClMotion* lastMotion = nullptr;  // of the current tool group
  ClTool* lastTool = nullptr;      // tail of the tool-group list
  bool toolGroupDefined = false;   // a statement defined a tool group
  std::int32_t toolCounter = 0;
  std::int32_t motionCounter = 1;

  // Tool changes.
  bool cutterDefined = false;
  bool toolChangeSeen = false;
  std::int32_t pendingToolId = 0;  // 0 none
  std::int32_t polygonSides = 12;
  std::string holderName;

  // Motion state.
  // The axis of the points that give none: the last axis a point gave,
  // else the TLAXIS axis.
  float toolAxis[3] = {0.0f, 0.0f, 1.0f};
  float tlaxisAxis[3] = {0.0f, 0.0f, 1.0f};  // TLAXIS, or the settings' axis
  float previousAxis[3] = {0.0f, 0.0f, 1.0f};
  float fromPoint[3] = {0.0f, 0.0f, 0.0f};
  bool fromSet = false;
  float translation[3] = {0.0f, 0.0f, 0.0f};
  bool translationOn = false;
  bool useXyTurning = false;
  bool multiAxisStatements = false;  // MULTAX/ON
  // A CIRCLE or ARCDAT statement waits for the move that ends on it.
  bool circlePending = false;
  bool arcdatPending = false;
  std::string heldCircleText;
  std::int32_t heldCircleStatement = 0;  // its statement count, for the error report
  std::int32_t arcDirection = 1;  // 0 clockwise, 1 counter-clockwise

  // Modal attributes recorded with the motions.
  bool attributeFlag = false;  // the next motion gets an attribute record
  bool rapid = false;
  bool modalRapid = false;
  std::uint16_t feedUnit = 1;
  float feedRate = 0.0f;
  bool spindleSeen = false;
  std::uint16_t spindleState = 1;
  float spindleSpeed = 0.0f;
  std::uint16_t coolantState = 1;
  bool breakMark = false;
  bool image = false;
  bool wip = false;
  std::int32_t color = 0;
  char rotaryAxis = 'y';
  float rotaryAngle[kAptRotaryAxes] = {0.0f, 0.0f, 0.0f};
  float rotaryStep[kAptRotaryAxes] = {0.0f, 0.0f, 0.0f};
  std::string title;
  std::string wipName;

  AptCycleState cycle{};

  // Stock definitions in progress.
  SolidFace* currentFace = nullptr;
  SolidEdgeUse* loopFirst = nullptr;
  SolidEdgeUse* loopLast = nullptr;
  ProfilePrimitive* currentRing = nullptr;
};

extern AptReaderState aptReader;

// Empties the toolpath and resets the reader for a new program. The
// translation, USE_XY_TURNING, the held texts, the holder name, the pending
// tool id and the tool-change flags stay.
void ResetReaderState();
