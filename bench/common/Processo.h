#pragma once
// A child process run to its end, for the baselines that are other programs.
#include <string>
#include <vector>

namespace processo {

// Runs `argv` (the program's path first) with its output discarded; false, with a line on
// standard error, when it cannot start or does not end with status 0. `cpu`, when given, gets
// the seconds of processor time (user and system) the child used.
bool Roda(const std::vector<std::string>& argv, double* cpu = nullptr);

} // namespace processo
