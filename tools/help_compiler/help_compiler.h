// Turns the help topics, written as plain UTF-8 text, into the bytes of HALVEX.HLP.
//
//     @topic 12 The title        begins a topic
//     @topic 13 = 12             makes 13 another number for 12
//     `F10`                      is highlighted
//     {some words|12}            is a link
#pragma once

#include <string>
#include <vector>

namespace halvex {

struct HelpSource {
    std::string fileName;
    std::string text;
};

// Throws std::runtime_error, naming the file and the line, for anything the viewer could not show.
std::string compileHelp(const std::vector<HelpSource>& sources);

}  // namespace halvex
