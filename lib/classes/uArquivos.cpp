/*
 * Works out where the program's files live and copies files. The paths start from the program
 * file, given or detected, whose folder leads to the installed data folder and tools by relative
 * paths fixed at build time. Whether that data folder exists decides between an installed layout,
 * which writes under the user's XDG folders, and one kept beside the executable. Paths are worked
 * out anew on each call, and the folders meant for writing are created on the way.
 */
#include "uArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
QString PastaWindowsPadrao() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as empty, which is not absolute either, so it takes the same
    // fallback.
    if (!QDir::isAbsolutePath(base)) // XDG: a relative value is ignored
        base = QDir::homePath() + u"/.config"_s;
    return base + u"/Catalogo"_s;
}

QString PastaDadosUsuario() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + u"/.local/share"_s;
    return base + u"/Catalogo/"_s;
}

// The installed data folder, found from the executable's folder as the install laid them out.
QString PastaInstalada(const uArquivo& a) {
    // cleanPath resolves any ".." and drops a trailing slash, so one is put back for callers that
    // append file names.
    return QDir::cleanPath(a.PastaExecutavel() + QStringLiteral(CATALOGO_DADOS_INSTALADOS)) + u'/';
}
} // namespace

// Either argument may be empty; the default is then worked out when a path is asked for.
uArquivo::uArquivo(QString arquivoPrograma, QString pastaWindows)
    : m_arquivoPrograma(std::move(arquivoPrograma))
    , m_pastaWindows(std::move(pastaWindows)) {}

QString uArquivo::PastaWindowsAtual() const {
    QString pasta = m_pastaWindows.isEmpty() ? PastaWindowsPadrao() : m_pastaWindows;
    // "/tmp/x//" becomes "/tmp/x", while the length check keeps a bare "/" from becoming empty.
    while (pasta.size() > 1 && (pasta.endsWith(u'/') || pasta.endsWith(u'\\')))
        pasta.chop(1);
    QDir().mkpath(pasta);
    return pasta;
}

// Qt knows the path only once an application object exists. Before that, the kernel's link to the
// running executable is resolved instead.
QString uArquivo::ArquivoPrograma() const {
    if (!m_arquivoPrograma.isEmpty())
        return m_arquivoPrograma;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath();
}

QString uArquivo::PastaExecutavel() const {
    return IncluiBarra(QFileInfo(ArquivoPrograma()).absolutePath());
}

QString uArquivo::PastaDistribuicao() const {
    const QString instalada = PastaInstalada(*this);
    return QFileInfo(instalada).isDir() ? instalada : PastaExecutavel();
}

bool uArquivo::PastaDoUsuario() const {
    // Root may write under /usr: an installed program is known by its data folder, not by rights.
    const QFileInfo propria(PastaExecutavel());
    // The second test catches a program without installed data in a read-only folder; isDir keeps
    // a folder that does not exist from counting as read-only.
    return QFileInfo(PastaInstalada(*this)).isDir() || (propria.isDir() && !propria.isWritable());
}

// A tool beside the executable wins. Otherwise the installed path is returned without checking
// that it exists.
QString uArquivo::Ferramenta(const QString& nome) const {
    const QString aoLado = PastaExecutavel() + nome;
    if (QFileInfo::exists(aoLado))
        return aoLado;
    return QDir::cleanPath(PastaExecutavel() + QStringLiteral(CATALOGO_FERRAMENTAS_INSTALADAS) + u'/' + nome);
}

QString uArquivo::PastaPrograma() const {
    if (!PastaDoUsuario())
        return PastaExecutavel();
    const QString pasta = PastaDadosUsuario();
    QDir().mkpath(pasta);
    return pasta;
}

// The source is opened first, so a missing one leaves `destino` untouched. Once `destino` is open
// it has been truncated, and a failure can leave it partly written.
bool uArquivo::CopiaArquivo(const QString& origem, const QString& destino) {
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly))
        return false;
    QFile para(destino);
    if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // In the kernel where it can (no trip through this process, or a shared extent); where the
    // file systems cannot, through a buffer.
    const qint64 total = de.size();
    qint64 feitos = 0;
    while (feitos < total) {
        // Null offsets make the kernel read and advance both files' own positions, so each round
        // continues where the last one stopped.
        const ssize_t n =
            ::copy_file_range(de.handle(), nullptr, para.handle(), nullptr, size_t(total - feitos), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The buffered loop copies from the start, so it may take over only while nothing has
            // been copied.
            if (feitos > 0)
                return false;
            break;
        }
        feitos += n;
    }
    // An empty source ends here too: 0 of 0 bytes are done.
    if (feitos == total)
        return true;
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
    // QFile may still hold written bytes, so a full disk can show up only at this point.
    return para.flush();
}

// The path's own style decides: "/opt/x" gains a slash, "C:\x" a backslash. A path without any
// slash counts as the second kind.
QString uArquivo::IncluiBarra(const QString& caminho) {
    const QChar barra = caminho.contains(u'/') ? u'/' : u'\\';
    return caminho.endsWith(barra) ? caminho : caminho + barra;
}
