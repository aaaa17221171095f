// What the editors of areas, groups and conferences share: inserting, deleting, marking, moving, saving
// and leaving. An element has a `moveTag`, which is 0 or its place in the order of marking.
#pragma once

#include <algorithm>
#include <map>
#include <memory>

#include "toolkit/dlist.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/progress.h"

namespace halvex {

// Runs the key loop of a list that belongs to the caller. A derived class supplies draw(), edit()
// and write(), and may replace handle() or the insert and remove hooks. changed_ decides whether
// leaving asks or saves, and only a successful save clears it.
template <class T>
class ListEditor {
public:
    ListEditor(DList<T>& list, TextWindow window) : list_(list), window_(std::move(window)) {}
    virtual ~ListEditor() = default;

    void run(int helpTopic) {
        const HelpContext help(helpTopic);
        window_.open();
        for (;;) {
            // Key handlers may move current_ past either end, because it is brought back here
            // before it is used. In an empty list it becomes 0, where at() finds no element.
            current_ = std::clamp(current_, 0, std::max(list_.count() - 1, 0));
            draw();
            const KeyCode key = readKey();
            if (key != KEY_ESC && key != KEY_ALT_X) {
                handle(key);
                continue;
            }
            // Only Esc asks; Alt-X saves changes without a question. An unchanged list is left
            // without writing, while a failed save, or an answer that is neither save nor quit,
            // leads back to the loop.
            const SaveAnswer answer = changed_ && key == KEY_ESC ? askToSave() : SaveAnswer::SAVE;
            if (!changed_ || answer == SaveAnswer::QUIT || (answer == SaveAnswer::SAVE && save())) return;
        }
    }

protected:
    virtual void draw() = 0;
    // True if the list now counts as changed.
    virtual bool edit(T& element) = 0;
    [[nodiscard]] virtual bool write() = 0;
    // False, after saying why, where no element may be inserted.
    virtual bool mayInsert() { return true; }
    // Called once the new element is in the list and the list counts as changed, so an override
    // can correct the length.
    virtual void afterInsert() {}
    virtual void afterRemove() {}

    virtual void handle(KeyCode key) {
        T* element = list_.at(current_);
        switch (key) {
            // edit() has to come first: with changed_ in front, the short circuit would skip every
            // edit after the first change.
            case KEY_ENTER: changed_ = (element && edit(*element)) || changed_; break;
            case KEY_INS:
                if (!mayInsert()) break;
                // The new element goes before the current one and takes over its position, so the
                // cursor ends up on it. In an empty list it is appended.
                place(std::make_unique<T>(), element);
                afterInsert();
                break;
            case KEY_DEL:
                if (!element) break;
                // `element` must not be used after this.
                list_.remove(*element);
                changed_ = true;
                afterRemove();
                break;
            case KEY_F1: showHelp(HELP_CONTEXT); break;
            case KEY_F2:
                toggleMark();
                // Moving on lets repeated F2 mark a run of elements.
                ++current_;
                break;
            case KEY_F3: clearMarks(); break;
            case KEY_F4: moveMarked(element); break;
            // Saves without leaving. After a failure changed_ stays set, so nothing more is needed
            // here.
            case KEY_F10: save(); break;
            case KEY_UP: --current_; break;
            case KEY_DOWN: ++current_; break;
            case KEY_PGUP: current_ -= window_.height - 1; break;
            case KEY_PGDN: current_ += window_.height - 1; break;
            default: break;
        }
    }

    void toggleMark() {
        // Numbers are not given out again until the marks are cleared. After marking three
        // elements, unmarking the second and marking it again gives it 4, so it will be moved
        // last.
        if (T* element = list_.at(current_)) element->moveTag = element->moveTag == 0 ? ++marksGiven_ : 0;
    }

    static char markOf(const T& element) { return element.moveTag != 0 ? GLYPH_SQUARE : ' '; }

    // One element to a row; `rowText` gets it and its position counted from 1.
    template <class RowText>
    void drawRows(RowText rowText) {
        // Keeps the current row visible with the least scrolling: at a height of 17 and current_
        // at 20, top_ becomes at least 4.
        top_ = std::clamp(top_, current_ - window_.height + 1, current_);
        for (int index = top_; index < top_ + window_.height; ++index) {
            const T* element = list_.at(index);
            window_.attr =
                window_.palette[element && index == current_ ? SLOT_POPUP_SELECTED : SLOT_POPUP_TEXT];
            const String text =
                element ? formatString(" " INKED("%c") " %s", markOf(*element), rowText(*element, index + 1))
                        : "";
            putMarkup(window_, index - top_ + 1, 1, text + CLEAR_REST);
        }
    }

    DList<T>& list_;
    TextWindow window_;
    int current_ = 0;
    int top_ = 0;

private:
    // A null `before` means the end of the list.
    void place(std::unique_ptr<T> element, T* before) {
        before ? list_.insertBefore(*before, std::move(element)) : list_.append(std::move(element));
        changed_ = true;
    }

    void clearMarks() {
        for (T& element : list_) element.moveTag = 0;
        marksGiven_ = 0;
    }

    void moveMarked(T* before) {
        // The map sorts by tag, so elements arrive in the order they were marked. Collecting them
        // first keeps the moves from disturbing the walk through the list.
        std::map<int, T*> marked;
        for (T& element : list_) {
            if (element.moveTag != 0) marked[element.moveTag] = &element;
        }
        for (const auto& [order, element] : marked) {
            // A marked target is itself about to be taken out, so its successor becomes the
            // target. In A B C D with C marked first, then A, and the cursor on C, the target
            // becomes D and the result is B C A D. After the last element it is null, which
            // appends.
            if (element == before) before = before->next;
            place(list_.extract(*element), before);
        }
        clearMarks();
    }

    bool save() {
        showSaving();
        if (!write()) return false;
        pauseAfterSaving();
        changed_ = false;
        return true;
    }

    // The highest tag given since the marks were last cleared.
    int marksGiven_ = 0;
    bool changed_ = false;
};

constexpr ColourGroup LIST_EDITOR_COLOURS{SLOT_POPUP_BORDER, SLOT_POPUP_TEXT, SLOT_POPUP_LABEL,
                                          SLOT_POPUP_SELECTED, SLOT_POPUP_HIGHLIGHT};

}  // namespace halvex
