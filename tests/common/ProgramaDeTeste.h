#pragma once
// What a window test stands on: a program folder of its own with the catalogue written from SQL
// and a settings folder, the data module on them as the program's own, and every message box
// answered "yes" and kept. Everything is given back when it goes.
#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include "uMensagens.h"
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct ProgramaDeTeste {
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    QList<uMensagem::Caixa> caixas;

    // Writes the catalogue and opens a data module on it, an earlier one closed first so that the
    // file is not rewritten under it; fails the test when it cannot.
    void PreparaPrograma(const QString& sql, const QString& lingua) {
        ASSERT_TRUE(pasta.isValid());
        modulo.reset();
        ASSERT_TRUE(testcommon::WriteCatalogue(pasta.filePath(QStringLiteral("catalogo.mdb")), sql));
        modulo = std::make_unique<Tdm>(uAmbiente{
            uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.filePath(QStringLiteral("config")))});
        modulo->DataModuleCreate();
        modulo->DefineLingua(lingua);
        modulo->Ambiente().Respondedor = [this](const uMensagem::Caixa& c) {
            caixas << c;
            return 1;
        };
    }
    ~ProgramaDeTeste() { modulo.reset(); }
};
