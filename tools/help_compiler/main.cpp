// compile-help OUTPUT SOURCE...
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_compiler/help_compiler.h"

int main(int argc, char** argv) try {
    if (argc < 3) throw std::runtime_error("usage: compile-help OUTPUT SOURCE...");
    std::vector<halvex::HelpSource> sources;
    for (int i = 2; i < argc; ++i) {
        std::ostringstream text;
        // Inserting a stream buffer that yields no characters sets the fail bit, so an empty
        // source is reported like one that cannot be opened.
        if (!(text << std::ifstream(argv[i]).rdbuf()))
            throw std::runtime_error(std::string("cannot read ") + argv[i]);
        sources.push_back({argv[i], text.str()});
    }
    // Everything is compiled before the output is opened, so a refused source leaves an existing
    // file as it was.
    const std::string bytes = halvex::compileHelp(sources);
    // The flush belongs to the test, since a full disk may show only there.
    if (!(std::ofstream(argv[1], std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error(std::string("cannot write ") + argv[1]);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
