/*
 * Runs a private cupsd for a test and collects the PDF files its queue writes. The constructor
 * goes through checks, folders, settings, the daemon and the queue in that order and stops at the
 * first failure with the reason in m_erro, so a caller has to look at Erro() before printing. Jobs
 * then pass through the spool into the folder saida, which Impressos() watches while it asks
 * lpstat for waiting jobs. The destructor stops the daemon and removes the settings file kept
 * outside the temporary folder.
 */
#include "FilaPdf.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPpd = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;

bool Grava(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

} // namespace

QString FilaPdf::Comando(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // A failure and a silent success both return an empty text; only m_erro tells them apart,
    // which is why the constructor tests it after creating the queue.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_erro = programa + u" falhou: "_s + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

FilaPdf::FilaPdf() {
    for (const QString& f : {u"/usr/sbin/cupsd"_s, u"/usr/sbin/lpadmin"_s, u"/usr/bin/lpstat"_s,
                             u"/usr/lib/cups/backend/cups-pdf"_s, kPpd})
        if (!QFileInfo::exists(f)) {
            m_erro = f + u" is missing (cups, printer-driver-cups-pdf)"_s;
            return;
        }
    // The backend runs as root only under a cupsd of root, and reads its settings from /etc/cups.
    if (geteuid() != 0) {
        m_erro = u"needs root: cups-pdf runs as root under a cupsd of root"_s;
        return;
    }
    const QDir d(m_pasta.path());
    for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "saida"})
        d.mkpath(QString::fromLatin1(sub));
    // Filters run as the lp user: they must reach the spool and the output folder.
    QFile::setPermissions(d.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    // Qt's flags take one hexadecimal digit each for owner, user, group and other; 7 is read,
    // write and execute.
    for (const char* sub : {"spool/tmp", "saida"})
        QFile::setPermissions(d.filePath(QString::fromLatin1(sub)), QFileDevice::Permissions(0x7777));
    const QByteArray raiz = d.path().toLocal8Bit();
    const QByteArray acesso = "Order allow,deny\nAllow all\n";
    const bool gravou =
        Grava(d.filePath(u"etc/cupsd.conf"_s), "Listen " + raiz +
                                                   "/cups.sock\nBrowsing Off\nWebInterface No\n"
                                                   "DefaultAuthType None\nLogLevel info\n<Location />\n" +
                                                   acesso + "</Location>\n<Location /admin>\n" + acesso +
                                                   "</Location>\n<Policy default>\n<Limit All>\n" + acesso +
                                                   "</Limit>\n</Policy>\n") &&
        Grava(d.filePath(u"etc/cups-files.conf"_s),
              "ServerRoot " + raiz + "/etc\nRequestRoot " + raiz + "/spool\nTempDir " + raiz +
                  "/spool/tmp\nCacheDir " + raiz + "/cache\nStateDir " + raiz + "/state\nErrorLog " + raiz +
                  "/log/error_log\nAccessLog " + raiz + "/log/access_log\nPageLog " + raiz +
                  "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\n");
    if (!gravou) {
        m_erro = u"cannot write cupsd's settings in "_s + d.path();
        return;
    }
    // The random end of the folder's name keeps instances apart: a folder tests-Ab12Cd gives
    // catalogo-teste-Ab12Cd. The same name goes into the settings file and the queue's cups-pdf:/
    // address, and the backend finds its settings by it.
    const QString instancia = u"catalogo-teste-%1"_s.arg(QFileInfo(d.path()).fileName().section(u'-', -1));
    m_ajustes = u"/etc/cups/cups-pdf-%1.conf"_s.arg(instancia);
    if (!Grava(m_ajustes, "Out " + raiz + "/saida\nAnonDirName " + raiz + "/saida\nSpool " + raiz +
                              "/spool/pdf\nLog " + raiz + "/log\nGrp root\nLabel 2\n")) {
        m_erro = u"cannot write "_s + m_ajustes;
        m_ajustes.clear();
        return;
    }
    // The queue makes the copies itself (gs drops a PostScript copy count) and keeps the texts
    // as text on their way through PostScript.
    QFile ppd(kPpd);
    ppd.open(QIODevice::ReadOnly);
    if (!Grava(d.filePath(u"fila.ppd"_s),
               ppd.readAll().replace("*PSVersion:", "*cupsManualCopies: True\n*PSVersion:"))) {
        m_erro = u"cannot write the queue's PPD"_s;
        return;
    }
    // -f keeps cupsd in the foreground, so m_pid stays the daemon's own process; if it forked
    // away, the destructor would signal a process that is gone.
    if (!QProcess::startDetached(u"/usr/sbin/cupsd"_s,
                                 {u"-f"_s, u"-c"_s, d.filePath(u"etc/cupsd.conf"_s), u"-s"_s,
                                  d.filePath(u"etc/cups-files.conf"_s)},
                                 {}, &m_pid)) {
        m_erro = u"cupsd did not start"_s;
        return;
    }
    QElapsedTimer t;
    t.start();
    // lpadmin needs the socket. If it does not appear within 10 s, lpadmin fails and its message
    // ends up in m_erro.
    while (!QFileInfo::exists(d.filePath(u"cups.sock"_s)) && t.elapsed() < 10000)
        QThread::msleep(50);
    const QString servidor = Servidor();
    // -E has to follow -p: there it enables the queue and lets it accept jobs, while before it
    // would ask for encryption.
    Comando(u"/usr/sbin/lpadmin"_s,
            {u"-h"_s, servidor, u"-p"_s, u"Catalogo"_s, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + instancia,
             u"-P"_s, d.filePath(u"fila.ppd"_s), u"-o"_s, u"pdftops-renderer-default=pdftocairo"_s});
    if (m_erro.isEmpty())
        Comando(u"/usr/sbin/lpadmin"_s, {u"-h"_s, servidor, u"-d"_s, u"Catalogo"_s});
}

FilaPdf::~FilaPdf() {
    if (m_pid > 0) {
        // cupsd writes its state as it stops: the folder goes only after it has.
        ::kill(pid_t(m_pid), SIGTERM);
        QElapsedTimer t;
        t.start();
        // Signal 0 only asks whether the process exists; a detached process is no child of this
        // one, so it cannot be waited for.
        while (::kill(pid_t(m_pid), 0) == 0 && t.elapsed() < 10000)
            QThread::msleep(20);
    }
    if (!m_ajustes.isEmpty())
        QFile::remove(m_ajustes);
}

QString FilaPdf::Servidor() const {
    return QDir(m_pasta.path()).filePath(u"cups.sock"_s);
}

QStringList FilaPdf::Impressos() {
    const QDir saida(QDir(m_pasta.path()).filePath(u"saida"_s));
    QElapsedTimer t;
    t.start();
    QStringList novos;
    while (t.elapsed() < 60000) {
        // Done when no job is left and a new file came.
        const bool ocioso = Comando(u"/usr/bin/lpstat"_s, {u"-h"_s, Servidor(), u"-o"_s}).trimmed().isEmpty();
        // The jobs are asked for before the folder is listed: a job that ends in between is seen
        // in the next round, whereas the other order could miss its file.
        novos.clear();
        for (const QString& f : saida.entryList({u"*.pdf"_s}, QDir::Files, QDir::Name))
            if (!m_vistos.contains(f))
                novos << f;
        if (ocioso && !novos.isEmpty())
            break;
        QThread::msleep(100);
    }
    EXPECT_FALSE(novos.isEmpty()) << "the queue wrote nothing";
    // Bare names, as the listing gives them; the folder is added only after this, or the next call
    // would not recognise them.
    m_vistos << novos;
    for (QString& f : novos)
        f = saida.filePath(f);
    return novos;
}
