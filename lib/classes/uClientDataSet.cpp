/*
 * Hooks AfterOpen so that each open, while uFormataAuto is true, gives the number and date columns
 * their display formats.
 */
#include "uClientDataSet.h"

using namespace Qt::StringLiterals;

TuClientDataSet::TuClientDataSet(QObject* parent)
    : TuCDS(parent) {
    // Assigning another AfterOpen handler replaces this one and with it the automatic formats.
    AfterOpen = [this](TDataSet& ds) {
        if (uFormataAuto)
            FormataCampos(ds);
    };
}

void TuClientDataSet::FormataCampos(TDataSet& dataSet) {
    for (const auto& f : dataSet.Fields()) {
        switch (f->DataType()) {
        case TFieldType::Float:
        case TFieldType::Currency:
            // A format set beforehand is kept here, whereas the date formats below are
            // overwritten.
            if (f->DisplayFormat.isEmpty())
                f->DisplayFormat = f->FieldName().contains(u"QUANT"_s) ? u"#,##0"_s : u"#,##0.00"_s;
            break;
        case TFieldType::DateTime:
            if (f->FieldName().contains(u"HORA"_s)) {
                f->DisplayFormat = u"hh:mm:ss"_s;
                f->EditMask = u"!90:00:00;1; "_s;
            } else {
                f->DisplayFormat = u"dd/mm/yy"_s;
                f->EditMask = u"!99/99/99;1; "_s;
            }
            break;
        default:
            break;
        }
    }
}
