#pragma once
#include "foundation/Logon.h"

#include <functional>

// Runs `escrita` in one transaction and commits it; when another terminal's
// commit on the same rows made it conflict, runs it again in a fresh transaction,
// which then sees that commit. A terminal writing the same row in a loop wins
// each retry about half the time: 20 tries make a loss practically impossible.
// Throws SqlError.
inline void TransacaoRepetida(TLogon& logon, const std::function<void()>& escrita)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transacao t(logon);
            escrita();
            t.Commit();
            return;
        } catch (const SqlError& e) {
            if (!e.IsConflict() || tentativa >= 20)
                throw;
        }
    }
}
