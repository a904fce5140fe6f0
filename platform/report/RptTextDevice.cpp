/*
 * Turns a laid-out page into plain text on a grid of twelve characters an inch. RptPrintedLines
 * gathers the page's texts into lines, top to bottom and left to right; TextGrid then places each
 * text at its column. Lines follow one another directly, so vertical gaps on the page are not
 * kept.
 */
#include "RptError.h"
#include "RptWriters.h"
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Leaves out empty texts. The pointers lead into `page`, which must outlive the result unchanged.
std::vector<std::vector<const TRptItem*>> RptPrintedLines(const TRptPage& page) {
    std::vector<const TRptItem*> texts;
    for (const TRptItem& item : page.items)
        if (item.kind == TRptKind::Text && item.extra > 0)
            texts.push_back(&item);
    const auto middle = [](const TRptItem* i) { return i->y + i->h / 2; };
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const TRptItem* a, const TRptItem* b) { return middle(a) < middle(b); });
    std::vector<std::vector<const TRptItem*>> lines;
    qint32 bottom = 0;
    for (const TRptItem* item : texts) {
        // A text joins the line while its middle is not below the bottom of the line's first text.
        // If that one has y 1000 and height 4000, the bottom is 5000: a middle at 5000 joins, one
        // at 5001 starts a new line.
        if (lines.empty() || middle(item) > bottom) {
            lines.emplace_back();
            bottom = item->y + item->h;
        }
        lines.back().push_back(item);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const TRptItem* a, const TRptItem* b) { return a->x < b->x; });
    return lines;
}

namespace {
constexpr double kColumnMm = 25.4 / 12; // twelve characters an inch
int Column(qint32 um) {
    return int(std::lround(um / 1000.0 / kColumnMm));
}

QString TextGrid(const TRptPage& page) {
    QStringList rows;
    for (const auto& line : RptPrintedLines(page)) {
        QString row;
        for (const TRptItem* item : line) {
            const QStringView text = page.Text(*item);
            int start = Column(item->x);
            // Aligned by the character count, not the printed width: a right edge at 50800 µm is
            // column 24, so five characters start at column 19.
            if (item->align == TRptAlign::Right)
                start = Column(item->x + item->w) - int(text.size());
            else if (item->align == TRptAlign::Center)
                start = Column(item->x + item->w / 2) - int(text.size()) / 2;
            // Texts never overwrite each other: a later one moves right, one blank apart.
            start = std::max(start, row.isEmpty() ? 0 : int(row.size()) + 1);
            row += QString(start - row.size(), u' ');
            row += text;
        }
        rows << row;
    }
    return rows.join(u'\n');
}
} // namespace

QString RptTextGrid(const TRptDocument& doc, int pageIndex) {
    return TextGrid(doc.Page(pageIndex));
}

namespace {

class TextWriter : public TRptSavedFile {
public:
    explicit TextWriter(const QString& path)
        : TRptSavedFile(path) {}
    void Begin(const TRptDocument&) override {}
    void Page(const TRptDocument&, const TRptPage& page) override {
        // The form feed goes between pages, so none precedes the first or follows the last.
        if (m_pages++ > 0)
            m_file.write("\f"_ba);
        m_file.write(TextGrid(page).toUtf8());
        m_file.write("\n"_ba);
    }
    void End() override { Commit(); }

private:
    int m_pages = 0;
};

} // namespace

std::unique_ptr<TRptWriter> RptTextWriter(const QString& path) {
    return std::make_unique<TextWriter>(path);
}

void RptExportText(const TRptDocument& doc, const QString& path) {
    RptExport(doc, TRptFormat::Text, path);
}
