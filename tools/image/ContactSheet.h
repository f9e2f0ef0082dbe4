#pragma once
// Lays images out in a grid, each shrunk into a cell with its caption in a
// band above it (white bold text on the dark background), to compare many
// screenshots at a glance.

#include <string>
#include <vector>

#include "tools/image/Png.h"

namespace ovorun::tools {

struct SheetEntry {
    Image image;  // may be empty: the cell then shows only its caption
    std::string caption;
};

struct SheetLayout {
    int columns = 4;
    int cellWidth = 240;   // pixels, the image's box
    int cellHeight = 427;
    int captionHeight = 28;
    int gap = 8;
    std::string title;  // a band across the top when not empty
};

Image ComposeSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout);

// Writes `text` in white with its top-left at (x, y), `height` pixels tall
// (DejaVu Sans Bold); false when the font cannot be loaded.
bool DrawCaption(Image& target, const std::string& text, int x, int y, int height);

}  // namespace ovorun::tools
