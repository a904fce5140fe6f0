#pragma once
// The in-house query: remembers its first statement, joins extra conditions into a select
// text, runs a text without raising, and opens a statement empty so grids show columns.
#include "TADOQuery.h"

struct uAmbiente;

class TuCustomADOQuery : public TADOQuery {
    Q_OBJECT
public:
    explicit TuCustomADOQuery(QObject* parent = nullptr);
    ~TuCustomADOQuery() override;

    bool ShowWindow = false; // no status window on this platform: SQLite answers quickly

    QString LastCommand() const { return m_lastCommand; }
    bool Resultado() const { return m_resultado; }
    QString Excecao() const { return m_excecao; }
    quint32 Tempo() const { return m_tempo; }
    QString SQLOriginal() const { return m_sqlOriginal; }

    // The current row's value of a column, trimmed; raises EDatabaseError for an unknown column.
    QString TextoCampo(const QString& coluna) const;

    // Runs a select text (with or without its leading "select"); never raises for a database
    // error: answers false and keeps the message in Excecao. Pending window events are not run
    // here, so a search cannot re-enter itself while its table loads.
    bool Executa(const QString& texto);
    // The text as Executa runs it: "select " and the text without its own leading "select".
    static QString ComSelect(const QString& texto);

    // The select text with one more condition, before any "group by"/"order by".
    QString AdicionaCondicao(const QString& condicao, const QString& texto = {}) const;
    static bool TemWhere(const QString& texto);

    // Opens SQLOriginal with a never-true condition; raises again on error.
    bool AbreVazio();

    // Where a failed AbreVazio goes in developer mode (uAmbiente::AvisaDesenvolvedor); the owner
    // sets it, none reports nothing.
    const uAmbiente* Ambiente = nullptr;

protected:
    void SQLChanged() override;

private:
    QString m_lastCommand;
    bool m_resultado = false;
    QString m_excecao;
    quint32 m_tempo = 0;
    QString m_sqlOriginal;
};
