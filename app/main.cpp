// ovorun: the game's executable. Until the window exists it says what it is.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    CLI::App app{"Ovorun: a 3D runner. An egg runs, evolves, fights a boss and kicks it for coins."};
    CLI11_PARSE(app, argc, argv);
    fmt::print("Ovorun {}: the game window arrives with a later build; nothing to show yet.\n", "0.1");
    return 0;
}
