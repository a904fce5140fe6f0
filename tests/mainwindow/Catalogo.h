#pragma once
// A program folder of its own for each test: the fixture catalogue, a settings folder, the
// data module connected to it.
#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct CatalogoDeTeste {
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;

    CatalogoDeTeste() {
        EXPECT_TRUE(testcommon::WriteCatalogueFromFixture(Caminho(u"catalogo.mdb"),
                                                          QStringLiteral("mainwindow.sql")));
        modulo = std::make_unique<Tdm>(uAmbiente{uArquivo(Caminho(u"Catalogo"), Caminho(u"config"))});
        modulo->DataModuleCreate();
        modulo->DefineLingua(QStringLiteral("Português"));
    }
    ~CatalogoDeTeste() { modulo.reset(); }
    QString Caminho(const char16_t* nome) const {
        return QDir(pasta.path()).filePath(QString::fromUtf16(nome));
    }

    // Opens the data module's item query on one item.
    void AbreItem(const QString& codigo) const {
        modulo->ItemQuery->Close();
        modulo->ItemQuery->ParamByName(QStringLiteral("iditem"))->Value = codigo;
        modulo->ItemQuery->Open();
    }
};
