#pragma once
// A program folder with the sheets' fixture catalogue, the data module and the main window's
// lists on it, the searches of the search logic, and the sheets opened as "Imprimir" opens them.
#include "BaseRelatorio.h"
#include "Listas.h"
#include "Pesquisa.h"
#include "ReportFixture.h"
#include "RptDevices.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "Traducao.h"
#include "module.h"
#include "uArquivos.h"
#include <QTest>
#include <gtest/gtest.h>

class FolhasTest : public testing::Test {
protected:
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TPesquisa> pesquisa;
    TListasPrincipais listas;
    TFiltros filtros;

    void Prepara(const QString& lingua) {
        ASSERT_TRUE(pasta.isValid());
        // Numbers print with the system's decimal mark: a comma here.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ASSERT_TRUE(testcommon::WriteCatalogueFromFixture(pasta.filePath(QStringLiteral("catalogo.mdb")),
                                                          QStringLiteral("folhas.sql")));
        modulo = std::make_unique<Tdm>(uAmbiente{
            uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.filePath(QStringLiteral("config")))});
        modulo->DataModuleCreate();
        Traducao::AtribuiTraducoes(*modulo);
        modulo->DefineLingua(lingua);
        CarregaListas(*modulo, listas, false);
        filtros = {listas.Linha, listas.Mercado};
        pesquisa = std::make_unique<TPesquisa>(*modulo);
    }
    void SetUp() override { Prepara(QStringLiteral("Português")); }
    void TearDown() override {
        pesquisa.reset();
        modulo.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The code search for every item ("TODOS"), as the own-code tab runs it.
    void PesquisaTodos() { ASSERT_TRUE(pesquisa->PesquisaCodigo(pesquisa->ArgumentosItem(Todos), filtros)); }
    // The dimension search for a product named in the interface language, nothing else typed.
    void PesquisaProduto(const QString& produto) {
        EntradaDimensoes e;
        e.Produto = produto;
        e.Lingua = modulo->Lingua();
        ASSERT_TRUE(pesquisa->PesquisaDimensoes(e, filtros).aberto);
    }

    // A sheet shown with its parameter, its pages all laid out.
    template <class Folha> std::unique_ptr<Folha> Abre(const QString& parametro) {
        auto f = std::make_unique<Folha>(*modulo);
        f->Parametro = parametro;
        f->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
        return f;
    }
    const TRptDocument& Paginas(const TBaseRelatorioForm& f) const {
        static const TRptDocument vazio;
        return f.Visualiza->Document() ? *f.Visualiza->Document() : vazio;
    }
    QString Exporta(const TBaseRelatorioForm& f, TRptFormat formato, const QString& nome) const {
        const QString caminho = pasta.filePath(nome);
        RptExport(Paginas(f), formato, caminho);
        return caminho;
    }
    QString TextoPdf(const TBaseRelatorioForm& f) const {
        return RunTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), Exporta(f, TRptFormat::Pdf, QStringLiteral("f.pdf")),
                        QStringLiteral("-")});
    }
    // Every cell of the sheet's workbook, row by row.
    QStringList Celulas(const TBaseRelatorioForm& f) const {
        QStringList celulas;
        for (const auto& linha : WorkbookCells(Exporta(f, TRptFormat::Xlsx, QStringLiteral("f.xlsx"))))
            for (const QString& c : linha)
                celulas << c;
        return celulas;
    }
};
