/*
 * Holds rows as parallel lists of texts and bytes and walks them with one index. The end is a
 * separate flag, so the last row stays readable after it.
 */
#include "RptPipeline.h"

void TRptMemoryPipeline::AddRow(const QStringList& texts, const std::vector<QByteArray>& bytes) {
    m_texts.push_back(texts);
    m_bytes.push_back(bytes);
}

void TRptMemoryPipeline::Next() {
    if (m_row + 1 < m_texts.size())
        ++m_row;
    else
        m_eof = true;
}

void TRptMemoryPipeline::Prior() {
    if (m_row > 0)
        --m_row;
    m_eof = m_texts.empty();
}

int TRptMemoryPipeline::FieldIndex(const QString& name) const {
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TRptMemoryPipeline::FieldText(int field) const {
    const QStringList& row = m_texts[m_row];
    // A row given fewer texts than there are names reads as empty in the rest.
    return field < row.size() ? row[field] : QString();
}

QByteArray TRptMemoryPipeline::FieldBytes(int field) const {
    const auto& row = m_bytes[m_row];
    if (size_t(field) < row.size() && !row[size_t(field)].isEmpty())
        return row[size_t(field)];
    return FieldText(field).toUtf8();
}
