// The item and dimension sheets' RTF converted by a word processor read as their PDF: the same
// words at the same places, and the same picture of each page.
#include "Folhas.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"

using namespace Qt::StringLiterals;

TEST_F(FolhasTest, RtfReadsInAWordProcessorAsThePdf) {
    Prepara(u"English"_s);
    PesquisaTodos();
    auto item = Abre<TRelVisualizaItemForm>(u"Código QAV"_s);
    PesquisaProduto(u"Brake Disc"_s);
    auto dimensoes = Abre<TRelVisualizaDimensoesForm>(u"1"_s);
    const WriterComparison c = CompareThroughWriter(
        pasta.path(), {{u"item"_s, &Paginas(*item)}, {u"dimensoes"_s, &Paginas(*dimensoes)}});
    if (!c.skipped.isEmpty())
        GTEST_SKIP() << c.skipped.toStdString();
    EXPECT_EQ(c.apart, QStringList());
}
