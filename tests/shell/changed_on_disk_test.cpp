// The editor open on a list that the board, or another run, writes meanwhile.
#include "support/tmux.h"

namespace halvex::test {
namespace {

using namespace testing;

constexpr const char* LIST = "FILES/UTILS/FILES.BBS";
constexpr const char* UPLOAD = "NEWUP.ZIP    Uploaded by a caller meanwhile";

struct SampleBoard : Sandbox {
    SampleBoard() {
        shell("", BUILD_DIRECTORY "/make-sample-board ra111 . && ln -s " BUILD_DIRECTORY
                                  "/halvex " BUILD_DIRECTORY "/HALVEX.HLP HALVEX");
    }
    void upload() const { shell("", std::string("printf '") + UPLOAD + "\\r\\n' >>" + LIST); }
};

// Area 1 open, a word typed on its first line, the list changed on disk, and F10.
void typeAndSaveOverAnUpload(const SampleBoard& board, const Tmux& tmux) {
    tmux.run("HALVEX/halvex");
    ASSERT_TRUE(tmux.shows("File Descriptions"));
    tmux.press("Enter Enter");
    ASSERT_TRUE(tmux.shows("Line 1 ("));
    tmux.press("End ' ' M i n e");
    board.upload();
    tmux.press("F10");
    ASSERT_TRUE(tmux.shows("The list on disk changed since it was read"));
}

TEST(ChangedOnDisk, TheEditorTakesTheNewListAndSavesOverItOnlyAfterward) {
    const SampleBoard board;
    const Tmux tmux(board, 80, 25);
    ASSERT_NO_FATAL_FAILURE(typeAndSaveOverAnUpload(board, tmux));
    tmux.press("Right Enter");  // Take new
    ASSERT_TRUE(tmux.shows("NEWUP.ZIP"));
    EXPECT_THAT(board.read(LIST), AllOf(HasSubstr(UPLOAD), Not(HasSubstr("Mine"))));
    EXPECT_THAT(tmux.screen(), Not(HasSubstr("Mine")));

    // Read again, the list is the one on disk, and saving it asks nothing.
    tmux.press("C-Home End ' ' A g a i n F10");
    ASSERT_TRUE(tmux.shows("Again"));
    tmux.press("M-q");
    ASSERT_TRUE(tmux.shows("Goodbye from Halvex"));
    EXPECT_THAT(board.read(LIST), AllOf(HasSubstr(UPLOAD), HasSubstr("Again")));
}

TEST(ChangedOnDisk, TheEditorKeepsTheSysopsListWhenToldAndCancelsWithoutWriting) {
    const SampleBoard board;
    const Tmux tmux(board, 80, 25);
    ASSERT_NO_FATAL_FAILURE(typeAndSaveOverAnUpload(board, tmux));
    tmux.press("Escape");  // Cancel: nothing written, still changed
    EXPECT_THAT(board.read(LIST), AllOf(HasSubstr(UPLOAD), Not(HasSubstr("Mine"))));
    tmux.press("F10");
    ASSERT_TRUE(tmux.shows("The list on disk changed since it was read"));
    tmux.press("Enter");  // Keep mine
    tmux.press("M-q");
    ASSERT_TRUE(tmux.shows("Goodbye from Halvex"));
    EXPECT_THAT(board.read(LIST), AllOf(HasSubstr("Mine"), Not(HasSubstr(UPLOAD))));
}

}  // namespace
}  // namespace halvex::test
