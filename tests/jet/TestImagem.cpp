// Pictures: image files as they are, and the same files inside an Access OLE object.
#include "Imagem.h"
#include "JetTeste.h"
#include "LeitorJet.h"
#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// A 2x1 GIF: one white and one black pixel.
const QByteArray Gif = QByteArray::fromHex("47494638396102000100800000ffffff000000"
                                           "2c00000000020001000002024c0a003b");

// Encodes in memory, so no file is written. The check is an EXPECT because gtest's ASSERT macros
// can't be used in a function that returns a value.
QByteArray Salva(const QImage& img, const char* formato) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buf, formato)) << formato;
    return bytes;
}

QByteArray Le32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
// Length-prefixed name whose count includes the closing zero: "Package" is written as 8, its seven
// letters and a zero byte.
QByteArray Nome(const QByteArray& s) {
    return Le32(quint32(s.size() + 1)) + s + '\0';
}

// An Access OLE object holding a package: the object header, OLE 1.0 head, then the package
// (label, file names, the file's bytes), then a trailing presentation block.
QByteArray Pacote(const QByteArray& arquivo, const QByteArray& nomeArquivo) {
    // The _ba literal takes its length from the literal itself, so the embedded zero counts and
    // rotulo is 8 bytes long.
    const QByteArray rotulo = "Package\0"_ba;
    // The two zero bytes after the signature hold the place of the header's length. The fixed part
    // is 20 bytes, so the two names start at 20 (0x14) and 28 (0x1c), with lengths 8 and 15, as
    // the hex fields say. Changing either name means changing those fields.
    QByteArray cabeca = QByteArray::fromHex("151c") + QByteArray(2, 0) + QByteArray::fromHex("02000000") +
                        QByteArray::fromHex("08000f0014001c00ffffffff") + rotulo + "Package Object\0"_ba;
    // The length is known only once the names are joined on: 20 + 8 + 15 = 43, stored low byte
    // first.
    qToLittleEndian<quint16>(quint16(cabeca.size()), cabeca.data() + 2);
    QByteArray pacote = QByteArray::fromHex("0200") + nomeArquivo + '\0' + "C:\\fotos\\"_ba + nomeArquivo +
                        '\0' + QByteArray::fromHex("00000300") + Nome("C:\\temp\\"_ba + nomeArquivo) +
                        Le32(quint32(arquivo.size())) + arquivo + QByteArray(12, '\x42');
    return cabeca + Le32(0x0501) + Le32(2) + Nome("Package"_ba) + Le32(0) + Le32(0) +
           Le32(quint32(pacote.size())) + pacote + Le32(0x0501) + QByteArray::fromHex("0000000082ad05fe");
}

class Formatos : public testing::TestWithParam<const char*> {
protected:
    QByteArray Imagem() const {
        const QString f = QString::fromLatin1(GetParam());
        // The GIF is a constant because Qt reads this format but doesn't write it.
        if (f == u"GIF"_s)
            return Gif;
        QImage img(37, 23, QImage::Format_RGB32);
        img.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the image is no longer
        // being painted on when it is saved.
        QPainter(&img).fillRect(5, 5, 20, 10, Qt::darkBlue);
        return Salva(img, GetParam());
    }
    QSize Tamanho() const {
        return QString::fromLatin1(GetParam()) == u"GIF"_s ? QSize(2, 1) : QSize(37, 23);
    }
};

TEST_P(Formatos, AnImageBlobIsUsedAsItIs) {
    const QByteArray img = Imagem();
    EXPECT_EQ(jet::ExtraiImagem(img), img);
    EXPECT_EQ(jet::ImagemDoBlob(img).size(), Tamanho());
}

TEST_P(Formatos, AnOlePackageIsUnwrappedToTheImageInside) {
    const QByteArray img = Imagem();
    const QByteArray ole = Pacote(img, "foto."_ba + QByteArray(GetParam()).toLower());
    // Equality to the byte means that the 12 filler bytes and the trailing block after the file
    // must be left out.
    EXPECT_EQ(jet::ExtraiImagem(ole), img);
    EXPECT_EQ(jet::ImagemDoBlob(ole).size(), Tamanho());
}

TEST_P(Formatos, AnImageCutShortInsideThePackageGivesNothing) {
    const QByteArray img = Imagem();
    // The package's size field holds the shortened length, so only the image itself is incomplete.
    // The GIF has 35 bytes, fewer than the 64 cut, so its package holds an empty file.
    const QByteArray ole = Pacote(img.left(img.size() - 64), "foto.img"_ba);
    EXPECT_TRUE(jet::ExtraiImagem(ole).isEmpty());
    EXPECT_TRUE(jet::ImagemDoBlob(ole).isNull());
}

INSTANTIATE_TEST_SUITE_P(Pictures, Formatos, testing::Values("BMP", "PNG", "JPEG", "GIF"));

TEST(Imagem, NoImageGivesEmptyBytesAndANullImage) {
    // In order: no bytes, text with "BM" away from its start, a well-formed package whose file is
    // no picture, and an object that ends after its signature.
    for (const QByteArray& blob : {QByteArray(), "texto qualquer, BM sem cabeçalho"_ba,
                                   Pacote("MZ\x90\0"_ba, "a.exe"_ba), QByteArray::fromHex("151c")})
        EXPECT_TRUE(jet::ExtraiImagem(blob).isEmpty()) << blob.toHex().toStdString();
    EXPECT_TRUE(jet::ImagemDoBlob({}).isNull());
}

// The photos of the shared Jet 3 file are OLE objects of a paint program holding a bitmap.
TEST(Imagem, OlePhotosOfTheSharedFileDecode) {
    const QString origem = jetteste::Arquivo(u"nwind.mdb"_s);
    if (origem.isEmpty())
        GTEST_SKIP() << jetteste::SemDados();
    std::string erro;
    auto leitor = jet::LeitorJet::Abre(origem.toStdString(), &erro);
    ASSERT_TRUE(leitor) << erro;
    size_t tabela = 0;
    while (tabela < leitor->Tabelas().size() && leitor->Tabelas()[tabela].nome != "Employees")
        ++tabela;
    // The search stops at size() when no table matches, so this must hold before tabela is used as
    // an index.
    ASSERT_LT(tabela, leitor->Tabelas().size());
    const int foto =
        int(std::find_if(leitor->Tabelas()[tabela].colunas.begin(), leitor->Tabelas()[tabela].colunas.end(),
                         [](const jet::Coluna& c) { return c.nome == "Photo"; }) -
            leitor->Tabelas()[tabela].colunas.begin());
    std::vector<QImage> fotos;
    ASSERT_TRUE(leitor->LeLinhas(
        tabela,
        [&](std::span<const jet::Valor> v) {
            const QByteArray blob(v[size_t(foto)].bytes.data(), qsizetype(v[size_t(foto)].bytes.size()));
            EXPECT_TRUE(blob.startsWith("\x15\x1c"_ba)) << "an OLE object";
            fotos.push_back(jet::ImagemDoBlob(blob));
            return true;
        },
        &erro))
        << erro;
    ASSERT_EQ(fotos.size(), 9u);
    EXPECT_EQ(fotos[0].size(), QSize(192, 223));
    for (const QImage& f : fotos) {
        EXPECT_FALSE(f.isNull());
        EXPECT_GT(f.width(), 100);
    }
    // A photo, not a blank: many distinct colours.
    std::set<QRgb> cores;
    // Every third pixel both ways samples 64 x 75 points of the 192 x 223 photo.
    for (int y = 0; y < fotos[0].height(); y += 3)
        for (int x = 0; x < fotos[0].width(); x += 3)
            cores.insert(fotos[0].pixel(x, y));
    EXPECT_GT(cores.size(), 4u);
}

} // namespace
