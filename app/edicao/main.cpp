// catalogo-edicao: the maker's publishing command. Makes a signing key pair, or writes an edition
// as a folder of static files for any web server.
#include "Assinatura.h"
#include "Publicacao.h"
#include "uArquivos.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr auto Uso =
    "uso: catalogo-edicao --chave-nova SECRETA PUBLICA\n"
    "     catalogo-edicao --publica NOVA [--anteriores PASTA [--deltas N]] --chave SECRETA --saida PASTA\n";

// Returns the exit status, so that a caller can report and leave in one statement.
int Falha(const QString& mensagem) {
    std::fprintf(stderr, "catalogo-edicao: %s\n", mensagem.toLocal8Bit().constData());
    return 2;
}

// A new file only: a key is never written over another.
bool GravaNovo(const QString& arquivo, const QByteArray& conteudo, QFileDevice::Permissions permissoes,
               QString* erro) {
    QFile f(arquivo);
    // NewOnly makes the open fail on an existing file, and the permissions apply at creation, so a
    // secret key is at no moment readable by others. The flush brings out write errors still held
    // in the buffer.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissoes) ||
        f.write(conteudo) != conteudo.size() || !f.flush()) {
        *erro = u"%1: %2"_s.arg(QDir::toNativeSeparators(arquivo), f.errorString());
        return false;
    }
    return true;
}

int ChaveNova(const QString& secreta, const QString& publica) {
    const assinatura::ArquivosDoPar par = assinatura::NovoPar();
    QString erro;
    if (!GravaNovo(secreta, par.secreta, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &erro))
        return Falha(erro);
    if (!GravaNovo(publica, par.publica,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther,
                   &erro)) {
        // Half a pair must not stay behind: NewOnly would refuse the same secret path on the next
        // try. The file removed is the one this call has just created.
        QFile::remove(secreta);
        return Falha(erro);
    }
    std::printf("%s", par.publica.constData());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    if (a.value(0) == u"--help"_s) {
        std::printf("%s", Uso);
        return 0;
    }
    // With another argument count the option falls through to the parsing below, which ends in an
    // error or the usage text.
    if (a.value(0) == u"--chave-nova"_s && a.size() == 3)
        return ChaveNova(a[1], a[2]);
    publicacao::Opcoes o;
    // The default goes through the same text as the option, so one parse and one range check serve
    // both.
    QString deltas = QString::number(o.deltas);
    // Options come in name and value pairs, and a repeated one takes its last value. Of five
    // arguments the loop reads two pairs; the odd fifth is caught by the size test below.
    for (int i = 0; i + 1 < a.size(); i += 2) {
        const QString& nome = a[i];
        QString* valor = nome == u"--publica"_s      ? &o.nova
                         : nome == u"--deltas"_s     ? &deltas
                         : nome == u"--anteriores"_s ? &o.anteriores
                         : nome == u"--chave"_s      ? &o.chaveSecreta
                         : nome == u"--saida"_s      ? &o.saida
                                                     : nullptr;
        if (!valor)
            return Falha(u"opção desconhecida: %1"_s.arg(nome));
        *valor = a[i + 1];
    }
    bool numero = false;
    o.deltas = deltas.toInt(&numero);
    if (a.size() % 2 != 0 || o.nova.isEmpty() || o.chaveSecreta.isEmpty() || o.saida.isEmpty() || !numero ||
        o.deltas < 0) {
        std::fputs(Uso, stderr);
        return 2;
    }
    o.ferramentaImportacao = uArquivo().Ferramenta(u"mdb2sqlite"_s);
    const publicacao::Resultado r = publicacao::Publica(o);
    // Warnings are printed before the result is looked at, so a failed run shows them too.
    for (const QString& aviso : r.avisos)
        std::fprintf(stderr, "catalogo-edicao: %s\n", aviso.toLocal8Bit().constData());
    if (!r.ok)
        return Falha(r.erro);
    // Only the written paths go to stdout, one per line; messages stay on stderr.
    for (const QString& f : r.escritos)
        std::printf("%s\n", QDir::toNativeSeparators(QDir(o.saida).filePath(f)).toLocal8Bit().constData());
    return 0;
}
