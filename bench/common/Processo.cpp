/*
 * Spawns a program and takes its exit status and processor time from the same wait4 call.
 */
#include "Processo.h"
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace processo {

bool Roda(const std::vector<std::string>& args, double* cpu) {
    // posix_spawn wants non-const char pointers, so they point into this copy.
    std::vector<std::string> textos = args;
    std::vector<char*> argv;
    argv.reserve(textos.size() + 1);
    for (std::string& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Standard error stays inherited, so the child's messages still show.
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    int status = 0;
    rusage uso{};
    // The wait needs a successful spawn; a child killed by a signal fails at WIFEXITED.
    if (rc != 0 || wait4(pid, &status, 0, &uso) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        return false;
    }
    // 1.2 s user and 0.3 s system give 1.5; a failure leaves *cpu untouched.
    if (cpu)
        *cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
               double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    return true;
}

} // namespace processo
