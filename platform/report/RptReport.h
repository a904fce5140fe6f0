#pragma once
// A band report definition: page setup in millimetres, page header, detail and page footer
// bands, group bands breaking on a field's value, and the elements they print. Generate()
// reads the pipeline from first to last row and returns the pages.
#include "RptDocument.h"
#include "RptPipeline.h"
#include <QColor>
#include <QDateTime>
#include <functional>
#include <memory>

class TRptBand;
class TRptBlock;
class TRptGenerator;

enum class TRptOrientation { Portrait, Landscape };

struct TRptPageSetup {
    QString PaperName = QStringLiteral("A4");
    double PaperWidth = 210, PaperHeight = 297; // mm, portrait
    TRptOrientation Orientation = TRptOrientation::Portrait;
    double MarginLeft = 6.35, MarginTop = 6.35, MarginRight = 6.35, MarginBottom = 6.35;
    QString DocumentName = QStringLiteral("Report");
    QString PrinterName = QStringLiteral("Default");

    // Paper by name ("A4", "Letter", "Legal", "A3", ...; case ignored). An unknown name
    // leaves the setup as it was and answers false.
    bool SetPaper(const QString& name);
    QSizeF PageSizeMm() const; // orientation applied
};

struct TRptFont {
    QString Name = QStringLiteral("Arial"); // as the definition names it; mapped when printed
    double Size = 10;
    bool Bold = false, Italic = false, Underline = false;
    QColor Color = Qt::black;
};

// Base of everything a band prints. Positions are from the band's top-left, inside the margins.
class TRptElement {
public:
    explicit TRptElement(QString name)
        : Name(std::move(name)) {}
    virtual ~TRptElement() = default;
    TRptElement(const TRptElement&) = delete;
    TRptElement& operator=(const TRptElement&) = delete;

    QString Name;
    QString UserName;
    double Left = 0, Top = 0, Width = 20, Height = 5;
    bool Visible = true;
    // Lines and shapes drawn over the band's whole printed height, reprinted on every
    // page a band spills over to.
    bool StretchWithParent = false;
    // Called just before the element prints; may replace the text.
    std::function<void(QString& text)> OnGetText;

    void SetBounds(double left, double top, double width, double height);

protected:
    friend class TRptGenerator;
    virtual void Prepare(TRptGenerator& gen);                     // once per generation
    virtual void Print(TRptGenerator& gen, TRptBlock& block) = 0; // once per printed band
    QString Handled(QString text) const;
};

// Shared by the texts: font, alignment, width growing with the text, growing height.
class TRptTextElement : public TRptElement {
public:
    using TRptElement::TRptElement;
    TRptFont Font;
    TRptAlign Alignment = TRptAlign::Left;
    bool AutoSize = false; // width follows the text (right edge kept for right alignment)
    bool WordWrap = false; // lines broken at the width, the band grows to hold them

protected:
    void Prepare(TRptGenerator& gen) override;
    void PrintText(TRptGenerator& gen, TRptBlock& block, const QString& text);
    TRptItem m_box; // in the font and colour, made once per generation: printed on every row
};

class TRptLabel : public TRptTextElement {
public:
    using TRptTextElement::TRptTextElement;
    QString Caption;

protected:
    void Print(TRptGenerator& gen, TRptBlock& block) override;
};

class TRptDBText : public TRptTextElement {
public:
    using TRptTextElement::TRptTextElement;
    QString DataField;

protected:
    void Prepare(TRptGenerator& gen) override;
    void Print(TRptGenerator& gen, TRptBlock& block) override;
    int m_field = -1;
};

enum class TRptVarType { PrintDateTime, PageNo, PageCount, PageSetDesc };

class TRptSystemVariable : public TRptTextElement {
public:
    using TRptTextElement::TRptTextElement;
    TRptVarType VarType = TRptVarType::PrintDateTime;
    QString DisplayFormat = QStringLiteral("dd/mm/yyyy hh:mm"); // for the date-time

    QString Value(const QDateTime& printed, int page, int pageCount) const;

protected:
    void Print(TRptGenerator& gen, TRptBlock& block) override;
};

// A check mark when the field's text equals BooleanTrue; nothing otherwise.
class TRptDBCheckBox : public TRptTextElement {
public:
    explicit TRptDBCheckBox(QString name);
    QString DataField;
    QString BooleanTrue = QStringLiteral("S");
    QString BooleanFalse = QStringLiteral("N");

protected:
    void Prepare(TRptGenerator& gen) override;
    void Print(TRptGenerator& gen, TRptBlock& block) override;
    int m_field = -1;
};

class TRptLine : public TRptElement {
public:
    using TRptElement::TRptElement;
    bool Vertical = false; // along the box's left edge; otherwise along its top edge
    double Weight = 0.75;  // points
    QColor Color = Qt::black;

protected:
    void Print(TRptGenerator& gen, TRptBlock& block) override;
};

class TRptShape : public TRptElement {
public:
    using TRptElement::TRptElement;
    QColor Brush = Qt::white; // transparent for none
    QColor Pen = Qt::black;   // transparent for no outline
    double PenWeight = 0.75;  // points

protected:
    void Print(TRptGenerator& gen, TRptBlock& block) override;
};

// A picture in its box: stretched to it, or scaled keeping its proportions. With a
// DataField the picture is read from that field's bytes on every row.
class TRptImage : public TRptElement {
public:
    using TRptElement::TRptElement;
    QImage Picture;
    QString DataField;
    bool Stretch = true;

protected:
    void Prepare(TRptGenerator& gen) override;
    void Print(TRptGenerator& gen, TRptBlock& block) override;
    int m_image = -1;
    int m_field = -1;
};

class TRptBand {
public:
    TRptBand() = default;
    TRptBand(const TRptBand&) = delete;
    TRptBand& operator=(const TRptBand&) = delete;

    double Height = 0; // mm; a band of height 0 prints nothing
    bool Visible = true;
    bool Grows = false; // the height follows the content (growing texts)

    template <class T> T* Add(const QString& name) {
        auto e = std::make_unique<T>(name);
        T* raw = e.get();
        m_elements.push_back(std::move(e));
        return raw;
    }
    const std::vector<std::unique_ptr<TRptElement>>& Elements() const { return m_elements; }
    TRptElement* Find(const QString& name) const;
    bool Prints() const { return Visible && Height > 0; }

private:
    std::vector<std::unique_ptr<TRptElement>> m_elements;
};

class TRptGroup {
public:
    explicit TRptGroup(QString breakField)
        : BreakField(std::move(breakField)) {}
    QString BreakField;
    bool KeepTogether = false; // start the group on a new page when it would not fit
    TRptBand Header, Footer;
};

class TRptReport {
public:
    TRptReport();
    ~TRptReport();
    TRptReport(const TRptReport&) = delete;
    TRptReport& operator=(const TRptReport&) = delete;

    TRptPageSetup PageSetup;
    TRptBand Header, Detail, Footer;
    TRptPipeline* Pipeline = nullptr;
    QDateTime PrintDateTime; // invalid: the moment generation starts

    TRptGroup& AddGroup(const QString& breakField);
    const std::vector<std::unique_ptr<TRptGroup>>& Groups() const { return m_groups; }
    TRptElement* Find(const QString& name) const; // in every band
    template <class T> T* FindAs(const QString& name) const { return dynamic_cast<T*>(Find(name)); }

    std::function<void()> OnNoData;
    std::function<void()> OnEndFirstPass;
    std::function<void()> OnAfterPrint;
    // Called as each page starts (1-based), so a caller can show progress.
    std::function<void(int page)> OnPage;

    // Reads the pipeline and lays out every page, all of them kept in memory unless `spool`
    // (then finished pages go to the document's spool). With no rows: OnNoData and a single blank
    // page. Raises ERptError for a field the pipeline does not have.
    std::shared_ptr<TRptDocument> Generate(bool spool = false);

private:
    std::vector<std::unique_ptr<TRptGroup>> m_groups;
};

// Generate() in slices, for a caller that shows the first pages while later ones are still
// being laid out: each Step reads some more rows on the caller's thread and adds pages to
// Document(). The page counts are written into every page when the last row has been read.
// Dropping the object before the end stops reading and ends the pipeline's run; so does an
// error, which Step raises (the generation is then over). The report and its pipeline must
// stay as they are while the generation lives. Finished pages go to the document's spool
// unless `spool` is false, so memory holds about one page however long the report.
class TRptGeneration final : public TRptPageSource {
public:
    explicit TRptGeneration(TRptReport& report, bool spool = true);
    ~TRptGeneration() override;
    TRptGeneration(const TRptGeneration&) = delete;
    TRptGeneration& operator=(const TRptGeneration&) = delete;

    bool Step(qint64 rows) override; // up to `rows` more rows; true when the report is complete
    bool Done() const override;
    // Pages that will not change any more, but for the page counts written in at the end.
    int PagesReady() const override;
    const std::shared_ptr<TRptDocument>& Document() const override;

private:
    std::unique_ptr<TRptGenerator> m_gen;
};
