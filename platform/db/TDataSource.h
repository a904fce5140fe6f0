#pragma once
// Links data-aware controls to a dataset; switching the dataset rebinds every control.
#include "TDataSet.h"
#include <QObject>
#include <QPointer>

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* ds);

signals:
    void DataSetReplaced(); // another dataset, or the same one reopened/changed as a whole
    void RecordChanged(int row);
    void Scrolled(int row);

private:
    QPointer<TDataSet> m_dataSet;
    QList<QMetaObject::Connection> m_links;
};
