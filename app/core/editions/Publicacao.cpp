/*
 * Turns a new catalogue edition into a set of signed files under an output folder: the zipped
 * edition, a date file, deltas from earlier editions and a manifest describing them. Publica
 * drives it and stops at the first error, leaving its text in the result. Editions are brought to
 * SQLite form first, because content hashes, dates and deltas are all taken from that form. The
 * manifest comes last, since it records the size and hash of files already on disk.
 */
#include "Publicacao.h"

#include "Assinatura.h"
#include "Conteudo.h"
#include "Delta.h"
#include "Edicoes.h"
#include "JetCatalogue.h"
#include "Sqlite.h"
#include "TZip.h"
#include "module.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace publicacao {

namespace {

QString Nome(const char16_t* relativo) {
    return QString::fromUtf16(relativo);
}

// Creates missing folders and replaces an existing file. The flush is part of the test so that an
// error in writing buffered data is reported too. `erro` must not be null.
bool Grava(const QString& arquivo, const QByteArray& conteudo, QString* erro) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size() &&
        f.flush())
        return true;
    *erro = u"%1: %2"_s.arg(QDir::toNativeSeparators(arquivo), f.errorString());
    return false;
}

// The SQLite form of an edition: the file itself, or the import of a Jet file.
QString FormaSQLite(const QString& arquivo, const QString& ferramenta, const QString& pastaCache,
                    QString* erro) {
    // A file not detected as Jet is returned unchanged; an empty result means the import failed.
    if (jet::DetectaFormato(arquivo) != jet::FormatoArquivo::Jet)
        return arquivo;
    jet::OpcoesCatalogo o;
    o.ferramentaImportacao = ferramenta;
    o.pastaCacheUsuario = pastaCache;
    o.tabelasExigidas = Tdm::TabelasCatalogo();
    const jet::CatalogoPreparado p = jet::PreparaCatalogo(arquivo, o);
    if (!p.ok)
        *erro = p.erro;
    return p.ok ? p.caminhoSQLite : QString();
}

// Writes the signature beside the file, its name being the file's plus the extension. The file
// must already have its final bytes.
bool AssinaArquivo(const QString& arquivo, const assinatura::ChaveSecreta& chave, QString* erro) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = u"%1: %2"_s.arg(QDir::toNativeSeparators(arquivo), f.errorString());
        return false;
    }
    const QString confiavel =
        u"timestamp:%1\tfile:%2"_s.arg(QDateTime::currentSecsSinceEpoch()).arg(QFileInfo(arquivo).fileName());
    return Grava(arquivo + Nome(kExtensaoAssinatura), assinatura::Assina(f, chave, confiavel), erro);
}

} // namespace

// Hashes the file's raw bytes, unlike HashConteudo; empty when the file cannot be opened or read.
QByteArray Sha256(const QString& arquivo) {
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result().toHex() : QByteArray();
}

std::optional<QByteArray> HashConteudo(const QString& sqlite, QString* erro) {
    db::Sqlite banco(QFile::encodeName(sqlite).toStdString(), db::Sqlite::Modo::Leitura);
    if (!banco.Aberto()) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    const auto soma = conteudo::Calcula(banco, u"main"_s, erro);
    return soma ? std::optional(soma->Hex()) : std::nullopt;
}

Resultado Publica(const Opcoes& o) {
    Resultado r;
    QFile arquivoChave(o.chaveSecreta);
    if (!arquivoChave.open(QIODevice::ReadOnly)) {
        r.erro = u"%1: %2"_s.arg(QDir::toNativeSeparators(o.chaveSecreta), arquivoChave.errorString());
        return r;
    }
    QString motivo;
    const auto chave = assinatura::LeSecreta(arquivoChave.readAll(), &motivo);
    if (!chave) {
        r.erro = u"%1: %2"_s.arg(QDir::toNativeSeparators(o.chaveSecreta), motivo);
        return r;
    }
    // The edition must pass the check the program makes of a new edition before it swaps it in.
    if (const QString causa = Tdm::VerificaCatalogo(o.nova, u"Português"_s, true); !causa.isEmpty()) {
        r.erro = Tdm::MensagemCatalogo(o.nova, causa, u"Português"_s);
        return r;
    }
    // Must outlive the delta loop: imported editions may live in this folder, which is deleted
    // when the function returns.
    QTemporaryDir cache;
    const QString sqlite = FormaSQLite(o.nova, o.ferramentaImportacao, cache.path(), &r.erro);
    if (sqlite.isEmpty())
        return r;
    const auto conteudo = HashConteudo(sqlite, &r.erro);
    if (!conteudo)
        return r;
    // The first 19 characters drop any fraction of a second: 2024-05-10T08:30:00.000 is read as
    // 2024-05-10T08:30:00 and goes into the date file as 10/05/2024 08:30:00.
    const QDateTime data = QDateTime::fromString(edicao::DataMaisNova(sqlite).left(19), Qt::ISODate);

    const QDir saida(o.saida);
    const QString zipRel = Nome(kArquivoZip), zip = saida.filePath(zipRel);
    QDir().mkpath(QFileInfo(zip).absolutePath());
    // The archive carries the edition as supplied, not its SQLite form. The chain stops at the
    // first failure, so the archive is signed only once it is complete.
    if (!compacta::Cria(zip, {{u"catalogo.mdb"_s, o.nova}}, &r.erro) ||
        !AssinaArquivo(zip, *chave, &r.erro) ||
        !Grava(saida.filePath(Nome(kArquivoData)), data.toString(u"dd/MM/yyyy HH:mm:ss"_s).toUtf8() + "\r\n",
               &r.erro))
        return r;

    // Earlier editions by their content, for a program to tell which one it holds.
    struct Anterior {
        QString forma, data;
        QByteArray hash;
    };
    std::vector<Anterior> edicoes;
    QJsonArray anteriores;
    // An empty path is skipped because QDir would take it as the current folder.
    if (!o.anteriores.isEmpty())
        for (const QFileInfo& f : QDir(o.anteriores).entryInfoList(QDir::Files, QDir::Name)) {
            QString falha;
            const QString forma = FormaSQLite(f.filePath(), o.ferramentaImportacao, cache.path(), &falha);
            const auto hash = forma.isEmpty() ? std::nullopt : HashConteudo(forma, &falha);
            // An unreadable earlier edition ends the publication, whereas a delta that cannot be
            // generated only adds a warning.
            if (!hash) {
                r.erro = falha;
                return r;
            }
            edicoes.push_back({forma, edicao::DataMaisNova(forma), *hash});
            anteriores.append(QJsonObject{{u"arquivo"_s, f.fileName()},
                                          {u"data"_s, edicoes.back().data},
                                          {u"conteudo"_s, QString::fromLatin1(*hash)}});
        }
    // Deltas from the newest earlier editions, one for each content; an edition whose tables
    // differ gets none and is served the archive.
    std::stable_sort(edicoes.begin(), edicoes.end(),
                     [](const auto& a, const auto& b) { return a.data > b.data; });
    QJsonArray deltas;
    QStringList escritosDeltas;
    // A published file as the manifest names it: its path under qav/, size, hash and signature.
    const auto entrada = [&](const QString& rel) {
        // `rel` must start with qav/, so qav/x.zip gives x.zip. Size and hash are read from disk,
        // so the file must be written first.
        const QString caminho = rel.mid(QStringView(u"qav/").size()), arquivo = saida.filePath(rel);
        return QJsonObject{{u"caminho"_s, caminho},
                           {u"tamanho"_s, QFileInfo(arquivo).size()},
                           {u"sha256"_s, QString::fromLatin1(Sha256(arquivo))},
                           {u"assinatura"_s, caminho + Nome(kExtensaoAssinatura)}};
    };
    // Starting with the new edition's own hash keeps an identical earlier edition from getting a
    // delta.
    QSet<QByteArray> feitos{*conteudo};
    for (const Anterior& e : edicoes) {
        // Counts deltas written, not attempts: with a limit of 2, a failed one leaves room for an
        // older edition.
        if (deltas.size() >= o.deltas)
            break;
        if (feitos.contains(e.hash))
            continue;
        feitos.insert(e.hash);
        // The name takes the first 16 hex digits of the base's content hash; the manifest entry
        // holds the whole hash in `base`.
        const QString rel = Nome(kPastaDeltas) + QString::fromLatin1(e.hash.left(16)) + u".delta"_s,
                      arquivo = saida.filePath(rel);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QString falha;
        if (!delta::Gera(e.forma, sqlite, arquivo, &falha, e.hash, *conteudo)) {
            r.avisos << u"sem delta de %1: %2"_s.arg(e.data, falha);
            continue;
        }
        if (!AssinaArquivo(arquivo, *chave, &r.erro))
            return r;
        QJsonObject d = entrada(rel);
        d.insert(u"base"_s, QString::fromLatin1(e.hash));
        deltas.append(d);
        escritosDeltas << rel << rel + Nome(kExtensaoAssinatura);
    }
    // `conteudo` identifies the edition by its content, while the `sha256` inside `arquivo` covers
    // the bytes of the zip.
    const QJsonObject manifesto{
        {u"formato"_s, 2},
        {u"data"_s, data.toString(Qt::ISODate)},
        {u"conteudo"_s, QString::fromLatin1(*conteudo)},
        {u"arquivo"_s, entrada(zipRel)},
        {u"anteriores"_s, anteriores},
        {u"deltas"_s, deltas},
    };
    const QString manifestoArq = saida.filePath(Nome(kManifesto));
    if (!Grava(manifestoArq, QJsonDocument(manifesto).toJson(), &r.erro) ||
        !AssinaArquivo(manifestoArq, *chave, &r.erro))
        return r;
    const QString sig = Nome(kExtensaoAssinatura);
    // Paths are relative to the output folder, with the manifest and its signature last; the list
    // is filled only on success.
    r.escritos = QStringList{Nome(kArquivoData), zipRel, zipRel + sig} + escritosDeltas +
                 QStringList{Nome(kManifesto), Nome(kManifesto) + sig};
    r.ok = true;
    return r;
}

} // namespace publicacao
