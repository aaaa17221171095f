#include "toolkit/widgets/help_viewer.h"

#include <algorithm>

#include "platform/files/files.h"
#include "toolkit/files/record.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/help_file.h"

namespace halvex {
namespace {

constexpr size_t HISTORY_LENGTH = 19;
constexpr std::string_view LINK_COLOUR = COLOUR(4);
constexpr std::string_view SELECTED_LINK_COLOUR = COLOUR(3);

TextWindow makeWindow() {
    TextWindow window({3, 2, screenState.rows - 7, help_file::MAX_LINE_COLUMNS + 1}, "", WIN_DIALOG,
                      HELP_COLOURS);
    window.palette[SLOT_MARKUP_3] = window.palette[SLOT_FIELD_HIGHLIGHT];
    window.palette[SLOT_MARKUP_4] = withForeground(window.palette[SLOT_FRAME], YELLOW);
    return window;
}

}  // namespace

HelpViewer::HelpViewer(std::string_view fileName)
    : helpFile_(platform::readFile(fileName).bytes), fileOk_(!helpFile_.empty()) {}

bool HelpViewer::loadTopic(int topic) {
    using namespace help_file;
    if (!fileOk_) {
        lines_ = {"", "Sorry - the help file cannot be located", "Please check and retry."};
        links_.clear();
        return true;
    }
    const RecordReader file(helpFile_);
    if (topic <= 0 || topic > static_cast<int>(file.numberAt(TOPIC_COUNT_OFFSET, 2))) return false;
    const size_t offset = file.numberAt(INDEX_OFFSET + INDEX_ENTRY_SIZE * static_cast<size_t>(topic - 1), 4);
    fileOk_ = offset != 0 && offset + LINES_OFFSET <= helpFile_.size();
    if (!fileOk_) return false;

    topicTitle_ = file.terminatedText(offset + TITLE_OFFSET, TITLE_SIZE - 1);
    lines_.clear();
    links_.clear();
    std::string_view rest = std::string_view(helpFile_).substr(offset + LINES_OFFSET);
    for (size_t left = std::min<size_t>(file.numberAt(offset, 2), MAX_LINES); left > 0; --left) {
        const std::string_view stored = rest.substr(0, rest.find('\n'));
        addLine(stored.substr(0, MAX_LINE_BYTES));
        rest.remove_prefix(std::min(stored.size() + 1, rest.size()));
    }
    if (lines_.empty()) return false;
    lines_.emplace_back(" ");
    return true;
}

void HelpViewer::addLine(std::string_view stored) {
    std::string plain(stored);
    std::ranges::transform(plain, plain.begin(), help_file::scramble);
    const String text = replacedAll(plain, "%%", "%");
    String line;
    for (int at = 0; at < text.length(); ++at) {
        if (text[at] == '{') {
            links_.push_back({lineCount(), line.length(), 0});
            line += LINK_COLOUR;
        } else if (text[at] == '}' && !links_.empty()) {
            links_.back().topic =
                static_cast<int>(leadingNumber(substrStatic(text, at + 1, help_file::LINK_DIGITS)));
            at += help_file::LINK_DIGITS;
            line += COLOUR(0);
        } else {
            line += text[at];
        }
    }
    lines_.push_back(line);
}

bool HelpViewer::goTo(Position position) {
    if (!loadTopic(position.topic)) return false;
    here_ = position;
    if (here_.currentLink > static_cast<int>(links_.size())) here_ = {position.topic};
    return true;
}

bool HelpViewer::goBack() {
    Position earlier;
    if (!history_.empty()) {
        earlier = history_.back();
        history_.pop_back();
    }
    return goTo(earlier) || goTo({});
}

bool HelpViewer::follow(int topic) {
    if (history_.size() < HISTORY_LENGTH) history_.push_back(here_);
    return goTo({topic}) || goBack();
}

void HelpViewer::moveLink(int direction, int height) {
    if (links_.empty()) return;
    const auto count = static_cast<int>(links_.size());
    const auto linksAbove = [this](int line) {
        return static_cast<int>(std::ranges::lower_bound(links_, line, {}, &HelpLink::line) - links_.begin());
    };
    const int aboveWindow = linksAbove(here_.topLine);
    const int upToWindowEnd = linksAbove(here_.topLine + height);

    int link = here_.currentLink + direction;
    if (here_.currentLink <= aboveWindow || here_.currentLink > upToWindowEnd) {
        link = direction > 0 ? aboveWindow + 1 : upToWindowEnd;
    }
    here_.currentLink = (link - 1 + count) % count + 1;
    const int line = links_[static_cast<size_t>(here_.currentLink - 1)].line;
    here_.topLine = std::clamp(here_.topLine, line - height + 1, line);
}

void HelpViewer::scroll(KeyCode key, int height) {
    int& top = here_.topLine;
    const int lowest = std::max(lineCount() - height, top);
    switch (key) {
        case KEY_UP: --top; break;
        case KEY_DOWN: top = std::min(top + 1, lowest); break;
        case KEY_PGUP: top -= height; break;
        case KEY_PGDN: top = std::min(top + height, lowest); break;
        case KEY_CTRL_HOME:
        case KEY_CTRL_PGUP: top = 0; break;
        case KEY_CTRL_END:
        case KEY_CTRL_PGDN: top = lineCount() - height + 1; break;
        default: break;
    }
    top = std::max(top, 0);
}

void HelpViewer::draw(TextWindow& window) const {
    window.setTitle(topicTitle_);
    window.open();
    drawScrollMarks(window, here_.topLine > 0, here_.topLine < lineCount() - window.height);
    const HelpLink* selected =
        here_.currentLink == 0 ? nullptr : &links_[static_cast<size_t>(here_.currentLink - 1)];
    for (int row = 1; row <= window.height; ++row) {
        const int index = here_.topLine + row - 1;
        String line = index < lineCount() ? lines_[static_cast<size_t>(index)] : String();
        if (selected && selected->line == index)
            line = spliced(line, selected->col + 1, 2, SELECTED_LINK_COLOUR);
        window.attr = window.palette[SLOT_TEXT];
        putMarkup(window, row, 2, line + CLEAR_REST);
    }
}

void HelpViewer::show(int topic) {
    screenState.saveStatusLine();
    statusPrintf(CENTRED "Press " INKED("F1") " for Help on Help or " INKED("Esc") " to quit");
    history_.clear();
    TextWindow window = makeWindow();
    for (bool shown = goTo({topic}) || goBack(); shown;) {
        draw(window);
        switch (const KeyCode key = readKey()) {
            case KEY_ESC: shown = false; break;
            case KEY_F1: shown = follow(HELP_ON_HELP); break;
            case KEY_ALT_F1: shown = goBack(); break;
            case KEY_TAB: moveLink(+1, window.height); break;
            case KEY_SHIFT_TAB: moveLink(-1, window.height); break;
            case KEY_ENTER:
                if (here_.currentLink != 0)
                    shown = follow(links_[static_cast<size_t>(here_.currentLink - 1)].topic);
                break;
            default: scroll(key, window.height);
        }
    }
    window.close();
    screenState.restoreStatusLine();
}

void openHelpFile(std::string_view fileName) {
    helpViewer = std::make_unique<HelpViewer>(fileName);
}

void showHelp(int topic) {
    if (helpViewer) helpViewer->show(topic < 0 ? HelpViewer::contextTopic : topic);
}

}  // namespace halvex
