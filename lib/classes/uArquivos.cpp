#include "uArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
QString g_arquivoPrograma;
QString g_pastaWindows;

QString PastaWindowsPadrao() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) // XDG: a relative value is ignored
        base = QDir::homePath() + u"/.config"_s;
    return base + u"/Catalogo"_s;
}
} // namespace

QString uArquivo::PastaWindowsAtual() {
    QString pasta = g_pastaWindows.isEmpty() ? PastaWindowsPadrao() : g_pastaWindows;
    while (pasta.size() > 1 && (pasta.endsWith(u'/') || pasta.endsWith(u'\\')))
        pasta.chop(1);
    QDir().mkpath(pasta);
    return pasta;
}

QString uArquivo::ArquivoPrograma() {
    if (!g_arquivoPrograma.isEmpty())
        return g_arquivoPrograma;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath();
}

QString uArquivo::PastaPrograma() {
    return IncluiBarra(QFileInfo(ArquivoPrograma()).absolutePath());
}

bool uArquivo::CopiaArquivo(const QString& origem, const QString& destino) {
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly))
        return false;
    QFile para(destino);
    if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 lidos = de.read(buffer, sizeof buffer);
        if (lidos < 0)
            return false;
        if (lidos == 0)
            break;
        if (para.write(buffer, lidos) != lidos)
            return false;
    }
    return para.flush();
}

QString uArquivo::IncluiBarra(const QString& caminho) {
    const QChar barra = caminho.contains(u'/') ? u'/' : u'\\';
    return caminho.endsWith(barra) ? caminho : caminho + barra;
}

void uArquivo::DefineArquivoPrograma(const QString& caminho) {
    g_arquivoPrograma = caminho;
}

void uArquivo::DefinePastaWindows(const QString& pasta) {
    g_pastaWindows = pasta;
}
