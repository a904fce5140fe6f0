#include "RptDevices.h"
#include "RptError.h"
#include "RptWriters.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

// Layout: magic, version (quint32), SHA-256 of the body, the body compressed with qCompress.
namespace {

const QByteArray kMagic = "CATRPT\r\n"_ba; // \r\n shows a file mangled by a text-mode copy
constexpr quint32 kVersion = 1;
constexpr int kHashSize = 32;

void WriteBody(QDataStream& s, const TRptDocument& doc) {
    s << doc.DocumentName << doc.PaperName << doc.PageSizeMm << doc.Landscape;
    s << quint32(doc.Fonts.size());
    for (const TRptFontSpec& f : doc.Fonts)
        s << f.family << f.size << f.bold << f.italic << f.underline;
    s << quint32(doc.Images.size());
    for (const QImage& image : doc.Images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        s << png;
    }
    s << quint32(doc.PageCount());
    for (int p = 0; p < doc.PageCount(); ++p)
        RptWritePage(s, doc.Page(p));
}

[[noreturn]] void Damaged(const QString& path) {
    throw ERptError(u"O arquivo de relatório \"%1\" está danificado."_s.arg(path));
}

std::shared_ptr<TRptDocument> ReadBody(QDataStream& s, const QString& path, qint64 size) {
    auto doc = std::make_shared<TRptDocument>();
    // A count can never exceed the bytes left: a damaged count must not allocate gigabytes.
    const auto count = [&](qint64 minBytes) {
        quint32 n = 0;
        s >> n;
        if (s.status() != QDataStream::Ok || qint64(n) * minBytes > size - s.device()->pos())
            Damaged(path);
        return n;
    };
    s >> doc->DocumentName >> doc->PaperName >> doc->PageSizeMm >> doc->Landscape;
    for (quint32 n = count(15); n > 0; --n) {
        TRptFontSpec& f = doc->Fonts.emplace_back();
        s >> f.family >> f.size >> f.bold >> f.italic >> f.underline;
    }
    for (quint32 n = count(4); n > 0; --n) {
        QByteArray png;
        s >> png;
        QImage image = QImage::fromData(png, "PNG");
        if (image.isNull())
            Damaged(path);
        doc->Images.push_back(std::move(image));
    }
    doc->Pages.resize(count(8));
    for (TRptPage& page : doc->Pages)
        if (!RptReadPage(s, page, *doc, size))
            Damaged(path);
    if (s.status() != QDataStream::Ok || !s.atEnd())
        Damaged(path);
    return doc;
}

} // namespace

void RptWritePage(QDataStream& s, const TRptPage& page) {
    s << page.text << quint32(page.items.size());
    for (const TRptItem& i : page.items)
        s << i.x << i.y << i.w << i.h << i.color << i.extra << i.ref << i.style << quint8(i.kind)
          << quint8(i.align);
}

bool RptReadPage(QDataStream& s, TRptPage& page, const TRptDocument& doc, qint64 size) {
    quint32 n = 0;
    s >> page.text >> n;
    if (s.status() != QDataStream::Ok || qint64(n) * 32 > size - s.device()->pos())
        return false;
    page.items.resize(n);
    for (TRptItem& i : page.items) {
        quint8 kind = 0, align = 0;
        s >> i.x >> i.y >> i.w >> i.h >> i.color >> i.extra >> i.ref >> i.style >> kind >> align;
        i.kind = TRptKind(kind);
        i.align = TRptAlign(align);
        const bool ok = kind <= quint8(TRptKind::Image) && align <= quint8(TRptAlign::Center) &&
                        (i.kind != TRptKind::Text ||
                         (i.style < doc.Fonts.size() && qint64(i.ref) + i.extra <= page.text.size())) &&
                        (i.kind != TRptKind::Image || i.ref < doc.Images.size());
        if (!ok)
            return false;
    }
    return s.status() == QDataStream::Ok;
}

void RptWriteArchive(const TRptDocument& doc, const QString& path) {
    QByteArray body;
    {
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        QDataStream s(&buffer);
        s.setVersion(QDataStream::Qt_6_4);
        WriteBody(s, doc);
    }
    const QByteArray packed = qCompress(body, 6);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(path));
    QDataStream head(&file);
    head.writeRawData(kMagic.constData(), int(kMagic.size()));
    head << kVersion;
    file.write(QCryptographicHash::hash(packed, QCryptographicHash::Sha256));
    file.write(packed);
    if (!file.commit())
        throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(path));
}

std::shared_ptr<TRptDocument> RptReadArchive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ERptError(u"Não foi possível abrir o arquivo de relatório \"%1\"."_s.arg(path));
    const QByteArray all = file.readAll();
    if (!all.startsWith(kMagic) || all.size() < kMagic.size() + 4 + kHashSize)
        throw ERptError(u"O arquivo \"%1\" não é um arquivo de relatório."_s.arg(path));
    QDataStream head(all.mid(kMagic.size(), 4));
    quint32 version = 0;
    head >> version;
    if (version != kVersion)
        throw ERptError(
            u"O arquivo de relatório \"%1\" é da versão %2; esta versão do programa lê a versão %3."_s.arg(
                path, QString::number(version), QString::number(kVersion)));
    const qsizetype bodyAt = kMagic.size() + 4 + kHashSize;
    const QByteArray packed = all.mid(bodyAt);
    if (QCryptographicHash::hash(packed, QCryptographicHash::Sha256) != all.mid(kMagic.size() + 4, kHashSize))
        Damaged(path);
    QByteArray body = qUncompress(packed);
    if (body.isEmpty())
        Damaged(path);
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    s.setVersion(QDataStream::Qt_6_4);
    return ReadBody(s, path, body.size());
}
