#pragma once
// One SQLite connection as every part of the program opens it: the open flags of its use, a
// busy timeout, closed with its statements when it goes, and errors that name the file. Plain
// C++ without Qt, so that the import helper, a program of its own, opens its files the same way.
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Sqlite {
public:
    enum class Modo {
        Leitura, // read-only
        Escrita, // read and write an existing file
        Cria,    // read and write, made when absent
    };
    // A connection used by one thread at a time: SQLite's own per-call locking is left out.
    Sqlite(const std::string& caminho, Modo modo, int esperaMs = 2000);
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    ~Sqlite();

    bool Aberto() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    const std::string& Caminho() const { return m_caminho; }
    // The result code of the open, or of the last call that failed.
    int Codigo() const { return m_codigo; }
    // "file: message" of the open's failure, or of the connection's last error.
    std::string Erro() const;
    // The same message without the file, for callers that name the file their own way.
    std::string Mensagem() const;

    // Runs statements that return no rows; false with Erro() set on failure.
    bool Executa(const std::string& sql);
    // The statement for this text, prepared on first use and kept until the connection closes;
    // handed out reset and unbound. Null with Erro() set when it does not compile.
    sqlite3_stmt* Comando(const std::string& sql);
    // Closes now (statements first); false when SQLite could not finish the close.
    bool Fecha();

private:
    bool Falhou(int codigo);

    sqlite3* m_db = nullptr;
    std::string m_caminho;
    std::string m_erro;
    int m_codigo = 0;
    std::unordered_map<std::string, sqlite3_stmt*> m_comandos;
};

} // namespace db
