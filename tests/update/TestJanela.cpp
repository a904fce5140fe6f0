// The button in the main window's footer, on real widgets: the update runs from the click to the
// reloaded lists and the new date in the footer.
#include "Arquivos.h"
#include "Atualizacao.h"
#include "Edicoes.h"
#include "Main.h"
#include "RelNovidades.h"
#include "Servidores.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "module.h"
#include "uComboBox.h"
#include "uMensagens.h"
#include "uOdometro.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Present in both the installed and the served edition, so what the update brings is just the rows
// added to it.
const QString kMontadoras = u"insert into montadora values (1, 'FIAT');"_s;

// The server of the program's settings offers a later edition (15/03/2006) with the rows of `sql`;
// the bytes of its catalogue.
QByteArray ServeEdicao(testcommon::ServidorHttp& srv, const teste::Ambiente& amb, const QString& sql) {
    // Points the program at the local test server, so the update asks it for both the date and the
    // archive.
    uSO::GravaIni(amb.pastas, 0, u"QAV"_s, u"SERVIDOR"_s, srv.Base());
    testcommon::ServidorHttp::Resposta data;
    // The announced date has to be later than the installed 01/08/2005, and one day is enough. It
    // is not the date the footer ends up showing: that one comes from the catalogue inside the
    // archive.
    data.corpo = "02/08/2005\r\n";
    srv.Define(TAtualizacao::CaminhoData, data);
    const QString zip = amb.raiz.filePath(u"servido.zip"_s);
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), u"2006-03-15 00:00:00"_s, sql);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // the bytes cannot do.
    EXPECT_TRUE(teste::GravaZip(zip, {{u"catalogo.mdb"_s, nova}}));
    testcommon::ServidorHttp::Resposta arquivo;
    arquivo.arquivo = zip;
    srv.Define(TAtualizacao::CaminhoArquivo, arquivo);
    return nova;
}

class JanelaAtualizacao : public testing::Test {};

TEST_F(JanelaAtualizacao, BotaoAtualizaListasEData) {
    teste::Ambiente amb(u"2005-08-01 00:00:00"_s, kMontadoras);
    testcommon::ServidorHttp srv;
    const QByteArray nova =
        ServeEdicao(srv, amb, kMontadoras + u"insert into montadora values (2, 'VOLVO');"_s);

    QStringList caixas;
    // Answers the message boxes in place of a user and keeps their texts in order, so no box waits
    // for a click.
    amb.modulo->Ambiente().Respondedor = [&](const uMensagem::Caixa& c) {
        caixas << c.texto;
        return 2; // "Não" to seeing what changed
    };
    TMainForm form(*amb.modulo);
    form.show();
    ASSERT_TRUE(form.Atualizacao());
    // The connection check is answered by the test itself, so the result does not depend on the
    // network of the machine.
    form.Atualizacao()->TesteConexao = [](const QUrl&) { return TConexao{true, false}; };
    // Checked before the click, so that finding VOLVO afterwards proves the list was reloaded.
    EXPECT_FALSE(form.MontadoraCombo->Items().contains(u"VOLVO"_s));

    // The click returns while the update is still under way; the rest of it runs in the event loop
    // that qWaitFor turns.
    QTest::mouseClick(form.AtualizarButton, Qt::LeftButton);
    EXPECT_FALSE(form.AtualizarButton->isEnabled()); // no second update while this one runs
    // The button coming back is the sign that the update has ended, boxes included, so everything
    // below waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.AtualizarButton->isEnabled(); }, 20000));
    // The data module was created before `caixas` and outlives it, so the lambda that writes to
    // the list is taken out once the update is over.
    amb.modulo->Ambiente().Respondedor = nullptr;

    EXPECT_EQ(caixas,
              (QStringList{u"Atualização concluída com êxito"_s, u"Ver o que mudou nesta edição?"_s}));
    EXPECT_TRUE(form.MontadoraCombo->Items().contains(u"VOLVO"_s));
    EXPECT_EQ(form.AtualizacaoLabel->text(), u"Última atualização: 15/03/2006"_s);
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), nova);
    // The comparison with the previous edition stays beside the catalogue, for the print panel.
    EXPECT_EQ(amb.Arquivos(), (QStringList{u"catalogo.mdb"_s, u"novidades.db"_s}));
}

TEST_F(JanelaAtualizacao, OfereceUmaVezOQueMudouNaEdicao) {
    // Item A1 is in both editions and A2 in the new one alone, marked as a launch, so the
    // comparison has exactly one launch to report.
    const QString itens =
        kMontadoras + u"insert into item (iditem, produto) values ('A1', 'Disco de Freio');"_s;
    teste::Ambiente amb(u"2005-08-01 00:00:00"_s, itens);
    testcommon::ServidorHttp srv;
    ServeEdicao(
        srv, amb,
        itens + u"insert into item (iditem, produto, lancamento) values ('A2', 'Tambor de Freio', 'S');"_s);

    QStringList caixas;
    amb.modulo->Ambiente().Respondedor = [&](const uMensagem::Caixa& c) {
        caixas << c.texto;
        return 1; // "Sim"
    };
    // The report the offer opens: its title and first page, then it is closed.
    QString titulo;
    QStringList textos;
    QTimer relatorio;
    // The report is modal and holds up the code that opened it, so a timer has to read it and
    // close it from inside its event loop.
    QObject::connect(&relatorio, &QTimer::timeout, [&] {
        if (auto* r = qobject_cast<TRelNovidadesForm*>(QApplication::activeModalWidget())) {
            titulo = r->windowTitle();
            // The title is taken in any case, but the page only if there is a document with at
            // least one: Page(0) has nothing to return otherwise.
            if (r->Visualiza->Document() && r->Visualiza->Document()->PageCount() > 0) {
                const TRptPage& pagina = r->Visualiza->Document()->Page(0);
                for (const TRptItem& i : pagina.items)
                    if (i.kind == TRptKind::Text)
                        textos << pagina.Text(i).toString();
            }
            // Closing ends the modal loop, and the update's own code goes on from there to enable
            // the button again.
            r->close();
        }
    });
    relatorio.start(20);
    TMainForm form(*amb.modulo);
    form.show();
    form.Atualizacao()->TesteConexao = [](const QUrl&) { return TConexao{true, false}; };
    // isHidden() looks at the button's own state; isVisible() would also be false merely because a
    // parent is not shown.
    EXPECT_TRUE(form.NovidadesButton->isHidden());

    QTest::mouseClick(form.AtualizarButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.AtualizarButton->isEnabled(); }, 20000));
    EXPECT_EQ(caixas,
              (QStringList{u"Atualização concluída com êxito"_s, u"Ver o que mudou nesta edição?"_s}));
    EXPECT_EQ(titulo, u"Novidades da edição"_s);
    EXPECT_TRUE(textos.contains(u"A2"_s)) << textos.join(u'|').toStdString();
    // The number in brackets is the count of the group: A2 alone, since A1 was already in the old
    // edition.
    EXPECT_TRUE(textos.contains(u"Lançamentos (1)"_s)) << textos.join(u'|').toStdString();
    // Kept for the print panel, offered once; the old edition is gone from the folder.
    EXPECT_FALSE(form.NovidadesButton->isHidden());
    const edicao::TComparacao c = edicao::Le(edicao::ArquivoComparacao(amb.pasta));
    EXPECT_EQ(c.dataNova, u"2006-03-15 00:00:00"_s);
    // Emptied so that the list shows this second offer alone; it stays empty because the edition
    // was offered already.
    caixas.clear();
    form.OfereceNovidades();
    EXPECT_EQ(caixas, QStringList{});
    EXPECT_EQ(amb.Arquivos(), (QStringList{u"catalogo.mdb"_s, u"novidades.db"_s}));
}

} // namespace

namespace {

// "Cancelar" in the progress window stops a download that has stalled: no box, the old catalogue.
TEST_F(JanelaAtualizacao, CancelarNoProgresso) {
    teste::Ambiente amb(u"2005-08-01 00:00:00"_s, kMontadoras);
    testcommon::ServidorHttp srv;
    uSO::GravaIni(amb.pastas, 0, u"QAV"_s, u"SERVIDOR"_s, srv.Base());
    testcommon::ServidorHttp::Resposta data;
    // The date comes without a line end here, while ServeEdicao sends one.
    data.corpo = "02/08/2005";
    srv.Define(TAtualizacao::CaminhoData, data);
    testcommon::ServidorHttp::Resposta parado;
    // The server stops after 50000 of 200000 bytes: enough for the gauge to move, yet the download
    // cannot finish by itself. The content is no archive, which does not matter as it is never
    // complete.
    parado.corpo = QByteArray(200000, 'z');
    parado.paraEm = 50000;
    srv.Define(TAtualizacao::CaminhoArquivo, parado);

    QStringList caixas;
    amb.modulo->Ambiente().Respondedor = [&](const uMensagem::Caixa& c) {
        caixas << c.texto;
        return 1;
    };
    TMainForm form(*amb.modulo);
    form.show();
    form.Atualizacao()->TesteConexao = [](const QUrl&) { return TConexao{true, false}; };
    QTest::mouseClick(form.AtualizarButton, Qt::LeftButton);
    // The progress window does not exist until the update opens it, so the pointer is tested
    // before the gauge. A fatal assertion, because the lines below use that window.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form.Odometro() && form.Odometro()->Gauge->Progress() > 0; }, 10000));
    EXPECT_TRUE(form.Odometro()->CancelarButton->isVisible());
    QTest::mouseClick(form.Odometro()->CancelarButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.AtualizarButton->isEnabled(); }, 10000));
    amb.modulo->Ambiente().Respondedor = nullptr;
    EXPECT_FALSE(form.Odometro());
    // The answerer records each box, so an empty list means the cancellation was reported neither
    // as an error nor as a success.
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'|').toStdString();
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
    // The part already downloaded is removed as well.
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
}

} // namespace
