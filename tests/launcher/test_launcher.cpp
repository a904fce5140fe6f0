// Registro copied into a folder beside a stand-in Catalogo that leaves a marker file.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool EsperaArquivo(const QString& caminho) {
    // The catalogue is started detached: wait for it to leave its mark.
    QDeadlineTimer prazo(10000);
    while (!QFileInfo::exists(caminho) && !prazo.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(caminho);
}

void InstalaRegistro(const QString& pasta) {
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString destino = pasta + u"/Registro"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(REGISTRO_EXE), destino));
}

void InstalaCatalogo(const QString& pasta) {
    // Writes its own folder and arguments into "iniciado" beside it.
    QFile script(pasta + u"/Catalogo"_s);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nd=$(dirname \"$0\")\necho \"$d|$#\" > \"$d/iniciado.tmp\"\n"
                 "mv \"$d/iniciado.tmp\" \"$d/iniciado\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

int RodaRegistro(const QString& pasta, const QString& pastaAtual) {
    QProcess p;
    p.setWorkingDirectory(pastaAtual);
    p.start(pasta + u"/Registro"_s, {});
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class LauncherTest : public ::testing::TestWithParam<QString> {};

TEST_P(LauncherTest, StartsTheCatalogueFromItsOwnFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString pasta = tmp.filePath(GetParam());
    InstalaRegistro(pasta);
    InstalaCatalogo(pasta);
    // Started from elsewhere: the catalogue is found beside the launcher, not in the current folder.
    ASSERT_EQ(RodaRegistro(pasta, tmp.path()), 0);
    ASSERT_TRUE(EsperaArquivo(pasta + u"/iniciado"_s));
    QFile marca(pasta + u"/iniciado"_s);
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(marca.readAll()).trimmed(), QFileInfo(pasta).canonicalFilePath() + u"|0"_s);
    // Nothing is installed beside it.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pastas, LauncherTest,
                         ::testing::Values(u"catalogo"_s, u"Programas QAV/Catalogo"_s, u"CATALOGO"_s));

TEST(Launcher, EndsQuietlyWhenTheCatalogueIsMissing) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    InstalaRegistro(tmp.path());
    EXPECT_EQ(RodaRegistro(tmp.path(), tmp.path()), 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
