// The help viewer: one topic at a time, with links to others and a way back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/window.h"
#include "toolkit/temporarily.h"

namespace halvex {

constexpr int HELP_CONTEXT = -1;  // the topic of the innermost HelpContext
constexpr int HELP_ON_HELP = 1;

struct HelpLink {
    int line = 0;  // both counted from 0
    int col = 0;   // of the colour code with which the link begins
    int topic = 0;
};

class HelpViewer {
public:
    explicit HelpViewer(std::string_view fileName);

    // Until Esc.
    void show(int topic);

    static inline int contextTopic = 0;

private:
    struct Position {
        int topic = HELP_ON_HELP;
        int topLine = 0;
        int currentLink = 0;  // counted from 1; 0 for none
    };

    bool loadTopic(int topic);
    void addLine(std::string_view stored);
    bool goTo(Position position);
    bool goBack();
    bool follow(int topic);
    void moveLink(int direction, int height);
    void scroll(KeyCode key, int height);
    void draw(TextWindow& window) const;
    int lineCount() const { return static_cast<int>(lines_.size()); }

    std::string helpFile_;
    bool fileOk_;
    Position here_;
    std::vector<Position> history_;
    String topicTitle_;
    std::vector<String> lines_;
    std::vector<HelpLink> links_;
};

inline std::unique_ptr<HelpViewer> helpViewer;

void openHelpFile(std::string_view fileName);

// Does nothing before openHelpFile.
void showHelp(int topic);

// Makes a topic the one for HELP_CONTEXT until the end of the scope; 0 leaves the context as it is.
class HelpContext {
public:
    explicit HelpContext(int topic)
        : topic_(HelpViewer::contextTopic, topic > 0 ? topic : HelpViewer::contextTopic) {}

private:
    Temporarily<int> topic_;
};

}  // namespace halvex
