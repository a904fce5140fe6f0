#include "GravaNoLugar.h"
#include "RptError.h"
#include "RptWriters.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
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
    void Add(const TRptPage& page) {
        for (const TRptItem& item : page.items)
            if (item.kind == TRptKind::Text && item.x >= 0) {
                const size_t step = size_t(item.x / 100);
                if (step >= m_used.size())
                    m_used.resize(step + 1);
                m_used[step] = true;
            }
    }
    void Finish() {
        for (size_t step = 0; step < m_used.size(); ++step)
            if (m_used[step] && (m_starts.empty() || qint32(step) - m_starts.back() > kGap))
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
    std::vector<bool> m_used;          // by 0.1 mm step
    std::vector<qint32> m_starts;
};

[[noreturn]] void Fail(const QString& path, lxw_error error) {
    throw ERptError(u"Não foi possível gravar a planilha \"%1\": %2."_s.arg(
        path, QString::fromUtf8(lxw_strerror(error))));
}

// The columns come from every page's texts: they are surveyed first. The workbook is written
// beside its place and moved there when complete, so an export stopped half-way leaves any
// earlier file as it was.
class XlsxWriter : public TRptWriter {
public:
    explicit XlsxWriter(const QString& path)
        : m_path(path) {}
    ~XlsxWriter() override {
        if (m_book)
            workbook_close(m_book);
        if (!m_parcial.isEmpty())
            QFile::remove(m_parcial);
    }

    bool Surveys() const override { return true; }
    void Survey(const TRptDocument&, const TRptPage& page) override { m_columns.Add(page); }
    void Begin(const TRptDocument&) override {
        m_columns.Finish();
        QTemporaryFile reserva(QFileInfo(m_path).absolutePath() + u"/.catalogo-XXXXXX.xlsx"_s);
        if (!reserva.open())
            throw ERptError(u"Não foi possível gravar a planilha \"%1\"."_s.arg(m_path));
        reserva.setAutoRemove(false);
        m_parcial = reserva.fileName();
        reserva.close();
        const QByteArray file = QFile::encodeName(m_parcial);
        const QByteArray tmp = QFile::encodeName(QDir::tempPath());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        options.tmpdir = const_cast<char*>(tmp.constData());
        m_book = workbook_new_opt(file.constData(), &options);
        if (!m_book)
            throw ERptError(u"Não foi possível gravar a planilha \"%1\"."_s.arg(m_path));
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
    }
    void Page(const TRptDocument& doc, const TRptPage& page) override {
        for (const auto& line : RptPrintedLines(page)) {
            if (m_row >= LXW_ROW_MAX)
                NewSheet();
            // Texts of one line falling in the same column are joined (the line runs left to right).
            m_cells.clear();
            for (const TRptItem* item : line) {
                const int column = m_columns.Of(item->x);
                if (m_cells.empty() || m_cells.back().column != column)
                    m_cells.push_back({column, {}, false});
                Cell& cell = m_cells.back();
                if (!cell.text.isEmpty())
                    cell.text += u' ';
                cell.text += page.Text(*item);
                cell.bold = cell.bold || doc.Fonts[item->style].bold;
            }
            for (const Cell& cell : m_cells) {
                const lxw_error error =
                    worksheet_write_string(m_sheet, m_row, lxw_col_t(cell.column),
                                           cell.text.toUtf8().constData(), cell.bold ? m_bold : nullptr);
                if (error != LXW_NO_ERROR)
                    Fail(error);
            }
            ++m_row;
        }
    }
    void End() override {
        if (!m_book)
            Begin(TRptDocument());
        if (!m_sheet)
            NewSheet(); // a workbook needs a sheet, even for a blank report
        const lxw_error error = workbook_close(std::exchange(m_book, nullptr));
        if (error != LXW_NO_ERROR)
            Fail(error);
        if (!arquivo::PoeNoLugar(m_parcial, m_path))
            throw ERptError(u"Não foi possível gravar a planilha \"%1\"."_s.arg(m_path));
        m_parcial.clear();
    }

private:
    struct Cell {
        int column;
        QString text;
        bool bold;
    };
    void NewSheet() {
        m_sheet = workbook_add_worksheet(m_book, nullptr);
        for (int c = 0; c < m_columns.Count(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_columns.WidthChars(c), nullptr);
        m_row = 0;
    }
    [[noreturn]] void Fail(lxw_error error) {
        if (m_book)
            workbook_close(std::exchange(m_book, nullptr));
        ::Fail(m_path, error);
    }

    CNumericLocale m_cLocale;
    QString m_path;
    QString m_parcial; // the workbook until it is complete
    Columns m_columns;
    lxw_workbook* m_book = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_row_t m_row = LXW_ROW_MAX;
    std::vector<Cell> m_cells;
};

} // namespace

std::unique_ptr<TRptWriter> RptXlsxWriter(const QString& path) {
    return std::make_unique<XlsxWriter>(path);
}

void RptExportXlsx(const TRptDocument& doc, const QString& path) {
    RptExport(doc, TRptFormat::Xlsx, path);
}
