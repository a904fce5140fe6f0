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
        const TRptSystemVariable* var;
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
    // Without a stream the pages are kept in the document, page counts written in at the end.
    TRptGenerator(TRptReport& report, std::shared_ptr<TRptDocument> doc, const TRptStream* stream = nullptr);
    std::shared_ptr<TRptDocument> Run();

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
        const TRptSystemVariable* var;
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
    int m_keepDepth = 0;
    std::vector<Deferred> m_deferred;
    QHash<QByteArray, int> m_blobImages;
    QHash<qint64, int> m_pictures;
};
