/*
 * Reads a question file into a bank and picks questions from it at random while keeping the three
 * axes in balance. Loading goes line by line: a text line opens a record, two number lines
 * complete it, and add has the last word on whether it is stored. Drawing marks a question with
 * its number in askedAt, and that mark is what findQuestion looks for later, so going back to a
 * number yields the same question.
 */
#include "survey/QuestionBank.h"

#include "host/Host.h"
#include "survey/random.h"

#include <cstring>
#include <new>

namespace {

// One line as read, cut to the longest line kept; the rest of a longer line is consumed.
struct Line {
    char chars[QuestionBank::maxTextLength + 1];
    int length = 0;

    std::string_view view() const { return {chars, static_cast<size_t>(length)}; }
};

// Reads the next line; false when the file (or a read error) ended it before any character.
// A last line without a line end counts as a line.
bool readLine(DosFile& file, Line& line, int maxLength) {
    line.length = 0;
    bool readSomething = false;
    for (int ch = file.getChar(); ch >= 0; ch = file.getChar()) {
        readSomething = true;
        if (ch == '\n') break;
        if (ch != '\0' && line.length < maxLength)
            line.chars[line.length++] = static_cast<char>(ch);
    }
    // Text mode has already turned CR LF into a line end; a CR left over (a CR without its LF
    // before the end of the file) is not part of the line either.
    while (line.length > 0 && line.chars[line.length - 1] == '\r')
        --line.length;
    return readSomething;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

int digitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

enum class RecordRead { stored, skipped, endOfFile };

// Reads one record after its non-empty text line.
RecordRead readNumbers(DosFile& file, const Line& text, QuestionBank& bank) {
    Line directionLine, axisLine;
    if (!readLine(file, directionLine, QuestionBank::maxNumberLength)) return RecordRead::endOfFile;
    // A read error may leave part of an axis line behind, so failed is checked even though a line
    // was read.
    if (!readLine(file, axisLine, QuestionBank::maxNumberLength) || file.failed())
        return RecordRead::endOfFile;
    // Both number lines are consumed by now, so a skipped record leaves the file at the start of
    // the next one.
    int16_t direction = 0, axis = 0;
    if (!convertNumberLine(directionLine.view(), &direction) ||
        !convertNumberLine(axisLine.view(), &axis))
        return RecordRead::skipped;
    return bank.add(text.view(), direction, axis) ? RecordRead::stored : RecordRead::skipped;
}

} // namespace

bool QuestionBank::add(std::string_view text, int16_t direction, int16_t axis) {
    if (count >= maxQuestions || axis < 1 || axis > 3) return false;
    if (text.size() > static_cast<size_t>(maxTextLength)) text = text.substr(0, maxTextLength);
    // The question is owned from here on, so a failed text allocation frees it, and count moves on
    // last, with the entry complete.
    std::unique_ptr<Question> question(new (std::nothrow) Question);
    if (!question) return false;
    question->text.reset(new (std::nothrow) char[text.size() + 1]);
    if (!question->text) return false;
    std::memcpy(question->text.get(), text.data(), text.size());
    question->text[text.size()] = '\0';
    question->direction = direction;
    question->axis = axis;
    questions[count++] = std::move(question);
    return true;
}

std::unique_ptr<QuestionBank> loadQuestionBank(const std::string& directory) {
    std::unique_ptr<QuestionBank> bank(new (std::nothrow) QuestionBank);
    if (!bank) return nullptr;
    std::unique_ptr<DosFile> file = Host::get().files.openHost(directory + questionFileName, "rt");
    if (!file) return bank;
    Line text;
    while (!file->atEnd() && !file->failed() && bank->count < QuestionBank::maxQuestions) {
        if (!readLine(*file, text, QuestionBank::maxTextLength)) break;
        // Blank lines are passed over here, between records; inside a record a blank line counts
        // as a number line and fails to convert.
        if (text.length == 0) continue;
        if (readNumbers(*file, text, *bank) == RecordRead::endOfFile) break;
    }
    file->close();
    return bank;
}

bool convertNumberLine(std::string_view line, int16_t* value) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    bool negative = false;
    if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    int base = 10;
    // Needs two characters, so a lone 0 stays decimal. 0x10 gives 16 and 010 gives 8, while 08
    // fails on its digit and 0x is left empty and fails.
    if (line.size() >= 2 && line[0] == '0' && (line[1] == 'x' || line[1] == 'X')) {
        base = 16;
        line.remove_prefix(2);
    } else if (line.size() >= 2 && line[0] == '0') {
        base = 8;
        line.remove_prefix(1);
    }
    if (line.empty()) return false;
    int32_t magnitude = 0;
    for (char ch : line) {
        const int digit = digitValue(ch);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * base + digit;
        // Checked at each digit, so the product cannot overflow 32 bits. 32768 passes here because
        // -32768 is valid; its positive form is refused below.
        if (magnitude > 32768) return false;
    }
    const int32_t result = negative ? -magnitude : magnitude;
    if (result > INT16_MAX) return false;
    *value = static_cast<int16_t>(result);
    return true;
}

Question* findQuestion(const QuestionBank& bank, int16_t number) {
    if (number < 1) return nullptr;
    for (int i = 0; i < bank.count; ++i)
        if (bank.questions[i]->askedAt == number) return bank.questions[i].get();
    return nullptr;
}

Question* drawQuestion(QuestionBank& bank, const int16_t weight[3], int16_t number) {
    if (number < 1 || bank.count <= 0) return nullptr;
    if (Question* drawn = findQuestion(bank, number)) return drawn;
    // Weights 5, 1, 1 average 2 after integer division, so axis 1 is 3 above and passed over; with
    // 4, 1, 1 it is 2 above and allowed. The lowest weight never exceeds the average, so at least
    // one axis qualifies.
    const int average = (weight[0] + weight[1] + weight[2]) / 3;
    const int32_t r = nextRandom();
    // Scales r to 0 to count - 1: with 40 questions, an r at half its range starts at 20.
    const int start = static_cast<int>(int32_t{bank.count} * r / (randomMax + 1));
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? start : 0; i < bank.count; ++i) {
            Question& candidate = *bank.questions[i];
            if (candidate.askedAt != 0) continue;
            if (weight[candidate.axis - 1] - average > 2) continue;
            candidate.askedAt = number;
            return &candidate;
        }
    }
    return nullptr;
}
