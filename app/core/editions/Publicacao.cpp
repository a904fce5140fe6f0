#include "Publicacao.h"

#include "Assinatura.h"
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
#include <QTemporaryDir>
#include <QtEndian>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace publicacao {

namespace {

QString Nome(const char16_t* relativo) {
    return QString::fromUtf16(relativo);
}

QString Texto(sqlite3_stmt* st, int coluna) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)));
}

// A value with its type, so that 1, 1.0, '1' and x'31' hash apart.
void Acrescenta(QCryptographicHash& h, sqlite3_stmt* st, int coluna) {
    const int tipo = sqlite3_column_type(st, coluna);
    const char marca = tipo == SQLITE_INTEGER ? 'I'
                       : tipo == SQLITE_FLOAT ? 'F'
                       : tipo == SQLITE_TEXT  ? 'T'
                       : tipo == SQLITE_BLOB  ? 'B'
                                              : 'N';
    h.addData(QByteArrayView(&marca, 1));
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
        quint64 bits;
        if (tipo == SQLITE_INTEGER) {
            bits = quint64(sqlite3_column_int64(st, coluna));
        } else {
            const double d = sqlite3_column_double(st, coluna);
            std::memcpy(&bits, &d, sizeof bits);
        }
        const quint64 le = qToLittleEndian(bits);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&le), sizeof le));
    } else if (tipo != SQLITE_NULL) {
        const void* dados = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, coluna))
                                                : sqlite3_column_blob(st, coluna);
        const quint32 n = qToLittleEndian(quint32(sqlite3_column_bytes(st, coluna)));
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        h.addData(QByteArrayView(static_cast<const char*>(dados), qFromLittleEndian(n)));
    }
}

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

QByteArray Sha256(const QString& arquivo) {
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result().toHex() : QByteArray();
}

std::optional<QByteArray> HashConteudo(const QString& sqlite, QString* erro) {
    db::Sqlite banco(QFile::encodeName(sqlite).toStdString(), db::Sqlite::Modo::Leitura);
    QStringList tabelas;
    sqlite3_stmt* st = banco.Comando("select name from sqlite_master where type = 'table' and name not like "
                                     "'sqlite_%' and name <> 'mdb2sqlite_origem' order by name");
    while (st && sqlite3_step(st) == SQLITE_ROW)
        tabelas << Texto(st, 0);
    if (!st || banco.Codigo() != SQLITE_OK) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& t : tabelas) {
        const QString citada = u'"' + QString(t).replace(u'"', u"\"\""_s) + u'"';
        sqlite3_stmt* colunas = banco.Comando(
            (u"select name from pragma_table_info('"_s + QString(t).replace(u'\'', u"''"_s) + u"')"_s)
                .toStdString());
        QStringList ordem;
        h.addData(("T"_ba + t.toUtf8() + '\0'));
        while (colunas && sqlite3_step(colunas) == SQLITE_ROW) {
            const QString c = Texto(colunas, 0);
            h.addData(c.toUtf8() + '\0');
            // Binary order: text compares without regard to case in the catalogue's own order.
            ordem << u'"' + QString(c).replace(u'"', u"\"\""_s) + u"\" collate binary"_s;
        }
        sqlite3_stmt* linhas = banco.Comando(
            (u"select * from "_s + citada + u" order by "_s + ordem.join(u", "_s)).toStdString());
        int rc = SQLITE_ERROR;
        while (linhas && (rc = sqlite3_step(linhas)) == SQLITE_ROW) {
            h.addData("R"_ba);
            for (int i = 0; i < sqlite3_column_count(linhas); ++i)
                Acrescenta(h, linhas, i);
        }
        if (rc != SQLITE_DONE) {
            *erro = QString::fromStdString(banco.Erro());
            return std::nullopt;
        }
    }
    return h.result().toHex();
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
    QTemporaryDir cache;
    const QString sqlite = FormaSQLite(o.nova, o.ferramentaImportacao, cache.path(), &r.erro);
    if (sqlite.isEmpty())
        return r;
    const auto conteudo = HashConteudo(sqlite, &r.erro);
    if (!conteudo)
        return r;
    const QDateTime data = QDateTime::fromString(edicao::DataMaisNova(sqlite).left(19), Qt::ISODate);

    const QDir saida(o.saida);
    const QString zipRel = Nome(kArquivoZip), zip = saida.filePath(zipRel);
    QDir().mkpath(QFileInfo(zip).absolutePath());
    if (!compacta::Cria(zip, {{u"catalogo.mdb"_s, o.nova}}, &r.erro) ||
        !AssinaArquivo(zip, *chave, &r.erro) ||
        !Grava(saida.filePath(Nome(kArquivoData)), data.toString(u"dd/MM/yyyy HH:mm:ss"_s).toUtf8() + "\r\n",
               &r.erro))
        return r;

    // Earlier editions by their content, for a program to tell which one it holds.
    QJsonArray anteriores;
    if (!o.anteriores.isEmpty())
        for (const QFileInfo& f : QDir(o.anteriores).entryInfoList(QDir::Files, QDir::Name)) {
            QString falha;
            const QString forma = FormaSQLite(f.filePath(), o.ferramentaImportacao, cache.path(), &falha);
            const auto hash = forma.isEmpty() ? std::nullopt : HashConteudo(forma, &falha);
            if (!hash) {
                r.erro = falha;
                return r;
            }
            anteriores.append(QJsonObject{{u"arquivo"_s, f.fileName()},
                                          {u"data"_s, edicao::DataMaisNova(forma)},
                                          {u"conteudo"_s, QString::fromLatin1(*hash)}});
        }
    const QJsonObject manifesto{
        {u"formato"_s, 1},
        {u"data"_s, data.toString(Qt::ISODate)},
        {u"conteudo"_s, QString::fromLatin1(*conteudo)},
        {u"arquivo"_s, QJsonObject{{u"caminho"_s, u"Downloads/catalogo.zip"_s},
                                   {u"tamanho"_s, QFileInfo(zip).size()},
                                   {u"sha256"_s, QString::fromLatin1(Sha256(zip))},
                                   {u"assinatura"_s, u"Downloads/catalogo.zip.minisig"_s}}},
        {u"anteriores"_s, anteriores},
        {u"deltas"_s, QJsonArray()},
    };
    const QString manifestoArq = saida.filePath(Nome(kManifesto));
    if (!Grava(manifestoArq, QJsonDocument(manifesto).toJson(), &r.erro) ||
        !AssinaArquivo(manifestoArq, *chave, &r.erro))
        return r;
    const QString sig = Nome(kExtensaoAssinatura);
    r.escritos = {Nome(kArquivoData), zipRel, zipRel + sig, Nome(kManifesto), Nome(kManifesto) + sig};
    r.ok = true;
    return r;
}

} // namespace publicacao
