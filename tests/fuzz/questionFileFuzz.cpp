// Feeds arbitrary bytes to the question file reader as the file QUORVANE.DAT and checks what any
// bank read from it must hold: at most 70 questions, each with an axis of 1 to 3 and a text of at
// most 179 characters.

#include "host/Host.h"
#include "survey/QuestionBank.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string folder;

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "question bank broken: %s\n", what);
    std::abort();
}

void removeFolder() {
    std::remove((folder + questionFileName).c_str());
    std::remove(folder.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Host::start(HostSettings::headlessDefaults());
    char pattern[] = "/tmp/question_fuzz_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = std::string(pattern) + "/";
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((folder + questionFileName).c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    auto bank = loadQuestionBank(folder);
    check(bank != nullptr, "no bank");
    check(bank->count >= 0 && bank->count <= QuestionBank::maxQuestions, "count");
    for (int i = 0; i < bank->count; ++i) {
        const Question* question = bank->questions[i].get();
        check(question && question->text, "missing question");
        check(question->axis >= 1 && question->axis <= 3, "axis");
        check(std::strlen(question->text.get()) <= QuestionBank::maxTextLength, "text length");
        check(question->askedAt == 0, "askedAt");
    }
    return 0;
}
