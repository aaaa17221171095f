/*
 * Drives the line editor and whole forms by keystrokes and checks the variables behind the fields,
 * the screen, the messages and the key that ended the form. The fixture is also a Desk, so a test
 * reaches the keyboard, the disk and the messages directly. Keys are queued before the form runs,
 * so one string has to cover prompts and refused entries too. Variables are bound by address and
 * must outlive the form's run.
 */
#include "toolkit/widgets/form.h"

#include "support/desk.h"

namespace halvex::test {
namespace {

using namespace testing;

struct FormTest : Test, Desk {
    KeyCode run(const std::string& keys) {
        press(keys);
        return form.run(desktop);
    }
    Form form;
};

TEST_F(FormTest, TheLineEditorFollowsItsFlags) {
    // The edited text holds five characters. A full text takes no insertion, so X is lost from
    // "abcde", while Y after <Ins> overwrites the a. Clearing on typing applies to the first key
    // alone: after <Right> the 7 is inserted into "12". The bytes above 0x7F are umlauts in code
    // page 437, which change case as well. The text is kept even when Esc ends the edit.
    const std::tuple<const char*, unsigned, const char*, const char*> cases[] = {
        {"abc", 0, "<Right>X<End><Backspace><Home><Del><Up><Tab><Enter>", "Xb"},
        {"12", EDIT_CLEAR_ON_TYPE, "7<Enter>", "7"},
        {"12", EDIT_CLEAR_ON_TYPE, "<Right>7<Enter>", "172"},
        {"", EDIT_UPPER, "a\x84<Esc>", "A\x8E"},
        {"", EDIT_LOWER, "A\x99<Enter>", "a\x94"},
        {"", EDIT_CAPITALISE, "jo a<Enter>", "Jo A"},
        {"abcde", 0, "X<Ins>Y<Enter>", "Ybcde"},
        {"", EDIT_EXIT_WHEN_FULL, "12345", "12345"},
        {"same", EDIT_NO_NAVIGATION, "<Down><F10>x<Enter>", "xsame"},
    };
    for (const auto& [start, editFlags, keys, expected] : cases) {
        String text = start;
        press(keys);
        editLine(desktop, 1, 1, 5, &text, editFlags);
        EXPECT_EQ(text, expected) << keys;
    }
}

TEST_F(FormTest, EachTypeStoresWhatWasTyped) {
    int16_t number = 0;
    float real = 0;
    bool yes = false;
    // Bit 2, counted from 0, is clear; "y" must set it and leave the others: 0x81 becomes 0x85.
    uint8_t bits = 0x81;
    // Room for three characters and the terminating null, so "abcdef" is cut to "abc".
    FixedText<4> shortText;
    String directory;
    DateTime date;
    DateTime time;
    // Matches no entry of the list; the choice is made with <Down> and <Enter>.
    int16_t choice = 9;
    static constexpr ChoiceEntry CHOICES[] = {{"Low", -2}, {"High", 11}};
    form.addFields({
        {1, 1, 0, "Heading", {}, FIELD_HEADING},
        {2, 1, 5, "Number %5d", &number, FIELD_INT},
        {3, 1, 5, "Real %5.2f", &real, FIELD_FLOAT},
        {4, 1, 1, "Yes %c", &yes, FIELD_YESNO},
        {5, 1, 1, "Bit %c", Bit{&bits, 2}, FIELD_YESNO},
        {6, 1, 9, "Text %-9s", &shortText, FIELD_TEXT},
        {7, 1, 9, "Dir %-9s", &directory, FIELD_DIR_STRING},
        {8, 1, 8, "Date %-8s", &date, FIELD_DATE},
        {9, 1, 5, "Time %s", &time, FIELD_TIME_BLANK},
        {10, 1, 5, "Choice %-5s", &choice, FIELD_CHOICE, 0, CHOICES},
    });
    // 65537 would wrap to 1 in 16 bits, the very number typed next, so the message is what proves
    // the refusal. A decimal comma is accepted, spaces behind a directory are dropped and a
    // backslash is added. February 30 is refused without a message, and the date is typed again.
    EXPECT_EQ(run("65537<Enter>1<Enter>1,5<Enter>y<Enter>y<Enter>abcdef<Enter>C:\\X  "
                  "<Enter>26-02-30<Enter>26-02-28<Enter>"
                  "9:05<Enter><Enter><Down><Enter><F10>"),
              KEY_F10);
    EXPECT_THAT(Screen().text(),
                StartsWith("Heading\nNumber     1\nReal  1.50\nYes Y\nBit Y\nText abc\nDir C:\\X\\\n"
                           "Date 26-02-28\nTime 09:05\nChoice High\n"));
    EXPECT_EQ(std::tuple(number, bits, choice), std::tuple(1, 0x85, 11));
    EXPECT_THAT(messages, ElementsAre("Number takes a number from -32768 to 32767"));
}

// A number that its variable cannot hold would be stored as another one.
TEST_F(FormTest, ANumberFieldRefusesWhatItCannotHoldAndSaysWhatItTakes) {
    int16_t signedWord = 0;
    uint16_t word = 0;
    uint8_t byte = 0;
    const std::string signedRange = "N takes a number from -32768 to 32767";
    // The variable, whether the field takes only 40 to 50, what is typed over 7, what is stored.
    const std::tuple<FieldVariable, bool, FieldType, const char*, int64_t, std::string> cases[] = {
        {&signedWord, false, FIELD_INT, "40000", 7, signedRange},
        {&signedWord, false, FIELD_INT, "-32769", 7, signedRange},
        {&signedWord, false, FIELD_INT, "-32768", -32768, ""},
        {&signedWord, false, FIELD_INT, "12x", 7, signedRange},
        {&signedWord, false, FIELD_INT, "99999999999999999999", 7, signedRange},
        {&signedWord, false, FIELD_INT, "<Del>", 0, ""},
        {&word, false, FIELD_INT, "65535", 65535, ""},
        {&word, false, FIELD_INT, "65536", 7, "N takes a number from 0 to 65535"},
        {&word, false, FIELD_INT, "-1", 7, "N takes a number from 0 to 65535"},
        {&byte, false, FIELD_BYTE, "<Del>256", 7, "N takes a number from 0 to 255"},
        {&signedWord, true, FIELD_INT, "51", 7, "N takes a number from 40 to 50"},
        {&signedWord, true, FIELD_INT, "+50", 50, ""},
    };
    for (const auto& [variable, narrowed, type, typed, stored, message] : cases) {
        // A refused entry must leave this 7 in place, so each case starts from it. An emptied
        // field stores 0, and text with anything but a number in it, like "12x", is refused whole.
        variable.setNumber(7);
        Form numbers;
        Field& field = numbers.addField({1, 1, 20, "N %d", variable, type});
        // Narrows the range below what the variable can hold, and the message names the narrower
        // one.
        if (narrowed) field.takeOnly(40, 50);
        messages.clear();
        press(std::string(typed) + "<Enter><F10>");
        numbers.run(desktop);
        EXPECT_EQ(variable.number(), stored) << typed;
        EXPECT_EQ(messages, message.empty() ? Lines{} : Lines{message}) << typed;
    }
}

TEST_F(FormTest, EnterOnAnUntouchedFieldChangesNothingAndEditingStartsFromTheWholeValue) {
    String name = "A name that is longer than its field";
    FixedText<16> password = "SECRET";
    DateTime date = DateTime::of(94, 1, 5, 13, 45);
    // The format shows 5 of the name's characters and the date without its time. Passing through
    // with Enter must not store these shortened forms, or the rest of the name and 13:45 would be
    // lost.
    form.addFields({{1, 1, 10, "%-10.5s", &name, FIELD_STRING},
                    {2, 1, 10, "%-10s", &password, FIELD_PASSWORD},
                    {3, 1, 8, "%-8.8s", &date, FIELD_DATE}});
    // Three Enters pass the three fields and come round to the name, where the editor works on the
    // whole text and not on the part shown.
    run("<Enter><Look><Enter><Enter><End><Backspace>D<Enter><End>S<Enter><F10>");
    EXPECT_THAT(look(), StartsWith("A nam\nXXXXXX\n94-01-05\n"));
    EXPECT_EQ(name, "A name that is longer than its fielD");
    EXPECT_EQ(password.view(), "SECRETS");
    EXPECT_EQ(date, DateTime::of(94, 1, 5, 13, 45));
}

TEST_F(FormTest, AMissingDirectoryIsOfferedForCreation) {
    FixedText<40> path;
    form.addField({1, 1, 30, "%-30s", &path, FIELD_DIR_TEXT_CHECKED, EDIT_CLEAR_ON_TYPE});
    // The first Enter ends the typing and the second accepts the offer to create the directory.
    // C:\A\B cannot be made because C:\A is missing, yet the path is stored.
    run("C:\\NEW<Enter><Enter>C:\\A\\B<Enter><Enter><F10>");
    EXPECT_THAT(names(), ElementsAre("NEW"));
    EXPECT_THAT(messages, ElementsAre("Could not make dir C:\\A\\B\\"));
    EXPECT_EQ(path.view(), "C:\\A\\B\\");
    // <Left> picks the other answer; declining empties the field.
    run("<Enter><Left><Enter><F10>");
    EXPECT_EQ(path.view(), "");
}

TEST_F(FormTest, EscAsksOnlyAfterAnEnterAndHooksHaveTheirSay) {
    std::array<int16_t, 3> values{};
    form.addField({1, 1, 3, "%3d", &values[0], FIELD_INT, 0, {}, 2, 0}).validate = [](halvex::Field& field) {
        // Keeps the field open on 13, so the 7 typed next is what gets stored.
        return field.editBuffer == "13" ? HOOK_AGAIN : HOOK_ACCEPT;
    };
    form.addField({2, 1, 3, "%3d", &values[1], FIELD_INT, EDIT_ENDS_FORM});
    // The third field turns down editing, so its value stays 0.
    form.addField({3, 1, 3, "%3d", &values[2], FIELD_INT}).beforeEdit = [](halvex::Field&) {
        return HOOK_REFUSE;
    };

    // No Enter has come before, so Esc leaves at once.
    EXPECT_EQ(run("5<Esc>"), KEY_ESC);
    // After an Enter, Esc brings up a question. A second Esc returns to the form, a third asks
    // again, and Enter then ends the form as F10 would.
    EXPECT_EQ(run("<Down>13<Enter>7<Enter><Esc><Esc><Esc><Enter>"), KEY_F10);
    // Enter in the second field ends the form by itself, through its EDIT_ENDS_FORM flag, and
    // reports KEY_F10.
    EXPECT_EQ(run("<Shift-Tab><Tab><Up>8<Enter>"), KEY_F10);
    EXPECT_THAT(values, ElementsAre(7, 8, 0));
    form.flags = FORM_EXIT_ON_MOVE;
    EXPECT_EQ(run("<PgDn>"), KEY_PGDN);
}

TEST_F(FormTest, F10StoresWhatIsTypedIntoTheFieldUnlessItIsRefused) {
    int16_t number = 1;
    DateTime date;
    form.addField({1, 1, 3, "%3d", &number, FIELD_INT});
    form.addField({2, 1, 8, "%-8s", &date, FIELD_DATE});
    EXPECT_EQ(run("5<F10>"), KEY_F10);
    EXPECT_EQ(number, 5);
    // F10 does not end the form while the date is invalid; the keys behind it go on to Esc's
    // question, where <Right> and Enter leave without storing.
    EXPECT_EQ(run("<Down>99-99-99<F10><Esc><Right><Enter>"), KEY_ESC);
    EXPECT_EQ(date, DateTime{});
    EXPECT_EQ(run("<Down>95-01-02<F10>"), KEY_F10);
    EXPECT_EQ(date, DateTime::of(95, 1, 2, 0, 0));
}

}  // namespace
}  // namespace halvex::test
