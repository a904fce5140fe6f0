/*
 * Feeds a report from a dataset: FieldIndex turns a name into an index, and FieldText and
 * FieldBytes read by it. Begin disables the bound controls and remembers the row; End undoes both.
 * Begin also empties the field list, so indexes must be asked for after it and last until the next
 * Begin.
 */
#include "TDataSetPipeline.h"
#include "Formato.h"
#include "TDataSet.h"

bool TDataSetPipeline::Active() const {
    return m_dataSet && m_dataSet->Active();
}

void TDataSetPipeline::Begin() {
    m_fields.clear();
    m_began = Active();
    if (!m_began)
        return;
    m_savedRow = m_dataSet->RecNo();
    m_dataSet->DisableControls();
}

void TDataSetPipeline::End() {
    if (!m_began)
        return;
    m_began = false;
    // Done while the controls are still disabled, so bound grids see only the final row. A
    // position no longer within 0 to RecordCount() - 1 is not restored.
    if (m_savedRow >= 0 && m_savedRow < m_dataSet->RecordCount())
        m_dataSet->SetRecNo(m_savedRow);
    m_dataSet->EnableControls();
}

void TDataSetPipeline::First() {
    if (Active())
        m_dataSet->First();
}

void TDataSetPipeline::Next() {
    // Has no Active() test, unlike First: call it only while Eof() is false, which implies an open
    // dataset.
    m_dataSet->Next();
}

void TDataSetPipeline::Prior() {
    m_dataSet->Prior();
}

bool TDataSetPipeline::Eof() const {
    return !Active() || m_dataSet->Eof();
}

int TDataSetPipeline::FieldIndex(const QString& name) const {
    TField* f = m_dataSet ? m_dataSet->FindField(name) : nullptr;
    if (!f)
        return -1;
    m_fields.push_back(f);
    return int(m_fields.size() - 1);
}

QString TDataSetPipeline::FieldText(int field) const {
    const TField* f = m_fields[size_t(field)];
    if (UseDisplayText)
        return f->DisplayText();
    // Numbers as every report shows them: as stored, in the locale's marks.
    if (f->IsNull() || !f->IsNumeric())
        return f->AsString();
    switch (f->DataType()) {
    case TFieldType::Currency:
        return Formato::Numero(f->AsCurrency(), QLocale());
    case TFieldType::Float:
        return Formato::Numero(f->AsFloat(), QLocale());
    default:
        return Formato::Numero(f->AsInteger(), QLocale());
    }
}

QByteArray TDataSetPipeline::FieldBytes(int field) const {
    return m_fields[size_t(field)]->AsBytes();
}
