// Every picture of the artwork resource loads and draws something.
#include "Artwork.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The picture drawn at its own size, or a null image when it does not load.
QImage Desenha(const QString& caminho) {
    // Formats other than SVG are left to QImage, which gives a null image when it cannot read the
    // file.
    if (!caminho.endsWith(u".svg"_s))
        return QImage(caminho);
    QSvgRenderer svg(caminho);
    if (!svg.isValid() || svg.defaultSize().isEmpty())
        return {};
    // The canvas has twice the default width and height, so a 24x24 drawing gets 48x48 pixels. It
    // starts transparent because the test counts pixels by their alpha.
    QImage img(svg.defaultSize() * 2, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    svg.render(&p);
    return img;
}

class Artwork : public ::testing::TestWithParam<QString> {};

TEST_P(Artwork, LoadsAndDrawsSomething) {
    const QString caminho = GetParam();
    ASSERT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
    const QImage img = Desenha(caminho);
    ASSERT_FALSE(img.isNull()) << caminho.toStdString();
    int pintados = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            pintados += qAlpha(img.pixel(x, y)) > 0;
    // More than a tenth of the pixels must be painted: of 48x48 = 2304, at least 231.
    EXPECT_GT(pintados, img.width() * img.height() / 10) << caminho.toStdString();
}

// GoogleTest accepts only letters, digits and underscores in these names, hence the dot replaced.
// The folder is dropped, so two pictures with the same file name would clash.
INSTANTIATE_TEST_SUITE_P(Recursos, Artwork, ::testing::ValuesIn(artwork::Todas()), [](const auto& caso) {
    QString nome = caso.param.section(u'/', -1);
    nome.replace(u'.', u'_');
    return nome.toStdString();
});

TEST(ArtworkIndex, NamesEveryResourceFile) {
    const QStringList nomeados = artwork::Todas();
    QDirIterator it(u":/artwork"_s, QDir::Files, QDirIterator::Subdirectories);
    int arquivos = 0;
    while (it.hasNext()) {
        const QString f = it.next();
        ++arquivos;
        EXPECT_TRUE(nomeados.contains(f)) << f.toStdString() << " is not named in Artwork.h";
    }
    // The loop proves that each file is named; equal counts then rule out names without a file and
    // names listed twice.
    EXPECT_EQ(arquivos, nomeados.size());
}

// The grids draw picture (column - 1) of their list, so a list must match its grid's columns.
TEST(ArtworkIndex, ListsMatchTheirControls) {
    EXPECT_EQ(artwork::Bandeiras().size(), 3);
    EXPECT_EQ(artwork::TitulosGridCodigo().size(), 6);
    EXPECT_EQ(artwork::TitulosDimensoesGrid().size(), 15);
    for (int p : {0, 1, 2})
        EXPECT_TRUE(artwork::Todas().contains(artwork::DesenhoProduto(p))) << p;
    // -1 and 3 are the first values outside 0 to 2 and must give an empty path.
    EXPECT_TRUE(artwork::DesenhoProduto(-1).isEmpty());
    EXPECT_TRUE(artwork::DesenhoProduto(3).isEmpty());
}

} // namespace
