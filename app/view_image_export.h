// File > Write Image file... of the image views: the view's image saved as
// a BMP file that the user names.
#pragma once

struct ViewGraphicsContext;

void WriteViewImageFile(const ViewGraphicsContext* context);
