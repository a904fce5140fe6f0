// The catalogue check requires the tables and columns of Tdm::ColunasCatalogo: every one that the
// lists and the searches read must be there, or a catalogue lacking it would pass the check and
// fail later. SQLite's authorizer names each table and column a statement reads as it is prepared.
#include "CatalogoTeste.h"
#include "Verificacao.h"
#include <QSet>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

int Anota(void* lidas, int acao, const char* tabela, const char* coluna, const char*, const char*) {
    if (acao == SQLITE_READ && tabela && coluna && *coluna)
        static_cast<QSet<QString>*>(lidas)->insert(
            (QString::fromUtf8(tabela) + u'.' + QString::fromUtf8(coluna)).toLower());
    return SQLITE_OK;
}

class ColunasLidas : public CatalogoTeste {};

TEST_F(ColunasLidas, ListasEPesquisasSoLeemOQueAVerificacaoExige) {
    QSet<QString> lidas;
    sqlite3_set_authorizer(modulo->ADOConnection->Handle(), &Anota, &lidas);
    TListasPrincipais listas;
    CarregaListas(*modulo, listas, false);
    const TFiltros filtros = SemFiltros();
    EXPECT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(Todos), filtros));
    EXPECT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosMontadora(listas.Montadora2), filtros));
    listas.Fabricantes.Texto = listas.Fabricantes.Items.value(0);
    TCaixa numeros;
    numeros.Items = {Todos};
    numeros.Texto = Todos;
    EXPECT_TRUE(
        pesquisa->PesquisaCodigo(pesquisa->ArgumentosFabricante(listas.Fabricantes, numeros), filtros));
    EntradaAplicacao aplicacao;
    aplicacao.Montadora = listas.Montadora;
    aplicacao.Montadora.Texto = Todas;
    aplicacao.Ano = u"    "_s;
    EXPECT_TRUE(pesquisa->PesquisaAplicacao(aplicacao, filtros));
    EXPECT_TRUE(pesquisa->PesquisaDimensoes(EntradaDimensoes{}, filtros).aberto);
    for (const QString& sql : Tdm::ComandosPrincipais()) {
        TuADOQuery q;
        q.Connection = modulo->ADOConnection;
        EXPECT_TRUE(q.Executa(sql.mid(sql.indexOf(u' ') + 1))) << q.Excecao().toStdString();
    }
    sqlite3_set_authorizer(modulo->ADOConnection->Handle(), nullptr, nullptr);

    QSet<QString> exigidas;
    for (const verificacao::TTabela& t : Tdm::ColunasCatalogo())
        for (const QString& c : t.colunas)
            exigidas.insert((t.nome + u'.' + c).toLower());
    EXPECT_GT(lidas.size(), 30);
    for (const QString& l : std::as_const(lidas))
        EXPECT_TRUE(exigidas.contains(l)) << l.toStdString();
}

} // namespace
