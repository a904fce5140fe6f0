/*
 * Unpacks the chosen entries of a zip in two passes. Extrai first walks the directory, reducing
 * names and adding up declared sizes, and gives up before writing if a name, a size or the free
 * space rules the archive out. ExtraiEntrada then writes each entry to its own temporary file, all
 * of them drawing on one byte allowance. The first failure removes the files already finished; on
 * success they are left to the caller.
 */
#include "TUnZip.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <memory>
#include <unistd.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace unzip {

namespace {

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FechaEntrada {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString ErroZip(int codigo) {
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString texto = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return texto;
}

// A write refused for the space of the disk or the size allowed to the process.
bool FaltaEspaco() {
    // Reads errno, so it has to be called right after the failed write or sync, before another
    // call can change it.
    return errno == ENOSPC || errno == EFBIG || errno == EDQUOT;
}

// Writes one entry to a new temporary file; the bytes written count against `restante`.
QString ExtraiEntrada(zip_t* z, zip_uint64_t indice, const QString& destinoBase, qint64& restante,
                      EntradaExtraida& saida, bool& semEspaco) {
    std::unique_ptr<zip_file_t, FechaEntrada> entrada(zip_fopen_index(z, indice, 0));
    if (!entrada)
        return QString::fromUtf8(zip_strerror(z));
    QTemporaryFile arquivo(destinoBase + QString::fromUtf16(kMarcaTemporario) + u"XXXXXX"_s);
    // Each early return below lets the destructor delete the partial file; this is switched off
    // only at the very end.
    arquivo.setAutoRemove(true);
    if (!arquivo.open())
        return arquivo.errorString();
    saida.arquivo = arquivo.fileName();
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const zip_int64_t lidos = zip_fread(entrada.get(), buffer.data(), buffer.size());
        if (lidos < 0)
            return QString::fromUtf8(zip_file_strerror(entrada.get()));
        if (lidos == 0)
            break;
        // Counts the bytes really unpacked, whatever size the entry declares. With 100 bytes left,
        // a block of 101 fails before any of it is written.
        if (lidos > restante)
            return u"o arquivo compactado se expande além do limite"_s;
        restante -= lidos;
        if (arquivo.write(buffer.data(), lidos) != lidos) {
            semEspaco = FaltaEspaco();
            return arquivo.errorString();
        }
        saida.tamanho += lidos;
    }
    // The checksum is known only once the entry has been read to its end.
    if (const int r = zip_fclose(entrada.release()); r != 0)
        return ErroZip(r);
    // Data may still sit in buffers after write succeeds, so a full disk can show up only at the
    // flush or the sync.
    if (!arquivo.flush() || ::fsync(arquivo.handle()) != 0) {
        semEspaco = FaltaEspaco();
        return arquivo.errorString();
    }
    arquivo.setAutoRemove(false);
    return {};
}

} // namespace

QString NomeLimpo(const QString& nomeNoArquivo) {
    QString nome = nomeNoArquivo;
    // Backslashes count as separators, so "dados\a.mdb" and "dados/a.mdb" both give "a.mdb".
    nome.replace(u'\\', u'/');
    if (nome.isEmpty() || nome.startsWith(u'/') || (nome.size() > 1 && nome.at(1) == u':'))
        return {};
    const QStringList partes = nome.split(u'/');
    // Only a whole part equal to ".." is refused; "a..b.mdb" passes.
    if (partes.contains(u".."_s))
        return {};
    const QString ultimo = partes.last();
    return (ultimo == u"."_s) ? QString() : ultimo;
}

Extracao Extrai(const QString& arquivoZip, const QString& pasta, const QString& sufixo, qint64 limiteBytes) {
    Extracao r;
    int codigo = 0;
    std::unique_ptr<zip_t, FechaZip> z(
        zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    if (!z) {
        r.erro = ErroZip(codigo);
        return r;
    }
    // Every name is checked before a byte is written.
    struct Escolhida {
        zip_uint64_t indice;
        QString nome;
    };
    QList<Escolhida> escolhidas;
    QSet<QString> destinos;
    const zip_int64_t total = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const char* bruto = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString original = bruto ? QString::fromUtf8(bruto) : QString();
        // A folder name ends in a slash and would reduce to nothing, so the slash comes off for
        // this test. "../" still fails it and is refused below.
        if (original.endsWith(u'/') && NomeLimpo(original.chopped(1)).size() > 0)
            continue; // a folder
        const QString nome = NomeLimpo(original);
        if (nome.isEmpty()) {
            r.erro = u"nome inválido no arquivo compactado: \"%1\""_s.arg(original);
            return r;
        }
        // Comes after the name check, so a bad name refuses the archive even when its suffix would
        // have been passed over.
        if (!nome.endsWith(sufixo, Qt::CaseInsensitive))
            continue;
        // Folders are dropped and case is ignored, so "x/A.mdb" and "y/a.MDB" collide.
        if (destinos.contains(nome.toLower())) {
            r.erro = u"dois itens com o nome \"%1\""_s.arg(nome);
            return r;
        }
        destinos.insert(nome.toLower());
        zip_stat_t st;
        // An undeclared size counts as 0 here; the running allowance still limits that entry while
        // it is written.
        const zip_uint64_t tamanho =
            zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (tamanho > zip_uint64_t(limiteBytes)) {
            r.erro = u"o arquivo compactado se expande além do limite"_s;
            return r;
        }
        escolhidas.append({zip_uint64_t(i), nome});
        r.necessario += qint64(tamanho);
    }
    const QStorageInfo disco(pasta);
    // A negative bytesAvailable means the free space is unknown; extraction then goes ahead and
    // relies on write errors.
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < r.necessario) {
        r.semEspaco = true;
        r.erro = u"espaço insuficiente em \"%1\""_s.arg(pasta);
        return r;
    }

    qint64 restante = limiteBytes;
    for (const Escolhida& e : escolhidas) {
        EntradaExtraida saida;
        saida.nome = e.nome;
        r.erro = ExtraiEntrada(z.get(), e.indice, QDir(pasta).filePath(e.nome), restante, saida, r.semEspaco);
        if (!r.erro.isEmpty()) {
            for (const EntradaExtraida& feita : std::as_const(r.entradas))
                QFile::remove(feita.arquivo);
            r.entradas.clear();
            return r;
        }
        r.entradas.append(saida);
    }
    r.ok = true;
    return r;
}

} // namespace unzip
