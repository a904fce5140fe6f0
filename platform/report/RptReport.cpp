/*
 * Implements the parts of a report definition and starts its generation. Elements work in two
 * steps: Prepare resolves fonts, fields and pictures through the generator, and Print uses those
 * results to add items to a band's block, so Prepare must come first. Fixed content goes into the
 * block's items, boxes that stretch with the band into its frames, and page numbers into its vars,
 * to be filled in later. Generation itself is forwarded to the generator, either in steps or in
 * one run.
 */
#include "RptReport.h"
#include "RptGenerator.h"
#include <QLocale>
#include <QPageSize>
#include <limits>

using namespace Qt::StringLiterals;

// Matches Qt's page size keys, ignoring case and outer spaces: " a4 " stores "A4", 210 by 297 mm.
// With no match it answers false and leaves the current paper unchanged.
bool TRptPageSetup::SetPaper(const QString& name) {
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pid = QPageSize::PageSizeId(id);
        if (pid == QPageSize::Custom || QPageSize::key(pid).compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        const QSizeF mm = QPageSize::size(pid, QPageSize::Millimeter);
        PaperName = QPageSize::key(pid);
        PaperWidth = mm.width();
        PaperHeight = mm.height();
        return true;
    }
    return false;
}

QSizeF TRptPageSetup::PageSizeMm() const {
    // The stored paper size is never turned; only the answer is. A4 in landscape gives 297 by 210.
    return Orientation == TRptOrientation::Portrait ? QSizeF(PaperWidth, PaperHeight)
                                                    : QSizeF(PaperHeight, PaperWidth);
}

void TRptElement::SetBounds(double left, double top, double width, double height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

namespace {
// Pen width in hundredths of a point, rounded: 0.75 gives 75. The limit of 600 points gives 60000,
// which still fits in 16 bits.
quint16 PenStyle(double points) {
    return quint16(std::clamp(points, 0.0, 600.0) * 100.0 + 0.5);
}

// Converts an element's millimetres to micrometres. The left edge goes through the generator,
// while the top stays relative to the band.
TRptItem ElementBox(TRptGenerator& gen, const TRptElement& e, TRptKind kind) {
    TRptItem item;
    item.kind = kind;
    item.x = gen.X(e.Left);
    item.y = RptUm(e.Top);
    item.w = RptUm(e.Width);
    item.h = RptUm(e.Height);
    return item;
}
} // namespace

void TRptElement::Prepare(TRptGenerator&) {}

// The handler works on this call's own copy, so a label's Caption stays as defined. It runs before
// fitting and wrapping, which therefore see the changed text.
QString TRptElement::Handled(QString text) const {
    if (OnGetText)
        OnGetText(text);
    return text;
}

void TRptTextElement::Prepare(TRptGenerator& gen) {
    m_box = ElementBox(gen, *this, TRptKind::Text);
    m_box.color = Font.Color.rgba();
    m_box.style = quint16(gen.FontIndex(Font));
    m_box.align = Alignment;
}

void TRptTextElement::PrintText(TRptGenerator& gen, TRptBlock& block, const QString& text) {
    if (text.isEmpty())
        return;
    // Each print starts from a copy of the prepared box, so fitting or moving it for one row does
    // not affect the next.
    TRptItem box = m_box;
    if (!WordWrap) {
        gen.FitText(box, *this, text);
        block.AddText(box, text);
        return;
    }
    const qint32 lineHeight = RptUm(gen.Measure().LineHeight(box.style));
    box.h = lineHeight;
    for (const QString& line : gen.Measure().Wrap(box.style, text, Width)) {
        if (!line.isEmpty())
            block.AddText(box, line);
        box.y += lineHeight;
    }
}

void TRptLabel::Print(TRptGenerator& gen, TRptBlock& block) {
    PrintText(gen, block, Handled(Caption));
}

void TRptDBText::Prepare(TRptGenerator& gen) {
    TRptTextElement::Prepare(gen);
    m_field = gen.FieldIndex(DataField);
}

void TRptDBText::Print(TRptGenerator& gen, TRptBlock& block) {
    PrintText(gen, block, Handled(gen.FieldText(m_field)));
}

namespace {

// Date-time display formats as report definitions write them: "dd/mm/yyyy hh:mm", where
// "mm" right after an hour means minutes; "nn" is always minutes; quoted text is literal.
QString FormatDateTime(const QDateTime& when, const QString& format) {
    QString out;
    const QLocale locale;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        // Letters count in either case, so "DD" and "dd" are the same run.
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        if (c == u'\'' || c == u'"') {
            // Without a closing quote the rest of the format is literal. Quoted text leaves
            // afterHour alone, so "hh'h'mm" at 14:05 gives "14h05".
            const qsizetype end = format.indexOf(format[i], i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'y') {
            out += run >= 3 ? QString::number(when.date().year()) : two(when.date().year() % 100);
        } else if (c == u'm' && afterHour && run <= 2) {
            // Three or more letters mean a month name even after an hour.
            out += run == 2 ? two(when.time().minute()) : QString::number(when.time().minute());
        } else if (c == u'm') {
            const int m = when.date().month();
            out += run >= 4   ? locale.monthName(m)
                   : run == 3 ? locale.monthName(m, QLocale::ShortFormat)
                   : run == 2 ? two(m)
                              : QString::number(m);
        } else if (c == u'd') {
            const QDate d = when.date();
            out += run >= 4   ? locale.dayName(d.dayOfWeek())
                   : run == 3 ? locale.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                   : run == 2 ? two(d.day())
                              : QString::number(d.day());
        } else if (c == u'h') {
            out += run >= 2 ? two(when.time().hour()) : QString::number(when.time().hour());
        } else if (c == u'n') {
            out += run >= 2 ? two(when.time().minute()) : QString::number(when.time().minute());
        } else if (c == u's') {
            out += run >= 2 ? two(when.time().second()) : QString::number(when.time().second());
        } else {
            out += format.mid(i, run);
        }
        // Separators keep the flag and letters reset it. In "hh:mm" the colon leaves it set, so
        // "mm" is minutes; in "hh:mm dd/mm" the later letters have cleared it and the last "mm" is
        // the month.
        if (c.isLetter())
            afterHour = c == u'h';
        i += run;
    }
    return out;
}

} // namespace

QString TRptSystemVariable::Value(const QDateTime& printed, int page, int pageCount) const {
    switch (VarType) {
    case TRptVarType::PrintDateTime:
        return FormatDateTime(printed, DisplayFormat);
    case TRptVarType::PageNo:
        return QString::number(page);
    case TRptVarType::PageCount:
        return QString::number(pageCount);
    case TRptVarType::PageSetDesc:
        return u"Page %1 of %2"_s.arg(page).arg(pageCount);
    }
    return {};
}

// The print time is the same on every page, so it becomes text at once and the zeros passed for
// page and count go unused. The other kinds leave a pointer to this element in the block, so the
// report must live until they are filled in.
void TRptSystemVariable::Print(TRptGenerator& gen, TRptBlock& block) {
    if (VarType == TRptVarType::PrintDateTime) {
        PrintText(gen, block, Handled(Value(gen.Printed(), 0, 0)));
        return;
    }
    // The page number is known when the band lands on a page, the count after the last one.
    block.vars.push_back({m_box, this});
}

TRptDBCheckBox::TRptDBCheckBox(QString name)
    : TRptTextElement(std::move(name)) {
    Font.Name = u"DejaVu Sans"_s; // has the check mark glyph
    Font.Size = 9;
    Alignment = TRptAlign::Center;
}

void TRptDBCheckBox::Prepare(TRptGenerator& gen) {
    TRptTextElement::Prepare(gen);
    m_field = gen.FieldIndex(DataField);
}

void TRptDBCheckBox::Print(TRptGenerator& gen, TRptBlock& block) {
    // The comparison is exact, including case. Any other value prints nothing, and OnGetText is
    // not asked.
    if (gen.FieldText(m_field) == BooleanTrue)
        PrintText(gen, block, u"\u2713"_s);
}

void TRptLine::Print(TRptGenerator& gen, TRptBlock& block) {
    TRptItem item = ElementBox(gen, *this, TRptKind::Line);
    item.color = Color.rgba();
    item.style = PenStyle(Weight);
    if (Vertical)
        item.w = 0;
    else
        item.h = 0;
    // Only a vertical line stretches; a horizontal one ignores the setting.
    if (StretchWithParent && Vertical) {
        item.h = block.height - item.y - RptUm(Height); // the gap below, kept as the band grows
        block.frames.push_back(item);
    } else {
        block.items.push_back(item);
    }
}

void TRptShape::Print(TRptGenerator& gen, TRptBlock& block) {
    TRptItem item = ElementBox(gen, *this, TRptKind::Rect);
    item.color = Pen.alpha() ? Pen.rgba() : 0;
    item.extra = Brush.alpha() ? Brush.rgba() : 0;
    item.style = PenStyle(PenWeight);
    if (StretchWithParent) {
        // Height is here the gap to the band's bottom, not the shape's size: a 10 mm block with
        // Top 2 and Height 1 gives a shape 7 mm high.
        item.h = block.height - item.y - RptUm(Height);
        block.frames.push_back(item);
    } else {
        block.items.push_back(item);
    }
}

void TRptImage::Prepare(TRptGenerator& gen) {
    m_field = DataField.isEmpty() ? -1 : gen.FieldIndex(DataField);
    // The fixed picture is registered once here, so each row only refers to its index.
    m_image = Picture.isNull() ? -1 : gen.ImageIndex(Picture);
}

void TRptImage::Print(TRptGenerator& gen, TRptBlock& block) {
    // A resolved field wins over the fixed picture, which is not used as a substitute when the
    // field's bytes give no image.
    const int index = m_field >= 0 ? gen.ImageFromBytes(gen.FieldBytes(m_field)) : m_image;
    if (index < 0)
        return;
    TRptItem item = ElementBox(gen, *this, TRptKind::Image);
    item.ref = quint32(index);
    if (!Stretch) {
        // Fit inside the box keeping the picture's proportions, centred.
        const QSize px = gen.ImageSize(index);
        if (px.width() > 0 && px.height() > 0) {
            // The smaller ratio makes both sides fit. A 200 by 100 pixel picture in a box of 40000
            // by 30000 um has ratios 200 and 300, so it becomes 40000 by 20000 and moves down
            // 5000. The test above avoids dividing by zero.
            const double scale = std::min(double(item.w) / px.width(), double(item.h) / px.height());
            const qint32 w = qint32(px.width() * scale), h = qint32(px.height() * scale);
            item.x += (item.w - w) / 2;
            item.y += (item.h - h) / 2;
            item.w = w;
            item.h = h;
        }
    }
    block.items.push_back(item);
}

// Names match exactly, and the first of any duplicates is found. The band keeps ownership of the
// element.
TRptElement* TRptBand::Find(const QString& name) const {
    for (const auto& e : m_elements)
        if (e->Name == name)
            return e.get();
    return nullptr;
}

TRptReport::TRptReport() = default;
TRptReport::~TRptReport() = default;

// Groups are held by pointer, so the returned reference stays valid when more are added.
TRptGroup& TRptReport::AddGroup(const QString& breakField) {
    m_groups.push_back(std::make_unique<TRptGroup>(breakField));
    return *m_groups.back();
}

// Searches the report's own bands before those of the groups, in the order they were added, so an
// earlier band hides a later element of the same name.
TRptElement* TRptReport::Find(const QString& name) const {
    for (const TRptBand* band : {&Header, &Detail, &Footer})
        if (TRptElement* e = band->Find(name))
            return e;
    for (const auto& g : m_groups)
        for (const TRptBand* band : {&g->Header, &g->Footer})
            if (TRptElement* e = band->Find(name))
                return e;
    return nullptr;
}

std::shared_ptr<TRptDocument> TRptReport::Generate(bool spool) {
    TRptGeneration generation(*this, spool);
    // The highest possible row count lets a single step run to the end.
    generation.Step(std::numeric_limits<qint64>::max());
    return generation.Document();
}

namespace {
std::shared_ptr<TRptDocument> NewDocument(bool spool) {
    auto doc = std::make_shared<TRptDocument>();
    if (spool)
        doc->SpoolPages(); // without a temporary file the pages stay in memory
    return doc;
}
} // namespace

TRptGeneration::TRptGeneration(TRptReport& report, bool spool)
    : m_gen(std::make_unique<TRptGenerator>(report, NewDocument(spool))) {}

// Destroying the unique_ptr needs the generator's full type, which is included here.
TRptGeneration::~TRptGeneration() = default;

bool TRptGeneration::Step(qint64 rows) {
    return m_gen->Step(rows);
}

bool TRptGeneration::Done() const {
    return m_gen->Done();
}

int TRptGeneration::PagesReady() const {
    return m_gen->PagesReady();
}

// A copy of this pointer keeps the document alive after the generation is gone, as Generate relies
// on.
const std::shared_ptr<TRptDocument>& TRptGeneration::Document() const {
    return m_gen->Document();
}
