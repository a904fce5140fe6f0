#pragma once
// The one check of a catalogue before the program uses it: every table its statements read is a
// table holding every column they read, SQLite finds no damaged page (quick_check), and the main
// statements prepare against the file. The causes are texts for the user, never the engine's.
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace verificacao {

// A table the program reads, with the columns its statements read from it.
struct TTabela {
    QString nome;
    QStringList colunas;
};

// Empty when the open database passes; else the cause in the language at `lingua`
// (idioma::Posicao), such as "falta a coluna "produto" na tabela "item"". `comandos` are Jet SQL.
QString Causa(sqlite3* db, const QList<TTabela>& tabelas, const QStringList& comandos,
              int lingua); // db may be null

} // namespace verificacao
