/*
 * Opens an in-memory table by turning the fields already added into the definitions that build its
 * empty columns, refusing when there are none.
 */
#include "TClientDataSet.h"

using namespace Qt::StringLiterals;

TClientDataSet::TClientDataSet(QObject* parent)
    : TDataSet(parent) {}

void TClientDataSet::InternalOpen() {
    if (Fields().empty())
        throw EDatabaseError(u"%1: Missing data provider or data packet"_s.arg(Name));
    std::vector<TFieldDef> defs;
    for (const auto& f : Fields())
        defs.push_back({f->FieldName(), f->DataType(), f->Size(), f->Required});
    SetFieldDefs(defs);
}
