#pragma once
// What the engine reads rows through: first to last, fields by index resolved from names once.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TRptPipeline {
public:
    virtual ~TRptPipeline() = default;
    virtual void Begin() {} // before the first row of a generation
    virtual void End() {}   // after the last one
    virtual void First() = 0;
    virtual void Next() = 0;  // from the last row: Eof, with that row still the one read
    virtual void Prior() = 0; // one row back, after a Next that moved
    virtual bool Eof() const = 0;
    virtual int FieldIndex(const QString& name) const = 0; // -1 when there is no such field
    virtual QString FieldText(int field) const = 0;
    virtual QByteArray FieldBytes(int field) const = 0;
};

// Rows held in memory; the tests and the benchmark feed reports with it.
class TRptMemoryPipeline : public TRptPipeline {
public:
    explicit TRptMemoryPipeline(QStringList fieldNames)
        : m_names(std::move(fieldNames)) {}
    void AddRow(const QStringList& texts, const std::vector<QByteArray>& bytes = {});
    int RecordCount() const { return int(m_texts.size()); }

    void First() override {
        m_row = 0;
        m_eof = m_texts.empty();
    }
    void Next() override;
    void Prior() override;
    bool Eof() const override { return m_eof; }
    int FieldIndex(const QString& name) const override;
    QString FieldText(int field) const override;
    QByteArray FieldBytes(int field) const override;

private:
    QStringList m_names;
    std::vector<QStringList> m_texts;
    std::vector<std::vector<QByteArray>> m_bytes;
    size_t m_row = 0;
    bool m_eof = true;
};
