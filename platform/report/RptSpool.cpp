/*
 * Moves a document's finished pages out of memory into a temporary file and reads them back one at
 * a time. SpoolPages must have opened the file before SpoolFinished moves anything. Page numbers
 * run on across both places: spooled pages come first, and index Spooled() is the first page still
 * held in memory. A text set after its page went to the file stays in memory and is laid over the
 * page whenever Page reads it.
 */
#include "RptDocument.h"
#include "RptError.h"
#include "RptWriters.h"
#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>
#include <algorithm>

using namespace Qt::StringLiterals;

// Finished pages, one after the other in a temporary file, and the texts written into them
// after they went there.
class TRptSpool {
public:
    struct Late {
        int page;
        size_t item;
        TRptItem box; // ref and extra: in `lateText`
    };

    QTemporaryFile file{QDir::tempPath() + u"/catalogo-paginas-XXXXXX"_s};
    std::vector<qint64> offsets; // where each page starts
    qint64 end = 0;
    std::vector<Late> late; // by page
    QString lateText;
    TRptPage cache; // the page read last
    int cached = -1;

    [[noreturn]] void Fail() const {
        throw ERptError(u"Não foi possível ler as páginas do relatório em \"%1\"."_s.arg(file.fileName()));
    }
};

TRptDocument::TRptDocument() = default;
TRptDocument::~TRptDocument() = default;

bool TRptDocument::SpoolPages() {
    if (m_spool)
        return true;
    // The spool is kept only once its file is open, so after a failure the document goes on
    // holding its pages in memory.
    auto spool = std::make_unique<TRptSpool>();
    if (!spool->file.open())
        return false;
    m_spool = std::move(spool);
    return true;
}

int TRptDocument::Spooled() const {
    return m_spool ? int(m_spool->offsets.size()) : 0;
}

void TRptDocument::SpoolFinished() {
    // The last page always stays in memory, so with fewer than two there is nothing to move.
    if (!m_spool || Pages.size() < 2)
        return;
    TRptSpool& s = *m_spool;
    // Page may have left the file position inside an earlier page.
    if (!s.file.seek(s.end))
        s.Fail();
    QDataStream out(&s.file);
    out.setVersion(QDataStream::Qt_6_4);
    const auto last = Pages.end() - 1;
    for (auto page = Pages.begin(); page != last; ++page) {
        s.offsets.push_back(s.end);
        RptWritePage(out, *page);
        s.end = s.file.pos();
    }
    if (out.status() != QDataStream::Ok)
        s.Fail();
    Pages.erase(Pages.begin(), last);
}

void TRptDocument::SetLateText(int page, size_t item, const TRptItem& box, QStringView text) {
    if (page >= Spooled()) {
        TRptPage& held = Pages[size_t(page - Spooled())];
        TRptItem& b = held.items[item];
        b = box;
        b.ref = quint32(held.text.size());
        b.extra = quint32(text.size());
        held.text.append(text);
        return;
    }
    TRptSpool& s = *m_spool;
    TRptItem b = box;
    b.ref = quint32(s.lateText.size());
    b.extra = quint32(text.size());
    s.lateText.append(text);
    // Goes in after the entries of the same page, which keeps `late` sorted by page and in call
    // order within one, so the last text set for an item wins.
    const auto at = std::partition_point(s.late.begin(), s.late.end(),
                                         [page](const TRptSpool::Late& l) { return l.page <= page; });
    s.late.insert(at, {page, item, b});
    // The cached copy lacks this text; dropping it makes the next Page call build the page anew.
    if (s.cached == page)
        s.cached = -1;
}

// A reference to a spooled page holds only until another spooled page is read, because they share
// one cache.
const TRptPage& TRptDocument::Page(int index) const {
    if (index >= Spooled())
        return Pages[size_t(index - Spooled())];
    TRptSpool& s = *m_spool;
    if (s.cached == index)
        return s.cache;
    // Cleared first, so a read that fails halfway never passes for a cached page.
    s.cached = -1;
    if (!s.file.seek(s.offsets[size_t(index)]))
        s.Fail();
    QDataStream in(&s.file);
    in.setVersion(QDataStream::Qt_6_4);
    if (!RptReadPage(in, s.cache, *this, s.end - s.offsets[size_t(index)]))
        s.Fail();
    auto l = std::partition_point(s.late.begin(), s.late.end(),
                                  [index](const TRptSpool::Late& x) { return x.page < index; });
    for (; l != s.late.end() && l->page == index; ++l) {
        if (l->item >= s.cache.items.size())
            s.Fail();
        // The text moves from lateText to the end of the page's own: with 40 characters on the
        // page, a box with ref 10 and extra 2 gets ref 40, and characters 10 and 11 of lateText
        // follow there.
        TRptItem& item = s.cache.items[l->item] = l->box;
        item.ref = quint32(s.cache.text.size());
        s.cache.text.append(QStringView(s.lateText).mid(l->box.ref, l->box.extra));
    }
    s.cached = index;
    return s.cache;
}

size_t TRptDocument::MemoryBytes() const {
    size_t n = sizeof(*this) + Pages.capacity() * sizeof(TRptPage);
    // The page structs are already counted in the vector's capacity, so each page adds only what
    // it holds beyond its own size.
    for (const TRptPage& p : Pages)
        n += p.MemoryBytes() - sizeof(TRptPage);
    for (const QImage& img : Images)
        n += size_t(img.sizeInBytes());
    if (m_spool)
        n += sizeof(TRptSpool) + m_spool->offsets.capacity() * sizeof(qint64) +
             m_spool->late.capacity() * sizeof(TRptSpool::Late) + size_t(m_spool->lateText.capacity()) * 2 +
             m_spool->cache.MemoryBytes();
    return n;
}
