#pragma once
#include "uCDS.h"

// A client dataset that formats its numeric and date fields after every open.
class TuClientDataSet : public TuCDS {
    Q_OBJECT
public:
    explicit TuClientDataSet(QObject* parent = nullptr);
    bool uFormataAuto = true;

    // The automatic formats, by field name and type.
    static void FormataCampos(TDataSet& dataSet);
};
