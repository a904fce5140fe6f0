#include "RptGenerator.h"
#include "RptError.h"

using namespace Qt::StringLiterals;

void TRptBlock::Clear() {
    items.clear();
    frames.clear();
    vars.clear();
    text.clear(); // keeps the allocation for the next row
    height = 0;
}

void TRptBlock::AddText(const TRptItem& box, QStringView value) {
    TRptItem& item = items.emplace_back(box);
    item.kind = TRptKind::Text;
    item.ref = quint32(text.size());
    item.extra = quint32(value.size());
    text.append(value.utf16(), size_t(value.size()));
}

TRptGenerator::TRptGenerator(TRptReport& report, std::shared_ptr<TRptDocument> doc, const TRptStream* stream)
    : m_report(report)
    , m_doc(std::move(doc))
    , m_stream(stream)
    , m_pipeline(report.Pipeline)
    , m_measure(*m_doc) {}

int TRptGenerator::FieldIndex(const QString& name) const {
    const int index = m_pipeline ? m_pipeline->FieldIndex(name) : -1;
    if (index < 0)
        throw ERptError(u"Campo \"%1\" não encontrado nos dados do relatório."_s.arg(name));
    return index;
}

int TRptGenerator::FontIndex(const TRptFont& font) {
    return m_doc->FontIndex(
        {RptInstalledFamily(font.Name), font.Size, font.Bold, font.Italic, font.Underline});
}

int TRptGenerator::ImageIndex(const QImage& image) {
    const auto it = m_pictures.constFind(image.cacheKey());
    if (it != m_pictures.cend())
        return *it;
    m_doc->Images.push_back(image);
    return m_pictures[image.cacheKey()] = int(m_doc->Images.size() - 1);
}

int TRptGenerator::ImageFromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return -1;
    // Rows showing the same picture share one copy.
    const auto it = m_blobImages.constFind(bytes);
    if (it != m_blobImages.cend())
        return *it;
    QImage image = QImage::fromData(bytes);
    int index = -1;
    if (!image.isNull()) {
        m_doc->Images.push_back(std::move(image));
        index = int(m_doc->Images.size() - 1);
    }
    m_blobImages.insert(bytes, index);
    return index;
}

void TRptGenerator::FitText(TRptItem& item, const TRptTextElement& e, QStringView text) {
    if (!e.AutoSize)
        return;
    const qint32 w = RptUm(m_measure.Width(item.style, text));
    if (e.Alignment == TRptAlign::Right)
        item.x += item.w - w;
    else if (e.Alignment == TRptAlign::Center)
        item.x += (item.w - w) / 2;
    item.w = w;
}

void TRptGenerator::BuildBlock(const TRptBand& band, TRptBlock& block) {
    block.Clear();
    block.height = RptUm(band.Height);
    for (const auto& e : band.Elements())
        if (e->Visible)
            e->Print(*this, block);
    if (band.Grows)
        for (const TRptItem& item : block.items)
            block.height = std::max(block.height, item.y + item.h);
}

void TRptGenerator::AddBlock(const TRptBlock& block) {
    if (m_keepDepth > 0)
        m_buffer.push_back(block);
    else
        Place(block);
}

void TRptGenerator::Emit(const TRptBlock& block, qint32 from, qint32 to, qint32 top) {
    TRptPage& page = m_doc->Pages.back();
    const qint32 shift = top - from;
    // A band landing whole passes its texts over in one piece: they are in its items' order.
    const bool whole = from == 0 && to == std::numeric_limits<qint32>::max() &&
                       std::ranges::none_of(block.items, [](const TRptItem& i) { return i.y < 0; });
    const auto base = quint32(page.text.size());
    if (whole)
        page.text.append(QStringView(block.text));
    for (const TRptItem& src : block.items) {
        if (src.y < from || src.y >= to)
            continue;
        TRptItem& item = page.items.emplace_back(src);
        item.y += shift;
        if (item.kind != TRptKind::Text)
            continue;
        if (whole) {
            item.ref += base;
        } else {
            item.ref = quint32(page.text.size());
            page.text.append(QStringView(block.text).mid(src.ref, src.extra));
        }
    }
    // Frame lines and shapes span the part of the band on this page.
    const qint32 segment = std::min(to, block.height) - from;
    for (const TRptItem& src : block.frames) {
        TRptItem& item = page.items.emplace_back(src);
        const qint32 above = from == 0 ? src.y : 0;
        item.y = top + above;
        item.h = std::max(0, segment - above - (to >= block.height ? src.h : 0));
    }
    for (const TRptBlock::Var& v : block.vars) {
        if (v.box.y < from || v.box.y >= to)
            continue;
        TRptItem box = v.box;
        box.y += shift;
        if (v.var->VarType == TRptVarType::PageNo || (m_stream && m_stream->pageCount > 0)) {
            const QString text = VarText(*v.var, m_pageNo);
            FitText(box, *v.var, text);
            page.AddText(box, text);
        } else {
            box.ref = quint32(page.text.size());
            box.extra = 0;
            m_deferred.push_back({m_pageNo - 1, page.items.size(), box, v.var});
            if (!m_stream)
                page.items.push_back(box);
        }
    }
}

void TRptGenerator::Place(const TRptBlock& block) {
    if (block.height <= 0 && block.items.empty())
        return;
    if (m_y + block.height > m_bodyBottom && m_y > m_bodyTop)
        NewPage();
    qint32 from = 0;
    while (m_y + (block.height - from) > m_bodyBottom) {
        // Taller than the page: cut above the first item that would straddle the bottom.
        const qint32 limit = from + (m_bodyBottom - m_y);
        qint32 cut = limit;
        for (bool moved = true; moved;) {
            moved = false;
            for (const TRptItem& item : block.items)
                if (item.y >= from && item.y < cut && item.y + item.h > cut) {
                    cut = item.y;
                    moved = true;
                }
        }
        if (cut <= from)
            cut = limit; // a single item taller than the page prints where it starts
        if (cut <= from)
            break;
        Emit(block, from, cut, m_y);
        NewPage();
        from = cut;
    }
    Emit(block, from, std::numeric_limits<qint32>::max(), m_y);
    m_y += block.height - from;
}

void TRptGenerator::FinishPage() {
    if (m_doc->Pages.empty() || !m_report.Footer.Prints())
        return;
    BuildBlock(m_report.Footer, m_pageBlock);
    Emit(m_pageBlock, 0, std::numeric_limits<qint32>::max(), m_footerTop);
}

void TRptGenerator::HandOn() {
    if (!m_stream || m_doc->Pages.empty())
        return;
    TRptPage& page = m_doc->Pages.back();
    m_stream->page(*m_doc, page);
    page.items.clear(); // the room stays for the next page
    page.text.clear();
}

void TRptGenerator::NewPage() {
    FinishPage();
    ++m_pageNo;
    if (m_stream && !m_doc->Pages.empty()) {
        HandOn();
    } else if (TRptPage& page = m_doc->Pages.emplace_back(); m_doc->Pages.size() > 1) {
        // Pages of a listing look alike: room for what the last one held and an eighth more,
        // for longer rows and for the page counts written in at the end, saves growing every page.
        const TRptPage& last = m_doc->Pages.end()[-2];
        page.items.reserve(last.items.size() + last.items.size() / 8);
        page.text.reserve(last.text.size() + last.text.size() / 8);
    } else {
        page.items.reserve(64);
    }
    if (m_report.OnPage && !m_stream)
        m_report.OnPage(m_pageNo);
    m_y = m_marginTop;
    if (m_report.Header.Prints()) {
        BuildBlock(m_report.Header, m_pageBlock);
        Emit(m_pageBlock, 0, std::numeric_limits<qint32>::max(), m_y);
        m_y += m_pageBlock.height;
    }
    m_bodyTop = m_y;
}

void TRptGenerator::Flush() {
    qint64 total = 0;
    for (const TRptBlock& b : m_buffer)
        total += b.height;
    // Move the group to a fresh page when it fits there but not in what is left here.
    if (m_y + total > m_bodyBottom && m_y > m_bodyTop && total <= m_bodyBottom - m_bodyTop)
        NewPage();
    for (const TRptBlock& b : m_buffer)
        Place(b);
    m_buffer.clear();
}

void TRptGenerator::OpenGroups(size_t level) {
    const auto& groups = m_report.Groups();
    for (size_t i = level; i < groups.size(); ++i) {
        if (groups[i]->KeepTogether)
            ++m_keepDepth;
        if (groups[i]->Header.Prints()) {
            BuildBlock(groups[i]->Header, m_block);
            AddBlock(m_block);
        }
    }
}

void TRptGenerator::CloseGroups(size_t level) {
    const auto& groups = m_report.Groups();
    for (size_t i = groups.size(); i-- > level;) {
        if (groups[i]->Footer.Prints()) {
            BuildBlock(groups[i]->Footer, m_block);
            AddBlock(m_block);
        }
        if (groups[i]->KeepTogether && --m_keepDepth == 0)
            Flush();
    }
}

QString TRptGenerator::VarText(const TRptSystemVariable& var, int page) const {
    return var.Handled(
        var.Value(m_printed, page, m_stream && m_stream->pageCount > 0 ? m_stream->pageCount : m_pageNo));
}

void TRptGenerator::ResolveDeferred() {
    if (m_stream) {
        if (m_deferred.empty() || !m_stream->late)
            return;
        TRptPage late;
        for (Deferred& d : m_deferred) {
            const QString text = VarText(*d.var, d.page + 1);
            FitText(d.box, *d.var, text);
            late.AddText(d.box, text);
        }
        m_deferred.clear();
        m_stream->late(*m_doc, late);
        return;
    }
    for (const Deferred& d : m_deferred) {
        TRptPage& page = m_doc->Pages[size_t(d.page)];
        TRptItem& item = page.items[d.item];
        const QString text = VarText(*d.var, d.page + 1);
        FitText(item, *d.var, text);
        item.ref = quint32(page.text.size());
        item.extra = quint32(text.size());
        page.text.append(text);
    }
    m_deferred.clear();
}

std::shared_ptr<TRptDocument> TRptGenerator::Run() {
    const TRptPageSetup& setup = m_report.PageSetup;
    m_doc->DocumentName = setup.DocumentName;
    m_doc->PaperName = setup.PaperName;
    m_doc->PageSizeMm = setup.PageSizeMm();
    m_doc->Landscape = setup.Orientation == TRptOrientation::Landscape;
    m_printed = m_report.PrintDateTime.isValid() ? m_report.PrintDateTime : QDateTime::currentDateTime();
    m_marginLeft = RptUm(setup.MarginLeft);
    m_marginTop = RptUm(setup.MarginTop);
    const qint32 pageBottom = RptUm(m_doc->PageSizeMm.height() - setup.MarginBottom);
    m_footerTop = pageBottom - (m_report.Footer.Prints() ? RptUm(m_report.Footer.Height) : 0);
    m_bodyBottom = m_footerTop;

    struct PipelineRun { // End() runs however generation leaves
        TRptPipeline* p;
        ~PipelineRun() {
            if (p)
                p->End();
        }
    } run{m_pipeline};
    if (m_pipeline)
        m_pipeline->Begin();

    if (m_pipeline)
        m_pipeline->First();
    // A stream writes a file and leaves the report's watchers (the preview) alone.
    const bool notify = !m_stream;
    if (!m_pipeline || m_pipeline->Eof()) {
        if (notify && m_report.OnNoData)
            m_report.OnNoData();
        m_doc->Pages.emplace_back();
        m_pageNo = 1;
        HandOn();
        if (notify && m_report.OnEndFirstPass)
            m_report.OnEndFirstPass();
        if (notify && m_report.OnAfterPrint)
            m_report.OnAfterPrint();
        return m_doc;
    }

    // Fields are looked up only when there are rows: a closed query has none to look up.
    std::vector<TRptBand*> bands{&m_report.Header, &m_report.Detail, &m_report.Footer};
    const auto& groups = m_report.Groups();
    std::vector<int> breakFields;
    for (const auto& g : groups) {
        bands.push_back(&g->Header);
        bands.push_back(&g->Footer);
        breakFields.push_back(FieldIndex(g->BreakField));
    }
    for (TRptBand* band : bands)
        for (const auto& e : band->Elements())
            e->Prepare(*this);

    NewPage();
    std::vector<QString> keys(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        keys[i] = m_pipeline->FieldText(breakFields[i]);
    OpenGroups(0);
    for (;;) {
        if (m_report.Detail.Prints()) {
            BuildBlock(m_report.Detail, m_block);
            AddBlock(m_block);
        }
        m_pipeline->Next();
        const bool end = m_pipeline->Eof(); // still on the last row
        size_t level = end ? 0 : groups.size();
        for (size_t i = 0; !end && i < groups.size(); ++i) {
            QString key = m_pipeline->FieldText(breakFields[i]);
            if (level > i && key != keys[i])
                level = i;
            keys[i] = std::move(key);
        }
        // Footers print with the last row of the groups they close.
        const bool footers = std::any_of(groups.begin() + ptrdiff_t(level), groups.end(),
                                         [](const auto& g) { return g->Footer.Prints(); });
        if (footers && !end)
            m_pipeline->Prior();
        CloseGroups(level);
        if (end)
            break;
        if (footers)
            m_pipeline->Next();
        OpenGroups(level);
    }
    FinishPage();
    HandOn();
    if (notify && m_report.OnEndFirstPass)
        m_report.OnEndFirstPass();
    ResolveDeferred();
    if (notify && m_report.OnAfterPrint)
        m_report.OnAfterPrint();
    return m_doc;
}
