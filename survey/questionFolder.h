#pragma once
// Where the question file lies. Started from a build tree or from a copy beside its file, the
// survey reads QUORVANE.DAT from its own folder; installed, the file lies in the survey's data
// folder, found from the program's folder (bin/ and share/quorvane/ under one prefix), so an
// install under any prefix finds it.

#include <string>

// The folder, ending in "/", to read the question file from: programFolder when the file lies
// there, else the data folder when it lies there, else programFolder, so that a missing file is
// reported where the program first looked.
std::string questionFolder(const std::string& programFolder);
