#pragma once
#include "uCustomADOQuery.h"

// The concrete query every part of the program uses; adds nothing.
class TuADOQuery : public TuCustomADOQuery {
    Q_OBJECT
public:
    using TuCustomADOQuery::TuCustomADOQuery;
};
