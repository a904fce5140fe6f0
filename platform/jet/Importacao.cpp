#include "Importacao.h"

#include "LeitorJet.h"
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace jet {

QString CitaIdentificador(const QString& nome) {
    QString s = nome;
    s.replace(u'"', u"\"\""_s);
    return u'"' + s + u'"';
}

namespace {

class Destino {
public:
    ~Destino() {
        sqlite3_finalize(m_insere);
        sqlite3_close(m_db);
    }
    bool Abre(const QString& caminho) {
        return sqlite3_open_v2(QFile::encodeName(caminho).constData(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
               Executa("PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; BEGIN;");
    }
    bool Executa(const QByteArray& sql) {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool CriaTabela(const Tabela& t) {
        QStringList colunas;
        QStringList marcas;
        for (const Coluna& c : t.colunas) {
            colunas << CitaIdentificador(c.nome) + u' ' + c.TipoDeclarado();
            marcas << u"?"_s;
        }
        const QString nome = CitaIdentificador(t.nome);
        sqlite3_finalize(m_insere);
        m_insere = nullptr;
        return Executa((u"CREATE TABLE %1 (%2)"_s.arg(nome, colunas.join(u", "_s))).toUtf8()) &&
               sqlite3_prepare_v2(m_db,
                                  (u"INSERT INTO %1 VALUES (%2)"_s.arg(nome, marcas.join(u','))).toUtf8(), -1,
                                  &m_insere, nullptr) == SQLITE_OK;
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
                sqlite3_bind_text(m_insere, i + 1, v.bytes.empty() ? "" : v.bytes.data(), int(v.bytes.size()),
                                  SQLITE_STATIC);
                break;
            case Valor::Blob:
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
        sqlite3_finalize(m_insere);
        m_insere = nullptr;
        const bool ok = Executa("COMMIT;");
        const bool fechou = sqlite3_close(m_db) == SQLITE_OK;
        if (fechou)
            m_db = nullptr;
        return ok && fechou;
    }
    QString Erro() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insere = nullptr;
};

} // namespace

bool ImportaParaSQLite(const QString& origem, const QString& destino, QString* erro) {
    QString motivo;
    const auto leitor = LeitorJet::Abre(origem, &motivo);
    if (!leitor) {
        *erro = u"%1: %2"_s.arg(origem, motivo);
        return false;
    }
    const QString parcial = destino + u".parcial"_s;
    QFile::remove(parcial);
    bool ok = false;
    {
        Destino db;
        if (!db.Abre(parcial)) {
            *erro = u"%1: não foi possível criar o arquivo: %2"_s.arg(destino, db.Erro());
        } else {
            ok = true;
            for (int i = 0; ok && i < leitor->Tabelas().size(); ++i) {
                const Tabela& t = leitor->Tabelas().at(i);
                if (!db.CriaTabela(t)) {
                    *erro =
                        u"%1: não foi possível criar a tabela \"%2\": %3"_s.arg(destino, t.nome, db.Erro());
                    ok = false;
                    break;
                }
                bool gravou = true;
                ok = leitor->LeLinhas(
                    i, [&](std::span<const Valor> v) { return gravou = db.Insere(v); }, &motivo);
                if (!gravou)
                    *erro = u"%1: falha ao gravar a tabela \"%2\": %3"_s.arg(destino, t.nome, db.Erro());
                else if (!ok)
                    *erro = u"%1: %2"_s.arg(origem, motivo);
            }
            if (ok && !db.Fecha()) {
                *erro = u"%1: falha ao concluir o arquivo: %2"_s.arg(destino, db.Erro());
                ok = false;
            }
        }
    }
    if (ok) {
        QFile::remove(destino);
        ok = QFile::rename(parcial, destino);
        if (!ok)
            *erro = u"%1: não foi possível substituir o arquivo"_s.arg(destino);
    }
    if (!ok)
        QFile::remove(parcial);
    return ok;
}

} // namespace jet
