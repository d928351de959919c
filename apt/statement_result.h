// Results of the statement handlers of the APT CL interpreter.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int16_t kAptAccepted = 0;
inline constexpr std::int16_t kAptTooFewParameters = 1;
inline constexpr std::int16_t kAptBadParameter = 2;
inline constexpr std::int16_t kAptOutOfMemory = 4;
inline constexpr std::int16_t kAptUnknownKeyword = -1;
inline constexpr std::int16_t kAptMadeMotion = 10;

// The statement result of a motion builder's result (AddMotion and the
// arc and cycle builders): done, no tool solid, out of memory.
std::int16_t MotionStatementResult(std::int16_t built);

// Logs a refused statement: the message, then the statement's number and
// text.
void LogRefusedStatement(const std::string& message, std::int32_t statement, const std::string& text);
