/*
 * Serves a Qt view from whatever dataset the source holds at the moment. Refresh stores just the
 * shape, the indices of the visible fields and the row count, while texts, captions and fields are
 * looked up in the dataset on each call. DataSetReplaced resets the whole model and RecordChanged
 * repaints one row, so between signals the stored shape can lag behind the dataset; the lookups
 * check against both.
 */
#include "TDataSetModel.h"

TDataSetModel::TDataSetModel(TDataSource* source, QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(source) {
    connect(source, &TDataSource::DataSetReplaced, this, &TDataSetModel::Refresh);
    connect(source, &TDataSource::RecordChanged, this, [this](int row) {
        // A row outside the stored count is unknown to the view and must not be announced.
        if (row >= 0 && row < m_rows)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    Refresh();
}

void TDataSetModel::Refresh() {
    beginResetModel();
    m_columns.clear();
    m_rows = 0;
    if (TDataSet* ds = m_source ? m_source->DataSet() : nullptr) {
        for (const auto& f : ds->Fields())
            if (f->Visible)
                m_columns.push_back(f->Index());
        // A closed dataset keeps its headings but shows no rows.
        m_rows = ds->Active() ? ds->RecordCount() : 0;
    }
    endResetModel();
}

TField* TDataSetModel::FieldAt(int column) const {
    // Fields may be replaced while refreshes are held back (DisableControls): look them up each time.
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || column < 0 || size_t(column) >= m_columns.size())
        return nullptr;
    // With fields 0 to 3 and field 1 hidden, m_columns is {0, 2, 3}: view column 1 gives field 2.
    const int index = m_columns[size_t(column)];
    return index < ds->FieldCount() ? ds->Fields()[size_t(index)].get() : nullptr;
}

int TDataSetModel::ColumnOf(const QString& fieldName) const {
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (TField* f = FieldAt(i); f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    // RecordCount may have dropped below m_rows since the last Refresh.
    if (!ds || !index.isValid() || index.row() >= m_rows || index.row() >= ds->RecordCount())
        return {};
    TField* f = FieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ds->DisplayTextAt(index.row(), f->Index());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        if (TField* f = FieldAt(section))
            return f->Caption();
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}
