// File > Write Image file... of the image views: the view's image saved as
// a BMP file that the user names.
#pragma once

#include <cstdint>
#include <span>

class NcImage;
struct ViewGraphicsContext;

void WriteViewImageFile(const ViewGraphicsContext* context);
// The same for any image, an 8-bit one written with the palette's colours
// (0x00BBGGRR entries); a null image cannot be captured.
void WriteImageFile(const NcImage* image, std::span<const std::uint32_t> palette);
