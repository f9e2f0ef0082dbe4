// Shows a picture as colour-blind players see it: the original beside its
// protanopia, deuteranopia and tritanopia simulations (tools/image/ColourBlind.h),
// captioned, in one PNG.
//   ovorun_colour_blind --in shot.png --out shot_colourblind.png [--columns 4] [--width 360]
// --width is each panel's width in pixels (the height keeps the picture's shape).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/image/ColourBlind.h"
#include "tools/image/ContactSheet.h"
#include "tools/image/Png.h"

int main(int argc, char** argv) {
    using namespace ovorun::tools;
    std::string in, out;
    int columns = 4, width = 360;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--in") in = argv[i + 1];
        if (flag == "--out") out = argv[i + 1];
        if (flag == "--columns") columns = std::atoi(argv[i + 1]);
        if (flag == "--width") width = std::atoi(argv[i + 1]);
    }
    if (in.empty() || out.empty()) {
        std::fprintf(stderr, "usage: ovorun_colour_blind --in FILE.png --out FILE.png [--columns N] [--width PX]\n");
        return 2;
    }
    Image original = ReadPng(in);
    if (original.empty()) return 1;
    std::vector<SheetEntry> entries;
    for (Deficiency d : kDeficiencies) entries.push_back({Simulate(d, original), std::string(Name(d))});
    entries.insert(entries.begin(), {std::move(original), "original"});
    SheetLayout layout;
    layout.columns = columns < 1 ? 4 : columns;
    layout.cellWidth = width < 32 ? 360 : width;
    layout.cellHeight = layout.cellWidth * entries[0].image.height / entries[0].image.width;
    layout.captionHeight = 30;
    if (!WritePng(out, ComposeSheet(entries, layout))) return 1;
    std::printf("colour_blind: %s written\n", out.c_str());
    return 0;
}
