#pragma once
// Helpers of the Jet tests: the shared test files, the import tool, and what libmdb's own tools say.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace jetteste {

// Path of a shared Jet test file; empty when the folder is absent.
QString Arquivo(const QString& nome);
inline const char* SemDados() {
    return "shared Jet test files absent (../shared/testdata/jet)";
}

QString Ferramenta(); // the built mdb2sqlite

struct Saida {
    int codigo = -1;
    bool caiu = false;
    QString out;
    QString err;
};
Saida Executa(const QString& programa, const QStringList& args, int tempoMs = 60000);

// One table as mdb-export prints it: NULL apart from empty text, dates in ISO form, blobs in hex.
struct Exportacao {
    QStringList colunas;
    std::vector<std::vector<std::optional<QString>>> linhas;
};
Exportacao ExportaComLibmdb(const QString& arquivo, const QString& tabela);

QByteArray LeArquivo(const QString& caminho);
void GravaArquivo(const QString& caminho, const QByteArray& dados);

} // namespace jetteste
