/*
 * Finds the question file by trying folders in a fixed order. questionFiles makes the list, which
 * questionFolder walks until a file opens and unreadQuestionFiles falls back on when the folder
 * read holds none.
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

std::string dataFolderOf(const std::string& programFolder) {
    // Resolves ".." by text alone, without looking at the disk, and keeps the final slash the
    // callers need.
    return std::filesystem::path(programFolder + QUESTION_DATA_FOLDER "/")
        .lexically_normal()
        .string();
}

} // namespace

std::vector<std::string> questionFiles(const std::string& programFolder) {
    std::vector<std::string> files = {programFolder + questionFileName};
#ifndef __EMSCRIPTEN__
    const std::string data = dataFolderOf(programFolder);
    // Equal folders would list the same file twice.
    if (data != programFolder) files.push_back(data + questionFileName);
#endif
    return files;
}

std::string questionFolder(const std::string& programFolder) {
    for (const std::string& file : questionFiles(programFolder)) {
        // Each entry ends in questionFileName, so cutting off that length leaves the folder with
        // its slash.
        const std::string folder =
            file.substr(0, file.size() - std::string(questionFileName).size());
        if (holdsQuestionFile(folder)) return folder;
    }
    return programFolder;
}

std::vector<std::string> unreadQuestionFiles(const std::string& readFolder,
                                             const std::string& programFolder) {
    if (holdsQuestionFile(readFolder)) return {readFolder + questionFileName};
    return questionFiles(programFolder);
}
