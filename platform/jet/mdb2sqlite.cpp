// mdb2sqlite SOURCE DEST: copies every user table of a Jet/Access file into a new SQLite database.
// Exit status 0 only when everything was read; otherwise one line on stderr and no DEST.
// No Qt here: the program starts this tool for every import, and loading Qt would triple its cost.
#include "Importacao.h"
#include <cstdio>
#include <filesystem>
#include <string>
#ifdef __unix__
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CATALOGO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CATALOGO_ASAN 1
#endif
#endif

namespace {

#ifdef __unix__
// libmdb writes its own notes on damaged pages to stdout and stderr; the caller wants one line.
FILE* SilenciaLibmdb() {
    FILE* saida = fdopen(dup(STDERR_FILENO), "w");
    const int nulo = open("/dev/null", O_WRONLY);
    dup2(nulo, STDOUT_FILENO);
    dup2(nulo, STDERR_FILENO);
    close(nulo);
    return saida ? saida : stderr;
}

// Some damaged files make libmdb 1.0.0 allocate without end: cap the memory so that such a file
// ends this process instead of starving the machine. Sanitizer builds reserve far more address space.
void LimitaMemoria([[maybe_unused]] const std::string& origem) {
#ifndef CATALOGO_ASAN
    std::error_code ec;
    const auto tamanho = std::filesystem::file_size(origem, ec);
    const rlim_t limite = (rlim_t(1) << 30) + (ec ? 0 : rlim_t(tamanho) * 32);
    const rlimit r{limite, limite};
    setrlimit(RLIMIT_AS, &r);
#endif
}
#else
FILE* SilenciaLibmdb() {
    return stderr;
}
void LimitaMemoria(const std::string&) {}
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("uso: mdb2sqlite ORIGEM DESTINO\n", stderr);
        return 2;
    }
    LimitaMemoria(argv[1]);
    FILE* mensagens = SilenciaLibmdb();
    std::string erro;
    if (!jet::ImportaParaSQLite(argv[1], argv[2], &erro)) {
        std::fprintf(mensagens, "%s\n", erro.c_str());
        return 1;
    }
    return 0;
}
