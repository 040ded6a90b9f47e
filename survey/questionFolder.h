#pragma once
// Where the question file lies. Started from a build tree or from a copy beside its file, the
// survey reads QUORVANE.DAT from its own folder; installed, the file lies in the survey's data
// folder, found from the program's folder (bin/ and share/quorvane/ under one prefix), so an
// install under any prefix finds it. The help, --help and the warning about a missing file name
// these same places.

#include <string>
#include <vector>

// The question files looked for, in the order they are looked for: beside the program, then in
// its data folder (in the browser only beside it, where the page puts it).
std::vector<std::string> questionFiles(const std::string& programFolder);

// The folder, ending in "/", to read the question file from: programFolder when the file lies
// there, else the data folder when it lies there, else programFolder.
std::string questionFolder(const std::string& programFolder);

// The files a warning that no questions could be read names: the one read when there was one
// (it held no usable statement), else every place looked at.
std::vector<std::string> unreadQuestionFiles(const std::string& readFolder,
                                             const std::string& programFolder);
