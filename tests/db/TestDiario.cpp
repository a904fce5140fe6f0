// A catalogue left with a journal by an interrupted write: the data module's open path lets SQLite
// roll it back, and says what to do where it cannot.
#include "Diario.h"
#include "TestCommon.h"
#include "module.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// What the interrupted writer changes: every application row and every item's product.
constexpr auto Escrita = "DELETE FROM aplicacao; UPDATE item SET produto = 'x';";

QByteArray Hash(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                       : QByteArray();
}

class Diario : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        catalogo = dir.filePath(u"catalogo.mdb"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CATALOGO_DEMO_DB), catalogo));
        QFile::setPermissions(catalogo, QFile::ReadOwner | QFile::WriteOwner);
        antes = Conteudo(catalogo);
        ASSERT_GT(antes.aplicacoes, 0);
    }

    struct Resumo {
        qint64 aplicacoes = -1;
        QString produtos;
        bool operator==(const Resumo&) const = default;
    };
    // Read through the data module's connection, as the program reads it.
    static Resumo Conteudo(TADOConnection* conexao) {
        TADOQuery q;
        q.Connection = conexao;
        q.SetSQL(
            u"select (select count(*) from aplicacao) as n, "
            u"(select group_concat(produto) from (select distinct produto from item order by 1)) as p"_s);
        q.Open();
        return {q.FieldByName(u"n"_s)->AsInteger(), q.FieldByName(u"p"_s)->AsString()};
    }
    static Resumo Conteudo(const QString& caminho) {
        TADOConnection c;
        c.DatabasePath = caminho;
        c.Open();
        return Conteudo(&c);
    }
    // Opens the catalogue of `dir` as the program does, as its program folder or, `avulso`, named for
    // the run; the error text when it cannot.
    QString Abre(std::unique_ptr<Tdm>& modulo, const QString& lingua = {}, bool avulso = false) {
        const QTemporaryDir& pasta = avulso ? programa : dir;
        modulo = std::make_unique<Tdm>(
            uAmbiente{uArquivo(pasta.filePath(QStringLiteral("Catalogo")), pasta.path())});
        modulo->DefineLingua(lingua);
        if (avulso)
            modulo->DefineArquivoCatalogo(catalogo);
        try {
            modulo->DataModuleCreate();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
    QString Diario_() const { return db::ArquivoDiario(catalogo); }

    QTemporaryDir dir;
    QTemporaryDir programa; // the program folder of a catalogue named for the run
    QString catalogo;
    Resumo antes;
};

TEST_F(Diario, HotJournalIsRolledBackWhenTheCatalogueOpens) {
    const QByteArray intacto = Hash(catalogo);
    ASSERT_TRUE(testcommon::LeaveHotJournal(catalogo, Escrita));
    ASSERT_NE(Hash(catalogo), intacto) << "the writer did not spill into the file";

    std::unique_ptr<Tdm> modulo;
    ASSERT_EQ(Abre(modulo), QString());
    EXPECT_TRUE(modulo->ADOConnection->Connected());
    EXPECT_EQ(Conteudo(modulo->ADOConnection), antes);
    EXPECT_FALSE(QFile::exists(Diario_())) << "SQLite ends a rolled-back journal";
    modulo.reset();
    EXPECT_EQ(testcommon::IntegrityCheck(catalogo), u"ok"_s);
    EXPECT_EQ(Hash(catalogo), intacto);
}

struct CasoLingua {
    const char* nome;
    const char* lingua;
    const char16_t* trecho;
    friend void PrintTo(const CasoLingua& c, std::ostream* os) { *os << c.nome; }
};

class DiarioSemGravacao : public Diario, public testing::WithParamInterface<CasoLingua> {};

TEST_P(DiarioSemGravacao, SaysInTheInterfaceLanguageToCopyTheCatalogueWithItsJournal) {
    ASSERT_TRUE(testcommon::LeaveHotJournal(catalogo, Escrita));
    const QByteArray interrompido = Hash(catalogo);
    const QByteArray diario = Hash(Diario_());

    // A folder that cannot be written is never the program folder: the catalogue is named instead.
    const QString msg = testcommon::WithoutWriteAccess(dir.path(), [&] {
        std::unique_ptr<Tdm> modulo;
        return Abre(modulo, QString::fromUtf8(GetParam().lingua), true);
    });
    EXPECT_TRUE(msg.contains(QString::fromUtf16(GetParam().trecho))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(u"catalogo.mdb-journal"_s)) << msg.toStdString();
    EXPECT_FALSE(msg.contains(u"readonly"_s)) << "not SQLite's own text";
    EXPECT_EQ(Hash(catalogo), interrompido);
    EXPECT_EQ(Hash(Diario_()), diario) << "the journal stays for a later rollback";

    // Done what the message says (here: the folder made writable), the catalogue opens as it was.
    std::unique_ptr<Tdm> modulo;
    ASSERT_EQ(Abre(modulo), QString());
    EXPECT_EQ(Conteudo(modulo->ADOConnection), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Linguas, DiarioSemGravacao,
    testing::Values(CasoLingua{"pt", "Português", u"Copie o catálogo junto com o arquivo"},
                    CasoLingua{"en", "English", u"Copy the catalogue together with the file"},
                    CasoLingua{"es", "Español", u"Copie el catálogo junto con el archivo"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

struct CasoDiario {
    const char* nome;
    QByteArray conteudo;
    friend void PrintTo(const CasoDiario& c, std::ostream* os) { *os << c.nome; }
};

class DiarioQueNaoEQuente : public Diario, public testing::WithParamInterface<CasoDiario> {};

// A file named like a journal that holds no interrupted write: SQLite decides what it is.
TEST_P(DiarioQueNaoEQuente, CatalogueOpensUnchanged) {
    QFile f(Diario_());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().conteudo);
    f.close();

    std::unique_ptr<Tdm> modulo;
    ASSERT_EQ(Abre(modulo), QString());
    EXPECT_EQ(Conteudo(modulo->ADOConnection), antes);
    modulo.reset();
    EXPECT_EQ(testcommon::IntegrityCheck(catalogo), u"ok"_s);
}

QByteArray Lixo(int tamanho, quint32 semente) {
    QByteArray b(tamanho, Qt::Uninitialized);
    for (char& c : b) {
        semente = semente * 1664525u + 1013904223u;
        c = char(semente >> 24);
    }
    b[0] = '\x5a'; // a first byte that is not 0 makes SQLite take the file for a hot journal
    return b;
}

INSTANTIATE_TEST_SUITE_P(Arquivos, DiarioQueNaoEQuente,
                         testing::Values(CasoDiario{"garbage", Lixo(20000, 7)}, CasoDiario{"empty", {}},
                                         CasoDiario{"zeroed_header", QByteArray(512, '\0') + Lixo(4096, 3)}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
