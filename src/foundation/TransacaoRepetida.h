#pragma once
#include "foundation/Logon.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <functional>

// Runs `escrita` in one transaction and commits it; when another terminal's
// commit on the same rows made it conflict, runs it again in a fresh transaction,
// which then sees that commit. Two terminals retrying at once would only meet
// again, so each retry first waits a random while, longer each time (at most
// 32 ms): a terminal writing the same row in a loop practically never starves
// the other.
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
            if (!e.IsConflict() || tentativa >= 50)
                throw;
            QThread::usleep(QRandomGenerator::global()->bounded(1000u << std::min(tentativa, 5)));
        }
    }
}
