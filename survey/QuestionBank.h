#pragma once
// The survey's questions: the bank read from the question file and the balanced random draw
// that binds a question to each question number the first time the user reaches it.
//
// The question file is a DOS text file of three-line records (statement, direction, axis).
// What the reader does with records that break that format, so that any file gives a
// predictable bank:
// - a statement longer than maxTextLength keeps its first maxTextLength characters; the rest of
//   that line is dropped (it never becomes the next line of the record);
// - a number line longer than maxNumberLength is cut the same way before it is converted;
// - a number converts only when the whole line (blanks around it allowed) is one integer as the
//   "%i" input conversion reads it (optional sign; decimal, 0x hexadecimal or leading-0 octal)
//   and the value fits in 16 bits; otherwise the record is skipped;
// - a record whose axis is not 1, 2 or 3 is skipped;
// - a record cut short by the end of the file is dropped; a last axis line without a line end is
//   complete;
// - skipped records do not count toward maxQuestions; NUL bytes in a line are ignored.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct Question {
    std::unique_ptr<char[]> text; // the statement, null-terminated
    // Weight of the answer; positive when agreeing points to the + end of the axis.
    int16_t direction = 0;
    int16_t axis = 0;    // 1 personal, 2 economic, 3 foreign policy
    int16_t askedAt = 0; // the question number it was drawn for, 0 while not drawn
};

class QuestionBank {
public:
    static constexpr int maxQuestions = 70;
    static constexpr int maxTextLength = 179;
    static constexpr int maxNumberLength = 34;

    // Appends a question with a copy of text (cut to maxTextLength). False, and nothing added,
    // when the bank is full, the axis is not 1 to 3, or memory ran out.
    bool add(std::string_view text, int16_t direction, int16_t axis);

    // Entries 0 to count - 1 are set; the bank owns them.
    std::unique_ptr<Question> questions[maxQuestions];
    int16_t count = 0;
};

// The file name the bank is read from, inside the program's directory.
inline constexpr const char* questionFileName = "QUORVANE.DAT";

// Reads directory + questionFileName (directory ends with its separator). A missing or
// unreadable file gives an empty bank. Null only when memory ran out.
std::unique_ptr<QuestionBank> loadQuestionBank(const std::string& directory);

// Converts one number line as described above; false when it does not convert.
bool convertNumberLine(std::string_view line, int16_t* value);

// The question drawn for number, or null. Numbers below 1 never match (0 marks "not drawn").
Question* findQuestion(const QuestionBank& bank, int16_t number);

// The question for number: the one already drawn for it, otherwise a new draw that keeps the
// axes balanced. From a random start index the bank is scanned to its end and then once more
// from the beginning; the first question not yet drawn whose axis weight exceeds the average of
// the three weights by at most 2 is taken and marked with number. Null when the bank is empty,
// number is below 1, or no question qualifies.
Question* drawQuestion(QuestionBank& bank, const int16_t weight[3], int16_t number);
