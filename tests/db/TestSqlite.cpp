// The one SQLite connection type: how each mode opens, errors that name the file, statements
// prepared once and handed out fresh.
#include "Sqlite.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// encodeName gives the bytes the file system expects, so a temporary folder with accented letters
// in its path still works.
std::string Caminho(const QTemporaryDir& d, const char* nome) {
    return QFile::encodeName(d.filePath(QString::fromUtf8(nome))).toStdString();
}

TEST(Sqlite, ModesAndErrorsThatNameTheFile) {
    QTemporaryDir d;
    const std::string novo = Caminho(d, "novo.db");
    {
        // Write mode does not create a missing file. The failed object can still be asked for its
        // error text and code.
        db::Sqlite s(novo, db::Sqlite::Modo::Escrita);
        EXPECT_FALSE(s.Aberto()); // an existing file only
        // rfind with position 0 can only match at the very start, so this tests that the message
        // begins with the path.
        EXPECT_EQ(s.Erro().rfind(novo + ": ", 0), 0u) << s.Erro();
        EXPECT_EQ(s.Codigo(), SQLITE_CANTOPEN);
    }
    {
        // The block ends this connection before the file is opened again for reading.
        db::Sqlite s(novo, db::Sqlite::Modo::Cria);
        ASSERT_TRUE(s.Aberto()) << s.Erro();
        EXPECT_TRUE(s.Executa("create table t (a integer); insert into t values (1)"));
        EXPECT_FALSE(s.Executa("select * from nenhuma"));
        // Erro() puts the file name in front; Mensagem() is the engine's text alone.
        EXPECT_EQ(s.Erro(), novo + ": no such table: nenhuma");
        EXPECT_EQ(s.Mensagem(), "no such table: nenhuma");
    }
    db::Sqlite leitura(novo, db::Sqlite::Modo::Leitura);
    ASSERT_TRUE(leitura.Aberto());
    EXPECT_FALSE(leitura.Executa("insert into t values (2)"));
    EXPECT_EQ(leitura.Codigo(), SQLITE_READONLY);
}

TEST(Sqlite, StatementsArePreparedOnceAndHandedOutResetAndUnbound) {
    QTemporaryDir d;
    db::Sqlite s(Caminho(d, "c.db"), db::Sqlite::Modo::Cria);
    ASSERT_TRUE(s.Executa("create table t (a integer); insert into t values (1), (2)"));
    // The result shows whether ?1 is bound: with 2 one row matches, while an unbound parameter is
    // null and lets both rows count.
    const std::string sql = "select count(*) from t where a = ?1 or ?1 is null";
    sqlite3_stmt* st = s.Comando(sql);
    ASSERT_NE(st, nullptr);
    sqlite3_bind_int(st, 1, 2);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    // Mid-walk and bound: the next caller gets it fresh.
    sqlite3_stmt* outra = s.Comando(sql);
    // The pointer is the same, so the statement was not prepared again. The count of 2 below
    // proves that the old binding is gone, and it could not be read if the walk had continued.
    EXPECT_EQ(outra, st);
    ASSERT_EQ(sqlite3_step(outra), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(outra, 0), 2);
    // SQL that cannot be prepared gives a null pointer, with the reason left in Erro().
    EXPECT_EQ(s.Comando("select * from nenhuma"), nullptr);
    EXPECT_NE(s.Erro().find("no such table"), std::string::npos);
    EXPECT_TRUE(s.Fecha()); // the kept statements go with it
    EXPECT_FALSE(s.Aberto());
}

} // namespace
