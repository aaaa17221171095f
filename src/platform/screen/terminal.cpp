#include "platform/screen/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/screen/key_decoder.h"
#include "platform/screen/terminal_style.h"
#include "platform/signals.h"

// Last, and without their macros where that can be had: they take many ordinary words for themselves.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#undef columns

namespace halvex::platform {
namespace {

constexpr int ESC_WAIT = 25;  // milliseconds in which the rest of a sequence may still come
constexpr int STEADY_BLOCK = 2;
constexpr int STEADY_UNDERLINE = 4;
constexpr Attribute BLINK_BIT = 0x80;

volatile std::sig_atomic_t resized = 0;

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    return value && reinterpret_cast<intptr_t>(value) != -1 ? value : "";
}

// A capability as the bytes to send, without the padding that some entries ask for.
std::string sequence(const char* name) {
    const std::string value = capability(name);
    return value.substr(0, value.find("$<"));
}

void send(const std::string& bytes) {
    std::fputs(bytes.c_str(), stdout);
    std::fflush(stdout);
}

class Terminal final : public Console {
public:
    Terminal() {
        // The size is the terminal's own, whatever a shell has left in these.
        use_env(false);
        use_tioctl(true);
        struct sigaction action {};
        action.sa_handler = [](int) { resized = 1; };
        action.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &action, nullptr);
    }
    ~Terminal() override { Terminal::leave(); }

    ConsoleSize size() override {
        winsize window{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0) return {};
        return {window.ws_row, window.ws_col};
    }

    bool hasColours() override { return tigetnum("colors") >= 8; }

    void show(const Video& video) override {
        if (!active_) enter();
        const ConsoleSize now = size();
        if (resized || now.rows != LINES || now.columns != COLS) {
            resized = 0;
            resize_term(now.rows, now.columns);
            wclear(stdscr);
        }
        tooSmall_ = now.rows < video.rows || now.columns < SCREEN_COLUMNS;
        if (tooSmall_) {
            paintTooSmall(video);
        } else {
            paint(video);
        }
    }

    void leave() override {
        if (!active_) return;
        endwin();
        send(cursorReset());
        disarmTerminalRescue();
        active_ = false;
    }

    // Keys pressed while the screen asks for a larger terminal would act on a screen that nobody sees:
    // they are dropped.
    std::vector<BiosKey> readKeys(int timeout) override {
        if (!active_ && timeout == 0) return {};
        for (;;) {
            std::vector<BiosKey> keys = readKeysShown(timeout);
            if (!active_ || !tooSmall_) return keys;
            if (timeout != FOREVER) return {};
        }
    }

    void delay(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    int64_t milliseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    }

    void noteMessage(std::string_view /*text*/) override {}

    void clearForChild() override { send(sequence("clear")); }

    void pauseAfterChild(std::string_view prompt) override {
        send('\n' + sequence("bold") + toUtf8(prompt) + sequence("sgr0"));
        termios cooked{};
        tcgetattr(STDIN_FILENO, &cooked);
        termios raw = cooked;
        cfmakeraw(&raw);
        armTerminalRescue("", cooked);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        const auto restore = [](termios* modes) {
            tcsetattr(STDIN_FILENO, TCSANOW, modes);
            disarmTerminalRescue();
            send("\n");
        };
        const std::unique_ptr<termios, decltype(restore)> guard(&cooked, restore);
        while (readKeys(FOREVER).empty()) continue;
    }

private:
    std::vector<BiosKey> readKeysShown(int timeout) {
        std::vector<BiosKey> keys;
        for (int wait = timeout; hasInput(wait); wait = decoder_.isUndecided() ? ESC_WAIT : 0) {
            std::array<char, 256> bytes{};
            const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
            if (count <= 0) return Console::readKeys(timeout);  // hung up
            for (const BiosKey key : decoder_.feed({bytes.data(), static_cast<size_t>(count)}))
                keys.push_back(key);
        }
        for (const BiosKey key : decoder_.pause()) keys.push_back(key);
        return keys;
    }

    // Back to the cursor that the terminal's user has chosen. Where the terminal sets shapes by number,
    // its reset sequence may name one shape of its own (a steady block in the common descriptions),
    // while shape 0 is the user's.
    static std::string cursorReset() {
        const std::string setShape = capability("Ss");
        return setShape.empty() ? sequence("Se") : std::string(tiparm(setShape.c_str(), 0));
    }

    void enter() {
        if (!screen_) {
            tcgetattr(STDIN_FILENO, &shellModes_);
            std::setlocale(LC_CTYPE, "C.UTF-8");  // the terminal is taken to speak UTF-8, whatever LANG says
        }
        armTerminalRescue(sequence("sgr0") + sequence("cnorm") + cursorReset() + sequence("rmcup"),
                          shellModes_);
        if (!screen_) {
            // This keeps curses from taking the screen back when a stopped child is continued.
            const auto onStop = std::signal(SIGTSTP, SIG_IGN);
            del_curterm(cur_term);  // newterm reads the terminal's description again
            screen_ = newterm(nullptr, stdout, stdin);
            std::signal(SIGTSTP, onStop);
            if (has_colors()) start_color();
            raw();
            noecho();
            nonl();
            typeahead(-1);
            idlok(stdscr, true);
        }
        shownShape_.reset();
        active_ = true;
    }

    // A resize while waiting repaints, and does not end the wait.
    bool hasInput(int timeout) {
        sigset_t resize;
        sigset_t before;
        sigemptyset(&resize);
        sigaddset(&resize, SIGWINCH);
        sigprocmask(SIG_BLOCK, &resize, &before);
        const timespec limit{timeout / 1000, timeout % 1000 * 1'000'000L};
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int ready = 0;
        do {
            if (resized && active_) show(video());
            ready = ppoll(&input, 1, timeout == FOREVER ? nullptr : &limit, &before);
        } while (ready < 0 && errno == EINTR);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return ready > 0;
    }

    // Pairs are handed out as they are first needed: a terminal with 8 colours has only 64.
    short pairFor(const TerminalStyle& style) {
        const auto [entry, isNew] =
            pairs_.try_emplace({style.foreground, style.background}, static_cast<short>(pairs_.size() + 1));
        if (isNew && init_pair(entry->second, style.foreground, style.background) == ERR) entry->second = 0;
        return entry->second;
    }

    cchar_t lookOf(Cell cell, const Video& video) {
        const bool blinks = video.blinking && (cell.attr & BLINK_BIT);
        const int colours = video.monochrome || !has_colors() ? 0 : COLORS;
        const TerminalStyle style = terminalStyle(blinks ? cell.attr & ~BLINK_BIT : cell.attr, colours);
        const attr_t attributes = (style.bold ? A_BOLD : 0) | (style.dim ? A_DIM : 0) |
                                  (style.reverse ? A_REVERSE : 0) | (blinks ? A_BLINK : 0);
        const wchar_t text[] = {static_cast<wchar_t>(glyphOf(static_cast<unsigned char>(cell.character))), 0};
        cchar_t look{};
        setcchar(&look, text, attributes, colours > 0 ? pairFor(style) : short{0}, nullptr);
        return look;
    }

    void paint(const Video& video) {
        for (int row = 0; row < video.rows; ++row) {
            std::array<cchar_t, SCREEN_COLUMNS> line{};
            const auto& cells = video.cells.at(static_cast<size_t>(row));
            for (size_t col = 0; col < line.size(); ++col) line[col] = lookOf(cells[col], video);
            mvwadd_wchnstr(stdscr, row, 0, line.data(), SCREEN_COLUMNS);
        }
        const bool onScreen = video.cursorRow <= video.rows && video.cursorCol <= SCREEN_COLUMNS &&
                              wmove(stdscr, video.cursorRow - 1, video.cursorCol - 1) == OK;
        wrefresh(stdscr);
        showCursor(onScreen ? video.cursorShape : CursorShape::HIDDEN);
    }

    void paintTooSmall(const Video& video) {
        werase(stdscr);
        const std::string line = "Halvex needs 80x" + std::to_string(video.rows) + ": enlarge the terminal.";
        mvwaddnstr(stdscr, 0, 0, line.c_str(), COLS);
        wrefresh(stdscr);
        showCursor(CursorShape::HIDDEN);
    }

    void showCursor(CursorShape shape) {
        if (shownShape_ == shape) return;
        shownShape_ = shape;
        const std::string setShape = capability("Ss");
        if (shape == CursorShape::HIDDEN) {
            curs_set(0);
        } else if (setShape.empty()) {
            curs_set(shape == CursorShape::BLOCK ? 2 : 1);
        } else {
            curs_set(1);
            send(tiparm(setShape.c_str(), shape == CursorShape::BLOCK ? STEADY_BLOCK : STEADY_UNDERLINE));
        }
    }

    SCREEN* screen_ = nullptr;
    bool active_ = false;
    bool tooSmall_ = false;  // the screen says so instead of showing itself
    termios shellModes_{};
    std::optional<CursorShape> shownShape_;
    std::map<std::pair<short, short>, short> pairs_;
    KeyDecoder decoder_;
};

}  // namespace

std::unique_ptr<Console> openTerminal() {
    int error = 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK || capability("cup").empty()) {
        std::fputs("Halvex cannot draw on this kind of terminal: check TERM.\n", stderr);
        return nullptr;
    }
    return std::make_unique<Terminal>();
}

}  // namespace halvex::platform
