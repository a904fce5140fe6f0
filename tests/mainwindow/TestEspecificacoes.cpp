// The item sheet as the main window opens it: rows, values in the interface language, the
// equivalence grids, closing by Escape and "Voltar", the main window's geometry and state.
#include "Especificacoes.h"
#include "Janela.h"
#include "uMensagens.h"
#include "uTopDBGrid.h"
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Drives the sheet through the main window's own controls, so a test has to call Abre before
// AbreFicha. What the sheet shows must be checked inside `olha`, while it is open.
class FichaTest : public JanelaTest {
protected:
    // Opens the sheet for `item` from the application page, runs `olha` on it while it is shown,
    // then closes it with `fecha`; answers whether it closed by that.
    bool AbreFicha(const QString& montadora, int linha, const std::function<void(TEspecificacoesForm&)>& olha,
                   const std::function<void(TEspecificacoesForm&)>& fecha) {
        // The order matters: choosing the manufacturer on the application page fills the grid, and
        // only then is there a row to select. `linha` counts from zero over the grid's rows.
        form->ConsultaPageControl->setCurrentIndex(3);
        Escolhe(form->MontadoraCombo, montadora);
        form->GridCodigo->setCurrentIndex(form->GridCodigo->model()->index(linha, 0));
        bool fechou = false;
        bool aberta = false;
        // Connected before the click below, because the signal comes during that call.
        QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
            aberta = true;
            auto* ficha = qobject_cast<TEspecificacoesForm*>(j);
            // The zero timer puts the checks off until the sheet's event loop runs, when it is on
            // screen. `ficha` is copied because it belongs to the outer lambda, which has returned
            // by then; the other locals live on in AbreFicha, which is still waiting in the click.
            QTimer::singleShot(0, j, [&, ficha] {
                olha(*ficha);
                fecha(*ficha);
                fechou = !ficha->isVisible();
                // Rejecting a sheet that `fecha` left open lets the click return, so the test
                // fails instead of hanging. The answer stays false, since it was taken before
                // this.
                if (!fechou)
                    ficha->reject();
            });
        });
        form->AcoesTabControlClick(1);
        EXPECT_TRUE(aberta);
        return fechou;
    }
    // Gives each visible row as label, blank and value, so an empty value leaves a trailing blank,
    // as in "Produto: ". It also checks that a label and its value are shown or hidden together.
    static QStringList Visiveis(const TEspecificacoesForm& f) {
        QStringList r;
        for (const auto& l : f.LinhasPropriedades()) {
            EXPECT_EQ(l.rotulo->isVisible(), l.valor->isVisible()) << l.campo.toStdString();
            if (l.rotulo->isVisible())
                r << l.rotulo->text() + u' ' + l.valor->text();
        }
        return r;
    }
    static void Escape(TEspecificacoesForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }
};

// Only the values follow the interface language: "Brake Disc" and "Vented" stand beside labels
// that remain Portuguese.
TEST_F(FichaTest, DiscoEmInglesComEquivalencias) {
    // The English interface writes its numbers with a point, whatever locale was set before.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Abre(u"English"_s);
    QStringList antes;
    const bool fechou = AbreFicha(
        u"Fiat"_s, 2,
        [&](TEspecificacoesForm& f) {
            // Kept to compare after closing: opening and leaving the sheet must not change the
            // rows found in the main window.
            antes = Resultado();
            EXPECT_EQ(antes.size(), 4);
            EXPECT_EQ(f.Parametro, u"D100"_s);
            EXPECT_EQ(f.CodigoDBText->text(), u"D100"_s);
            EXPECT_EQ(
                Visiveis(f),
                (QStringList{u"Produto: Brake Disc"_s, u"Tipo: Vented"_s, u"Diâmetro externo (A) : 256"_s,
                             u"Altura total (B) : 45.3"_s, u"Diamêtro Furo Piloto (C) : 58.1"_s,
                             u"Diamêtro Furo Piloto 2 (C) : 60.25"_s, u"Nº de furos (E) : 4"_s,
                             u"Espessura mínima (TH Min) : 20.5"_s, u"Espessura pista (TH) : 22"_s}));
            EXPECT_EQ(f.ComponentesMemo->toPlainText(), u"Parafusos de fixação"_s);
            EXPECT_FALSE(f.ImagemDBImage->pixmap().isNull());
            EXPECT_EQ(Linhas(f.EquivalenciasQuery, {u"descricao"_s, u"numero"_s}),
                      (QStringList{u"Alfa Freios|AF-10"_s, u"Beta Peças|B-77"_s}));
            EXPECT_EQ(Linhas(f.NumeroQuery, {u"descricao"_s, u"codigo"_s}),
                      (QStringList{u"Fiat|FI-7001"_s, u"Ford|FO-1001"_s}));
            // The queries were checked above; this reads the grid's model, to see that the same
            // rows reach the screen.
            const QAbstractItemModel* m = f.EquivalenciasGrid->model();
            ASSERT_EQ(m->rowCount(), 2);
            EXPECT_EQ(m->index(1, 0).data().toString(), u"Beta Peças"_s);
            EXPECT_EQ(m->index(1, 1).data().toString(), u"B-77"_s);
            EXPECT_EQ(f.MontadorasCombo->model()->index(0, 1).data().toString(), u"FI-7001"_s);
            EXPECT_EQ(f.windowTitle(), u"QAV - Catálogo de produtos [Especificações do produto]"_s);
            EXPECT_EQ(f.geometry(), form->geometry());
        },
        &FichaTest::Escape);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Resultado(), antes);
    form.reset();
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST_F(FichaTest, TamborFechaPeloVoltar) {
    Abre();
    const bool fechou = AbreFicha(
        u"Fiat"_s, 3,
        [&](TEspecificacoesForm& f) {
            // The drum's fields in sheet order; the disc's ESPMIN and ESPPISTA must be missing.
            QStringList campos;
            for (const auto& l : f.LinhasPropriedades())
                if (l.rotulo->isVisible())
                    campos << l.campo;
            EXPECT_EQ(campos, (QStringList{u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s,
                                           u"DIAMCENTRAL"_s, u"DIAMCENTRAL2"_s, u"DIAMMAXIMO"_s,
                                           u"QTDFUROS"_s, u"DIAMINTERNO"_s, u"LARGURAPISTA"_s}));
            // Hidden rows take no room: the visible ones stack without gaps.
            int topo = -1;
            for (const auto& l : f.LinhasPropriedades())
                if (l.rotulo->isVisible()) {
                    // A negative value means no visible row has been met yet, so the first one has
                    // nothing to be compared with. After that each label must start exactly one
                    // label height below the one before.
                    if (topo >= 0) {
                        EXPECT_EQ(l.rotulo->y(), topo + l.rotulo->height()) << l.campo.toStdString();
                    }
                    topo = l.rotulo->y();
                }
            EXPECT_EQ(f.FecharLabel->text(), u"Voltar"_s);
        },
        [](TEspecificacoesForm& f) { QTest::mouseClick(f.FecharLabel, Qt::LeftButton); });
    EXPECT_TRUE(fechou);
}

TEST_F(FichaTest, AbreMaximizadaComAJanelaPrincipal) {
    Abre();
    form->showMaximized();
    // The window system may apply the maximized state later, so the sheet is opened only once the
    // main window reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized(); }));
    bool maximizada = false;
    AbreFicha(
        u"Ford"_s, 2, [&](TEspecificacoesForm& f) { maximizada = f.isMaximized(); }, &FichaTest::Escape);
    EXPECT_TRUE(maximizada);
}

TEST_F(FichaTest, DuploCliqueNoRodapeMostraOTamanhoDaFigura) {
    Abre();
    QStringList caixas;
    // Takes the message boxes in place of the user: each text is recorded and 1 is given as the
    // answer.
    cat.modulo->Ambiente().Respondedor = [&](const uMensagem::Caixa& c) {
        caixas << c.texto;
        return 1;
    };
    QSize figura;
    AbreFicha(
        u"Fiat"_s, 3,
        [&](TEspecificacoesForm& f) {
            // Read while the sheet is open, to be compared with the messages after it has closed.
            figura = f.ImagemDBImage->size();
            QTest::mouseDClick(f.BaseBottomPanel, Qt::LeftButton, {}, {5, 5});
        },
        &FichaTest::Escape);
    // The responder refers to the local list, while the data module outlives the test body, so it
    // is removed before the list goes.
    cat.modulo->Ambiente().Respondedor = nullptr;
    // Two boxes are expected, the width first and then the height.
    EXPECT_EQ(caixas, (QStringList{QString::number(figura.width()), QString::number(figura.height())}));
    EXPECT_EQ(figura.height(), 140);
}

TEST_F(FichaTest, LeituraQueFalhaAvisaEmPortuguesEMostraAsLinhasDoCubo) {
    Abre();
    // The pictures' table goes from under the open catalogue as the sheet opens: the item's read
    // fails in the engine.
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&] {
        // A second connection to the same file drops the table behind the data module's back. This
        // slot was connected before the one in AbreFicha, and Qt calls slots in connection order,
        // so the table is gone before the checks are queued.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(cat.Caminho(u"catalogo.mdb").toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "drop table imagens", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    });
    QList<uMensagem::Caixa> caixas;
    cat.modulo->Ambiente().Respondedor = [&](const uMensagem::Caixa& c) {
        caixas << c;
        return 1;
    };
    QStringList visiveis;
    QString codigo;
    AbreFicha(
        u"Fiat"_s, 2,
        [&](TEspecificacoesForm& f) {
            // The warning may come after the sheet is shown, so the rows are read only once it has
            // arrived.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !caixas.isEmpty(); }));
            visiveis = Visiveis(f);
            codigo = f.CodigoDBText->text();
        },
        &FichaTest::Escape);
    cat.modulo->Ambiente().Respondedor = nullptr;
    // Fatal, because the lines below index the first box.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, u"Atenção"_s);
    EXPECT_TRUE(caixas[0].texto.startsWith(u"Não foi possível ler"_s)) << caixas[0].texto.toStdString();
    // The user's message must not carry the table name, which the engine's own error text would
    // bring along.
    EXPECT_FALSE(caixas[0].texto.contains(u"imagens"_s)) << caixas[0].texto.toStdString();
    EXPECT_EQ(codigo, u"D100"_s);
    // With no item read, the sheet falls back to the hub's seven rows, all with empty values,
    // while the code still shows the item asked for.
    EXPECT_EQ(visiveis, (QStringList{u"Produto: "_s, u"Tipo: "_s, u"Diâmetro externo (A) : "_s,
                                     u"Altura total (B) : "_s, u"Diamêtro Furo Piloto (C) : "_s,
                                     u"Diamêtro Furo Piloto 2 (C) : "_s, u"Nº de furos (E) : "_s}));
}

} // namespace
