#include "RptDevices.h"
#include "RptError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <map>
#include <string>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// libxlsxwriter prints numbers with the C library's locale: a comma-decimal locale
// would write a broken workbook.
class CNumericLocale {
public:
    CNumericLocale() {
        if (const char* old = std::setlocale(LC_NUMERIC, nullptr))
            m_old = old;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~CNumericLocale() { std::setlocale(LC_NUMERIC, m_old.empty() ? "C" : m_old.c_str()); }

private:
    std::string m_old;
};

// Texts that start within a few millimetres of each other share a column.
class Columns {
public:
    explicit Columns(const TRptDocument& doc) {
        std::vector<bool> used; // by 0.1 mm step
        for (const TRptPage& page : doc.Pages)
            for (const TRptItem& item : page.items)
                if (item.kind == TRptKind::Text && item.x >= 0) {
                    const size_t step = size_t(item.x / 100);
                    if (step >= used.size())
                        used.resize(step + 1);
                    used[step] = true;
                }
        for (size_t step = 0; step < used.size(); ++step)
            if (used[step] && (m_starts.empty() || qint32(step) - m_starts.back() > kGap))
                m_starts.push_back(qint32(step));
    }
    int Of(qint32 x) const {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), x / 100);
        return it == m_starts.begin() ? 0 : int(it - m_starts.begin() - 1);
    }
    int Count() const { return int(m_starts.size()); }
    double WidthChars(int column) const { // the distance to the next column, about 1.9 mm a character
        const qint32 next =
            column + 1 < Count() ? m_starts[size_t(column) + 1] : m_starts[size_t(column)] + 250;
        return std::clamp((next - m_starts[size_t(column)]) / 19.0, 4.0, 80.0);
    }

private:
    static constexpr qint32 kGap = 30; // 3 mm
    std::vector<qint32> m_starts;
};

[[noreturn]] void Fail(const QString& path, lxw_error error) {
    throw ERptError(u"Não foi possível gravar a planilha \"%1\": %2."_s.arg(
        path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

void RptExportXlsx(const TRptDocument& doc, const QString& path) {
    CNumericLocale cLocale;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book)
        throw ERptError(u"Não foi possível gravar a planilha \"%1\"."_s.arg(path));
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    const Columns columns(doc);
    lxw_worksheet* sheet = nullptr;
    lxw_row_t row = LXW_ROW_MAX;
    const auto newSheet = [&] {
        sheet = workbook_add_worksheet(book, nullptr);
        for (int c = 0; c < columns.Count(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns.WidthChars(c), nullptr);
        row = 0;
    };
    struct Cell {
        int column;
        QString text;
        bool bold;
    };
    std::vector<Cell> cells;
    lxw_error error = LXW_NO_ERROR;
    for (const TRptPage& page : doc.Pages) {
        for (const auto& line : RptPrintedLines(page)) {
            if (row >= LXW_ROW_MAX)
                newSheet();
            // Texts of one line falling in the same column are joined (the line runs left to right).
            cells.clear();
            for (const TRptItem* item : line) {
                const int column = columns.Of(item->x);
                if (cells.empty() || cells.back().column != column)
                    cells.push_back({column, {}, false});
                Cell& cell = cells.back();
                if (!cell.text.isEmpty())
                    cell.text += u' ';
                cell.text += page.Text(*item);
                cell.bold = cell.bold || doc.Fonts[item->style].bold;
            }
            for (const Cell& cell : cells) {
                error = worksheet_write_string(sheet, row, lxw_col_t(cell.column),
                                               cell.text.toUtf8().constData(), cell.bold ? bold : nullptr);
                if (error != LXW_NO_ERROR) {
                    workbook_close(book);
                    Fail(path, error);
                }
            }
            ++row;
        }
    }
    if (!sheet)
        newSheet(); // a workbook needs a sheet, even for a blank report
    error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        Fail(path, error);
}
