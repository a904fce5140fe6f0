// The user's copy of the catalogue of an installed program: made from the shipped edition, replaced
// by a newer shipped edition only.
#include "CopiaUsuario.h"
#include "Diario.h"
#include "TestCommon.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, while a real SHA-1 has 20 bytes, so a copy
// that was never made cannot match the shipped edition.
QByteArray Hash(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                       : QByteArray();
}

// Each call yields one complete insert ending in a semicolon, so results can be joined with + into
// a catalogue holding several edition dates.
QString Edicao(const char* data) {
    return u"insert into atualizacao values ('%1 00:00:00');"_s.arg(QString::fromLatin1(data));
}

struct CasoCopia {
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* nome;
    const char* copia; // the user's copy: its edition date, "" for none, "?" for a file that is no catalogue
    copiausuario::Resultado esperado;
};

class Copia : public testing::TestWithParam<CasoCopia> {};

TEST_P(Copia, ComesFromTheShippedEditionWhenThatIsNewer) {
    QTemporaryDir dir;
    const QString distribuida = dir.filePath(u"share/catalogo.mdb"_s);
    const QString copia = dir.filePath(u"usuario/catalogo.mdb"_s);
    QDir().mkpath(dir.filePath(u"share"_s));
    // The user's folder exists even for first_start; only the file in it is absent.
    QDir().mkpath(dir.filePath(u"usuario"_s));
    // The shipped edition holds two dates: the newest counts.
    ASSERT_TRUE(testcommon::WriteCatalogue(distribuida, Edicao("2024-01-10") + Edicao("2026-06-01")));
    const QString& c = QString::fromLatin1(GetParam().copia);
    if (c == u"?"_s) {
        // The file object ends with this block, which flushes and closes it before the hash below
        // reads the file.
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a catalogue");
    } else if (!c.isEmpty()) {
        ASSERT_TRUE(testcommon::WriteCatalogue(copia, Edicao(GetParam().copia)));
    }
    const QByteArray antes = Hash(copia);

    EXPECT_EQ(copiausuario::PreparaCopia(distribuida, copia), GetParam().esperado);
    // Copiada and Substituida both mean the copy must now equal the shipped file byte for byte;
    // Mantida means its bytes are the ones hashed before the call.
    const bool trocou = GetParam().esperado == copiausuario::Resultado::Copiada ||
                        GetParam().esperado == copiausuario::Resultado::Substituida;
    EXPECT_EQ(Hash(copia), trocou ? Hash(distribuida) : antes);
    EXPECT_EQ(QDir(dir.filePath(u"usuario"_s)).entryList(QDir::Files), QStringList{u"catalogo.mdb"_s})
        << "no leftovers";
}

// The dates sit around the newest shipped one, 2026-06-01. The copy of 2025-12-31 is replaced only
// if that date is used: measured against the other shipped date, 2024-01-10, it would count as
// newer and be kept. Equal dates keep the copy, and so does a copy whose date cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Edicoes, Copia,
    testing::Values(CasoCopia{"first_start", "", copiausuario::Resultado::Copiada},
                    CasoCopia{"older_copy", "2025-12-31", copiausuario::Resultado::Substituida},
                    CasoCopia{"same_edition", "2026-06-01", copiausuario::Resultado::Mantida},
                    CasoCopia{"newer_copy_from_the_update", "2026-11-30", copiausuario::Resultado::Mantida},
                    CasoCopia{"unreadable_copy", "?", copiausuario::Resultado::Mantida}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(CopiaComDiario, AnInterruptedWriteBesideTheCopyIsRolledBackBeforeTheDatesAreCompared) {
    QTemporaryDir dir;
    const QString distribuida = dir.filePath(u"distribuida.mdb"_s);
    const QString copia = dir.filePath(u"catalogo.mdb"_s);
    ASSERT_TRUE(testcommon::WriteCatalogue(distribuida, Edicao("2026-06-01")));
    QString linhas;
    // The interrupted UPDATE touches each of these 2000 rows, so it has many pages to change and
    // not just the one with the date.
    for (int i = 0; i < 2000; ++i)
        linhas += u"insert into item (iditem, produto) values ('I%1', 'Disco de Freio');"_s.arg(i);
    ASSERT_TRUE(testcommon::WriteCatalogue(copia, Edicao("2026-11-30") + linhas));
    // The interrupted writer dated the copy back: once rolled back, the copy is the newer one.
    ASSERT_TRUE(testcommon::LeaveHotJournal(
        copia, "UPDATE atualizacao SET data = '2000-01-01 00:00:00'; UPDATE item SET produto = 'x';"));

    // Read without the rollback, the copy's 2000-01-01 would lose to 2026-06-01 and the user's
    // file would be replaced. Rolled back, it is 2026-11-30 and stays.
    EXPECT_EQ(copiausuario::PreparaCopia(distribuida, copia), copiausuario::Resultado::Mantida);
    EXPECT_EQ(copiausuario::DataEdicao(copia), QDateTime(QDate(2026, 11, 30), QTime(0, 0)));
    EXPECT_FALSE(QFile::exists(db::ArquivoDiario(copia)));
}

} // namespace
