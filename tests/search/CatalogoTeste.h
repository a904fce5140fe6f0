#pragma once
// A data module on the search fixture catalogue, and the result rows as texts to compare.
#include "Listas.h"
#include "Pesquisa.h"
#include "TestCommon.h"
#include "module.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The line and market lists of the fixture, nothing chosen or ticked.
inline TFiltros SemFiltros() {
    TFiltros f;
    f.Linha = {{Todas, QStringLiteral("Leve"), QStringLiteral("Pesada")},
               {CodigoTodos, QStringLiteral("1"), QStringLiteral("2")},
               {},
               {}};
    f.Mercado = {{Todos, QStringLiteral("Brasil"), QStringLiteral("Europa"), QStringLiteral("Mercosul")},
                 {CodigoTodos, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")},
                 {},
                 {false, false, false, false}};
    return f;
}

class CatalogoTeste : public testing::Test {
protected:
    void SetUp() override { Abre({}); }

    // The fixture catalogue plus `extra` inserts, opened by a fresh data module.
    void Abre(const QString& extra) {
        pesquisa.reset();
        modulo.reset();
        ASSERT_TRUE(pasta.isValid());
        const QString sql = testcommon::ReadTextFile(testcommon::FixturePath(QStringLiteral("search.sql")));
        ASSERT_FALSE(sql.isEmpty());
        ASSERT_TRUE(testcommon::WriteCatalogue(pasta.filePath(QStringLiteral("catalogo.mdb")), sql + extra));
        modulo = std::make_unique<Tdm>(
            uAmbiente{uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.path())});
        modulo->DataModuleCreate();
        modulo->CDS->CreateDataSet();
        pesquisa = std::make_unique<TPesquisa>(*modulo, QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // The result table as "origem veiculo_descricao iditem" lines, headers with no item.
    QStringList LinhasCDS() const {
        QStringList linhas;
        TuClientDataSet& cds = *modulo->CDS;
        for (cds.First(); !cds.Eof(); cds.Next())
            linhas << (QString::number(cds.GetInt(QStringLiteral("origem"))) + u' ' +
                       cds.GetStr(QStringLiteral("veiculo_descricao")) + u' ' +
                       cds.GetStr(QStringLiteral("iditem")))
                          .trimmed();
        return linhas;
    }

    // The distinct item codes of the data rows of a dataset, in row order.
    static QStringList Itens(TDataSet& ds, const QString& campo = QStringLiteral("iditem")) {
        QStringList itens;
        if (!ds.Active())
            return itens;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString item = ds.FieldByName(campo)->AsString();
            if (!item.isEmpty() && !itens.contains(item))
                itens << item;
        }
        return itens;
    }

    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TPesquisa> pesquisa;
};
