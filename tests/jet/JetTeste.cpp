/*
 * Runs outside programs for the Jet tests and turns their results into values that can be
 * compared. Processes are started in Executa alone; ExportaComLibmdb calls mdb-export through it
 * and parses the text into column names and rows, keeping NULL apart from empty text. The other
 * functions build paths and read or write whole files. Nothing is kept between calls.
 */
#include "JetTeste.h"

#include "TestCommon.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace jetteste {

QString Arquivo(const QString& nome) {
    const QString dir = testcommon::JetTestDataDir();
    return dir.isEmpty() ? QString() : QDir(dir).filePath(nome);
}

QString Ferramenta() {
    return QDir(qEnvironmentVariable("CATALOGO_BIN_DIR")).filePath(u"mdb2sqlite"_s);
}

Saida Executa(const QString& programa, const QStringList& args, int tempoMs) {
    QProcess p;
    p.start(programa, args);
    Saida s;
    // The time limit covers the run, not the start. On failure the process is killed and waited
    // for before QProcess is destroyed, and the untouched result keeps code -1, so it cannot pass
    // for success.
    if (!p.waitForStarted() || !p.waitForFinished(tempoMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << programa.toStdString() << " did not run or finish";
        return s;
    }
    // After a crash the exit code means nothing, so callers have to look at this flag as well.
    s.caiu = p.exitStatus() == QProcess::CrashExit;
    s.codigo = p.exitCode();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

Exportacao ExportaComLibmdb(const QString& arquivo, const QString& tabela) {
    const QString iso = u"%Y-%m-%d %H:%M:%S"_s;
    const Saida s = Executa(u"mdb-export"_s, {u"-0"_s, u"\x01"_s, u"-b"_s, u"hex"_s, u"-D"_s, iso, u"-T"_s,
                                              iso, u"-R"_s, u"\x02"_s, arquivo, tabela});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    Exportacao e;
    // Rows end with \x02, fields are comma separated, text quoted with doubled quotes; NULL is \x01.
    const QStringList linhas = s.out.split(u'\x02', Qt::SkipEmptyParts);
    for (int n = 0; n < linhas.size(); ++n) {
        const QString& l = linhas[n];
        std::vector<std::optional<QString>> campos;
        QString atual;
        bool aspas = false, citado = false;
        auto fecha = [&] {
            // Only an unquoted \x01 is NULL. `citado` remembers that the field had quotes after
            // `aspas` has gone back to false, so a quoted \x01 stays text.
            campos.push_back(!citado && atual == u"\x01"_s ? std::nullopt : std::optional<QString>(atual));
            atual.clear();
            citado = false;
        };
        for (int i = 0; i < l.size(); ++i) {
            const QChar c = l[i];
            if (aspas) {
                // Inside quotes a doubled quote stands for one: "3"" disco" is read as 3" disco.
                if (c == u'"' && i + 1 < l.size() && l[i + 1] == u'"')
                    atual += l[++i];
                else if (c == u'"')
                    aspas = false;
                else
                    atual += c;
            } else if (c == u'"') {
                aspas = citado = true;
            } else if (c == u',') {
                fecha();
            } else {
                atual += c;
            }
        }
        // The last field has no comma after it, so it is closed here.
        fecha();
        if (n == 0) {
            for (const auto& c : campos)
                e.colunas << c.value_or(QString());
        } else {
            e.linhas.push_back(std::move(campos));
        }
    }
    return e;
}

QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    // An unreadable file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void GravaArquivo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(dados);
}

} // namespace jetteste
