#pragma once
#include "support/DbFixture.h"

#include <memory>

// One database for a whole test class whose cases only read it: the rows are
// inserted once, and each table row costs a query instead of a database copy.
#define CLASS_DB_FIXTURE(fx, seed)                                          \
    do {                                                                    \
        fx = std::make_unique<DbFixture>();                                 \
        if (!fx->Ok()) {                                                    \
            if (fx->Skipped())                                              \
                QSKIP(qPrintable(fx->Reason()));                            \
            QFAIL(qPrintable(fx->Reason()));                                \
        }                                                                   \
        seed();                                                             \
    } while (0)
