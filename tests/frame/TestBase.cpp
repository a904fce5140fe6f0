// The common frame: the last-update label from the catalogue, the size it keeps, its links.
#include "Base.h"
#include "FrameTest.h"
#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include "uSistemaOperacional.h"
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A program folder holding a fixture catalogue, with the data module connected to it.
struct Catalogo {
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    explicit Catalogo(const QString& sql) {
        if (!testcommon::WriteCatalogue(pasta.filePath(u"catalogo.mdb"_s), sql))
            return;
        modulo = std::make_unique<Tdm>(
            uAmbiente{uArquivo(pasta.filePath(u"Catalogo"_s), pasta.filePath(u"config"_s))});
        modulo->DataModuleCreate();
    }
    ~Catalogo() { modulo.reset(); }
};

struct CasoData {
    const char* nome;
    const char* sql;
    const char* texto;
};

class UltimaAtualizacao : public testing::TestWithParam<CasoData> {};

TEST_P(UltimaAtualizacao, RodapeMostraADataMaisNova) {
    const CasoData& c = GetParam();
    Catalogo cat(QString::fromUtf8(c.sql));
    ASSERT_TRUE(cat.modulo);
    TBaseForm form(cat.modulo.get());
    EXPECT_EQ(form.AtualizacaoLabel->text(), QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(
    Base, UltimaAtualizacao,
    testing::Values(CasoData{"maisNovaDeVarias",
                             "insert into atualizacao values ('2005-08-01 00:00:00');"
                             "insert into atualizacao values ('2007-03-15 10:30:00');"
                             "insert into atualizacao values ('2006-12-31 23:59:59');",
                             "Última atualização: 15/03/2007"},
                    CasoData{"diaEMesComUmDigito", "insert into atualizacao values ('2009-02-03 00:00:00');",
                             "Última atualização: 03/02/2009"},
                    CasoData{"tabelaVaziaSoOPrefixo", "", "Última atualização: "},
                    CasoData{"dataNulaSoOPrefixo", "insert into atualizacao values (null);",
                             "Última atualização: "}),
    NomeCaso);

TEST(Base, SemCatalogoSoOPrefixo) {
    TBaseForm form(nullptr);
    EXPECT_EQ(form.AtualizacaoLabel->text(), u"Última atualização: "_s);
    TADOConnection fechada;
    EXPECT_EQ(TBaseForm::TextoAtualizacao(&fechada), u"Última atualização: "_s);
}

TEST(Base, TamanhoMinimoETextos) {
    Catalogo cat({});
    TBaseForm form(cat.modulo.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(790, 580));
    form.resize(500, 300);
    EXPECT_EQ(form.size(), QSize(790, 580));
    form.resize(1000, 700);
    EXPECT_EQ(form.size(), QSize(1000, 700));
    EXPECT_EQ(form.windowTitle(), u"QAV - Catálogo de produtos"_s);
    EXPECT_EQ(form.TopPanel->height(), 114);
    EXPECT_EQ(form.BaseBottomPanel->height(), 31);
    EXPECT_EQ(form.LancamentoButton->size(), QSize(139, 21));
    EXPECT_EQ(form.AtualizarButton->text(), u"Atualizar catálogo"_s);
    // The title stays centred on the header band.
    EXPECT_NEAR(form.CatalogoLabel->geometry().center().x(), form.TopPanel->width() / 2, 2);
}

TEST(Base, FecharFechaAJanela) {
    Catalogo cat({});
    TBaseForm form(cat.modulo.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.FecharLabel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST(Base, ConteudoRecebeOsControlesDaJanela) {
    Catalogo cat({});
    TBaseForm form(cat.modulo.get());
    auto* rotulo = new QLabel(u"dentro"_s);
    form.LayoutConteudo()->addWidget(rotulo);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area(form.RzBackground1->mapTo(&form, QPoint(0, 0)), form.RzBackground1->size());
    EXPECT_TRUE(area.contains(QRect(rotulo->mapTo(&form, QPoint(0, 0)), rotulo->size())));
    EXPECT_EQ(area.top(), 114);
    EXPECT_EQ(area.bottom() + 1, form.height() - 31);
}

struct CasoSite {
    const char* nome;
    const char* site; // setting, or null for none
    const char* lancamentos;
};

class Enderecos : public testing::TestWithParam<CasoSite> {};

TEST_P(Enderecos, PaginaDeLancamentosDoSiteConfigurado) {
    const CasoSite& c = GetParam();
    Catalogo cat({});
    if (c.site)
        uSO::GravaIni(cat.modulo->Ambiente().Pastas, 0, u"QAV"_s, u"SITE"_s, QString::fromUtf8(c.site));
    TBaseForm form(cat.modulo.get());
    EXPECT_EQ(form.PaginaLancamentos(), QString::fromUtf8(c.lancamentos));
    EXPECT_FALSE(form.RzURLLabel1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Base, Enderecos,
                         testing::Values(CasoSite{"padrao", nullptr,
                                                  "http://www.qav.com.br/index.php?goto=lancamentos"},
                                         CasoSite{"configurado", "https://pecas.example.test",
                                                  "https://pecas.example.test/index.php?goto=lancamentos"},
                                         CasoSite{"barraFinalNaoDobra", "https://pecas.example.test/",
                                                  "https://pecas.example.test/index.php?goto=lancamentos"}),
                         NomeCaso);

} // namespace
