// The mail sender against a stand-in for xdg-email that records its arguments and answers
// with a chosen exit status.
#include "SubstitutoEmail.h"
#include "TEmail.h"
#include "TestCommon.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Estado = TResultadoEmail::Estado;

namespace {

// Each test gets a fresh fixture and so its own folder: the arguments recorded by one test cannot
// show up in another.
class EmailTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Anexo() const { return dir.filePath(u"Código QAV.PDF"_s); }

    // The attachment must exist on disk, because the sender refuses a missing one before it starts
    // the program.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile f(Anexo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    QString Substituto(int codigo, int espera = 0) const {
        return substituto::Escreve(dir.path(), codigo, espera);
    }
    QStringList Recebidos() const { return substituto::Recebidos(dir.path()); }
};

TEST_F(EmailTest, SubjectAndAttachmentReachTheClientAsSeparateArguments) {
    TEnviaEmail envio;
    envio.Programa = Substituto(0);
    TMensagemEmail m;
    // Quotes, blanks and shell syntax must arrive untouched: nothing goes through a shell.
    m.Assunto = u"Relatório: \"Código\" $(touch x) & 'a'"_s;
    m.Anexos = {Anexo()};
    const TResultadoEmail r = envio.Envia(m);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Situacao, Estado::Entregue);
    EXPECT_TRUE(r.Mensagem.isEmpty());
    // The whole list is compared, so the order of the options counts as well as their values.
    EXPECT_EQ(Recebidos(), (QStringList{u"--utf8"_s, u"--subject"_s, m.Assunto, u"--attach"_s, Anexo()}));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x"_s)));
}

TEST_F(EmailTest, BodyAndRecipientsOnlyWhenGiven) {
    TMensagemEmail m;
    m.Corpo = u"linha 1\nlinha 2"_s;
    // The blank recipient must be dropped, while the one that begins with a dash is kept as the
    // value after --to. Subject and attachments are unset and add no option.
    m.Destinatarios = {u"-x@exemplo.com"_s, u"  "_s};
    EXPECT_EQ(TEnviaEmail::Argumentos(m),
              (QStringList{u"--utf8"_s, u"--body"_s, m.Corpo, u"--to"_s, u"-x@exemplo.com"_s}));
}

// `codigo` is the script's exit status; `estado` and `trecho` are the state and the piece of
// message the sender must make of it.
struct CasoSaida {
    std::string nome;
    int codigo;
    Estado estado;
    QString trecho;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CasoSaida& c, std::ostream* os) {
    *os << c.nome;
}

class EmailSaidaTest : public EmailTest, public testing::WithParamInterface<CasoSaida> {};

TEST_P(EmailSaidaTest, ExitStatusBecomesAClearError) {
    TEnviaEmail envio;
    envio.Programa = Substituto(GetParam().codigo);
    TMensagemEmail m;
    m.Assunto = u"Código QAV"_s;
    m.Anexos = {Anexo()};
    const TResultadoEmail r = envio.Envia(m);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Situacao, GetParam().estado);
    EXPECT_EQ(r.CodigoSaida, GetParam().codigo);
    EXPECT_TRUE(r.Mensagem.contains(GetParam().trecho)) << r.Mensagem.toStdString();
    // The script's echo ends with a newline, so this also requires the sender to trim the error
    // output.
    EXPECT_EQ(r.Saida, u"falhou"_s);
}

// Statuses 2 and 5 both mean a bad attachment; 1 and 4 share Falhou and are told apart by the
// number in the message.
INSTANTIATE_TEST_SUITE_P(Codigos, EmailSaidaTest,
                         testing::Values(CasoSaida{"SemCliente", 3, Estado::SemCliente,
                                                   u"Nenhum programa de e-mail"_s},
                                         CasoSaida{"AcaoFalhou", 4, Estado::Falhou, u"(código 4)"_s},
                                         CasoSaida{"AnexoSumiu", 2, Estado::AnexoInvalido, u"anexo"_s},
                                         CasoSaida{"SemLeitura", 5, Estado::AnexoInvalido, u"anexo"_s},
                                         CasoSaida{"Sintaxe", 1, Estado::Falhou, u"(código 1)"_s}),
                         [](const auto& i) { return i.param.nome; });

TEST_F(EmailTest, MissingHelperIsReported) {
    TEnviaEmail envio;
    // The folder does not exist either, so the program cannot start. The attachment is there,
    // which leaves the helper as the one cause of failure.
    envio.Programa = dir.filePath(u"nao-existe/xdg-email"_s);
    TMensagemEmail m;
    m.Anexos = {Anexo()};
    const TResultadoEmail r = envio.Envia(m);
    EXPECT_EQ(r.Situacao, Estado::SemPrograma);
    EXPECT_TRUE(r.Mensagem.contains(u"xdg-utils"_s));
}

TEST_F(EmailTest, MissingAttachmentIsRefusedBeforeTheClientRuns) {
    TEnviaEmail envio;
    // This script would run and record its arguments, so an empty record shows that it was never
    // started.
    envio.Programa = Substituto(0);
    TMensagemEmail m;
    m.Anexos = {dir.filePath(u"sumiu.PDF"_s)};
    const TResultadoEmail r = envio.Envia(m);
    EXPECT_EQ(r.Situacao, Estado::AnexoInvalido);
    EXPECT_TRUE(Recebidos().isEmpty());
}

TEST_F(EmailTest, AClientThatKeepsTheHelperCountsAsHandedOver) {
    TEnviaEmail envio;
    // The script sleeps 3 seconds against a limit of 300 ms, so the sender stops waiting first and
    // must still answer with success, as EmRevisao.
    envio.Programa = Substituto(0, 3);
    envio.LimiteMs = 300;
    TMensagemEmail m;
    m.Assunto = u"Código QAV"_s;
    m.Anexos = {Anexo()};
    const TResultadoEmail r = envio.Envia(m);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Situacao, Estado::EmRevisao);
}

} // namespace
