// Numbered bitmap images of every view, written by the run at a tool
// change or at an error when the user asks for them.
#pragma once

#include <string>
#include <string_view>

// The file-name prefix of a program: its name without directories, up to
// the first "." and at most 4 characters.
std::string FrameImagePrefix(std::string_view programPath);

// Writes the image of every view on the engine's window list into the
// current directory as "<prefix>NNN.bmp", or "<prefix>NNNe.bmp" with the
// error text of an error image, taking the next number for which neither
// name exists. Reports each file, and each failure, and goes on with the
// next view.
void WriteFrameBitmapFiles(std::string_view errorText, std::string_view programPath);
