#pragma once
// A child process run to its end, for the baselines that are other programs.
#include <string>
#include <vector>

namespace processo {

// Runs `argv` (the program's path first) with its output discarded; false, with a line on
// standard error, when it cannot start or does not end with status 0.
bool Roda(const std::vector<std::string>& argv);

} // namespace processo
