/*
 * Copies the tables the reader lists into a new SQLite file, row by row in a single transaction.
 * ImportaParaSQLite opens the reader, lets Grava fill a partial file through Destino, and renames
 * that file into place only after commit and close succeeded. Destino needs the order Abre, then
 * CriaTabela and that table's Insere calls for each table, then Fecha, because its one insert
 * statement belongs to the table created last.
 */
#include "Importacao.h"

#include "LeitorJet.h"
#include "Sqlite.h"
#include <filesystem>
#include <sqlite3.h>

namespace jet {

std::string CitaIdentificador(const std::string& nome) {
    std::string s = "\"";
    // An inner quote is doubled: the name a"b becomes "a""b".
    for (char c : nome)
        s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + '"';
}

namespace {

class Destino {
public:
    // One transaction without a journal: the file is a scratch copy until it is renamed.
    explicit Destino(const std::string& caminho)
        : m_db(caminho, db::Sqlite::Modo::Cria) {}
    bool Abre() {
        return m_db.Aberto() && m_db.Executa("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
    }

    bool CriaTabela(const Tabela& t) {
        std::string colunas, marcas;
        for (const Coluna& c : t.colunas) {
            // Both lists grow together, so three columns give ?,?,? and Insere must get its values
            // in the order of t.colunas.
            colunas += (colunas.empty() ? "" : ", ") + CitaIdentificador(c.nome) + ' ' + c.TipoDeclarado();
            marcas += marcas.empty() ? "?" : ",?";
        }
        const std::string nome = CitaIdentificador(t.nome);
        return m_db.Executa("CREATE TABLE " + nome + " (" + colunas + ")") &&
               (m_insere = m_db.Comando("INSERT INTO " + nome + " VALUES (" + marcas + ")")) != nullptr;
    }

    bool Insere(std::span<const Valor> valores) {
        for (int i = 0; i < int(valores.size()); ++i) {
            const Valor& v = valores[size_t(i)];
            switch (v.classe) {
            case Valor::Nulo:
                sqlite3_bind_null(m_insere, i + 1);
                break;
            case Valor::Inteiro:
                sqlite3_bind_int64(m_insere, i + 1, v.inteiro);
                break;
            case Valor::Real:
                sqlite3_bind_double(m_insere, i + 1, v.real);
                break;
            case Valor::Texto:
                // SQLite stores NULL for a null pointer, so an empty text passes "" instead.
                // SQLITE_STATIC makes no copy: the bytes must stay valid until the step below.
                sqlite3_bind_text(m_insere, i + 1, v.bytes.empty() ? "" : v.bytes.data(), int(v.bytes.size()),
                                  SQLITE_STATIC);
                break;
            case Valor::Blob:
                // As with texts, a null pointer would turn an empty blob into NULL.
                if (v.bytes.empty())
                    sqlite3_bind_zeroblob(m_insere, i + 1, 0);
                else
                    sqlite3_bind_blob(m_insere, i + 1, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                break;
            }
        }
        const bool ok = sqlite3_step(m_insere) == SQLITE_DONE;
        sqlite3_reset(m_insere);
        return ok;
    }

    bool Fecha() {
        m_insere = nullptr;
        const bool ok = m_db.Executa("COMMIT;");
        // The close stands before ok so that it also runs after a failed COMMIT.
        return m_db.Fecha() && ok;
    }
    std::string Erro() const { return m_db.Mensagem(); }

private:
    db::Sqlite m_db;
    sqlite3_stmt* m_insere = nullptr; // the connection's, for the table being written
};

bool Grava(LeitorJet& leitor, const std::string& origem, const std::string& destino,
           const std::string& parcial, std::string* erro) {
    Destino db(parcial);
    if (!db.Abre()) {
        *erro = destino + ": não foi possível criar o arquivo: " + db.Erro();
        return false;
    }
    for (size_t i = 0; i < leitor.Tabelas().size(); ++i) {
        const Tabela& t = leitor.Tabelas()[i];
        if (!db.CriaTabela(t)) {
            *erro = destino + ": não foi possível criar a tabela \"" + t.nome + "\": " + db.Erro();
            return false;
        }
        // Tells whose failure stopped LeLinhas: still true, the reader's reason goes with the
        // source's name; false, SQLite's message goes with the destination's.
        bool gravou = true;
        std::string motivo;
        if (!leitor.LeLinhas(
                i, [&](std::span<const Valor> v) { return gravou = db.Insere(v); }, &motivo)) {
            *erro = gravou ? origem + ": " + motivo
                           : destino + ": falha ao gravar a tabela \"" + t.nome + "\": " + db.Erro();
            return false;
        }
    }
    if (!db.Fecha()) {
        *erro = destino + ": falha ao concluir o arquivo: " + db.Erro();
        return false;
    }
    return true;
}

} // namespace

// Failures are written to erro without a check, so it must not be null.
bool ImportaParaSQLite(const std::string& origem, const std::string& destino, std::string* erro) {
    std::string motivo;
    const auto leitor = LeitorJet::Abre(origem, &motivo);
    if (!leitor) {
        *erro = origem + ": " + motivo;
        return false;
    }
    const std::string parcial = destino + ".parcial";
    std::error_code ec;
    // Tables left in a partial file by an interrupted run would make CREATE TABLE fail.
    std::filesystem::remove(parcial, ec);
    bool ok = Grava(*leitor, origem, destino, parcial, erro);
    if (ok) {
        std::filesystem::rename(parcial, destino, ec); // replaces an older file in one step
        ok = !ec;
        if (!ok)
            *erro = destino + ": não foi possível gravar o arquivo: " + ec.message();
    }
    // Comes after the message is built, because remove overwrites ec.
    if (!ok)
        std::filesystem::remove(parcial, ec);
    return ok;
}

} // namespace jet
