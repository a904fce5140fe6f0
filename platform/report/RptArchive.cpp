#include "RptDevices.h"
#include "RptError.h"
#include "RptWriters.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <limits>
#include <zlib.h>

using namespace Qt::StringLiterals;

// Layout: magic, version (quint32), SHA-256 of the body, the body compressed with qCompress.
// It is written and read a slice at a time; an opened archive's pages go to the document's
// spool, so an archive of any length keeps about one page in memory, as a generated report does.
namespace {

const QByteArray kMagic = "CATRPT\r\n"_ba; // \r\n shows a file mangled by a text-mode copy
constexpr quint32 kVersion = 1;
constexpr int kHashSize = 32;

// Told after each page written; false stops the writing.
bool WriteBody(QDataStream& s, const TRptDocument& doc, const TRptProgress& progress = {}) {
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
    for (int p = 0; p < doc.PageCount(); ++p) {
        RptWritePage(s, doc.Page(p));
        if (progress && !progress(p + 1, doc.PageCount()))
            return false;
    }
    return true;
}

// Deflates what is written into `file` a slice at a time.
class TDeflate final : public QIODevice {
public:
    explicit TDeflate(QIODevice& file)
        : m_file(file) {
        m_ok = deflateInit(&m_z, 6) == Z_OK;
        open(QIODevice::WriteOnly);
    }
    ~TDeflate() override { deflateEnd(&m_z); }
    TDeflate(const TDeflate&) = delete;
    TDeflate& operator=(const TDeflate&) = delete;

    bool isSequential() const override { return true; }
    bool Finish() { return Deflate(Z_FINISH); }
    qint64 Unpacked() const { return qint64(m_z.total_in); } // once finished

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Gathered first: a stream writes a few bytes at a time.
    qint64 writeData(const char* data, qint64 n) override {
        m_pending.append(data, n);
        return m_pending.size() < kSlice || Deflate(Z_NO_FLUSH) ? n : -1;
    }

private:
    static constexpr qsizetype kSlice = 1 << 16;

    bool Deflate(int flush) {
        m_z.next_in = reinterpret_cast<Bytef*>(m_pending.data());
        m_z.avail_in = uInt(m_pending.size());
        int rc = Z_OK;
        do {
            m_z.next_out = reinterpret_cast<Bytef*>(m_out.data());
            m_z.avail_out = uInt(m_out.size());
            rc = deflate(&m_z, flush);
            const qsizetype n = m_out.size() - qsizetype(m_z.avail_out);
            m_ok = m_ok && rc != Z_STREAM_ERROR && m_file.write(m_out.constData(), n) == n;
        } while (m_ok && (m_z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END)));
        m_pending.clear();
        return m_ok;
    }

    QIODevice& m_file;
    z_stream m_z{};
    QByteArray m_pending;
    QByteArray m_out{kSlice, Qt::Uninitialized};
    bool m_ok = false;
};

[[noreturn]] void Damaged(const QString& path) {
    throw ERptError(u"O arquivo de relatório \"%1\" está danificado."_s.arg(path));
}

// The body inflated as it is read, never beyond the size its heading gives, so that an archive
// of any length is read through a small buffer.
class TInflate final : public QIODevice {
public:
    TInflate(QIODevice& packed, qint64 size)
        : m_packed(packed)
        , m_size(size) {
        m_ok = inflateInit(&m_z) == Z_OK;
        open(QIODevice::ReadOnly);
    }
    ~TInflate() override { inflateEnd(&m_z); }
    TInflate(const TInflate&) = delete;
    TInflate& operator=(const TInflate&) = delete;

    bool isSequential() const override { return true; }
    // Bytes of the body not yet read (QIODevice's own buffer counts as unread).
    qint64 Left() const { return m_size - m_given + QIODevice::bytesAvailable(); }
    // Every byte read, and the stream ends there with nothing after it in the file.
    bool Finish() {
        char extra = 0;
        return Left() == 0 && Inflate(&extra, 1) == 0 && m_end && m_z.avail_in == 0 && m_packed.atEnd();
    }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = Inflate(data, std::min(max, m_size - m_given));
        m_given += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Inflate(char* data, qint64 max) {
        m_z.next_out = reinterpret_cast<Bytef*>(data);
        m_z.avail_out = uInt(std::min<qint64>(max, 1 << 30));
        while (m_ok && !m_end && m_z.avail_out > 0) {
            if (m_z.avail_in == 0) {
                m_in = m_packed.read(1 << 16);
                if (m_in.isEmpty())
                    break; // cut short: the reader meets the end of its data
                m_z.next_in = reinterpret_cast<Bytef*>(m_in.data());
                m_z.avail_in = uInt(m_in.size());
            }
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            m_end = rc == Z_STREAM_END;
            m_ok = rc == Z_OK || m_end; // with input and room, no progress means damage
        }
        return reinterpret_cast<char*>(m_z.next_out) - data;
    }

    QIODevice& m_packed;
    const qint64 m_size;
    qint64 m_given = 0;
    z_stream m_z{};
    QByteArray m_in;
    bool m_ok = false, m_end = false;
};

} // namespace

void RptWritePage(QDataStream& s, const TRptPage& page) {
    s << page.text << quint32(page.items.size());
    for (const TRptItem& i : page.items)
        s << i.x << i.y << i.w << i.h << i.color << i.extra << i.ref << i.style << quint8(i.kind)
          << quint8(i.align);
}

bool RptReadPage(QDataStream& s, TRptPage& page, const TRptDocument& doc, qint64 left) {
    quint32 n = 0;
    s >> page.text >> n;
    if (s.status() != QDataStream::Ok || qint64(n) * 32 > left)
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

bool RptWriteArchive(const TRptDocument& doc, const QString& path, const TRptProgress& progress) {
    const auto fail = [&] { throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(path)); };
    // Packed into a temporary file first: the heading holds the body's length and hash.
    QTemporaryFile packed(QDir::tempPath() + u"/catalogo-arquivo-XXXXXX"_s);
    if (!packed.open())
        fail();
    TDeflate body(packed);
    QDataStream s(&body);
    s.setVersion(QDataStream::Qt_6_4);
    if (!WriteBody(s, doc, progress))
        return false; // no file is written
    if (s.status() != QDataStream::Ok || !body.Finish() || !packed.flush())
        fail();
    if (body.Unpacked() > std::numeric_limits<quint32>::max())
        throw ERptError(u"O relatório é grande demais para um arquivo de relatório."_s);
    // The packed body as qCompress makes it: the length unpacked, then the zlib stream.
    QByteArray length;
    QDataStream(&length, QIODevice::WriteOnly) << quint32(body.Unpacked());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(length);
    if (!packed.seek(0))
        fail();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail();
    file.write(kMagic);
    QDataStream(&file) << kVersion;
    // The hash goes in once the body has been copied, which is when it is known.
    const qint64 lugarHash = file.pos();
    file.write(QByteArray(hash.hashLength(QCryptographicHash::Sha256), '\0'));
    file.write(length);
    for (QByteArray slice; !(slice = packed.read(1 << 16)).isEmpty();) {
        hash.addData(slice);
        if (file.write(slice) != slice.size())
            fail();
    }
    if (!packed.atEnd() || !file.seek(lugarHash) ||
        file.write(hash.result()) != hash.hashLength(QCryptographicHash::Sha256) || !file.commit())
        fail();
    return true;
}

struct TRptArchiveReader::State {
    QString path;
    QFile file;
    std::unique_ptr<TInflate> body;
    QDataStream s;
    std::shared_ptr<TRptDocument> doc = std::make_shared<TRptDocument>();
    quint32 left = 0; // pages still to read
    bool done = false;

    [[noreturn]] void Damaged() const { ::Damaged(path); }
    // A count can never exceed the bytes left: a damaged count must not allocate gigabytes.
    quint32 Count(qint64 minBytes) {
        quint32 n = 0;
        s >> n;
        if (s.status() != QDataStream::Ok || qint64(n) * minBytes > body->Left())
            Damaged();
        return n;
    }
};

TRptArchiveReader::TRptArchiveReader(const QString& path)
    : m(std::make_unique<State>()) {
    m->path = path;
    QFile& file = m->file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ERptError(u"Não foi possível abrir o arquivo de relatório \"%1\"."_s.arg(path));
    const QByteArray head = file.read(kMagic.size() + 4 + kHashSize);
    if (!head.startsWith(kMagic) || head.size() < kMagic.size() + 4 + kHashSize)
        throw ERptError(u"O arquivo \"%1\" não é um arquivo de relatório."_s.arg(path));
    QDataStream version(head.mid(kMagic.size(), 4));
    quint32 v = 0;
    version >> v;
    if (v != kVersion)
        throw ERptError(
            u"O arquivo de relatório \"%1\" é da versão %2; esta versão do programa lê a versão %3."_s.arg(
                path, QString::number(v), QString::number(kVersion)));
    // The hash first, over the file as it lies, so that what is read next is what was written.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || hash.result() != head.right(kHashSize) || !file.seek(head.size()))
        m->Damaged();
    // The packed body: its length unpacked (as qCompress writes it), then one zlib stream.
    QDataStream packed(&file);
    quint32 size = 0;
    packed >> size;
    if (packed.status() != QDataStream::Ok)
        m->Damaged();
    m->body = std::make_unique<TInflate>(file, size);
    QDataStream& s = m->s;
    s.setDevice(m->body.get());
    s.setVersion(QDataStream::Qt_6_4);
    TRptDocument& doc = *m->doc;
    doc.SpoolPages(); // without a temporary file the pages stay in memory
    s >> doc.DocumentName >> doc.PaperName >> doc.PageSizeMm >> doc.Landscape;
    for (quint32 n = m->Count(15); n > 0; --n) {
        TRptFontSpec& f = doc.Fonts.emplace_back();
        s >> f.family >> f.size >> f.bold >> f.italic >> f.underline;
    }
    for (quint32 n = m->Count(4); n > 0; --n) {
        QByteArray png;
        s >> png;
        QImage image = QImage::fromData(png, "PNG");
        if (image.isNull())
            m->Damaged();
        doc.Images.push_back(std::move(image));
    }
    m->left = m->Count(8);
}

TRptArchiveReader::~TRptArchiveReader() = default;

bool TRptArchiveReader::Step(qint64 pages) {
    TRptDocument& doc = *m->doc;
    for (; m->left > 0 && pages > 0; --m->left, --pages) {
        if (!RptReadPage(m->s, doc.Pages.emplace_back(), doc, m->body->Left()))
            m->Damaged();
        doc.SpoolFinished(); // as a generated report's pages
    }
    if (m->left == 0 && !m->done) {
        if (m->s.status() != QDataStream::Ok || !m->body->Finish())
            m->Damaged();
        m->done = true;
    }
    return m->done;
}

bool TRptArchiveReader::Done() const {
    return m->done;
}

int TRptArchiveReader::PagesReady() const {
    return m->doc->PageCount();
}

const std::shared_ptr<TRptDocument>& TRptArchiveReader::Document() const {
    return m->doc;
}

std::shared_ptr<TRptDocument> RptReadArchive(const QString& path) {
    TRptArchiveReader reader(path);
    reader.Step(std::numeric_limits<qint64>::max());
    return reader.Document();
}
