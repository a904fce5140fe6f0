/*
 * Passes on the signals of one dataset at a time as its own, so listeners connect once and stay
 * bound when the dataset is switched.
 */
#include "TDataSource.h"

TDataSource::TDataSource(QObject* parent)
    : QObject(parent) {}

void TDataSource::SetDataSet(TDataSet* ds) {
    // Otherwise the former dataset would still signal through this source.
    for (const auto& c : m_links)
        disconnect(c);
    m_links.clear();
    m_dataSet = ds;
    if (ds) {
        m_links << connect(ds, &TDataSet::DataSetChanged, this, &TDataSource::DataSetReplaced);
        m_links << connect(ds, &TDataSet::RecordChanged, this, &TDataSource::RecordChanged);
        m_links << connect(ds, &TDataSet::Scrolled, this, &TDataSource::Scrolled);
        m_links << connect(ds, &QObject::destroyed, this, [this] { SetDataSet(nullptr); });
    }
    emit DataSetReplaced();
}
