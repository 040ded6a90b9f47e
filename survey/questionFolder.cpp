/*
 * Chooses the question file's folder by trying to open the file in each candidate.
 */
#include "survey/questionFolder.h"

#include "host/Host.h"
#include "survey/QuestionBank.h"

#include <filesystem>

namespace {

bool holdsQuestionFile(const std::string& folder) {
    std::unique_ptr<DosFile> file = Host::get().files.openHost(folder + questionFileName, "rb");
    if (!file) return false;
    file->close();
    return true;
}

} // namespace

std::string questionFolder(const std::string& programFolder) {
    if (holdsQuestionFile(programFolder)) return programFolder;
    // Normalising works on the path's text alone and keeps the final slash, which
    // holdsQuestionFile needs before it appends the file name.
    const std::string data =
        std::filesystem::path(programFolder + QUESTION_DATA_FOLDER "/").lexically_normal().string();
    return holdsQuestionFile(data) ? data : programFolder;
}
