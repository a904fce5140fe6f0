#include "uSistemaOperacional.h"

#include "DbError.h"
#include "uArquivos.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Windows-1252 bytes 0x80-0x9F. The five unassigned bytes stand for the C1 controls of the same
// number, so that every byte of an existing file reads back and is written again unchanged.
constexpr char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString De1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        s += (u >= 0x80 && u < 0xA0) ? QChar(k1252[u - 0x80]) : QChar(char16_t(u));
    }
    return s;
}

std::optional<char> Byte1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == u)
            return char(0x80 + i);
    return std::nullopt;
}

// Names the program writes are plain; a character without a byte becomes "?".
QByteArray Para1252(QStringView s) {
    QByteArray b;
    b.reserve(s.size());
    for (QChar c : s)
        b += Byte1252(c).value_or('?');
    return b;
}

// A value goes on its line as it is, unless reading the line back could not give it exactly:
// a line break or other control character, blanks at either end, a pair of enclosing double
// quotes, a character with no Windows-1252 byte, or the escape prefix itself at the start.
// Such a value is written as "%%" followed by its UTF-8 bytes percent-encoded, e.g. " a" as
// "%%%20a". Ordinary values, accented letters included, are stored unchanged.
const QString kPrefixo = u"%%"_s;

bool PrecisaEscape(const QString& v) {
    if (v.startsWith(kPrefixo) || v != v.trimmed())
        return true;
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        return true;
    for (QChar c : v)
        if ((c.unicode() < 0x20 && c != u'\t') || !Byte1252(c))
            return true;
    return false;
}

QString CodificaValor(const QString& v) {
    return PrecisaEscape(v) ? kPrefixo + QString::fromLatin1(v.toUtf8().toPercentEncoding()) : v;
}

// As the platform reads a value: blanks around it and one pair of enclosing double quotes dropped.
QString DecodificaValor(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    if (v.startsWith(kPrefixo))
        return QString::fromUtf8(QByteArray::fromPercentEncoding(v.mid(kPrefixo.size()).toLatin1()));
    return v;
}

// The lines of an INI file; the line break of an existing file is kept.
struct Ini {
    QStringList linhas;
    QString quebra = u"\n"_s;

    static Ini Le(const QString& caminho) {
        Ini a;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return a;
        const QString texto = De1252(f.readAll());
        if (texto.isEmpty())
            return a;
        a.linhas = texto.split(u'\n');
        if (texto.endsWith(u'\n'))
            a.linhas.removeLast();
        for (QString& l : a.linhas)
            if (l.endsWith(u'\r')) {
                l.chop(1);
                a.quebra = u"\r\n"_s;
            }
        return a;
    }

    static std::optional<QString> NomeSecao(const QString& linha) {
        const QString t = linha.trimmed();
        if (!t.startsWith(u'['))
            return std::nullopt;
        const qsizetype fim = t.indexOf(u']');
        return (fim < 0 ? t.mid(1) : t.mid(1, fim - 1)).trimmed();
    }

    static bool MesmoNome(const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }

    // Index of the section's heading line, or -1.
    qsizetype Secao(const QString& secao) const {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (const auto nome = NomeSecao(linhas[i]); nome && MesmoNome(*nome, secao))
                return i;
        return -1;
    }

    // One past the section's last line.
    qsizetype FimSecao(qsizetype inicio) const {
        qsizetype i = inicio + 1;
        while (i < linhas.size() && !NomeSecao(linhas[i]))
            ++i;
        return i;
    }

    // Index of the key's line inside the section, or -1.
    qsizetype Chave(qsizetype inicio, const QString& chave) const {
        for (qsizetype i = inicio + 1, fim = FimSecao(inicio); i < fim; ++i) {
            const qsizetype igual = linhas[i].indexOf(u'=');
            if (igual >= 0 && MesmoNome(linhas[i].left(igual).trimmed(), chave))
                return i;
        }
        return -1;
    }

    QByteArray Bytes() const {
        QByteArray b;
        for (const QString& l : linhas)
            b += Para1252(l) + Para1252(quebra);
        return b;
    }
};

void Grava(const QString& caminho, const QByteArray& bytes, bool soDono) {
    const auto falha = [&] { throw Exception(u"Unable to write to "_s + caminho); };
    if (soDono) {
        // The file holds the proxy password: owner-only from its creation on.
        const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile f(caminho);
        if (!f.exists()) {
            if (!f.open(QIODevice::WriteOnly, dono))
                falha();
            f.close();
        }
        f.setPermissions(dono);
    }
    QSaveFile f(caminho);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        falha();
}

} // namespace

void uSO::Copia(const QString& texto) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(texto);
}

void uSO::AbreDocumento(const QString& documento, const QString& parametros, const QString& pasta) {
    const QUrl url(documento);
    if (url.scheme().size() > 1) { // a web address, mail address, ...; "c:" is not a scheme
        QDesktopServices::openUrl(url);
        return;
    }
    const QFileInfo arquivo(pasta.isEmpty() ? QDir() : QDir(pasta), documento);
    if (arquivo.isFile() && arquivo.isExecutable())
        QProcess::startDetached(arquivo.absoluteFilePath(), QProcess::splitCommand(parametros), pasta);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo.absoluteFilePath()));
}

QString uSO::NomeIni(const uArquivo& pastas) {
    QString nome = QFileInfo(pastas.ArquivoPrograma().toUpper()).fileName();
    if (nome.contains(u".EXE"_s))
        nome.replace(u".EXE"_s, u".ini"_s);
    else
        nome += u".ini"_s;
    return QFileInfo(nome).fileName();
}

QString uSO::ArquivoIni(const uArquivo& pastas, int local) {
    switch (local) {
    case 1:
        return pastas.PastaPrograma() + u"Vormel.ini"_s;
    case 2:
        return uArquivo::IncluiBarra(pastas.PastaWindowsAtual()) + NomeIni(pastas);
    default:
        return pastas.PastaPrograma() + NomeIni(pastas);
    }
}

void uSO::GravaIni(const uArquivo& pastas, int local, const QString& secao, const QString& chave,
                   const QString& valor) {
    const QString caminho = ArquivoIni(pastas, local);
    Ini ini = Ini::Le(caminho);
    const QString linha = chave + u'=' + CodificaValor(valor);
    const qsizetype s = ini.Secao(secao);
    if (s < 0) {
        ini.linhas << u'[' + secao + u']' << linha;
    } else if (const qsizetype c = ini.Chave(s, chave); c >= 0) {
        ini.linhas[c] = linha;
    } else {
        // After the section's last line that is not blank.
        qsizetype pos = ini.FimSecao(s);
        while (pos > s + 1 && ini.linhas[pos - 1].trimmed().isEmpty())
            --pos;
        ini.linhas.insert(pos, linha);
    }
    Grava(caminho, ini.Bytes(), local == 2);
}

QStringList uSO::ArquivosLeitura(const uArquivo& pastas, int local) {
    if (local != 0 || !pastas.PastaDoUsuario())
        return {ArquivoIni(pastas, local)};
    QStringList arquivos{ArquivoIni(pastas, 2), ArquivoIni(pastas, 0)};
    QStringList sistema = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    sistema.removeIf([](const QString& p) { return !QDir::isAbsolutePath(p); }); // XDG: ignored
    if (sistema.isEmpty())
        sistema = {u"/etc/xdg"_s};
    for (const QString& pasta : std::as_const(sistema))
        arquivos << uArquivo::IncluiBarra(pasta) + u"Catalogo/"_s + NomeIni(pastas);
    arquivos << pastas.PastaExecutavel() + NomeIni(pastas);
    arquivos.removeDuplicates();
    return arquivos;
}

QString uSO::LeIni(const uArquivo& pastas, int local, const QString& secao, const QString& chave,
                   const QString& padrao) {
    for (const QString& arquivo : ArquivosLeitura(pastas, local)) {
        const Ini ini = Ini::Le(arquivo);
        const qsizetype s = ini.Secao(secao);
        if (const qsizetype c = s < 0 ? -1 : ini.Chave(s, chave); c >= 0) {
            const QString& l = ini.linhas[c];
            return DecodificaValor(l.mid(l.indexOf(u'=') + 1));
        }
    }
    return padrao;
}
