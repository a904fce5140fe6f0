// Printing through the print dialog, as the print button does, on a real CUPS queue: the PDF the
// queue writes has the exported PDF's pages and texts, for every page and for a page range in
// two copies.
#include "FilaPdf.h"
#include "ReportFixture.h"
#include "RptDevices.h"
#include "RptPrintDialog.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

extern FilaPdf* g_fila;

namespace {

// The words of each page, in reading order.
QStringList Paginas(const QString& pdf) {
    QStringList paginas;
    const QStringList textos = RunTool(u"pdftotext"_s, {pdf, u"-"_s}).split(u'\f');
    for (qsizetype i = 0; i + 1 < textos.size(); ++i) // the text ends with a form feed
        paginas << textos[i].simplified();
    return paginas;
}

struct CasoFila {
    std::string nome;
    int de = 0, ate = 0; // 0: every page
    QString intervalos;  // typed as pages ("1,3"), when not empty
    int copias = 1;
    std::vector<int> paginas; // of the exported PDF (0-based), in any order
};
void PrintTo(const CasoFila& c, std::ostream* os) {
    *os << c.nome;
}

class Fila : public testing::TestWithParam<CasoFila> {};

TEST_P(Fila, PrintDialogPrintsOnARealQueueWhatThePdfExportWrites) {
    if (!g_fila->Erro().isEmpty())
        GTEST_SKIP() << g_fila->Erro().toStdString();
    const CasoFila& c = GetParam();
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 50);
    fx.AddGroup(u"BETA"_s, 50);
    fx.AddGroup(u"GAMA"_s, 10);
    const auto doc = fx.Generate();
    ASSERT_EQ(doc->PageCount(), 3);
    QTemporaryDir pasta;
    const QString exportado = pasta.filePath(u"r.pdf"_s);
    RptExportPdf(*doc, exportado);
    const QStringList paginas = Paginas(exportado);
    ASSERT_EQ(paginas.size(), 3);

    // The user picks the range and the copies and presses "Print".
    QString impressora;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        impressora = d->findChild<QComboBox*>(u"printers"_s)->currentText();
        if (c.de > 0) {
            d->findChild<QRadioButton*>(u"printRange"_s)->setChecked(true);
            d->findChild<QSpinBox*>(u"from"_s)->setValue(c.de);
            d->findChild<QSpinBox*>(u"to"_s)->setValue(c.ate);
        }
        if (!c.intervalos.isEmpty()) {
            d->findChild<QRadioButton*>(u"pagesRadioButton"_s)->setChecked(true);
            d->findChild<QLineEdit*>(u"pagesLineEdit"_s)->setText(c.intervalos);
        }
        d->findChild<QSpinBox*>(u"copies"_s)->setValue(c.copias);
        d->accept();
    });
    ASSERT_TRUE(RptPrintWithDialog(*doc, nullptr));
    EXPECT_EQ(impressora, u"Catalogo"_s);

    const QStringList impressos = g_fila->Impressos();
    ASSERT_EQ(impressos.size(), 1);
    if (const QString ver = qEnvironmentVariable("CATALOGO_FILA"); !ver.isEmpty()) // to look at it
        QFile::copy(impressos[0], ver + u'/' + QString::fromStdString(c.nome) + u".pdf"_s);
    QStringList obtidas = Paginas(impressos[0]), esperadas;
    for (int p : c.paginas)
        esperadas << paginas[p];
    // Copies come collated or page by page, as the queue likes.
    std::ranges::sort(obtidas);
    std::ranges::sort(esperadas);
    EXPECT_EQ(obtidas, esperadas);
    EXPECT_EQ(PdfPageCount(impressos[0]), int(c.paginas.size()));
}

INSTANTIATE_TEST_SUITE_P(Impressao, Fila,
                         testing::Values(CasoFila{"TodasAsPaginas", 0, 0, {}, 1, {0, 1, 2}},
                                         CasoFila{"Paginas2a3EmDuasCopias", 2, 3, {}, 2, {1, 2, 1, 2}},
                                         CasoFila{"Paginas1e3", 0, 0, u"1,3"_s, 1, {0, 2}}),
                         [](const auto& i) { return i.param.nome; });

} // namespace
