// Every report and search from the command line, run for real (the program, no display), against
// the same report exported from its window over the same catalogue: page count and texts of the
// PDF, cells of the workbook; the search's rows on standard output; the exit statuses.
#include "Idioma.h"
#include "Pesquisa.h"
#include "ProgramaDeTeste.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNumeroMontadora.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "ReportFixture.h"
#include "RptDevices.h"
#include "TRptViewer.h"
#include "Traducao.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Two discs with their measures and pictures, for the dimension sheet and search; every item in a
// line, as the searches need, and two in a second market.
const QString kMedidas =
    u"INSERT INTO imagens (idimagem, imagem) VALUES (1, x'89504E47');"
    u"INSERT INTO item (iditem, produto, tipo, diamext, alttotal, diamcentral, espmin,"
    u" esppista, qtdfuros, idimagem, lancamento) VALUES"
    u" ('D900', 'Disco de Freio', 'Ventilado', 1256.5, 45.3, 58.1, 20.5, 22, 4, 1, 'N'),"
    u" ('D901', 'Disco de Freio', 'Sólido', 256, 40, 60, 9.5, 11, 5, 1, 'N');"
    u"INSERT INTO linhaitem VALUES (1, 'Leve'), (2, 'Pesada'); UPDATE item SET idlinha = 1;"
    u"INSERT INTO mercado VALUES (1, 'Brasil'), (2, 'Europa');"
    u"INSERT INTO item_mercado VALUES (2, 'D100'), (2, 'T300');"_s;

// What one run of the program leaves behind. Executa fills it by position, so the order status,
// out, err must stay as it is; a status of -1 means that no exit code was stored yet.
struct Saida {
    int status = -1;
    QString out, err;
};

// The two sides of each comparison meet here: the child process reads catalogo.mdb in pasta, while
// windows opened in the test's own process work on modulo. Both have to see the same data and
// language, otherwise a difference says nothing about the export.
class LinhaDeComandoTest : public testing::Test, protected ProgramaDeTeste {
protected:
    void SetUp() override {
        PreparaPrograma(testcommon::ReadTextFile(testcommon::FixturePath(u"listagens.sql"_s)) + kMedidas,
                        u"Português"_s);
        // As the main window applies its language.
        QLocale::setDefault(idioma::Local(0));
        Traducao::AtribuiTraducoes(*modulo);
        modulo->CDS->CreateDataSet();
    }
    // The default locale belongs to the whole process, so without this the language set above
    // would leak into the next test run by the same binary.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The program on this test's catalogue, in its own settings folder and with no display.
    Saida Executa(const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program's settings are looked for under the test's folder, so the user's own
        // settings neither change the result nor get overwritten.
        env.insert(u"XDG_CONFIG_HOME"_s, pasta.filePath(u"config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, pasta.path());
        // A platform such as offscreen inherited from the test run would let a window open
        // unnoticed. With this and DISPLAY gone, the run has to succeed without either.
        env.remove(u"QT_QPA_PLATFORM"_s);
        env.remove(u"DISPLAY"_s);
        p.setProcessEnvironment(env);
        // CATALOGO_BIN_DIR must name the folder of the built program; when unset it reads as an
        // empty string and the path becomes /Catalogo. The catalogue comes before the caller's
        // arguments, so each test passes only what it is about.
        p.start(qEnvironmentVariable("CATALOGO_BIN_DIR") + u"/Catalogo"_s,
                QStringList{u"--catalogo"_s, pasta.filePath(u"catalogo.mdb"_s)} + argumentos);
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // and the run goes on. The QProcess destructor then kills a child that is still running.
        EXPECT_TRUE(p.waitForFinished(60000)) << "still running: a window opened";
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    // The PDF's text without the print time, which the two runs do not share.
    static QString Texto(const QString& pdf) {
        // -layout keeps the columns in place, so a cell that moves shows up as a difference, and
        // the final - sends the text to standard output. The pattern removes a stamp such as
        // 05/03/2024 14:07 but leaves periods like 01/1998...05/2005 alone.
        return RunTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s})
            .remove(QRegularExpression(u"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"_s));
    }
    static int Paginas(const QString& pdf) {
        const QString info = RunTool(u"pdfinfo"_s, {pdf});
        // A line "Pages:   12" gives 12. Without a match the captured text is empty and the result
        // is 0.
        return QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt();
    }
    // Takes the print time out of the workbook's cells with the same pattern as Texto; the two
    // have to change together if the stamp's format changes.
    static QString Sem(QString celulas) {
        return celulas.remove(QRegularExpression(u"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"_s));
    }
};

// Flattens the workbook into one string, cells parted by | and rows by line breaks. Empty cells
// keep their place, so a, empty, b becomes a||b and a value in the wrong column is noticed.
QString Celulas(const QString& xlsx) {
    QStringList linhas;
    const auto celulas = WorkbookCells(xlsx);
    for (const auto& l : celulas)
        linhas << QStringList(l.begin(), l.end()).join(u'|');
    return linhas.join(u'\n');
}

// One report two ways: the command line's options, and the window filled as the user would.
struct Caso {
    const char* nome;
    QStringList argumentos;
    // Builds the window with its report requested but perhaps not finished; the test calls
    // CompletaGeracao before it exports.
    std::function<std::unique_ptr<TBaseRelatorioForm>(Tdm&)> janela;
};

// Serves the forms that have a filter box, a product check list and an update button. An empty
// filtro or product list leaves that input unrestricted, like leaving out the option on the
// command line.
template <class T>
std::unique_ptr<TBaseRelatorioForm> Listagem(Tdm& dm, const QString& filtro, const QStringList& produtos) {
    auto f = std::make_unique<T>(dm);
    f->Parametro = listagem::Definicao(f->Tipo()).parametro;
    f->show();
    f->FiltroCombo->SetText(filtro);
    // Products are found by their exact text in the list; a name that is not there gives index -1,
    // so the names must be spelt as the form shows them.
    for (const QString& p : produtos)
        f->ProdutoCheck->Marcado(int(f->ProdutoCheck->Items().indexOf(p)), true);
    // The click goes through the button's own handler, so the report is requested by the same path
    // as a user's.
    QTest::mouseClick(f->AtualizaButton, Qt::LeftButton);
    return f;
}

// Each case runs the program twice, once per format, then opens the window and exports both
// formats again. The files are compared by content and not byte by byte, since the print time
// differs between runs.
TEST_F(LinhaDeComandoTest, WritesWhatTheWindowsExportWrites) {
    const Caso casos[] = {
        {"applications of two products",
         {u"--relatorio"_s, u"aplicacoes"_s, u"--produto"_s, u"Disco de Freio"_s, u"--produto"_s, u"Polia"_s},
         [](Tdm& dm) {
             return Listagem<TRelCodigoAplicacaoForm>(dm, {}, {u"Disco de Freio"_s, u"Polia"_s});
         }},
        {"one automaker's numbers",
         {u"--relatorio"_s, u"montadoras"_s, u"--montadora"_s, u"fiat"_s},
         [](Tdm& dm) { return Listagem<TRelNumeroMontadoraForm>(dm, u"fiat"_s, {}); }},
        {"every maker's equivalents",
         {u"--relatorio"_s, u"equivalencias"_s},
         [](Tdm& dm) { return Listagem<TRelEquivalenciaForm>(dm, {}, {}); }},
        {"item sheet of an automaker's vehicle",
         {u"--relatorio"_s, u"item"_s, u"--montadora"_s, u"Volkswagen"_s, u"--veiculo"_s, u"Gol"_s},
         [](Tdm& dm) -> std::unique_ptr<TBaseRelatorioForm> {
             TPesquisa pesquisa(dm);
             TListasPrincipais listas;
             CarregaListas(dm, listas, false);
             // The boxes are filled in the user's order: the automaker, then its cascade, then the
             // vehicle. The search runs before the form is built, because the form is handed only
             // dm and Parametro.
             EntradaAplicacao e{listas.Montadora, {}, {}, {}};
             e.Montadora.Texto = u"Volkswagen"_s;
             Cascata::Montadora(pesquisa, e, {listas.Linha, listas.Mercado});
             e.Veiculo.Texto = u"Gol"_s;
             EXPECT_TRUE(Cascata::Aplicacao(pesquisa, e, {listas.Linha, listas.Mercado}));
             auto f = std::make_unique<TRelVisualizaItemForm>(dm);
             f->Parametro = u"Aplicação"_s;
             f->show();
             return f;
         }},
        {"dimension sheet of the discs",
         {u"--relatorio"_s, u"dimensoes"_s, u"--produto"_s, u"Disco de Freio"_s},
         [](Tdm& dm) -> std::unique_ptr<TBaseRelatorioForm> {
             TPesquisa pesquisa(dm);
             TListasPrincipais listas;
             CarregaListas(dm, listas, false);
             // Only the product is given and no measure, to match the command line above, so the
             // sheet takes in the discs whatever their size.
             EntradaDimensoes e;
             e.Produto = u"Disco de Freio"_s;
             e.Lingua = dm.Lingua();
             EXPECT_TRUE(pesquisa.PesquisaDimensoes(e, {listas.Linha, listas.Mercado}).aberto);
             auto f = std::make_unique<TRelVisualizaDimensoesForm>(dm);
             f->Parametro = u"1"_s;
             f->show();
             return f;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share these names, each run replacing the files of the one before.
        const QString pdf = pasta.filePath(u"linha.pdf"_s), xlsx = pasta.filePath(u"linha.xlsx"_s);
        // No --formato here: the .pdf suffix has to be enough. The workbook run below names its
        // format outright, so both ways of choosing are exercised.
        Saida s = Executa(c.argumentos + QStringList{u"--saida"_s, pdf});
        // A failed run leaves nothing to compare, so the test stops here, and the cases after this
        // one are not run.
        ASSERT_EQ(s.status, 0) << s.err.toStdString();
        EXPECT_EQ(s.err, QString()) << "no progress line when standard error is no terminal";
        s = Executa(c.argumentos + QStringList{u"--formato"_s, u"xlsx"_s, u"--saida"_s, xlsx});
        ASSERT_EQ(s.status, 0) << s.err.toStdString();

        const std::unique_ptr<TBaseRelatorioForm> f = c.janela(*modulo);
        ASSERT_TRUE(f->CompletaGeracao());
        ASSERT_TRUE(f->Visualiza->Document());
        const QString pdfJanela = pasta.filePath(u"janela.pdf"_s),
                      xlsxJanela = pasta.filePath(u"janela.xlsx"_s);
        ASSERT_TRUE(f->Exporta(TRptFormat::Pdf, pdfJanela));
        ASSERT_TRUE(f->Exporta(TRptFormat::Xlsx, xlsxJanela));
        EXPECT_EQ(Paginas(pdf), Paginas(pdfJanela));
        const QString texto = Texto(pdf);
        EXPECT_EQ(texto, Texto(pdfJanela));
        // Two empty texts would also be equal; the minimum length shows that the comparison was
        // made on a real report.
        EXPECT_GT(texto.size(), 200) << texto.toStdString();
        EXPECT_EQ(Sem(Celulas(xlsx)), Sem(Celulas(xlsxJanela)));
    }
}

// Follows one value, the 1256.5 of D900, through the three languages. English swaps the two
// separators, while the product is still asked for by its Portuguese name.
TEST_F(LinhaDeComandoTest, TheSheetsNumbersInTheLanguageAsked) {
    const QString pdf = pasta.filePath(u"d.pdf"_s);
    for (const auto& [lingua, numero] :
         {std::pair{u"pt"_s, u"1.256,5"_s}, {u"en"_s, u"1,256.5"_s}, {u"es"_s, u"1.256,5"_s}}) {
        SCOPED_TRACE(lingua.toStdString());
        const Saida s = Executa({u"--lingua"_s, lingua, u"--relatorio"_s, u"dimensoes"_s, u"--produto"_s,
                                 u"Disco de Freio"_s, u"--saida"_s, pdf});
        ASSERT_EQ(s.status, 0) << s.err.toStdString();
        EXPECT_TRUE(Texto(pdf).contains(numero)) << Texto(pdf).toStdString();
    }
}

TEST_F(LinhaDeComandoTest, ALongReportShowsItsProgressOnATerminalOnly) {
    // 3 000 applications of one item: a listing of some sixty pages.
    const QString longo = pasta.filePath(u"longo.mdb"_s);
    // A separate catalogue, without kMedidas, so the other tests stay small. The recursion starts
    // at 1 and adds a row while i is below 3000, which ends at exactly 3000 rows.
    ASSERT_TRUE(testcommon::WriteCatalogue(
        longo, testcommon::ReadTextFile(testcommon::FixturePath(u"listagens.sql"_s)) +
                   u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                   u" INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano, eixo)"
                   u" SELECT 'D200', 11, 1, '1998...2005', 'Dianteiro' FROM n;"_s));
    const QString pdf = pasta.filePath(u"longo.pdf"_s);
    const QStringList argumentos{u"--catalogo"_s, longo,        u"--relatorio"_s,
                                 u"aplicacoes"_s, u"--saida"_s, pdf};
    const QString programa = qEnvironmentVariable("CATALOGO_BIN_DIR") + u"/Catalogo"_s;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, pasta.filePath(u"config"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, pasta.path());

    // On a terminal (script gives the program one): the page count, rewritten on one line.
    QProcess terminal;
    terminal.setProcessEnvironment(env);
    // script takes the command as one string for a shell, so each argument is put in single quotes
    // to keep its spaces and accents. An argument with an apostrophe would end the quoting early,
    // so none may be added here.
    QStringList comando{programa};
    for (const QString& a : argumentos)
        comando << u"'"_s + a + u"'"_s;
    // -q drops script's own messages, -e passes on the program's exit status, without which the
    // check below would prove nothing, and /dev/null discards the transcript.
    terminal.start(u"script"_s, {u"-qec"_s, comando.join(u' '), u"/dev/null"_s});
    ASSERT_TRUE(terminal.waitForFinished(120000));
    EXPECT_EQ(terminal.exitCode(), 0);
    // On a terminal both output streams arrive together, so progress written to standard error is
    // read here from script's standard output.
    const QString tela = QString::fromUtf8(terminal.readAllStandardOutput());
    // The expected total is read from the finished PDF, so the test does not depend on how many
    // rows fit on a page.
    const int paginas = Paginas(pdf);
    EXPECT_GT(paginas, 20);
    EXPECT_TRUE(tela.contains(u"\rExportando a página 1 de %1..."_s.arg(paginas))) << tela.toStdString();
    // arg replaces both %1 at once: with 60 pages the text sought is "página 60 de 60". Together
    // with the check above, this shows that the count starts at the first page and reaches the
    // last.
    EXPECT_TRUE(tela.contains(u"\rExportando a página %1 de %1..."_s.arg(paginas))) << tela.toStdString();

    // Into a pipe: nothing but the file.
    QFile::remove(pdf);
    QProcess tubo;
    tubo.setProcessEnvironment(env);
    tubo.start(programa, argumentos);
    ASSERT_TRUE(tubo.waitForFinished(120000));
    EXPECT_EQ(tubo.exitCode(), 0);
    EXPECT_EQ(tubo.readAllStandardError(), QByteArray());
    EXPECT_EQ(Paginas(pdf), paginas);
}

TEST_F(LinhaDeComandoTest, SearchRowsAsJsonAndCsv) {
    // Neither --json nor --csv is given, so this also fixes the default: one JSON object per line.
    // The whole text is compared, which holds the order of keys and rows as well as the translated
    // values.
    Saida s = Executa({u"--busca"_s, u"--codigo"_s, u"D100"_s, u"--lingua"_s, u"en"_s});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_EQ(
        s.out,
        u"{\"montadora_descricao\":\"Fiat\",\"veiculo_descricao\":\"Palio EX\",\"ano\":\"1998...\","
        u"\"eixo\":\"Rear\",\"tipo\":\"Vented\",\"produto\":\"Brake Disc\",\"iditem\":\"D100\"}\n"
        u"{\"montadora_descricao\":\"Volkswagen\",\"veiculo_descricao\":\"Gol 1.6\",\"ano\":\"...2005\","
        u"\"eixo\":\"Front\",\"tipo\":\"Vented\",\"produto\":\"Brake Disc\",\"iditem\":\"D100\"}\n"_s);

    // The filters over every page: a market narrows, a line without items finds nothing.
    s = Executa({u"--busca"_s, u"--csv"_s, u"--codigo"_s, u"TODOS"_s, u"--mercado"_s, u"europa"_s});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    // Only D100 and T300 are in the second market; D100 has two applications and T300 one, hence
    // three rows, ordered by automaker. The market was typed as europa, so case does not matter.
    EXPECT_EQ(s.out, u"montadora_descricao,veiculo_descricao,ano,eixo,tipo,produto,iditem\n"
                     u"Fiat,Palio EX,1998...,Traseiro,Ventilado,Disco de Freio,D100\n"
                     u"Ford,Ka 1.0,01/1998...05/2005,Traseiro,S/ Cubo,Tambor de Freio,T300\n"
                     u"Volkswagen,Gol 1.6,...2005,Dianteiro,Ventilado,Disco de Freio,D100\n"_s);
    // The line Pesada exists but kMedidas puts every item in Leve, so the answer is status 3,
    // nothing found, and not the 2 given for a name the catalogue lacks.
    EXPECT_EQ(Executa({u"--busca"_s, u"--codigo"_s, u"TODOS"_s, u"--linha"_s, u"Pesada"_s}).status, 3);

    s = Executa({u"--busca"_s, u"--csv"_s, u"--produto"_s, u"Disco de Freio"_s, u"--dimensao"_s,
                 u"diamext=1256,5"_s});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    // CSV writes numbers as the language shows them, so those with a decimal comma need quotes, or
    // 45,3 would split into two cells. The missing diamcentral2 is an empty cell between two
    // commas.
    EXPECT_EQ(s.out,
              u"iditem,produto,tipo,diamext,alttotal,diamcentral,diamcentral2,espmin,esppista,qtdfuros\n"
              u"D900,Disco de Freio,Ventilado,\"1.256,5\",\"45,3\",\"58,1\",,\"20,5\",22,4\n"_s);

    s = Executa(
        {u"--busca"_s, u"--json"_s, u"--produto"_s, u"Brake Disc"_s, u"--dimensao"_s, u"espmin=9.5"_s});
    ASSERT_EQ(s.status, 0) << s.err.toStdString();
    // JSON keeps plain numbers whatever the language: 9.5 with a point, 256 without quotes, and
    // null for the missing measure. The product was asked for in English and the measure with a
    // point, yet the row comes back in Portuguese.
    EXPECT_EQ(s.out,
              u"{\"iditem\":\"D901\",\"produto\":\"Disco de Freio\",\"tipo\":\"Sólido\",\"diamext\":256,"
              u"\"alttotal\":40,\"diamcentral\":60,\"diamcentral2\":null,\"espmin\":9.5,\"esppista\":11,"
              u"\"qtdfuros\":5}\n"_s);
}

// Fixes what a calling script can rely on: 2 for a request that cannot be accepted, 3 for one that
// finds nothing, 1 for a file that cannot be written.
TEST_F(LinhaDeComandoTest, OneLineAndItsOwnStatusForEachFault) {
    struct Falha {
        const char* nome;
        QStringList argumentos;
        int status;
        // Only the start of the message after the program's name. Left empty for the file that
        // cannot be written, it accepts any wording there.
        QString linha;
    };
    // Shared by the cases that could otherwise produce a report, so one look after the loop covers
    // them together.
    const QString saida = pasta.filePath(u"r.pdf"_s);
    const Falha falhas[] = {
        {"unknown report",
         {u"--relatorio"_s, u"vendas"_s, u"--saida"_s, saida},
         2,
         u"valor desconhecido de --relatorio: vendas"_s},
        {"format by a suffix it does not know",
         {u"--relatorio"_s, u"equivalencias"_s, u"--saida"_s, u"r.doc"_s},
         2,
         u"diga o formato com --formato"_s},
        {"report without a file",
         {u"--relatorio"_s, u"equivalencias"_s},
         2,
         u"a opção --relatorio pede --saida"_s},
        {"search input without a search",
         {u"--codigo"_s, u"D100"_s},
         2,
         u"a opção --codigo pede --relatorio"_s},
        {"two searches at once",
         {u"--busca"_s, u"--codigo"_s, u"D100"_s, u"--veiculo"_s, u"Gol"_s},
         2,
         u"as opções --codigo e --veiculo não vão juntas"_s},
        {"filter the listing does not take",
         {u"--relatorio"_s, u"montadoras"_s, u"--produto"_s, u"Polia"_s, u"--saida"_s, saida},
         2,
         u"a opção --produto não se aplica a --relatorio montadoras"_s},
        {"market not in the catalogue",
         {u"--busca"_s, u"--codigo"_s, u"D100"_s, u"--mercado"_s, u"Ásia"_s},
         2,
         u"--mercado: \"Ásia\" não está no catálogo"_s},
        {"automaker not in the catalogue",
         {u"--busca"_s, u"--montadora"_s, u"Fusca"_s},
         2,
         u"--montadora: \"Fusca\" não está no catálogo"_s},
        {"measure the product does not have",
         {u"--busca"_s, u"--produto"_s, u"Disco de Freio"_s, u"--dimensao"_s, u"diaminterno=200"_s},
         2,
         u"--dimensao diaminterno não vale para o produto \"Disco de Freio\""_s},
        {"measure that is no number",
         {u"--busca"_s, u"--produto"_s, u"Disco de Freio"_s, u"--dimensao"_s, u"diamext=grande"_s},
         2,
         u"--dimensao diamext: \"grande\" não é um número"_s},
        {"year of two digits",
         {u"--busca"_s, u"--ano"_s, u"98"_s},
         2,
         u"--ano pede um ano de quatro algarismos"_s},
        {"nothing found", {u"--busca"_s, u"--codigo"_s, u"X999"_s}, 3, u"nada encontrado"_s},
        {"listing that finds nothing",
         {u"--relatorio"_s, u"aplicacoes"_s, u"--codigo"_s, u"X999"_s, u"--saida"_s, saida},
         3,
         u"nada encontrado"_s},
        {"nothing found, in English",
         {u"--lingua"_s, u"en"_s, u"--busca"_s, u"--codigo"_s, u"X999"_s},
         3,
         u"nothing found"_s},
        {"file that cannot be written",
         {u"--relatorio"_s, u"equivalencias"_s, u"--saida"_s, pasta.filePath(u"nao/existe/r.pdf"_s)},
         1,
         {}},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        const Saida s = Executa(f.argumentos);
        EXPECT_EQ(s.status, f.status) << s.err.toStdString();
        EXPECT_TRUE(s.err.startsWith(u"Catalogo: "_s + f.linha)) << s.err.toStdString();
        // Exactly one line break means one complete line: no usage text after it and no second
        // message.
        EXPECT_EQ(s.err.count(u'\n'), 1) << s.err.toStdString();
        // Standard output stays empty on a fault, so a program reading the rows from a pipe never
        // takes an error for data.
        EXPECT_EQ(s.out, QString());
    }
    EXPECT_FALSE(QFile::exists(saida)) << "a report that fails writes nothing";
}

} // namespace
