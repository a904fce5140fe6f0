#pragma once
// Errors of the report engine and its devices: unknown fields, unwritable files, damaged archives.
#include "DbError.h"

class ERptError : public Exception {
public:
    using Exception::Exception;
};
