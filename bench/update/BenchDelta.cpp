// A month of changes on the large catalogue, about 2 % of its rows: 500 items revised (their data
// changed, half their 8 000 applications replaced by 4 000 others, their 3 000 automaker numbers
// changed, half their 6 000 other makers' numbers replaced), and a new date, delivered as a delta
// instead of the whole archive. Goals: the delta under 5 % of the archive's bytes (the archive as
// the publisher writes it); and applying it as the program does (the delta's SHA-256 checked
// against the manifest, a copy of the open catalogue with the delta applied, the catalogue check) in
// less time than taking the whole archive as the program does (its SHA-256 checked, extracted with
// the program's zip layer, the result checked). Printed beside, without a verdict: the same number
// of changes spread over every page of the tables instead of lying with their items, and the time
// of the content hash of the open catalogue, which the program reads to pick its delta.
#include "CatalogoGrande.h"
#include "Delta.h"
#include "Metas.h"
#include "Publicacao.h"
#include "Sqlite.h"
#include "TUnZip.h"
#include "TZip.h"
#include "module.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The items revised are every 50th; `onde` picks their rows, or as many rows spread evenly.
std::string Mes(const std::string& onde, const std::string& metade) {
    return "begin;"
           "update item set diamext = coalesce(diamext, 0) + 1, lancamento = 'S' where rowid % 50 = 0;"
           "delete from aplicacao where " +
           onde + " and " + metade +
           ";"
           "insert into aplicacao select iditem, idveiculo, idmontadora, ano, anoini, anofim, eixo, emb,"
           " 'ABS', lado, classificacao from aplicacao where " +
           onde +
           ";"
           "update montadoraitemcodigo set codigo = codigo || 'A' where " +
           onde +
           ";"
           "delete from concorrenteitem where " +
           onde + " and " + metade +
           ";"
           "insert into concorrenteitem select idconcorrente, iditem, numero || '-N' from concorrenteitem"
           " where " +
           onde +
           ";"
           "insert into atualizacao values ('2030-02-01 00:00:00');"
           "commit;";
}
const std::string kPorItem = Mes("iditem in (select iditem from item where rowid % 50 = 0)", "rowid % 2 = 0");
const std::string kEspalhado = Mes("rowid % 50 = 1", "rowid % 100 = 1");

qint64 Tamanho(const QString& arquivo) {
    return QFileInfo(arquivo).size();
}

void Falha(const QString& o_que) {
    std::fprintf(stderr, "%s\n", o_que.toLocal8Bit().constData());
    std::exit(1);
}

// A new edition made from the old by `sql`, as the publisher serves it: the archive and the delta.
struct Edicao {
    QString nova, zip, delta;
    QByteArray hash, sha256Zip, sha256Delta; // as the manifest names them
};

Edicao Publica(const QString& anterior, const std::string& sql, const QString& nome) {
    Edicao e{nome + u".mdb"_s, nome + u".zip"_s, nome + u".delta"_s, {}, {}, {}};
    QString erro;
    if (!QFile::copy(anterior, e.nova))
        Falha(u"could not copy the large catalogue"_s);
    {
        db::Sqlite banco(QFile::encodeName(e.nova).toStdString(), db::Sqlite::Modo::Escrita);
        if (!banco.Executa(sql))
            Falha(QString::fromStdString(banco.Erro()));
    }
    QElapsedTimer relogio;
    relogio.start();
    if (!compacta::Cria(e.zip, {{u"catalogo.mdb"_s, e.nova}}, &erro) ||
        !delta::Gera(anterior, e.nova, e.delta, &erro))
        Falha(erro);
    e.sha256Zip = publicacao::Sha256(e.zip);
    e.sha256Delta = publicacao::Sha256(e.delta);
    e.hash = publicacao::HashConteudo(e.nova, &erro).value_or(QByteArray());
    if (e.hash.isEmpty())
        Falha(erro);
    std::printf("%s: archive %lld bytes, delta %lld bytes (both written in %lld ms)\n", qPrintable(nome),
                static_cast<long long>(Tamanho(e.zip)), static_cast<long long>(Tamanho(e.delta)),
                static_cast<long long>(relogio.elapsed()));
    return e;
}

double Porcento(const Edicao& e) {
    return 100.0 * double(Tamanho(e.delta)) / double(Tamanho(e.zip));
}

void Verifica(const QString& arquivo) {
    const QString causa = Tdm::VerificaCatalogo(arquivo, u"Português"_s, true);
    if (!causa.isEmpty())
        Falha(causa);
}

// What the program does with a delta, and with the whole archive instead.
void ComDelta(const QString& anterior, const QByteArray& hashAnterior, const Edicao& e,
              const QString& copia) {
    QFile::remove(copia);
    if (publicacao::Sha256(e.delta) != e.sha256Delta)
        Falha(u"the delta is not the one published"_s);
    const delta::Aplicado r = delta::Aplica(anterior, copia, e.delta, hashAnterior);
    if (!r.ok || r.conteudo != e.hash)
        Falha(u"the delta failed: "_s + r.erro);
    Verifica(copia);
}

void ComArquivo(const Edicao& e, const QString& pasta) {
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    if (publicacao::Sha256(e.zip) != e.sha256Zip)
        Falha(u"the archive is not the one published"_s);
    const unzip::Extracao x = unzip::Extrai(e.zip, pasta, u".mdb"_s, qint64(1) << 34);
    if (!x.ok || x.entradas.size() != 1)
        Falha(u"the archive failed: "_s + x.erro);
    Verifica(x.entradas[0].arquivo);
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    const QString origem = CatalogoGrande::Arquivo();
    if (origem.isEmpty())
        return 1;
    QTemporaryDir pasta;
    const QString anterior = pasta.filePath(u"anterior.mdb"_s), copia = pasta.filePath(u"copia.mdb"_s),
                  extraidos = pasta.filePath(u"extraidos"_s);
    QString erro;
    if (!QFile::copy(origem, anterior))
        Falha(u"could not copy the large catalogue"_s);
    const QByteArray hashAnterior = publicacao::HashConteudo(anterior, &erro).value_or(QByteArray());
    if (hashAnterior.isEmpty())
        Falha(erro);
    const Edicao mes = Publica(anterior, kPorItem, pasta.filePath(u"por-item"_s));
    const Edicao espalhado = Publica(anterior, kEspalhado, pasta.filePath(u"espalhado"_s));

    metas.Valor(
        "delta bytes / archive bytes", 5, "%", [&] { return Porcento(mes); }, 1);
    metas.Razao(
        "delta applied / archive extracted, checked", 1.0,
        [&] { ComDelta(anterior, hashAnterior, mes, copia); }, [&] { ComArquivo(mes, extraidos); }, 7);
    const int r = metas.Roda(argc, argv);

    std::vector<double> nosso, base, hash;
    for (int i = 0; i < 5; ++i) {
        const auto delta = [&] {
            nosso.push_back(metas::Ms([&] { ComDelta(anterior, hashAnterior, espalhado, copia); }));
        };
        const auto arquivo = [&] { base.push_back(metas::Ms([&] { ComArquivo(espalhado, extraidos); })); };
        i % 2 ? (delta(), arquivo()) : (arquivo(), delta());
        hash.push_back(metas::Ms([&] {
            if (!publicacao::HashConteudo(anterior, &erro))
                Falha(erro);
        }));
    }
    std::printf(
        "changes spread over the tables (no verdict): delta %.2f %% of the archive, applied in %.0f ms "
        "against %.0f ms extracted (%.2fx)\n",
        Porcento(espalhado), metas::Mediana(nosso), metas::Mediana(base),
        metas::Mediana(nosso) / metas::Mediana(base));
    std::printf("content hash of the catalogue (no verdict): %.0f ms\n", metas::Mediana(hash));
    return r;
}
