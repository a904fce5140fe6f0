#pragma once
// The report pipeline over a dataset of the data layer. Grids bound to the dataset are not
// refreshed row by row while a report reads it, and the current row is given back afterwards.
#include "RptPipeline.h"
#include <vector>

class TDataSet;
class TField;

class TDataSetPipeline : public TRptPipeline {
public:
    explicit TDataSetPipeline(TDataSet* dataSet = nullptr)
        : m_dataSet(dataSet) {}
    void SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }
    TDataSet* DataSet() const { return m_dataSet; }
    bool Active() const; // the dataset exists and is open
    // Texts as the grid shows them (field handlers and formats applied) instead of as stored.
    bool UseDisplayText = false;

    void Begin() override;
    void End() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    int FieldIndex(const QString& name) const override;
    QString FieldText(int field) const override;
    QByteArray FieldBytes(int field) const override;

private:
    TDataSet* m_dataSet = nullptr;
    mutable std::vector<TField*> m_fields;
    int m_savedRow = -1;
    bool m_began = false;
};
