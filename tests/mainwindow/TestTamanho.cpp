// The main window on the smallest screen it is made for: at 800 x 600, and at its minimum size,
// every control of every page lies wholly inside the window and its labels show their texts, in
// each language. With CATALOGO_CAPTURAS set to a folder, the pages are also saved there as PNG.
#include "Janela.h"
#include "uCheckCombo.h"
#include "uTopDBGrid.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool Controle(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const TuEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const TCheckListEdit*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const TuTopDBGrid*>(w) || qobject_cast<const TAbasAcoes*>(w);
}

// The controls shown that do not lie wholly inside each of their parents up to the window, and
// the labels too narrow for their text.
QStringList Cortados(QWidget* janela) {
    QStringList r;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!Controle(w) || !w->isVisibleTo(janela) || w->size().isEmpty() || w->isWindow())
            continue;
        // Parts of a composite control are the control's business.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<TCheckListEdit*>(w->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            (w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())))
            continue;
        QRect area = w->rect();
        for (QWidget* p = w; p != janela; p = p->parentWidget()) {
            area.translate(p->pos());
            if (!p->parentWidget()->rect().contains(area)) {
                r << w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className()) + u")fora"_s;
                break;
            }
        }
        if (auto* l = qobject_cast<QLabel*>(w);
            l && !l->text().isEmpty() && l->pixmap().isNull() && l->sizeHint().width() > l->width())
            r << w->objectName() + u":\""_s + l->text() + u"\" estreito"_s;
    }
    return r;
}

class TamanhoTest : public JanelaTest, public testing::WithParamInterface<const char*> {};

TEST_P(TamanhoTest, TudoDentroEm800x600ENoMinimo) {
    const QString lingua = QString::fromUtf8(GetParam());
    Abre(lingua);
    EXPECT_LE(form->minimumSize().width(), 790);
    EXPECT_LE(form->minimumSize().height(), 580);
    const QString capturas = qEnvironmentVariable("CATALOGO_CAPTURAS");
    for (const QSize tamanho : {QSize(800, 600), form->minimumSize(), QSize(1024, 768)}) {
        form->resize(tamanho);
        for (int p = 0; p < form->ConsultaPageControl->count(); ++p) {
            form->ConsultaPageControl->setCurrentIndex(p);
            QApplication::processEvents();
            EXPECT_EQ(Cortados(form.get()), QStringList())
                << lingua.toStdString() << " " << tamanho.width() << "x" << tamanho.height() << " page " << p;
            if (!capturas.isEmpty())
                form->grab().save(QDir(capturas).filePath(u"%1-%2x%3-%4.png"_s.arg(lingua.left(2))
                                                              .arg(tamanho.width())
                                                              .arg(tamanho.height())
                                                              .arg(p)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Linguas, TamanhoTest, testing::Values("Português", "English", "Español"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "pt" : i.index == 1 ? "en" : "es");
                         });

} // namespace

namespace {

// The columns whose heading (drawn after its icon) or one of whose values is wider than the
// column, with the text that does not fit.
QStringList Estreitas(const TuTopDBGrid* g) {
    QStringList r;
    const QAbstractItemModel* m = g->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (g->isColumnHidden(c) || c + 1 == g->uColunaResize() || g->columnWidth(c) <= 2)
            continue;
        QStringList textos{g->Titulo(c).trimmed()};
        for (int l = 0; l < m->rowCount(); ++l)
            textos << m->index(l, c).data().toString();
        for (const QString& t : textos) {
            const QFontMetrics& fm =
                t == textos.front() ? g->horizontalHeader()->fontMetrics() : g->fontMetrics();
            const int margem = t == textos.front() ? g->EspacoTitulo + 4 : 4;
            if (fm.horizontalAdvance(t) + margem > g->columnWidth(c))
                r << u"%1:\"%2\""_s.arg(c).arg(t);
        }
    }
    return r;
}

TEST_P(TamanhoTest, ColunasMostramSeusTextos) {
    const QString lingua = QString::fromUtf8(GetParam());
    Abre(lingua);
    form->resize(800, 600);
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"TODAS"_s);
    ASSERT_FALSE(Resultado().isEmpty());
    EXPECT_EQ(Estreitas(form->GridCodigo), QStringList()) << lingua.toStdString();
    form->ConsultaPageControl->setCurrentIndex(4);
    for (int produto = 0; produto < form->ProdutoCombo->count(); ++produto) {
        Escolhe(form->ProdutoCombo, form->ProdutoCombo->itemText(produto));
        EXPECT_EQ(Estreitas(form->DimensoesGrid), QStringList()) << lingua.toStdString() << " " << produto;
    }
}

TEST_F(JanelaTest, CodigoDoItemFicaAVistaAoRolarAsDimensoes) {
    Abre();
    form->resize(800, 600);
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Tambor de Freio"_s);
    TuTopDBGrid* g = form->DimensoesGrid;
    ASSERT_EQ(g->model()->rowCount(), 1);
    QApplication::processEvents();
    QScrollBar* lado = g->horizontalScrollBar();
    ASSERT_GT(lado->maximum(), 0) << "the grid must be narrower than its columns";
    lado->setValue(lado->maximum());
    QApplication::processEvents();
    // The grid's own first column has scrolled away; the fixed part still shows the code, with
    // its heading, at the grid's left edge.
    EXPECT_LT(g->visualRect(g->model()->index(0, 0)).right(), 0);
    auto* fixas = g->findChild<QTableView*>(u"ColunasFixas"_s);
    ASSERT_NE(fixas, nullptr);
    EXPECT_TRUE(fixas->isVisible());
    EXPECT_LE(fixas->x(), g->frameWidth() + 1);
    EXPECT_EQ(fixas->width(), g->columnWidth(0));
    const QModelIndex celula = fixas->indexAt(QPoint(4, fixas->rowViewportPosition(0) + 2));
    EXPECT_EQ(celula.data().toString(), u"T200"_s);
    EXPECT_EQ(fixas->model()->headerData(0, Qt::Horizontal).toString().trimmed(), u"Código"_s);
    if (const QString capturas = qEnvironmentVariable("CATALOGO_CAPTURAS"); !capturas.isEmpty())
        form->grab().save(QDir(capturas).filePath(u"dimensoes-rolada.png"_s));
    // A double click on the fixed part opens the sheet as on the grid.
    QStringList abertas;
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
        abertas << j->Parametro;
        QTimer::singleShot(0, j, &QDialog::reject);
    });
    const QPoint ponto(4, fixas->rowViewportPosition(0) + 2);
    QTest::mouseClick(fixas->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(fixas->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(abertas, QStringList{u"T200"_s});
}

} // namespace
