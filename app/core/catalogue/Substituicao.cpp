/*
 * Swaps the catalogue file for a new edition, and tidies the folder at start-up after a swap that
 * was cut short. Executa checks the new file under its temporary name while the old connection is
 * still open; only then does it disconnect, give the old file a second name, rename the new one
 * into place and reconnect. The safety copy's presence on disk is the state shared with Recupera:
 * it marks a swap that did not reach its end. The folder is synced between making the copy and
 * renaming, so that the copy's name is on disk before the catalogue's name changes hands.
 */
#include "Substituicao.h"

#include "Diario.h"
#include "GravaNoLugar.h"
#include "Idioma.h"
#include "TUnZip.h"
#include "uArquivos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCatalogo = u"catalogo.mdb"_s;
const QString kCopia = u"catalogoback.mdb"_s;
const QString kDelta = u"catalogo.delta"_s;

// A rename, a link or a removal reaches the disk only with its folder.
void GravaPasta(const QString& pasta) {
    // Best effort: when the folder cannot be opened or synced, the swap goes on and no error is
    // reported.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file that takes a name keeps the mode of the one it replaces.
bool Renomeia(const QString& de, const QString& para, const QString& modelo = {}) {
    return arquivo::PoeNoLugar(de, para, modelo);
}

// The old file under the safety copy's name too: a hard link costs no space and no time; where
// the file system has none, a full copy written under a temporary name first.
bool FazCopiaSeguranca(const QString& catalogo, const QString& copia) {
    // link() fails when the target name exists, so a copy left from before must go first.
    QFile::remove(copia);
    if (::link(QFile::encodeName(catalogo).constData(), QFile::encodeName(copia).constData()) == 0)
        return true;
    // The temporary name carries the extraction's mark after ".mdb", so Recupera's sweep removes
    // it if the process dies during the copy. On the early returns below, the QTemporaryFile
    // removes it itself.
    QTemporaryFile tmp(copia + QString::fromUtf16(unzip::kMarcaTemporario) + u"XXXXXX"_s);
    if (!tmp.open())
        return false;
    tmp.close();
    if (!uArquivo::CopiaArquivo(catalogo, tmp.fileName()))
        return false;
    // The contents must be on disk before the rename: otherwise a power cut could leave the safety
    // copy's name on an incomplete file.
    QFile f(tmp.fileName());
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        return false;
    if (!Renomeia(tmp.fileName(), copia, catalogo))
        return false;
    // The file now lives under the copy's name, so the destructor has nothing left to remove.
    tmp.setAutoRemove(false);
    return true;
}

using idioma::TTexto;
const TTexto SemEspaco{
    u"Não há espaço livre suficiente na pasta \"%1\" para a nova edição do catálogo: são precisos %2. O catálogo atual foi mantido."_s,
    u"There is not enough free space in the folder \"%1\" for the new catalogue edition: %2 are needed. The current catalogue was kept."_s,
    u"No hay espacio libre suficiente en la carpeta \"%1\" para la nueva edición del catálogo: se necesitan %2. Se mantuvo el catálogo actual."_s};
const TTexto ArquivoDanificado{u"O arquivo baixado \"%1\" está danificado. O catálogo atual foi mantido."_s,
                               u"The downloaded file \"%1\" is damaged. The current catalogue was kept."_s,
                               u"El archivo descargado \"%1\" está dañado. Se mantuvo el catálogo actual."_s};
const TTexto EdicaoInutil{
    u"A nova edição do catálogo não pode ser usada: %1. O catálogo atual foi mantido."_s,
    u"The new catalogue edition cannot be used: %1. The current catalogue was kept."_s,
    u"La nueva edición del catálogo no puede usarse: %1. Se mantuvo el catálogo actual."_s};
const TTexto ErroCom{u"Erro na substituição de banco de dados.\n%1."_s,
                     u"Error while replacing the catalogue database.\n%1."_s,
                     u"Error en la sustitución de la base de datos.\n%1."_s};
const TTexto SemArquivo{u"O arquivo baixado não foi encontrado"_s, u"The downloaded file was not found"_s,
                        u"No se encontró el archivo descargado"_s};
const TTexto SemCatalogoMdb{u"o arquivo baixado não contém catalogo.mdb"_s,
                            u"the downloaded file holds no catalogo.mdb"_s,
                            u"el archivo descargado no contiene catalogo.mdb"_s};
const TTexto TrazCopia{u"o arquivo baixado contém catalogoback.mdb"_s,
                       u"the downloaded file holds catalogoback.mdb"_s,
                       u"el archivo descargado contiene catalogoback.mdb"_s};
const TTexto DiarioAtual{u"O catálogo atual tem uma gravação interrompida"_s,
                         u"The current catalogue holds an interrupted write"_s,
                         u"El catálogo actual tiene una grabación interrumpida"_s};
const TTexto CopiaFalhou{u"A cópia de segurança \"%1\" não pôde ser gravada"_s,
                         u"The safety copy \"%1\" could not be written"_s,
                         u"La copia de seguridad \"%1\" no pudo grabarse"_s};
const TTexto NaoGravou{u"Não foi possível gravar %1 na pasta \"%2\""_s,
                       u"%1 could not be written in the folder \"%2\""_s,
                       u"No se pudo grabar %1 en la carpeta \"%2\""_s};

// Takes the position from idioma::Posicao: 1 is English, 2 Spanish, and any other value, such as 0
// or -1, Portuguese.
QLocale Locale(int lingua) {
    return QLocale(lingua == 1 ? QLocale::English : lingua == 2 ? QLocale::Spanish : QLocale::Portuguese);
}

} // namespace

QString TSubstituicao::Catalogo(const QString& pasta) {
    return QDir(pasta).filePath(kCatalogo);
}

QString TSubstituicao::CopiaSeguranca(const QString& pasta) {
    return QDir(pasta).filePath(kCopia);
}

QString TSubstituicao::Delta(const QString& pasta) {
    return QDir(pasta).filePath(kDelta);
}

QString TSubstituicao::Temporario(const QString& pasta) {
    return Catalogo(pasta) + QString::fromUtf16(unzip::kMarcaTemporario) + u"XXXXXX"_s;
}

// Expects an open connection on entry. Failures before desconecta return through falha or inutil
// and leave that connection alone; failures after it go through outra, or the put-back near the
// end, which reconnect first. Only the last lines set ok.
TSubstituicao::Resultado TSubstituicao::Executa(const Opcoes& o) {
    Resultado r;
    r.conectado = true;
    const int lingua = idioma::Posicao(o.lingua);
    const auto passa = [&](Etapa e) {
        if (o.aoPassar)
            o.aoPassar(e);
    };
    const QString catalogo = Catalogo(o.pasta);
    const QString copia = CopiaSeguranca(o.pasta);

    unzip::Extracao ext;
    if (o.novo.isEmpty()) {
        ext = unzip::Extrai(o.arquivoZip, o.pasta, u".mdb"_s, o.limiteBytes);
    } else {
        // Only a file of the catalogue's own folder can take its name in one rename.
        ext.ok = QFileInfo(o.novo).absolutePath() == QFileInfo(catalogo).absolutePath() &&
                 QFileInfo(o.novo).isFile();
        // Read only when ok is false; the single entry lets the ready-made file follow the same
        // path as an extracted one.
        ext.erro = o.novo;
        ext.entradas = {{kCatalogo, o.novo, QFileInfo(o.novo).size()}};
    }
    // The archive may spell the name in another case, such as "CATALOGO.MDB"; the rename later
    // gives it the fixed lower-case name. If several entries match, the last one is taken.
    QString novo;
    for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
        if (e.nome.compare(kCatalogo, Qt::CaseInsensitive) == 0)
            novo = e.arquivo;
    // Whatever failed, the extracted files and the archive go: a new download fetches it again.
    const auto falha = [&](Causa causa, const QString& mensagem) {
        // The lambda works on the shared r and returns a copy of it, so a caller that changes r
        // afterwards must return r itself.
        for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
            QFile::remove(e.arquivo);
        if (!novo.isEmpty() && o.moveVerificado)
            o.moveVerificado(novo, {});
        QFile::remove(o.arquivoZip);
        r.causa = causa;
        r.mensagem = mensagem;
        return r;
    };
    // erro gets the bare cause, while mensagem wraps it in the sentence that says the old
    // catalogue was kept.
    const auto inutil = [&](const QString& motivo) {
        r.erro = motivo;
        return falha(Causa::EdicaoInutil, EdicaoInutil.Em(lingua).arg(motivo));
    };
    if (!ext.ok) {
        r.erro = ext.erro;
        // The order of the tests decides the message: a ready-made file that was refused or an
        // absent archive counts as not found, then lack of space, and what remains is a damaged
        // archive.
        if (!o.novo.isEmpty() || !QFileInfo::exists(o.arquivoZip))
            return falha(Causa::Outra, ErroCom.Em(lingua).arg(SemArquivo.Em(lingua)));
        // Both values go into one arg call, so a folder name that itself contains "%2" is not
        // filled in by mistake. The traditional format counts in 1024s: 1572864 bytes print as
        // "1.5 MB" in English.
        if (ext.semEspaco)
            return falha(Causa::SemEspaco, SemEspaco.Em(lingua).arg(
                                               QDir::toNativeSeparators(QDir(o.pasta).absolutePath()),
                                               Locale(lingua).formattedDataSize(
                                                   ext.necessario, 1, QLocale::DataSizeTraditionalFormat)));
        return falha(Causa::ArquivoDanificado,
                     ArquivoDanificado.Em(lingua).arg(QDir::toNativeSeparators(o.arquivoZip)));
    }
    if (novo.isEmpty())
        return inutil(SemCatalogoMdb.Em(lingua));
    // Such an entry would be renamed over the safety copy in the loop below, and the old catalogue
    // would be lost.
    for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
        if (e.nome.compare(kCopia, Qt::CaseInsensitive) == 0)
            return inutil(TrazCopia.Em(lingua));
    passa(Etapa::Extraido);
    // Runs on the temporary file, so a refusal here costs nothing: the connection never closed and
    // the old file was not touched.
    if (o.verifica)
        if (const QString causa = o.verifica(novo); !causa.isEmpty())
            return inutil(causa);
    passa(Etapa::Verificado);

    // Must be set, unlike the optional callbacks that are tested before use. iniciada stays true
    // from here on, even when the swap fails.
    o.desconecta();
    r.conectado = false;
    r.iniciada = true;
    passa(Etapa::Desconectado);
    // From here on the connection is opened again whatever happens.
    const auto reconecta = [&]() -> QString {
        // Answers an empty string on success and the exception's text on failure; conectado
        // changes only on success.
        try {
            o.conecta();
            r.conectado = true;
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The result of falha is ignored because reconecta still has to update r.conectado. If
    // reconnecting fails too, its text is dropped and conectado = false tells the caller.
    const auto outra = [&](const QString& motivo) {
        r.erro = motivo;
        falha(Causa::Outra, ErroCom.Em(lingua).arg(motivo));
        reconecta();
        return r;
    };

    // A journal left beside the old file would be rolled back into the new one under its name.
    if (QFileInfo::exists(db::ArquivoDiario(catalogo)))
        return outra(DiarioAtual.Em(lingua));
    // With a hard link, both names now point at the same old file. Renaming the new edition over
    // "catalogo.mdb" then moves only that name, and the old data stays reachable as
    // "catalogoback.mdb".
    if (!FazCopiaSeguranca(catalogo, copia)) {
        QFile::remove(copia);
        return outra(CopiaFalhou.Em(lingua).arg(QDir::toNativeSeparators(copia)));
    }
    GravaPasta(o.pasta);
    passa(Etapa::CopiaSeguranca);

    // The other ".mdb" entries first, so that a failure among them leaves the catalogue alone.
    QString naoGravado;
    // A failure does not stop the loop, so the last name that failed is the one reported; the
    // catalogue is tried only when none did.
    for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
        if (e.arquivo != novo && !Renomeia(e.arquivo, QDir(o.pasta).filePath(e.nome)))
            naoGravado = e.nome;
    if (naoGravado.isEmpty() && !Renomeia(novo, catalogo))
        naoGravado = kCatalogo;
    if (!naoGravado.isEmpty()) {
        // The catalogue still has its old file, so the copy is not needed; left behind, it would
        // make the next start treat this as an unfinished swap.
        QFile::remove(copia);
        GravaPasta(o.pasta);
        return outra(
            NaoGravou.Em(lingua).arg(naoGravado, QDir::toNativeSeparators(QDir(o.pasta).absolutePath())));
    }
    GravaPasta(o.pasta);
    // novo still holds the temporary name, under which verifica may have left its cache, though
    // the file itself has moved.
    if (o.moveVerificado)
        o.moveVerificado(novo, catalogo);
    passa(Etapa::Trocado);

    if (const QString erro = reconecta(); !erro.isEmpty()) {
        // The new file passed the check but does not open: the old one goes back.
        Renomeia(copia, catalogo);
        // The rename back also took away the safety copy's name, so the next start finds no
        // unfinished swap.
        GravaPasta(o.pasta);
        QFile::remove(o.arquivoZip);
        r.erro = erro;
        r.causa = Causa::EdicaoInutil;
        r.mensagem = EdicaoInutil.Em(lingua).arg(erro);
        // When the old catalogue opens, the result is conectado = true with ok = false and the new
        // edition blamed. When it fails too, erro joins both texts as "first; second" and the
        // message gives the second.
        if (const QString outro = reconecta(); !outro.isEmpty()) {
            r.erro += u"; "_s + outro;
            r.causa = Causa::Outra;
            r.mensagem = ErroCom.Em(lingua).arg(outro);
        }
        return r;
    }
    passa(Etapa::Reconectado);
    // Last moment at which both editions can be read, for carrying something over from the old
    // one.
    if (o.antesDeApagarAntigo)
        o.antesDeApagarAntigo(copia);
    // Removing the copy is what ends the swap for Recupera, so it comes only after the new
    // catalogue has opened.
    QFile::remove(copia);
    QFile::remove(o.arquivoZip);
    GravaPasta(o.pasta);
    passa(Etapa::Limpo);
    r.ok = true;
    return r;
}

// Without a safety copy there was no unfinished swap, and the catalogue is opened without
// verifica. With one, the catalogue may be the old file (stopped before the rename) or the new one
// (stopped after it); both cases get the same check.
QString TSubstituicao::Recupera(const QString& pasta, const std::function<QString(const QString&)>& verifica,
                                const std::function<void()>& conecta) {
    // The sweep comes first and applies with or without a safety copy. It also discards a finished
    // delta that was never applied, and files named after Temporario's pattern.
    QDir dir(pasta);
    // Entries of a killed extraction, a safety copy that never got its name, and a download that
    // never got the archive's name.
    for (const QString& n : dir.entryList({u"*.mdb"_s + QString::fromUtf16(unzip::kMarcaTemporario) + u'*',
                                           u"catalogo.zip.??????"_s, kDelta, kDelta + u".??????"_s},
                                          QDir::Files | QDir::Hidden))
        dir.remove(n);
    const QString catalogo = Catalogo(pasta);
    const QString copia = CopiaSeguranca(pasta);
    if (!QFileInfo::exists(copia)) {
        conecta();
        return {};
    }
    // conecta is tried only on a file that passes the check, and its exception becomes a cause
    // like any other.
    QString causa = verifica(catalogo);
    if (causa.isEmpty()) {
        try {
            conecta();
        } catch (const std::exception& e) {
            causa = QString::fromUtf8(e.what());
        }
    }
    if (!causa.isEmpty()) {
        Renomeia(copia, catalogo);
        GravaPasta(pasta);
        // Outside any try on purpose: if the old catalogue does not open either, there is nothing
        // left to fall back on and the caller gets the exception.
        conecta();
        return causa;
    }
    // The new catalogue opened: the old one is no longer needed.
    QFile::remove(copia);
    GravaPasta(pasta);
    return {};
}
