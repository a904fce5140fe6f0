// mdb2sqlite SOURCE DEST: copies every user table of a Jet/Access file into a new SQLite database.
// Exit status 0 only when everything was read; otherwise one line on stderr and no DEST.
#include "Importacao.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#ifdef Q_OS_UNIX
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

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_UNIX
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
void LimitaMemoria(const QString& origem) {
#ifndef CATALOGO_ASAN
    const rlim_t limite = (rlim_t(1) << 30) + rlim_t(QFileInfo(origem).size()) * 32;
    const rlimit r{limite, limite};
    setrlimit(RLIMIT_AS, &r);
#else
    Q_UNUSED(origem);
#endif
}
#else
FILE* SilenciaLibmdb() {
    return stderr;
}
void LimitaMemoria(const QString&) {}
#endif

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("uso: mdb2sqlite ORIGEM DESTINO\n", stderr);
        return 2;
    }
    LimitaMemoria(args.at(1));
    FILE* mensagens = SilenciaLibmdb();
    QString erro;
    if (!jet::ImportaParaSQLite(args.at(1), args.at(2), &erro)) {
        std::fprintf(mensagens, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    return 0;
}
