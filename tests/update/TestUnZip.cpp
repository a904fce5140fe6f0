// The archive reader: names cleaned, refused names, the cap, the checksum, a full disk.
#include "Arquivos.h"
#include "TUnZip.h"
#include "TestCommon.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using teste::Entrada;

namespace {

// One row of the name table. Both texts go through QString::fromUtf8, so a non-ASCII name in a row
// must be written as UTF-8.
struct CasoNome {
    const char* nome;
    const char* entrada;
    const char* limpo; // empty: refused
};

class Nomes : public testing::TestWithParam<CasoNome> {};

TEST_P(Nomes, SoAUltimaParte) {
    // QString's == treats null and empty as equal, so a refused name may come back as either.
    EXPECT_EQ(unzip::NomeLimpo(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().limpo));
}

// Backslash counts as a separator just like the slash. A leading "./" is dropped, but a ".."
// refuses the whole name even when a usable last part follows, as in "a/../../catalogo.mdb".
INSTANTIATE_TEST_SUITE_P(UnZip, Nomes,
                         testing::Values(CasoNome{"simples", "catalogo.mdb", "catalogo.mdb"},
                                         CasoNome{"emPasta", "dados/2024/catalogo.mdb", "catalogo.mdb"},
                                         CasoNome{"barraInvertida", "dados\\catalogo.mdb", "catalogo.mdb"},
                                         CasoNome{"pontoInicial", "./catalogo.mdb", "catalogo.mdb"},
                                         CasoNome{"sobe", "../catalogo.mdb", ""},
                                         CasoNome{"sobeNoMeio", "a/../../catalogo.mdb", ""},
                                         CasoNome{"absoluto", "/tmp/catalogo.mdb", ""},
                                         CasoNome{"unidade", "C:\\catalogo.mdb", ""},
                                         CasoNome{"vazio", "", ""}, CasoNome{"soPasta", "dados/", ""}),
                         testcommon::NomeCaso);

struct CasoArquivo {
    const char* nome;
    QList<Entrada> entradas;
    // Applies to the whole call: one refused entry fails the archive, while an archive with no
    // match succeeds with an empty list.
    bool ok;
    QStringList extraidos; // names, in archive order
};

class Extracao : public testing::TestWithParam<CasoArquivo> {};

TEST_P(Extracao, SoOQueTerminaEmMdb) {
    const CasoArquivo& c = GetParam();
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(u"catalogo.zip"_s);
    ASSERT_TRUE(teste::GravaZip(zip, c.entradas));
    // The cap is 1 << 20, or 1,048,576 bytes. Output goes to the folder that already holds the
    // archive, which is why the file count below starts at 1.
    const unzip::Extracao r = unzip::Extrai(zip, pasta.path(), u".mdb"_s, 1 << 20);
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    QStringList nomes;
    for (const auto& e : r.entradas) {
        nomes << e.nome;
        // Extracted files must lie directly in the folder, even for an entry stored as
        // "dados/catalogo.mdb".
        EXPECT_EQ(QFileInfo(e.arquivo).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
        for (const Entrada& original : c.entradas) {
            // e.nome has lost its folders, so it is matched as a suffix of the stored name. In a
            // row that succeeds, no entry name may end with another's cleaned name, or the wrong
            // contents get compared.
            if (original.nome.endsWith(e.nome)) {
                EXPECT_EQ(teste::Le(e.arquivo), original.dados);
            }
        }
    }
    EXPECT_EQ(nomes, c.extraidos);
    // Nothing but the archive and the extracted temporary files.
    EXPECT_EQ(teste::Arquivos(pasta.path()).size(), 1 + r.entradas.size());
}

const QByteArray kDados = "conteúdo do catálogo";

// The filter ignores case, so OUTRO.MDB is extracted, and so does the duplicate check across
// folders. The cap covers the sum: 600 << 10 is 614,400 bytes, which fits alone, but two make
// 1,228,800. A row that fails expects no entries, so a.mdb must not stay on disk once b.mdb breaks
// the cap.
INSTANTIATE_TEST_SUITE_P(
    UnZip, Extracao,
    testing::Values(
        CasoArquivo{"bom", {{u"catalogo.mdb"_s, kDados}}, true, {u"catalogo.mdb"_s}},
        CasoArquivo{"sobPasta", {{u"dados/catalogo.mdb"_s, kDados}}, true, {u"catalogo.mdb"_s}},
        CasoArquivo{"doisMdb",
                    {{u"catalogo.mdb"_s, kDados}, {u"leia.txt"_s, "x"}, {u"extra/OUTRO.MDB"_s, "y"}},
                    true,
                    {u"catalogo.mdb"_s, u"OUTRO.MDB"_s}},
        CasoArquivo{"semMdb", {{u"leia.txt"_s, "x"}}, true, {}},
        CasoArquivo{"sobe", {{u"../catalogo.mdb"_s, kDados}}, false, {}},
        CasoArquivo{"absoluto", {{u"/tmp/catalogo.mdb"_s, kDados}}, false, {}},
        CasoArquivo{
            "nomeRecusadoForaDoFiltro", {{u"catalogo.mdb"_s, kDados}, {u"../x.txt"_s, "x"}}, false, {}},
        CasoArquivo{
            "mesmoNomeDuasVezes", {{u"a/catalogo.mdb"_s, kDados}, {u"b/CATALOGO.MDB"_s, "y"}}, false, {}},
        CasoArquivo{"alemDoLimite", {{u"catalogo.mdb"_s, QByteArray(3 << 20, '\0')}}, false, {}},
        CasoArquivo{"somaAlemDoLimite",
                    {{u"a.mdb"_s, QByteArray(600 << 10, '\0')}, {u"b.mdb"_s, QByteArray(600 << 10, '\0')}},
                    false,
                    {}}),
    testcommon::NomeCaso);

TEST(UnZip, NaoEZip) {
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(u"catalogo.zip"_s);
    ASSERT_TRUE(teste::Grava(zip, "<html>Manutenção</html>"));
    const unzip::Extracao r = unzip::Extrai(zip, pasta.path(), u".mdb"_s, 1 << 20);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    // The archive itself must survive the failure, with no temporary file beside it.
    EXPECT_EQ(teste::Arquivos(pasta.path()), QStringList{u"catalogo.zip"_s});
}

TEST(UnZip, ChecksumErrado) {
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(u"catalogo.zip"_s);
    const QByteArray dados = QByteArray("DADOS-DO-CATALOGO-").repeated(100);
    ASSERT_TRUE(teste::GravaZip(zip, {{u"catalogo.mdb"_s, dados}}, true));
    // The searched text spans the seam between two repeats of the data, and its capitals cannot
    // match the entry name catalogo.mdb.
    ASSERT_TRUE(teste::EstragaByte(zip, "CATALOGO-DADOS"));
    const unzip::Extracao r = unzip::Extrai(zip, pasta.path(), u".mdb"_s, 1 << 20);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(teste::Arquivos(pasta.path()), QStringList{u"catalogo.zip"_s});
}

// A write limit stands for a full disk.
TEST(UnZip, DiscoCheioNaExtracao) {
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(u"catalogo.zip"_s);
    ASSERT_TRUE(teste::GravaZip(zip, {{u"catalogo.mdb"_s, QByteArray(2 << 20, 'a')}}));
    // The lambda confines the limit to the extraction: the archive is written before it, and
    // limite is destroyed before the checks run.
    const auto r = [&] {
        testcommon::LimiteDeEscrita limite(256 * 1024);
        // The cap of 8 MiB is well above the 2 MiB entry, so the failure has to come from the
        // 262,144-byte write limit.
        return unzip::Extrai(zip, pasta.path(), u".mdb"_s, 8 << 20);
    }();
    EXPECT_FALSE(r.ok);
    // The partly written output must be gone too.
    EXPECT_EQ(teste::Arquivos(pasta.path()), QStringList{u"catalogo.zip"_s});
}

} // namespace
