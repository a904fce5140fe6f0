/*
 * Lays a report out from its pipeline's rows. Step starts the run and calls Row for each row;
 * BuildBlock has a band's elements print into a block, AddBlock places that block or holds it back
 * for a group kept together, and Place splits it over pages while Emit copies the pieces. m_y is
 * the next free position on the page, measured against m_bodyTop and m_bodyBottom in micrometres.
 * Page counts known only at the end wait in m_deferred until Finish. With a stream, a single page
 * object is handed on and reused.
 */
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
    // Bytes that fail to decode are remembered as -1 too, so later rows do not try them again.
    m_blobImages.insert(bytes, index);
    return index;
}

void TRptGenerator::FitText(TRptItem& item, const TRptTextElement& e, QStringView text) {
    if (!e.AutoSize)
        return;
    // The box shrinks or widens around the edge its alignment fixes: x 10000 and w 30000 with a
    // 12000 wide text give x 28000 aligned right and 19000 centred.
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
    // Only items stretch the band; frames take their size from the resulting height in Emit.
    if (band.Grows)
        for (const TRptItem& item : block.items)
            block.height = std::max(block.height, item.y + item.h);
}

void TRptGenerator::AddBlock(const TRptBlock& block) {
    if (m_keepDepth == 0 || m_keepBroken) {
        Place(block);
        return;
    }
    // Copied, because the caller refills m_block for the next band.
    m_buffer.push_back(block);
    m_bufferHeight += block.height;
    // A group taller than a page cannot be kept together anyway: holding its rows back until
    // it ends would only cost memory and keep the pages from coming out.
    if (m_bufferHeight > m_bodyBottom - m_bodyTop) {
        Flush();
        // Stays set until the outermost kept group closes, so the remaining rows skip the buffer.
        m_keepBroken = true;
    }
}

// Copies the part of a block from `from` up to but not including `to` (band coordinates) onto the
// current page at `top`. An item belongs to the part that holds its upper edge. With from 120000
// and top 20000, an item at 130000 lands at 30000.
void TRptGenerator::Emit(const TRptBlock& block, qint32 from, qint32 to, qint32 top) {
    TRptPage& page = m_doc->Pages.back();
    const qint32 shift = top - from;
    // A band landing whole passes its texts over in one piece: they are in its items' order.
    const bool whole = from == 0 && to == std::numeric_limits<qint32>::max() &&
                       std::ranges::none_of(block.items, [](const TRptItem& i) { return i.y < 0; });
    // Taken before the append, since the items' offsets count from the start of the block's own
    // text.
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
        // The gap above applies on the first part and the gap below on the last: a 30000 high band
        // cut at 20000 with gaps of 1000 gives heights 19000 and 9000.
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
            // The index is noted before the push, so it names the empty placeholder that
            // SetLateText fills later; a stream gets no placeholder, as its page is gone by then.
            m_deferred.push_back({m_pageNo - 1, page.items.size(), box, v.var});
            if (!m_stream)
                page.items.push_back(box);
        }
    }
}

void TRptGenerator::Place(const TRptBlock& block) {
    if (block.height <= 0 && block.items.empty())
        return;
    // A band already at the top of the body gains nothing from another page, so it stays and is
    // cut below.
    if (m_y + block.height > m_bodyBottom && m_y > m_bodyTop)
        NewPage();
    qint32 from = 0;
    while (m_y + (block.height - from) > m_bodyBottom) {
        // Taller than the page: cut above the first item that would straddle the bottom.
        const qint32 limit = from + (m_bodyBottom - m_y);
        qint32 cut = limit;
        // Raising the cut to clear one item may make it cross another that began higher, so the
        // search repeats until none moves it. With a limit of 260000, an item at 255000 and 10000
        // high moves the cut to 255000.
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
        // No room between m_y and the bottom: leave the loop, which could not advance, and print
        // the rest in one piece.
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
    // Uses its own block: NewPage can run inside Place while that is still reading m_block.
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
    // Before the number goes up, so the footer prints the number of the page it ends.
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
    m_doc->SpoolFinished(); // the page before is done but for its page counts
    if (m_report.OnPage && !m_stream)
        m_report.OnPage(m_pageNo);
    m_y = m_marginTop;
    if (m_report.Header.Prints()) {
        BuildBlock(m_report.Header, m_pageBlock);
        Emit(m_pageBlock, 0, std::numeric_limits<qint32>::max(), m_y);
        m_y += m_pageBlock.height;
    }
    // Set below the header, so a page holding just its header counts as empty for Place and Flush.
    m_bodyTop = m_y;
}

void TRptGenerator::Flush() {
    // Move the group to a fresh page when it fits there but not in what is left here.
    if (m_y + m_bufferHeight > m_bodyBottom && m_y > m_bodyTop && m_bufferHeight <= m_bodyBottom - m_bodyTop)
        NewPage();
    for (const TRptBlock& b : m_buffer)
        Place(b);
    m_buffer.clear();
    m_bufferHeight = 0;
}

void TRptGenerator::OpenGroups(size_t level) {
    const auto& groups = m_report.Groups();
    for (size_t i = level; i < groups.size(); ++i) {
        // Raised before the header is added, so the header waits in the buffer with its rows.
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
    // Innermost first, so inner footers print above those of outer groups; each is added before
    // the flush that places its group.
    for (size_t i = groups.size(); i-- > level;) {
        if (groups[i]->Footer.Prints()) {
            BuildBlock(groups[i]->Footer, m_block);
            AddBlock(m_block);
        }
        if (groups[i]->KeepTogether && --m_keepDepth == 0) {
            Flush();
            m_keepBroken = false;
        }
    }
}

QString TRptGenerator::VarText(const TRptSystemVariable& var, int page) const {
    // Without a known total, m_pageNo is the number of pages begun, which is the total only once
    // the last page exists.
    const int count = m_stream && m_stream->pageCount > 0 ? m_stream->pageCount : m_pageNo;
    return var.Handled(var.Value(m_printed, page, count));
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
    for (Deferred& d : m_deferred) {
        const QString text = VarText(*d.var, d.page + 1);
        FitText(d.box, *d.var, text);
        m_doc->SetLateText(d.page, d.item, d.box, text);
    }
    m_deferred.clear();
}

TRptGenerator::~TRptGenerator() {
    EndPipeline();
}

void TRptGenerator::EndPipeline() {
    if (m_piping) {
        // Cleared first, so End is not called a second time if it throws.
        m_piping = false;
        m_pipeline->End();
    }
}

int TRptGenerator::PagesReady() const {
    return Done() ? m_doc->PageCount() : std::max(0, m_doc->PageCount() - 1);
}

bool TRptGenerator::Step(qint64 rows) {
    if (Done())
        return true;
    try {
        if (m_state == State::Idle) {
            m_state = State::Rows;
            if (!Start()) {
                m_doc->Pages.emplace_back(); // no rows: one blank page
                m_pageNo = 1;
                HandOn();
                Finish();
                return true;
            }
        }
        for (qint64 n = 0; n < rows; ++n)
            if (!Row()) {
                // The last page has no NewPage after it, so its footer is printed here, before
                // Finish fills in page counts and ends the pipeline the footer may read.
                FinishPage();
                HandOn();
                Finish();
                return true;
            }
    } catch (...) {
        m_state = State::Done; // spent: the pages stop where the error struck
        EndPipeline();
        throw;
    }
    return false;
}

bool TRptGenerator::Start() {
    const TRptPageSetup& setup = m_report.PageSetup;
    m_doc->DocumentName = setup.DocumentName;
    m_doc->PaperName = setup.PaperName;
    m_doc->PageSizeMm = setup.PageSizeMm();
    m_doc->Landscape = setup.Orientation == TRptOrientation::Landscape;
    m_printed = m_report.PrintDateTime.isValid() ? m_report.PrintDateTime : QDateTime::currentDateTime();
    m_marginLeft = RptUm(setup.MarginLeft);
    m_marginTop = RptUm(setup.MarginTop);
    const qint32 pageBottom = RptUm(m_doc->PageSizeMm.height() - setup.MarginBottom);
    // The body ends where the footer's defined height begins: a bottom edge at 287000 and a 15 mm
    // footer leave it at 272000.
    m_footerTop = pageBottom - (m_report.Footer.Prints() ? RptUm(m_report.Footer.Height) : 0);
    m_bodyBottom = m_footerTop;

    if (m_pipeline) {
        m_pipeline->Begin();
        // Set after Begin returns, so a Begin that throws is not followed by End.
        m_piping = true;
        m_pipeline->First();
    }
    if (!m_pipeline || m_pipeline->Eof()) {
        if (m_report.OnNoData && !m_stream)
            m_report.OnNoData();
        return false;
    }

    // Fields are looked up only when there are rows: a closed query has none to look up.
    std::vector<TRptBand*> bands{&m_report.Header, &m_report.Detail, &m_report.Footer};
    const auto& groups = m_report.Groups();
    for (const auto& g : groups) {
        bands.push_back(&g->Header);
        bands.push_back(&g->Footer);
        m_breakFields.push_back(FieldIndex(g->BreakField));
    }
    // Before NewPage, which already prints the page header.
    for (TRptBand* band : bands)
        for (const auto& e : band->Elements())
            e->Prepare(*this);

    NewPage();
    for (int field : m_breakFields)
        m_keys.push_back(m_pipeline->FieldText(field));
    OpenGroups(0);
    return true;
}

bool TRptGenerator::Row() {
    const auto& groups = m_report.Groups();
    if (m_report.Detail.Prints()) {
        BuildBlock(m_report.Detail, m_block);
        AddBlock(m_block);
    }
    m_pipeline->Next();
    const bool end = m_pipeline->Eof(); // still on the last row
    // Outermost group to close; groups.size() means none. With keys A, 1, x followed by A, 2, x it
    // is 1: the third group closes too though its key is the same.
    size_t level = end ? 0 : groups.size();
    for (size_t i = 0; !end && i < groups.size(); ++i) {
        QString key = m_pipeline->FieldText(m_breakFields[i]);
        if (level > i && key != m_keys[i])
            level = i;
        m_keys[i] = std::move(key);
    }
    // Footers print with the last row of the groups they close.
    const bool footers = std::any_of(groups.begin() + ptrdiff_t(level), groups.end(),
                                     [](const auto& g) { return g->Footer.Prints(); });
    // Steps back so the footers read the closing group's last row; at the end the pipeline is
    // still there.
    if (footers && !end)
        m_pipeline->Prior();
    CloseGroups(level);
    if (end)
        return false;
    // Returns to the row already compared, whose values the new headers print.
    if (footers)
        m_pipeline->Next();
    OpenGroups(level);
    return true;
}

void TRptGenerator::Finish() {
    // Set first, so PagesReady already counts the last page while the handlers run.
    m_state = State::Done;
    if (m_report.OnEndFirstPass && !m_stream)
        m_report.OnEndFirstPass();
    ResolveDeferred();
    if (m_report.OnAfterPrint && !m_stream)
        m_report.OnAfterPrint();
    EndPipeline();
}
