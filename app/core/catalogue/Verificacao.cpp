/*
 * Decides whether an open SQLite database can serve as the program's catalogue, and answers the
 * first reason why not, or an empty string. Causa goes from the schema to the contents to the
 * queries: required tables and columns, then the pages of the file, then a trial preparation of
 * each command. Comando holds each statement, so that every early return releases it.
 */
#include "Verificacao.h"

#include "Idioma.h"
#include "JetSql.h"
#include <QHash>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace verificacao {

namespace {

using idioma::TTexto;

const TTexto Danificado{u"o arquivo está danificado"_s, u"the file is damaged"_s,
                        u"el archivo está dañado"_s};
const TTexto FaltaTabela{u"falta a tabela \"%1\""_s, u"the table \"%1\" is missing"_s,
                         u"falta la tabla \"%1\""_s};
const TTexto NaoETabela{u"\"%1\" é uma visão, não uma tabela"_s, u"\"%1\" is a view, not a table"_s,
                        u"\"%1\" es una vista, no una tabla"_s};
// Portuguese and Spanish name the column before the table; the numbered places let one arg call,
// table first, serve all three languages.
const TTexto FaltaColuna{u"falta a coluna \"%2\" na tabela \"%1\""_s,
                         u"the table \"%1\" lacks the column \"%2\""_s,
                         u"falta la columna \"%2\" en la tabla \"%1\""_s};
// %2 has no quotes here because the joined list brings its own: columns a and b give "a", "b".
const TTexto FaltamColunas{u"faltam as colunas %2 na tabela \"%1\""_s,
                           u"the table \"%1\" lacks the columns %2"_s,
                           u"faltan las columnas %2 en la tabla \"%1\""_s};
const TTexto NaoPrepara{u"uma consulta do programa não pôde ser preparada (%1)"_s,
                        u"one of the program's queries could not be prepared (%1)"_s,
                        u"una consulta del programa no pudo prepararse (%1)"_s};

// Owns one prepared statement. A failed prepare leaves st null, which callers must test before
// stepping; finalizing null does nothing. Copying is barred because two owners would finalize the
// same statement.
struct Comando {
    sqlite3_stmt* st = nullptr;
    Comando(sqlite3* db, const QByteArray& sql) { sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr); }
    ~Comando() { sqlite3_finalize(st); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    // Valid only while the statement stands on a row; an SQL NULL gives a null QString.
    QString Texto(int coluna) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)));
    }
};

// A file with SQLite's signature that SQLite cannot read.
QString CausaDoErro(int lingua) {
    return Danificado.Em(lingua);
}

} // namespace

QString Causa(sqlite3* db, const QList<TTabela>& tabelas, const QStringList& comandos, int lingua) {
    if (!db) // the file did not open as a database
        return CausaDoErro(lingua);
    // Names as SQLite compares them: without regard to case.
    QHash<QString, QString> tipos;
    {
        // SQLite reads the file only when first needed, so a file that is no database usually
        // shows itself here and not at opening.
        Comando mestre(db, "select lower(name), type from sqlite_master"_ba);
        if (!mestre.st)
            return CausaDoErro(lingua);
        int rc;
        while ((rc = sqlite3_step(mestre.st)) == SQLITE_ROW)
            tipos.insert(mestre.Texto(0), mestre.Texto(1));
        // A loop that ended on an error has an incomplete list, which would otherwise be reported
        // as a missing table.
        if (rc != SQLITE_DONE)
            return CausaDoErro(lingua);
    }
    for (const TTabela& t : tabelas) {
        const QString tipo = tipos.value(t.nome.toLower());
        if (tipo.isEmpty())
            return FaltaTabela.Em(lingua).arg(t.nome);
        if (tipo != u"table"_s)
            return NaoETabela.Em(lingua).arg(t.nome);
        Comando info(db, "select lower(name) from pragma_table_info(?)"_ba);
        if (!info.st)
            return CausaDoErro(lingua);
        const QByteArray nome = t.nome.toUtf8();
        sqlite3_bind_text(info.st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        QStringList existentes;
        int rc;
        while ((rc = sqlite3_step(info.st)) == SQLITE_ROW)
            existentes << info.Texto(0);
        if (rc != SQLITE_DONE)
            return CausaDoErro(lingua);
        // Compared in lower case but collected as the caller spelled them, so the message shows
        // the expected names.
        QStringList faltam;
        for (const QString& c : t.colunas)
            if (!existentes.contains(c.toLower()))
                faltam << c;
        if (faltam.size() == 1)
            return FaltaColuna.Em(lingua).arg(t.nome, faltam.front());
        if (!faltam.isEmpty())
            return FaltamColunas.Em(lingua).arg(t.nome, u'"' + faltam.join(u"\", \""_s) + u'"');
    }
    {
        // Every page of the tables and indexes, without comparing each index with its table: that
        // is what integrity_check adds, at several times the cost.
        Comando verifica(db, "pragma quick_check(1)"_ba);
        // quick_check answers a single row "ok" for a sound file, and otherwise the problems, here
        // limited to one.
        if (!verifica.st || sqlite3_step(verifica.st) != SQLITE_ROW)
            return CausaDoErro(lingua);
        if (verifica.Texto(0) != u"ok"_s)
            return Danificado.Em(lingua);
    }
    // Preparing resolves tables, columns and functions without running anything, so a command that
    // would change data is harmless here.
    for (const QString& jet : comandos) {
        const Comando c(db, JetSql::ParaSQLite(jet).sql.toUtf8());
        if (!c.st)
            return NaoPrepara.Em(lingua).arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return {};
}

} // namespace verificacao
