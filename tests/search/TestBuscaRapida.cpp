#include "BuscaRapida.h"
#include "CatalogoTeste.h"

using namespace Qt::StringLiterals;

namespace {

// D100 is reached through Ford's "BD-5555" and Beta's "bd.5555"; Alfa's "0123/4" and Volks'
// "123-4" differ only by a leading zero.
const QString Numeros = uR"(
insert into montadoraitemcodigo (idmontadora, iditem, codigo) values (20, 'D100', 'BD-5555'), (30, 'C100', '123-4');
insert into concorrenteitem (idconcorrente, iditem, numero) values (2, 'D100', 'bd.5555'), (1, 'T100', '0123/4');
)"_s;

class BuscaRapida : public CatalogoTeste {
protected:
    void SetUp() override {
        Abre(Numeros);
        indice.Constroi(*modulo->ADOConnection);
    }

    // The matches as "number|kind|item" lines, in Portuguese.
    QStringList Procura(const QString& texto, int limite = 100, qsizetype* total = nullptr) const {
        QStringList linhas;
        for (const TBuscaRapida::TResultado& r : indice.Procura(texto, limite, total))
            linhas << r.numero + u'|' + TBuscaRapida::TextoTipo(r, 0) + u'|' + r.item;
        return linhas;
    }

    TBuscaRapida indice;
};

TEST_F(BuscaRapida, FormasDigitadasContraFormasGravadas) {
    const QStringList bd5555{u"BD-5555|Ford|D100"_s, u"bd.5555|Beta|D100"_s};
    struct Caso {
        QString digitado;
        QStringList achados;
    };
    const Caso casos[] = {
        {u"BD-5555"_s, bd5555},
        {u"bd 5555"_s, bd5555},
        {u"BD5555"_s, bd5555},
        {u" b.d/5 "_s, bd5555}, // a prefix, punctuated otherwise
        {u"bd5555.01"_s, {}},
        {u"0123"_s, {u"0123/4|Alfa|T100"_s}},
        {u"123"_s, {u"123-4|Volks|C100"_s}},
        {u"d100"_s, {u"D100|Código QAV|D100"_s}},
        {u"f77"_s, {u"F-77|Fiat|D100"_s, u"F-77|Fiat|D200"_s}},
        {u"A1"_s, {u"A-1|Alfa|D100"_s, u"A-1|Alfa|D200"_s}},
        {u"b9"_s, {u"B-9|Beta|T100"_s}},
        {u"k-1"_s, {u"K-1|Ford|D300"_s}},
        {u"D"_s,
         {u"D100|Código QAV|D100"_s, u"D200|Código QAV|D200"_s, u"D300|Código QAV|D300"_s,
          u"D400|Código QAV|D400"_s}},
        {u"-./ "_s, {}},
        {{}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Procura(c.digitado), c.achados) << c.digitado.toStdString();
}

TEST_F(BuscaRapida, AspasEPalavrasSqlNaoAchamNemMudamNada) {
    const QString itens = BuscaValor(*modulo->ADOConnection, u"count(*) from item"_s, {}).valor;
    for (const QString& texto : {u"' or '1'='1"_s, u"'; delete from item; --"_s, u"D100' or 1=1 --"_s})
        EXPECT_TRUE(Procura(texto).isEmpty()) << texto.toStdString();
    EXPECT_EQ(BuscaValor(*modulo->ADOConnection, u"count(*) from item"_s, {}).valor, itens);
    EXPECT_EQ(Procura(u"D100"_s).size(), 1);
}

TEST_F(BuscaRapida, LimiteETotal) {
    qsizetype total = -1;
    EXPECT_EQ(Procura(u"d"_s, 2, &total),
              (QStringList{u"D100|Código QAV|D100"_s, u"D200|Código QAV|D200"_s}));
    EXPECT_EQ(total, 4);
    Procura(u"zz"_s, 2, &total);
    EXPECT_EQ(total, 0);
}

TEST_F(BuscaRapida, TipoNaLinguaDaInterface) {
    const QList<TBuscaRapida::TResultado> r = indice.Procura(u"d100"_s, 1);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(TBuscaRapida::TextoTipo(r[0], 1), u"QAV Code"_s);
    EXPECT_EQ(TBuscaRapida::TextoTipo(indice.Procura(u"k1"_s, 1).value(0), 1), u"Ford"_s);
}

TEST_F(BuscaRapida, CatalogoQueNaoAbreDeixaOIndiceVazio) {
    ASSERT_TRUE(indice.Construido());
    modulo->ADOConnection->Close();
    EXPECT_THROW(indice.Constroi(*modulo->ADOConnection), EDatabaseError);
    EXPECT_FALSE(indice.Construido());
    EXPECT_TRUE(Procura(u"D"_s).isEmpty());
}

} // namespace
