#pragma once
// An in-memory table defined by its fields; filled and edited from code.
#include "TDataSet.h"

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* parent = nullptr);

    // Opens the table empty with the fields added so far (AddField).
    void CreateDataSet() { Open(); }

protected:
    void InternalOpen() override;
};
