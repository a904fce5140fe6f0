#include "Substituicao.h"

#include "Diario.h"
#include "GravaNoLugar.h"
#include "TUnZip.h"
#include "uArquivos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCatalogo = u"catalogo.mdb"_s;
const QString kCopia = u"catalogoback.mdb"_s;

// A rename, a link or a removal reaches the disk only with its folder.
void GravaPasta(const QString& pasta) {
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
    QFile::remove(copia);
    if (::link(QFile::encodeName(catalogo).constData(), QFile::encodeName(copia).constData()) == 0)
        return true;
    QTemporaryFile tmp(copia + QString::fromUtf16(unzip::kMarcaTemporario) + u"XXXXXX"_s);
    if (!tmp.open())
        return false;
    tmp.close();
    if (!uArquivo::CopiaArquivo(catalogo, tmp.fileName()))
        return false;
    QFile f(tmp.fileName());
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        return false;
    if (!Renomeia(tmp.fileName(), copia, catalogo))
        return false;
    tmp.setAutoRemove(false);
    return true;
}

} // namespace

QString TSubstituicao::Catalogo(const QString& pasta) {
    return QDir(pasta).filePath(kCatalogo);
}

QString TSubstituicao::CopiaSeguranca(const QString& pasta) {
    return QDir(pasta).filePath(kCopia);
}

TSubstituicao::Resultado TSubstituicao::Executa(const Opcoes& o) {
    Resultado r;
    r.conectado = true;
    const auto passa = [&](Etapa e) {
        if (o.aoPassar)
            o.aoPassar(e);
    };
    const QString catalogo = Catalogo(o.pasta);
    const QString copia = CopiaSeguranca(o.pasta);

    unzip::Extracao ext = unzip::Extrai(o.arquivoZip, o.pasta, u".mdb"_s, o.limiteBytes);
    QString novo;
    for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
        if (e.nome.compare(kCatalogo, Qt::CaseInsensitive) == 0)
            novo = e.arquivo;
    const auto descarta = [&] {
        for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
            QFile::remove(e.arquivo);
        if (!novo.isEmpty() && o.moveVerificado)
            o.moveVerificado(novo, {});
    };
    if (!ext.ok) {
        r.erro = ext.erro;
    } else if (novo.isEmpty()) {
        r.erro = u"o arquivo compactado não contém catalogo.mdb"_s;
    } else {
        for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
            if (e.nome.compare(kCopia, Qt::CaseInsensitive) == 0)
                r.erro = u"o arquivo compactado contém %1"_s.arg(kCopia);
    }
    if (!r.erro.isEmpty()) {
        descarta();
        return r;
    }
    passa(Etapa::Extraido);
    if (o.verifica)
        r.erro = o.verifica(novo);
    if (!r.erro.isEmpty()) {
        descarta();
        return r;
    }
    passa(Etapa::Verificado);

    o.desconecta();
    r.conectado = false;
    passa(Etapa::Desconectado);
    // From here on the connection is opened again whatever happens.
    const auto reconecta = [&]() -> QString {
        try {
            o.conecta();
            r.conectado = true;
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };

    // A journal left beside the old file would be rolled back into the new one under its name.
    if (QFileInfo::exists(db::ArquivoDiario(catalogo))) {
        descarta();
        r.erro = u"o catálogo atual tem uma gravação interrompida"_s;
        reconecta();
        return r;
    }
    if (!FazCopiaSeguranca(catalogo, copia)) {
        QFile::remove(copia);
        descarta();
        r.erro = u"a cópia de segurança falhou"_s;
        reconecta();
        return r;
    }
    GravaPasta(o.pasta);
    passa(Etapa::CopiaSeguranca);

    // The other ".mdb" entries first, so that a failure among them leaves the catalogue alone.
    for (const unzip::EntradaExtraida& e : std::as_const(ext.entradas))
        if (e.arquivo != novo && !Renomeia(e.arquivo, QDir(o.pasta).filePath(e.nome)))
            r.erro = u"não foi possível gravar %1"_s.arg(e.nome);
    if (r.erro.isEmpty() && !Renomeia(novo, catalogo))
        r.erro = u"não foi possível trocar o catálogo"_s;
    if (!r.erro.isEmpty()) {
        descarta();
        QFile::remove(copia);
        GravaPasta(o.pasta);
        reconecta();
        return r;
    }
    GravaPasta(o.pasta);
    if (o.moveVerificado)
        o.moveVerificado(novo, catalogo);
    passa(Etapa::Trocado);

    if (const QString erro = reconecta(); !erro.isEmpty()) {
        // The new file passed the check but does not open: the old one goes back.
        Renomeia(copia, catalogo);
        GravaPasta(o.pasta);
        r.erro = erro;
        if (const QString outro = reconecta(); !outro.isEmpty())
            r.erro += u"; "_s + outro;
        return r;
    }
    passa(Etapa::Reconectado);
    if (o.antesDeApagarAntigo)
        o.antesDeApagarAntigo(copia);
    QFile::remove(copia);
    QFile::remove(o.arquivoZip);
    GravaPasta(o.pasta);
    passa(Etapa::Limpo);
    r.ok = true;
    return r;
}

void TSubstituicao::Recupera(const QString& pasta, const std::function<QString(const QString&)>& verifica) {
    QDir dir(pasta);
    // Entries of a killed extraction, a safety copy that never got its name, and a download that
    // never got the archive's name.
    for (const QString& n : dir.entryList(
             {u"*.mdb"_s + QString::fromUtf16(unzip::kMarcaTemporario) + u'*', u"catalogo.zip.??????"_s},
             QDir::Files | QDir::Hidden))
        dir.remove(n);
    const QString catalogo = Catalogo(pasta);
    const QString copia = CopiaSeguranca(pasta);
    if (!QFileInfo::exists(copia))
        return;
    const bool catalogoUsavel = QFileInfo::exists(catalogo) && (!verifica || verifica(catalogo).isEmpty());
    if (catalogoUsavel)
        QFile::remove(copia);
    else
        Renomeia(copia, catalogo);
    GravaPasta(pasta);
}
