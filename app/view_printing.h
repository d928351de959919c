// Printing of the views: the image views (verification, zoom, playback)
// print their image on one page, the log text view its text on as many
// pages as it needs; every page carries the page setup's header and
// footer. Print preview shows the same pages.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/print_layout.h"

class NcImage;
class PlatformView;
struct ViewGraphicsContext;

// File > Print... (57607) and File > Print Preview (57609).
inline constexpr int kCmdFilePrint = 57607;
inline constexpr int kCmdFilePrintPreview = 57609;

// The file name a view's pages name: the document's path, or its title
// when it has none.
std::string PrintedFileName(const PlatformView& view);

// One page with the view's image at its best fit.
bool PrintViewImage(const PlatformView& view, const ViewGraphicsContext* context, bool preview);
// The same for any image, an 8-bit one through the palette (0x00BBGGRR
// entries), scaled as asked; a null image cannot be captured.
bool PrintImage(const PlatformView& view, const NcImage* image, std::span<const std::uint32_t> palette,
                bool preview, const PrintScaling& scaling = {});
// The lines of a text on pages; a printer font height of 0 prints in the
// default font.
bool PrintTextLines(const PlatformView& view, const std::vector<std::string>& lines, int fontPixelHeight,
                    const std::string& fontFace, bool preview);
// Routes the two print commands of an image view.
void RouteImagePrintCommands(PlatformView& view, std::function<const ViewGraphicsContext*()> context);
