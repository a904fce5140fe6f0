// The settings files: locations, file name, line format on disk, Windows-1252, escapes, failures.
#include "DbError.h"
#include "uArquivos.h"
#include "uSistemaOperacional.h"

#include "Casos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Pins down where settings are stored, how they are written byte for byte and which file answers a
// read. Tests write through uSO::GravaIni and inspect the raw bytes, or plant raw bytes and read
// them through uSO::LeIni, so each direction is checked apart from the other. The number passed as
// `local` picks the file, and `pastas` supplies the folders and the program name it is built from;
// a test that needs another name or folder assigns a new uArquivo first. InstaladoTest does the
// same for an installed layout and also replaces the XDG variables, putting them back in TearDown.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(Programa());
        // The program's file name gives the name of the settings file, and the second path is the
        // folder of location 2. That folder is not made here, so the tests start without it.
        pastas = uArquivo(Programa() + u"Catalogo"_s, tmp.filePath(u"config/Catalogo"_s));
    }
    QString Programa() const { return tmp.filePath(u"QAV/"_s); }
    // Empty also when the file does not exist, so a write that went to another location fails the
    // comparison.
    QByteArray Bytes(int local) const {
        QFile f(uSO::ArquivoIni(pastas, local));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Escreve(int local, const QByteArray& bytes) {
        // Location 2 has no folder until something is written there, and opening a file does not
        // create one.
        QDir().mkpath(QFileInfo(uSO::ArquivoIni(pastas, local)).path());
        QFile f(uSO::ArquivoIni(pastas, local));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir tmp;
    uArquivo pastas;
};

TEST_F(IniTest, LocaisENomeDoArquivo) {
    // Locations 0 and 2 share the file name and differ in the folder; location 1 sits beside the
    // program under a fixed name of its own.
    EXPECT_EQ(uSO::ArquivoIni(pastas, 0), Programa() + u"CATALOGO.ini"_s);
    EXPECT_EQ(uSO::ArquivoIni(pastas, 1), Programa() + u"Vormel.ini"_s);
    EXPECT_EQ(uSO::ArquivoIni(pastas, 2), tmp.filePath(u"config/Catalogo/CATALOGO.ini"_s));
    // The name is put in capitals and each .exe, in either case, becomes .ini in small letters; a
    // name without .exe gets .ini added. So Registro.exe.exe gives REGISTRO.ini.ini.
    const std::pair<QString, QString> nomes[] = {{u"cat2"_s, u"CAT2.ini"_s},
                                                 {u"cat2.exe"_s, u"CAT2.ini"_s},
                                                 {u"Catalogo.EXE"_s, u"CATALOGO.ini"_s},
                                                 {u"Registro.exe.exe"_s, u"REGISTRO.ini.ini"_s}};
    for (const auto& [programa, ini] : nomes) {
        // The argument is read from the old `pastas` before the assignment replaces it, so the
        // settings folder stays the same while the program name changes.
        pastas = uArquivo(Programa() + programa, pastas.PastaWindowsAtual());
        EXPECT_EQ(uSO::NomeIni(pastas), ini) << programa.toStdString();
    }
}

TEST_F(IniTest, Cat2LeEGravaCat2NasDuasPastas) {
    pastas = uArquivo(Programa() + u"cat2"_s, pastas.PastaWindowsAtual());
    uSO::GravaIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"Carta"_s);
    uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"English"_s);
    EXPECT_TRUE(QFileInfo::exists(Programa() + u"CAT2.ini"_s));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(u"config/Catalogo/CAT2.ini"_s)));
    EXPECT_EQ(uSO::LeIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"A4"_s), u"Carta"_s);
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s), u"English"_s);
    // The two files are different: each holds only what was written to it.
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"Relatórios"_s, u"TamanhoPapel"_s, u"A4"_s), u"A4"_s);
}

TEST_F(IniTest, SemArquivosValemOsPadroes) {
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s), u"Português"_s);
    EXPECT_EQ(uSO::LeIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"A4"_s), u"A4"_s);
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, QString()), QString());
    // Reading must leave no trace: asking for a missing setting does not create the file.
    EXPECT_FALSE(QFileInfo::exists(uSO::ArquivoIni(pastas, 2)));
}

TEST_F(IniTest, AcentosEmWindows1252NoDisco) {
    uSO::GravaIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"Ofício €‰"_s);
    uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Español"_s);
    // The literal is cut after \xED because the next letter, c, is also a hexadecimal digit and
    // would be taken into the escape. In Windows-1252 the euro sign is 80 and the per mille sign
    // 89, places where Latin-1 has control characters.
    EXPECT_EQ(Bytes(0), "[Relat\xF3rios]\nTamanhoPapel=Of\xED"
                        "cio \x80\x89\n"_ba);
    EXPECT_EQ(Bytes(2), "[QAV]\nLINGUA=Espa\xF1ol\n"_ba);
    // Names are matched without regard to case, accented letters included: RELATÓRIOS finds the
    // section stored as Relatórios.
    EXPECT_EQ(uSO::LeIni(pastas, 0, u"RELATÓRIOS"_s, u"tamanhopapel"_s, u"A4"_s), u"Ofício €‰"_s);
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s), u"Español"_s);
}

TEST_F(IniTest, GravarMantemAsOutrasLinhas) {
    // A file edited by hand on another system: CRLF, a comment, odd spacing, an unassigned byte.
    const QByteArray antes = "; configura\xE7\xE3o\r\n"
                             "[QAV]\r\n"
                             "  LINGUA = English  \r\n"
                             "OUTRA=\x81\r\n"
                             "\r\n"
                             "[IMPORTACAO]\r\n"
                             "PORTA=8080\r\n"
                             "linha sem igual\r\n"
                             "\r\n"_ba;
    Escreve(2, antes);
    // The existing line is replaced where it stands and loses its odd spacing; the lines around it
    // keep their bytes, the unassigned 81 among them.
    uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s);
    // A new key goes after the last line of its section that has text, before the blank line that
    // closes it. The section is found despite the small letters and its heading stays as it was.
    uSO::GravaIni(pastas, 2, u"importacao"_s, u"PROXY"_s, u"proxy.qav"_s);
    // The replaced line takes the key as spelled in this call, so PORTA=8080 turns into
    // porta=3128.
    uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, u"porta"_s, u"3128"_s);
    // A section not yet in the file is added at the end. Its lines end in CRLF, as the rest of the
    // file does.
    uSO::GravaIni(pastas, 2, u"Nova"_s, u"Chave"_s, u"v"_s);
    EXPECT_EQ(Bytes(2), "; configura\xE7\xE3o\r\n"
                        "[QAV]\r\n"
                        "LINGUA=Portugu\xEAs\r\n"
                        "OUTRA=\x81\r\n"
                        "\r\n"
                        "[IMPORTACAO]\r\n"
                        "porta=3128\r\n"
                        "linha sem igual\r\n"
                        "PROXY=proxy.qav\r\n"
                        "\r\n"
                        "[Nova]\r\n"
                        "Chave=v\r\n"_ba);
}

TEST_F(IniTest, IdiomaEProxyNaoSeTocam) {
    uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Español"_s);
    for (const QString& chave : {u"PORTA"_s, u"PROXY"_s, u"USER"_s, u"PASS"_s})
        uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, chave, chave.toLower());
    // LINGUA is written again after another section has followed it, and must be changed in place
    // without moving or touching the proxy lines.
    uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"English"_s);
    EXPECT_EQ(Bytes(2),
              "[QAV]\nLINGUA=English\n[IMPORTACAO]\nPORTA=porta\nPROXY=proxy\nUSER=user\nPASS=pass\n"_ba);
}

// `arquivo` holds the raw bytes of the whole file, in Windows-1252, while the other texts are
// Unicode. `nome` becomes part of the test's name through PeloNome, so it must be unique and made
// of letters, digits and underscores.
struct CasoLeitura {
    const char* nome;
    QByteArray arquivo;
    QString secao;
    QString chave;
    QString esperado;
};

class LeituraTest : public IniTest, public ::testing::WithParamInterface<CasoLeitura> {};

TEST_P(LeituraTest, Le) {
    Escreve(0, GetParam().arquivo);
    // The default is a text that no case stores, so falling back to it can be told from finding an
    // empty value.
    EXPECT_EQ(uSO::LeIni(pastas, 0, GetParam().secao, GetParam().chave, u"padrão"_s), GetParam().esperado);
}

// Blanks around a value are trimmed first, then one enclosing pair of double quotes is dropped: a
// quoted " dentro " keeps its inner blanks, and ""x"" still has one pair left. A single quote mark
// alone is no pair and stays. When a key occurs twice, the first one answers, even if the section
// itself is repeated.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraTest,
    ::testing::Values(
        CasoLeitura{"SecaoAusente", "[A]\nK=1\n", u"B"_s, u"K"_s, u"padrão"_s},
        CasoLeitura{"ChaveAusente", "[A]\nK=1\n", u"A"_s, u"X"_s, u"padrão"_s},
        CasoLeitura{"ChaveDeOutraSecao", "[A]\nK=1\n[B]\nX=2\n", u"A"_s, u"X"_s, u"padrão"_s},
        CasoLeitura{"ValorVazioNaoEhPadrao", "[A]\nK=\n", u"A"_s, u"K"_s, QString()},
        CasoLeitura{"BrancosEmVolta", "[A]\n K \t=  um valor \t\n", u"A"_s, u"K"_s, u"um valor"_s},
        CasoLeitura{"AspasDuplasCaem", "[A]\nK= \" dentro \" \n", u"A"_s, u"K"_s, u" dentro "_s},
        CasoLeitura{"SoUmParDeAspasCai", "[A]\nK=\"\"x\"\"\n", u"A"_s, u"K"_s, u"\"x\""_s},
        CasoLeitura{"AspasSimplesFicam", "[A]\nK='x'\n", u"A"_s, u"K"_s, u"'x'"_s},
        CasoLeitura{"AspaSozinhaFica", "[A]\nK=\"\n", u"A"_s, u"K"_s, u"\""_s},
        CasoLeitura{"IgualNoValor", "[A]\nK=a=b\n", u"A"_s, u"K"_s, u"a=b"_s},
        CasoLeitura{"CaixaDosNomesIgnorada", "[relat\xF3rios]\ntamanhopapel=A3\n", u"Relatórios"_s,
                    u"TamanhoPapel"_s, u"A3"_s},
        CasoLeitura{"SecaoComBrancos", "  [ A ]  \nK=1\n", u"A"_s, u"K"_s, u"1"_s},
        CasoLeitura{"PrimeiraOcorrenciaVale", "[A]\nK=1\nK=2\n[A]\nK=3\n", u"A"_s, u"K"_s, u"1"_s},
        CasoLeitura{"SemQuebraNoFim", "[A]\nK=fim", u"A"_s, u"K"_s, u"fim"_s},
        CasoLeitura{"Crlf", "[A]\r\nK=v\r\n", u"A"_s, u"K"_s, u"v"_s},
        CasoLeitura{"Bytes1252", "[Relat\xF3rios]\nK=\x80 \x9C\xE7\n", u"Relatórios"_s, u"K"_s, u"€ œç"_s},
        CasoLeitura{"ArquivoVazio", "", u"A"_s, u"K"_s, u"padrão"_s}),
    PeloNome());

class IdaEVoltaTest : public IniTest, public ::testing::WithParamInterface<QString> {};

TEST_P(IdaEVoltaTest, ValorVoltaExato) {
    uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, GetParam());
    // A second key written after the first shows that an awkward value neither spills into the
    // next line nor upsets a later rewrite of the file. The three line ends counted below are
    // those of the heading, PASS and USER.
    uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, u"USER"_s, u"depois"_s);
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, u"padrão"_s), GetParam());
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"IMPORTACAO"_s, u"USER"_s, u"padrão"_s), u"depois"_s);
    // Whatever the value, it takes one line.
    EXPECT_EQ(Bytes(2).count('\n'), 3);
}

// The values are ones a plain line would lose or change: blanks at the ends, enclosing quotes,
// line breaks, a zero character, letters outside Windows-1252, and texts that already look like
// escapes, such as %41 and one starting with %%.
INSTANTIATE_TEST_SUITE_P(Valores, IdaEVoltaTest,
                         ::testing::Values(QString(), u"Português"_s, u"a=b;c"_s, u"  antes"_s, u"depois  "_s,
                                           u"\"entre aspas\""_s, u"\"\""_s, u"duas\nlinhas"_s, u"cr\r"_s,
                                           u"\t"_s, u"nulo\0fim"_s, u"日本語"_s, u"😀"_s, u"%%já"_s, u"%41"_s,
                                           u"100%"_s, u"a\"b"_s, QString(QChar(0x81)), u"€‰ŸŽ"_s));

TEST_F(IniTest, ValoresComunsFicamComoSao) {
    // Only values a line cannot hold are escaped.
    for (const QString& v : {u"Português"_s, u"proxy.qav.com.br"_s, u"100%"_s, u"a \"b\" c"_s, u"x y"_s}) {
        // Each round overwrites the same key, so the file stays at one heading and one line.
        uSO::GravaIni(pastas, 0, u"A"_s, u"K"_s, v);
        QByteArray esperado = "[A]\nK="_ba;
        for (QChar c : v)
            esperado += char(c == u'ê' ? 0xEA : c.toLatin1());
        EXPECT_EQ(Bytes(0), esperado + '\n') << v.toStdString();
    }
    uSO::GravaIni(pastas, 0, u"A"_s, u"K"_s, u" a\n"_s);
    // An escaped value starts with %% and gives the troublesome bytes as a percent sign and two
    // hexadecimal digits: the leading blank is %20, the line break %0A, and the letter a stays.
    // Without that mark a percent sign is ordinary text, which is why 100% above is stored
    // unchanged.
    EXPECT_EQ(Bytes(0), "[A]\nK=%%%20a%0A\n"_ba);
}

// Owner, group and others; the "user" bits only repeat what applies to the running user.
constexpr QFileDevice::Permissions kSemUsuario = QFileDevice::Permissions::fromInt(0x7077);

TEST_F(IniTest, ArquivoDoLocal2SoDoDono) {
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The file does not exist yet, so this checks the permissions a newly made one gets: read and
    // write for the owner, nothing for group and others.
    uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, u"cifrada"_s);
    EXPECT_EQ(QFile::permissions(uSO::ArquivoIni(pastas, 2)) & kSemUsuario, dono);
    // A file that was readable by others is closed down at the next write.
    ASSERT_TRUE(QFile::setPermissions(uSO::ArquivoIni(pastas, 2),
                                      dono | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    uSO::GravaIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, u"outra"_s);
    EXPECT_EQ(QFile::permissions(uSO::ArquivoIni(pastas, 2)) & kSemUsuario, dono);
    // Closing down the permissions must not cost the content: the value just written can still be
    // read.
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, {}), u"outra"_s);
}

TEST_F(IniTest, EscritaRecusadaLevantaErro) {
    // A folder that cannot exist: its parent is a file (holds for root too).
    QFile arquivo(tmp.filePath(u"arquivo"_s));
    // Opening for writing creates the file, which then stands where the settings folder would need
    // a directory.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    pastas = uArquivo(pastas.ArquivoPrograma(), tmp.filePath(u"arquivo/Catalogo"_s));
    const QString caminho = uSO::ArquivoIni(pastas, 2);
    // A refused write has to be reported with the full path in the message. The line after the
    // call is reached only when nothing was thrown.
    try {
        uSO::GravaIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"English"_s);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Unable to write to "_s + caminho);
    }
    // Reading from the same impossible place raises no error and gives the default, so only writes
    // complain.
    EXPECT_EQ(uSO::LeIni(pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s), u"Português"_s);
}

TEST_F(IniTest, PastaWindowsComBarraNoFim) {
    pastas = uArquivo(pastas.ArquivoPrograma(), tmp.filePath(u"config/Catalogo/"_s));
    // The slash at the end of the folder is not doubled in the file's path.
    EXPECT_EQ(uSO::ArquivoIni(pastas, 2), tmp.filePath(u"config/Catalogo/CATALOGO.ini"_s));
}

// An installed program reads its settings in the XDG order, the first file holding the key
// answering: the user's, the program folder's, each system-wide folder in turn, the file beside
// the program, then the built-in default. A key present with an empty value counts as present.
struct CasoXdg {
    const char* nome;
    // A null value writes the file without the key, while an empty string writes SERVIDOR= with
    // nothing after it. The two must be kept apart, because only the second one ends the search.
    std::vector<std::pair<const char*, const char*>> arquivos; // file under the folder, [QAV] SERVIDOR value
    const char* esperado;
};

// An installed program's layout under a temporary folder, with its own XDG folders.
class InstaladoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"usr/bin"_s)));
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"usr/share/catalogo"_s))); // the install's data: installed
        pastas = uArquivo(tmp.filePath(u"usr/bin/Catalogo"_s), tmp.filePath(u"config/Catalogo"_s));
        // Kept as optional values so that a variable that was unset can be removed again and not
        // left behind empty.
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_DIRS"})
            antes.emplace_back(v, qEnvironmentVariableIsSet(v) ? std::optional(qgetenv(v)) : std::nullopt);
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath(u"dados"_s)));
        // The middle entry is relative and must be skipped; the last ends in a slash, which must
        // not be doubled. So three entries give two folders, sis1 and sis2.
        qputenv("XDG_CONFIG_DIRS",
                QFile::encodeName(tmp.filePath(u"sis1"_s) + u":relativa:"_s + tmp.filePath(u"sis2/"_s)));
    }
    // Runs even when an assertion ended the test early, so the changed variables do not leak into
    // later tests.
    void TearDown() override {
        for (const auto& [v, valor] : antes)
            valor ? qputenv(v, *valor) : qunsetenv(v);
    }
    QTemporaryDir tmp;
    uArquivo pastas;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> antes;
};

class OrdemXdg : public InstaladoTest, public testing::WithParamInterface<CasoXdg> {};

TEST_P(OrdemXdg, PrimeiroQueTemAChave) {
    // A precondition for the rest: if the layout were not taken as installed, the search would be
    // limited to the file beside the program and the cases would mean nothing.
    ASSERT_TRUE(pastas.PastaDoUsuario());
    // Checked before any file is written, so the list names the places to look in, whether or not
    // a file is there.
    EXPECT_EQ(uSO::ArquivosLeitura(pastas, 0), (QStringList{tmp.filePath(u"config/Catalogo/CATALOGO.ini"_s),
                                                            tmp.filePath(u"dados/Catalogo/CATALOGO.ini"_s),
                                                            tmp.filePath(u"sis1/Catalogo/CATALOGO.ini"_s),
                                                            tmp.filePath(u"sis2/Catalogo/CATALOGO.ini"_s),
                                                            tmp.filePath(u"usr/bin/CATALOGO.ini"_s)}));
    for (const auto& [arquivo, valor] : GetParam().arquivos) {
        const QString caminho = tmp.filePath(QString::fromUtf8(arquivo));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Another key in the section, so that only the key itself decides.
        f.write(QByteArray("[QAV]\r\nSITE=http://x\r\n") +
                (valor ? QByteArray("SERVIDOR=") + valor + "\r\n" : QByteArray()));
    }
    // In sistemaAntesDoLado, for example, the user's, the program folder's and the sis1 file are
    // missing, so sis2 answers before the file beside the program is looked at.
    EXPECT_EQ(uSO::LeIni(pastas, 0, u"QAV"_s, u"SERVIDOR"_s, u"padrão"_s),
              QString::fromUtf8(GetParam().esperado));
    // Location 2 stays the user's file alone, and a write goes to the program folder's file.
    EXPECT_EQ(uSO::ArquivosLeitura(pastas, 2), QStringList{uSO::ArquivoIni(pastas, 2)});
    EXPECT_EQ(uSO::ArquivoIni(pastas, 0), tmp.filePath(u"dados/Catalogo/CATALOGO.ini"_s));
}

// In the order of the search and relative to the temporary folder; the test adds that folder in
// front.
constexpr const char* kUsuario = "config/Catalogo/CATALOGO.ini";
constexpr const char* kDados = "dados/Catalogo/CATALOGO.ini";
constexpr const char* kSis1 = "sis1/Catalogo/CATALOGO.ini";
constexpr const char* kSis2 = "sis2/Catalogo/CATALOGO.ini";
constexpr const char* kAoLado = "usr/bin/CATALOGO.ini";

// Two cases mark the border: a user file without the key lets the search go on to the file beside
// the program, whereas one with an empty value stops it and gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Ini, OrdemXdg,
    testing::Values(
        CasoXdg{"nenhum", {}, "padrão"},
        CasoXdg{"soAoLadoDoPrograma", {{kAoLado, "http://admin"}}, "http://admin"},
        CasoXdg{"ladoSemAChave", {{kAoLado, nullptr}}, "padrão"},
        CasoXdg{"sistemaAntesDoLado", {{kAoLado, "http://admin"}, {kSis2, "http://sis2"}}, "http://sis2"},
        CasoXdg{"primeiraPastaDoSistema", {{kSis1, "http://sis1"}, {kSis2, "http://sis2"}}, "http://sis1"},
        CasoXdg{"pastaDoProgramaAntesDoSistema",
                {{kDados, "http://dados"}, {kSis1, "http://sis1"}},
                "http://dados"},
        CasoXdg{"usuarioAntesDeTodos",
                {{kUsuario, "http://meu"},
                 {kDados, "http://dados"},
                 {kSis1, "http://sis1"},
                 {kAoLado, "http://admin"}},
                "http://meu"},
        CasoXdg{
            "usuarioSemAChaveNaoEsconde", {{kUsuario, nullptr}, {kAoLado, "http://admin"}}, "http://admin"},
        CasoXdg{"vazioPresenteConta", {{kUsuario, ""}, {kAoLado, "http://admin"}}, ""}),
    PeloNome());

TEST_F(InstaladoTest, SemXdgConfigDirsOSistemaEhEtcXdg) {
    // Unset here without saving the old value, because SetUp has already kept it and TearDown puts
    // it back.
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_TRUE(uSO::ArquivosLeitura(pastas, 0).contains(u"/etc/xdg/Catalogo/CATALOGO.ini"_s));
    // With the relative entry skipped the list has nothing left, and that counts the same as an
    // unset variable.
    qputenv("XDG_CONFIG_DIRS", "so/relativa");
    EXPECT_TRUE(uSO::ArquivosLeitura(pastas, 0).contains(u"/etc/xdg/Catalogo/CATALOGO.ini"_s));
}

// Run from its own folder (a build, a copy), the program reads the file beside it alone.
TEST_F(IniTest, ProgramaNaPropriaPastaLeSoOArquivoAoLado) {
    // This layout has no share/catalogo folder, so the list shrinks from the five places of an
    // installed program to one, the same file that writes go to.
    EXPECT_EQ(uSO::ArquivosLeitura(pastas, 0), QStringList{uSO::ArquivoIni(pastas, 0)});
}

} // namespace
