// Puts a list of PNGs into one captioned grid, to compare screenshots (every
// state of a run, two themes, before and after a change) at a glance.
//   ovorun_contact_sheet --out sheet.png [--columns 8] [--cell 180] [--title TEXT] FILE[=CAPTION]...
// A file's caption is its name without folder and extension unless given after
// '='. --cell is each image's box width in pixels (9:16, the phone's shape). An
// unreadable file keeps its cell, captioned, so the grid's rows stay aligned.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/image/ContactSheet.h"
#include "tools/image/Png.h"

int main(int argc, char** argv) {
    using namespace ovorun::tools;
    std::string out;
    SheetLayout layout;
    layout.columns = 8;
    layout.cellWidth = 180;
    std::vector<SheetEntry> entries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) out = argv[++i];
        else if (arg == "--columns" && hasValue) layout.columns = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--cell" && hasValue) layout.cellWidth = std::max(32, std::atoi(argv[++i]));
        else if (arg == "--title" && hasValue) layout.title = argv[++i];
        else {
            const size_t eq = arg.find('=');
            const std::string path = arg.substr(0, eq);
            std::string caption = eq == std::string::npos ? std::filesystem::path(path).stem().string() : arg.substr(eq + 1);
            Image image = ReadPng(path);
            if (image.empty()) caption += " (missing)";
            entries.push_back({std::move(image), std::move(caption)});
        }
    }
    if (out.empty() || entries.empty()) {
        std::fprintf(stderr, "usage: ovorun_contact_sheet --out FILE.png [--columns N] [--cell PX] [--title TEXT] FILE[=CAPTION]...\n");
        return 2;
    }
    layout.cellHeight = layout.cellWidth * 16 / 9;
    layout.captionHeight = std::max(16, layout.cellWidth / 9);
    if (!WritePng(out, ComposeSheet(entries, layout))) return 1;
    std::printf("contact_sheet: %zu images; %s written\n", entries.size(), out.c_str());
    return 0;
}
