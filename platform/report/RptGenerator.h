#pragma once
// Inside of TRptReport::Generate: bands are laid out into blocks (items relative to the
// band's top), then placed onto pages, split across pages when taller than one.
#include "RptFonts.h"
#include "RptReport.h"
#include <QHash>
#include <string>

class TRptBlock {
public:
    struct Var {
        TRptItem box;
        const TRptSystemVariable* var = nullptr;
    };
    std::vector<TRptItem> items;  // y relative to the band's top
    std::vector<TRptItem> frames; // stretched: y = gap above, h = gap below, in the band
    std::vector<Var> vars;        // texts that wait for the page number or the page count
    std::u16string text;          // appended to for every text of every row: no Qt call per piece
    qint32 height = 0;

    void Clear();
    void AddText(const TRptItem& box, QStringView value);
};

// Generation that hands each finished page on and drops it, so memory holds about one page.
struct TRptStream {
    std::function<void(const TRptDocument& doc, const TRptPage& page)> page;
    // The page count a first pass found. 0: unknown; page counts are then left out of the
    // pages and handed at the end to `late`, in one page, placed as they would print.
    int pageCount = 0;
    std::function<void(const TRptDocument& doc, const TRptPage& late)> late;
};

class TRptGenerator {
public:
    // Without a stream the pages are kept in the document, page counts written in at the end;
    // with one, the report's events are not raised (they belong to the preview).
    TRptGenerator(TRptReport& report, std::shared_ptr<TRptDocument> doc, const TRptStream* stream = nullptr);
    ~TRptGenerator(); // ends the pipeline's run when generation stopped before the end
    TRptGenerator(const TRptGenerator&) = delete;
    TRptGenerator& operator=(const TRptGenerator&) = delete;

    // Lays out up to `rows` more rows; true once the last page is done and the page counts
    // are written in. The first call also starts the run (and may raise ERptError).
    bool Step(qint64 rows);
    bool Done() const { return m_state == State::Done; }
    // Pages that will not change any more, except for the page counts written in at the end.
    int PagesReady() const;
    const std::shared_ptr<TRptDocument>& Document() const { return m_doc; }

    // Services for the elements.
    int FieldIndex(const QString& name) const; // raises ERptError when unknown
    QString FieldText(int field) const { return m_pipeline->FieldText(field); }
    QByteArray FieldBytes(int field) const { return m_pipeline->FieldBytes(field); }
    int FontIndex(const TRptFont& font);
    int ImageIndex(const QImage& image);
    int ImageFromBytes(const QByteArray& bytes); // -1 when not a picture
    QSize ImageSize(int index) const { return m_doc->Images[size_t(index)].size(); }
    qint32 X(double left) const { return m_marginLeft + RptUm(left); }
    const QDateTime& Printed() const { return m_printed; }
    TRptMeasure& Measure() { return m_measure; }
    // Gives a text item its box: the element's, or the text's own width when AutoSize.
    void FitText(TRptItem& item, const TRptTextElement& e, QStringView text);

private:
    enum class State { Idle, Rows, Done };
    bool Start(); // false when there are no rows
    bool Row();   // false after the last row
    void Finish();
    void EndPipeline();
    void BuildBlock(const TRptBand& band, TRptBlock& block);
    void AddBlock(const TRptBlock& block);
    void Place(const TRptBlock& block);
    void Emit(const TRptBlock& block, qint32 from, qint32 to, qint32 top);
    void NewPage();
    void FinishPage();
    void Flush();
    void OpenGroups(size_t level);
    void CloseGroups(size_t level);
    void ResolveDeferred();
    void HandOn();
    QString VarText(const TRptSystemVariable& var, int page) const;

    struct Deferred {
        int page;
        size_t item; // in the page; for a stream, `box` holds it
        TRptItem box;
        const TRptSystemVariable* var = nullptr;
    };

    TRptReport& m_report;
    std::shared_ptr<TRptDocument> m_doc;
    const TRptStream* m_stream = nullptr;
    int m_pageNo = 0; // pages begun
    TRptPipeline* m_pipeline = nullptr;
    TRptMeasure m_measure;
    QDateTime m_printed;
    qint32 m_marginLeft = 0, m_marginTop = 0;
    qint32 m_bodyTop = 0, m_bodyBottom = 0, m_footerTop = 0, m_y = 0;
    TRptBlock m_block, m_pageBlock;
    std::vector<TRptBlock> m_buffer; // rows of groups kept together, waiting for placement
    qint64 m_bufferHeight = 0;
    int m_keepDepth = 0;
    bool m_keepBroken = false; // the group kept together outgrew a page: its rows go straight on
    State m_state = State::Idle;
    bool m_piping = false; // between the pipeline's Begin and End
    std::vector<int> m_breakFields;
    std::vector<QString> m_keys;
    std::vector<Deferred> m_deferred;
    QHash<QByteArray, int> m_blobImages;
    QHash<qint64, int> m_pictures;
};
