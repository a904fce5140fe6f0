// The generator as the build runs it: output, determinism and failures.
#include "Demo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using demo::Catalogo;
using demo::RodaGerador;

namespace {

// A file that cannot be opened reads as empty, so two missing files would compare as equal.
// Callers have to check the size first.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Gerador, SameSeedWritesByteIdenticalFiles) {
    QTemporaryDir pasta;
    const QString a = pasta.filePath(u"a.mdb"_s), b = pasta.filePath(u"b.mdb"_s),
                  c = pasta.filePath(u"c.mdb"_s);
    ASSERT_EQ(RodaGerador({a}), 0);
    ASSERT_EQ(RodaGerador({b}), 0);
    ASSERT_EQ(RodaGerador({u"--seed"_s, u"7"_s, c}), 0);
    const QByteArray primeiro = Conteudo(a);
    // Rules out an empty or stunted file before the comparisons, which would otherwise prove
    // nothing.
    ASSERT_GT(primeiro.size(), 100000);
    EXPECT_TRUE(primeiro == Conteudo(b)) << "two runs with the default seed differ";
    // The shared catalogue was written to another folder under another name, so this also shows
    // that the output path leaves no trace in the bytes.
    EXPECT_TRUE(primeiro == Conteudo(demo::CatalogoDemo())) << "the shared demo run differs";
    EXPECT_FALSE(primeiro == Conteudo(c)) << "the seed is not used";
}

TEST(Gerador, RejectsBadArgumentsAndWritesNothing) {
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(u"x.mdb"_s);
    // In order: no output path, an unknown option, two output paths, a seed that is not a number,
    // and a seed option without its value.
    const std::vector<QStringList> casos{
        {},
        {u"--bogus"_s, saida},
        {saida, pasta.filePath(u"y.mdb"_s)},
        {u"--seed"_s, u"abc"_s, saida},
        {u"--seed"_s},
    };
    for (const auto& args : casos) {
        // 2 is the exit code for bad arguments. It differs from the -1 that RodaGerador gives when
        // the program could not run, so a missing program does not pass for a refusal.
        EXPECT_EQ(RodaGerador(args), 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << args.join(u' ').toStdString();
    }
}

TEST(Gerador, FailureLeavesNoFileBehind) {
    QTemporaryDir pasta;
    // The parent "folder" is a plain file, so nothing can be created under it.
    const QString bloqueio = pasta.filePath(u"arquivo"_s);
    QFile f(bloqueio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_NE(RodaGerador({bloqueio + u"/catalogo.mdb"_s}), 0);
    // The blocking file must be the only one left, which also excludes temporary files.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{u"arquivo"_s});
}

TEST(Gerador, ReplacesAnOlderFileAndCreatesMissingFolders) {
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(u"bin/sub/catalogo.mdb"_s);
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(u"bin/sub"_s)));
    QFile velho(saida);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    // These bytes are not a database, so the query below can succeed only if the file was
    // replaced.
    velho.write("not a catalogue");
    velho.close();
    ASSERT_EQ(RodaGerador({saida}), 0);
    Catalogo db(saida);
    EXPECT_EQ(db.Numero("select count(*) from montadora"), 25);
    // A file with the added ending .tmp must not remain beside a finished catalogue.
    EXPECT_FALSE(QFile::exists(saida + u".tmp"_s));

    // Neither folder exists yet, and the generator has to create both levels.
    const QString nova = pasta.filePath(u"nova/pasta/catalogo.mdb"_s);
    ASSERT_EQ(RodaGerador({nova}), 0);
    EXPECT_TRUE(QFile::exists(nova));
}

TEST(Gerador, LargeCatalogueHasTheBenchmarkSizes) {
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(u"grande.mdb"_s);
    ASSERT_EQ(RodaGerador({u"--large"_s, saida}), 0);
    Catalogo db(saida);
    struct Caso {
        const char* sql;
        std::int64_t esperado;
    };
    // The sizes are exact. 400000 applications over 25000 items are 16 per item on average, and
    // the last query shows that as many distinct items have an application as there are items. The
    // limit on pictures is a comparison, so 1 means that it holds.
    const std::vector<Caso> casos{
        {"select count(*) from item", 25000},
        {"select count(*) from aplicacao", 400000},
        {"select count(*) from montadoraitemcodigo", 150000},
        {"select count(*) from concorrenteitem", 300000},
        // Every application reaches its vehicle and item; pictures are shared, so few.
        {"select count(*) from aplicacao a where not exists (select 1 from veiculo v where "
         "v.idveiculo = a.idveiculo and v.idmontadora = a.idmontadora)",
         0},
        {"select count(*) from aplicacao a where not exists (select 1 from item i where i.iditem = a.iditem)",
         0},
        {"select count(*) < 1000 from imagens", 1},
        {"select count(distinct iditem) from aplicacao", 25000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db.Numero(c.sql), c.esperado) << c.sql;
}
