// make-templates DIRECTORY TEMPLATE...: writes each of the default templates, kept as UTF-8 text, into the
// directory in the form in which Halvex reads them: code page 437 with CR LF.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/files/text_file.h"

int main(int argc, char** argv) try {
    namespace fs = std::filesystem;
    if (argc < 2) throw std::runtime_error("make-templates DIRECTORY TEMPLATE...");
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto dosText = halvex::platform::fromUtf8(text.str());
        if (!in.is_open() || !dosText) throw std::runtime_error(std::string("cannot read ") + argv[i]);
        std::ofstream out(fs::path(argv[1]) / fs::path(argv[i]).filename(), std::ios::binary);
        out << halvex::platform::toDosText(*dosText);
        if (!out) throw std::runtime_error(std::string("cannot write into ") + argv[1]);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
