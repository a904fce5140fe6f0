// The program's command line, run for real: what it prints, and its exit status.
#include "TestCommon.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One run of the program: its arguments, the exit status and a piece of the text it must print.
struct CasoLinha {
    const char* nome;
    QStringList argumentos; // "@texto" and "@vazio" stand for files the test writes
    int status;
    // Need not be the whole output: the test looks for it anywhere in the stream that the status
    // selects.
    const char16_t* saida; // what stdout (status 0) or the one line on stderr holds
    // Lets GoogleTest show a failing case by its name instead of dumping the bytes of the struct.
    friend void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }
};

class LinhaDeComando : public testing::TestWithParam<CasoLinha> {};

TEST_P(LinhaDeComando, AnswersWithoutAWindow) {
    QTemporaryDir dir;
    // Plain text under the name of a catalogue, so the program has to judge the file by its
    // content and not by its ending.
    QFile texto(dir.filePath(u"texto.mdb"_s));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("id;descricao\n1;Disco\n");
    texto.close();
    // A real SQLite file whose table `item` has a single column: it opens, but lacks columns the
    // program needs.
    ASSERT_TRUE(testcommon::WriteCatalogue(dir.filePath(u"vazio.mdb"_s),
                                           u"create table item (iditem text);"_s, false));
    ASSERT_TRUE(testcommon::WriteCatalogue(dir.filePath(u"bom.mdb"_s), {}));
    // Begins as the same sound catalogue as "bom" and is then damaged, so the damage is what makes
    // the two differ.
    ASSERT_TRUE(testcommon::WriteCatalogue(dir.filePath(u"danificado.mdb"_s), {}));
    ASSERT_TRUE(testcommon::DamagePages(dir.filePath(u"danificado.mdb"_s)));
    QStringList args;
    // "@bom" becomes the path of bom.mdb in the temporary folder, and "@danificado" works the same
    // way. Arguments without "@" go through unchanged, such as "/nao/existe.mdb".
    for (const QString& a : GetParam().argumentos)
        args << (a.startsWith(u'@') ? dir.filePath(a.mid(1) + u".mdb"_s) : a);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s)); // no saved language: Portuguese
    // Needs no display, and a window opened by mistake stays invisible; the time limit below is
    // what reveals it.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QDir().mkpath(dir.filePath(u"run"_s));
    // A runtime folder must be accessible to its owner alone.
    QFile::setPermissions(dir.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(u"XDG_RUNTIME_DIR"_s, dir.filePath(u"run"_s));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("CATALOGO_BIN_DIR") + u"/Catalogo"_s, args);
    // The program has to answer and quit by itself. One that waits in a window runs into the limit
    // of 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000)) << "still running: a window opened";
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // Checked apart from the status, because the exit code means nothing after a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), GetParam().status) << err.toStdString();
    const QString saida = QString::fromUtf16(GetParam().saida);
    // The two streams never mix: success writes to stdout and leaves stderr empty, failure does
    // the reverse.
    if (GetParam().status == 0) {
        EXPECT_TRUE(out.contains(saida)) << out.toStdString();
        EXPECT_EQ(err, QString());
    } else {
        // The program's name comes first, so the message can be told apart in the output of a
        // script.
        EXPECT_TRUE(err.startsWith(u"Catalogo: "_s)) << err.toStdString();
        EXPECT_TRUE(err.contains(saida)) << err.toStdString();
        // A single line break means that the message is complete and that no usage text or library
        // warning follows it.
        EXPECT_EQ(err.count(u'\n'), 1) << "one line: " << err.toStdString();
        EXPECT_EQ(out, QString());
    }
}

// A language option also governs the errors after it: "--lingua=es -x" is refused in Spanish, and
// both "--lingua es" style and "=" style are used. In "compare_three" the surplus argument is a
// temporary path, so the expected text stops after the colon. In "compare_damaged_old_one" the
// second catalogue is sound, so the message must name the first. The last argument turns `nome`
// into the test's name, which is why the names hold just letters and underscores and must not
// repeat.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaDeComando,
    testing::Values(
        CasoLinha{"help", {u"--help"_s}, 0, u"--catalogo <ARQUIVO>"},
        CasoLinha{"help_in_english", {u"--lingua"_s, u"en"_s, u"-h"_s}, 0, u"Opens another catalogue"},
        CasoLinha{"version", {u"--version"_s}, 0, u"Catalogo 1.0\n"},
        CasoLinha{"unknown_option", {u"--bogus"_s}, 2, u"opção desconhecida: --bogus"},
        CasoLinha{"unknown_option_in_spanish", {u"--lingua=es"_s, u"-x"_s}, 2, u"opción desconocida: -x"},
        CasoLinha{"missing_value", {u"--catalogo"_s}, 2, u"falta o valor da opção --catalogo"},
        CasoLinha{
            "unknown_language", {u"--lingua"_s, u"fr"_s}, 2, u"língua desconhecida: fr (use pt, en ou es)"},
        CasoLinha{"stray_argument", {u"catalogo.mdb"_s}, 2, u"argumento inesperado: catalogo.mdb"},
        CasoLinha{"missing_file",
                  {u"--catalogo"_s, u"/nao/existe.mdb"_s},
                  2,
                  u"não é possível ler o catálogo \"/nao/existe.mdb\""},
        CasoLinha{"not_a_catalogue", {u"--catalogo"_s, u"@texto"_s}, 2, u"não é um catálogo SQLite nem Jet"},
        CasoLinha{"catalogue_without_its_columns",
                  {u"--lingua"_s, u"en"_s, u"--catalogo"_s, u"@vazio"_s},
                  2,
                  u"cannot be used: the table \"item\" lacks the columns \"idgrupo\", \"tipo\""},
        CasoLinha{"damaged_catalogue", {u"--catalogo"_s, u"@danificado"_s}, 2, u"o arquivo está danificado"},
        CasoLinha{"help_names_compare", {u"--help"_s}, 0, u"--compara <ANTIGO>"},
        CasoLinha{"help_names_reports", {u"--help"_s}, 0, u"--relatorio <RELATORIO>"},
        CasoLinha{"report_file_needs_a_value",
                  {u"--relatorio"_s, u"item"_s, u"--saida"_s},
                  2,
                  u"falta o valor da opção --saida"},
        CasoLinha{"report_unknown_format",
                  {u"--relatorio"_s, u"item"_s, u"--formato"_s, u"doc"_s, u"--saida"_s, u"x"_s},
                  2,
                  u"valor desconhecido de --formato: doc (use pdf, xlsx, html, rtf, txt, rpt)"},
        CasoLinha{"csv_needs_a_search", {u"--csv"_s}, 2, u"a opção --csv pede --busca"},
        CasoLinha{"search_and_report",
                  {u"--busca"_s, u"--relatorio"_s, u"item"_s},
                  2,
                  u"as opções --relatorio e --busca não vão juntas"},
        CasoLinha{"compare_needs_two",
                  {u"--compara"_s, u"@vazio"_s},
                  2,
                  u"a opção --compara pede dois catálogos: ANTIGO NOVO"},
        CasoLinha{"compare_needs_a_value", {u"--compara"_s}, 2, u"falta o valor da opção --compara"},
        CasoLinha{"compare_three",
                  {u"--compara"_s, u"@vazio"_s, u"@vazio"_s, u"@texto"_s},
                  2,
                  u"argumento inesperado: "},
        CasoLinha{"compare_unreadable",
                  {u"--compara"_s, u"/nao/existe.mdb"_s, u"@vazio"_s},
                  2,
                  u"não é possível ler o catálogo \"/nao/existe.mdb\""},
        CasoLinha{"compare_not_a_catalogue",
                  {u"--compara"_s, u"@vazio"_s, u"@texto"_s},
                  2,
                  u"não é um catálogo SQLite nem Jet"},
        CasoLinha{"compare_without_columns",
                  {u"--compara"_s, u"@vazio"_s, u"@vazio"_s},
                  2,
                  u"não pode ser usado: faltam as colunas"},
        CasoLinha{"compare_damaged_old_one",
                  {u"--compara"_s, u"@danificado"_s, u"@bom"_s},
                  2,
                  u"danificado.mdb\" não pode ser usado: o arquivo está danificado"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
