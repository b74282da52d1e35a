#pragma once
#include "support/DbFixture.h"

#include <memory>

// One database shared by the read-only cases of a test class, opened in its
// initTestCase (skipped or failed there as DB_FIXTURE would).
#define DB_FIXTURE_DA_CLASSE(ptr)                                           \
    do {                                                                    \
        ptr = std::make_unique<DbFixture>();                                \
        if (!ptr->Ok()) {                                                   \
            if (ptr->Skipped())                                             \
                QSKIP(qPrintable(ptr->Reason()));                           \
            QFAIL(qPrintable(ptr->Reason()));                               \
        }                                                                   \
    } while (0)
