#pragma once
// Table model over a data source: reports the full row count and reads only the cells a view
// asks for, through each field's display text (so text handlers apply). Holds no copy of data.
#include "TDataSource.h"
#include <QAbstractTableModel>
#include <QPointer>

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSource* source, QObject* parent = nullptr);

    TDataSource* DataSource() const { return m_source; }
    // The dataset field shown in a view column (visible fields only, in order).
    TField* FieldAt(int column) const;
    int ColumnOf(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rebuilds the column list (after fields became visible/hidden or got new captions).
    void Refresh();

private:
    QPointer<TDataSource> m_source; // a view may outlive the source it was bound to
    std::vector<int> m_columns;     // field indices
    int m_rows = 0;
};
